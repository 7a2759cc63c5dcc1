// velour dump: the loaded skin model as JSON, every field under its own name.
#include <nlohmann/json.hpp>

#include <iostream>

#include "tools/velour/Commands.h"
#include "tools/velour/SkinOpen.h"
#include "tools/velour/SkinReports.h"

namespace velour::tool {
namespace {

using json = nlohmann::ordered_json;

// A rectangle becomes [Left, Top, Right, Bottom].
json RectJson(const gfx::TRect& r) { return json::array({r.Left, r.Top, r.Right, r.Bottom}); }

// A null image becomes JSON null; otherwise only its width, height and bit depth are written,
// never its pixels.
json ImageJson(const TBitmap* image) {
  if (!image) return nullptr;
  return {{"width", image->Width()}, {"height", image->Height()}, {"bits", image->Image().BitsPerPixel()}};
}

// One object per gradient step, in stored order; an empty array gives [].
json GradientJson(const TsGradArray& steps) {
  json out = json::array();
  for (const TsGradPie& s : steps) {
    out.push_back({{"Color1", s.Color1}, {"Color2", s.Color2}, {"Percent", s.Percent}, {"Mode", s.Mode}});
  }
  return out;
}

json MetricsJson(const TsSkinData& g) {
  return {{"SkinFilesPath", g.SkinFilesPath},
          {"Ready", g.Ready},
          {"Version", g.Version},
          {"Author", g.Author},
          {"Description", g.Description},
          {"Shadow1Color", g.Shadow1Color},
          {"Shadow1Offset", g.Shadow1Offset},
          {"Shadow1Blur", g.Shadow1Blur},
          {"Shadow1Transparency", g.Shadow1Transparency},
          {"BorderWidth", g.BorderWidth},
          {"TitleHeight", g.TitleHeight},
          {"MaxTitleHeight", g.MaxTitleHeight},
          {"FormOffset", g.FormOffset},
          {"CenterOffset", g.CenterOffset},
          {"BorderMode", g.BorderMode},
          {"BorderColor", g.BorderColor},
          {"TitleButtonSpacing", g.TitleButtonSpacing},
          {"TitleButtonVAlign", g.TitleButtonVAlign},
          {"TitleButtonsRight", g.TitleButtonsRight},
          {"TitleButtonsLeft", g.TitleButtonsLeft},
          {"TitleButtonsKeepHue", g.TitleButtonsKeepHue},
          {"CloseGlow", g.CloseGlow},
          {"CloseGlowMargin", g.CloseGlowMargin},
          {"MaxGlow", g.MaxGlow},
          {"MaxGlowMargin", g.MaxGlowMargin},
          {"MinGlow", g.MinGlow},
          {"MinGlowMargin", g.MinGlowMargin}};
}

// The integer and boolean fields are filled from the kSectionIntFields and kSectionBoolFields
// tables. Their keys and order therefore follow those tables, and the remaining fields are
// appended by hand after them.
json SectionJson(const TsGeneralData& d) {
  json s = {{"ParentClass", d.ParentClass}, {"SectionName", d.SectionName}};
  for (const TsIntField& f : kSectionIntFields) s[f.Name] = GetIntField(d, f);
  for (const TsBoolField& f : kSectionBoolFields) s[f.Name] = BoolField(d, f);
  s["FontColor"] = d.FontColor;
  s["HotFontColor"] = d.HotFontColor;
  s["GradientData"] = d.GradientData;
  s["GradientItems"] = GradientJson(d.GradientItems);
  s["HotGradientData"] = d.HotGradientData;
  s["HotGradientItems"] = GradientJson(d.HotGradientItems);
  s["BordersMask"] = d.BordersMask;
  s["CornerTopLeft"] = d.CornerTopLeft;
  s["CornerTopRight"] = d.CornerTopRight;
  s["CornerBottomLeft"] = d.CornerBottomLeft;
  s["CornerBottomRight"] = d.CornerBottomRight;
  return s;
}

// index is the position in the full MaskArray. Even when --section leaves other masks out, each
// entry keeps its array position.
json MaskJson(const TsMaskData& m, size_t index) {
  return {{"Index", index},
          {"Image", ImageJson(m.Image.get())},
          {"SectionName", m.SectionName},
          {"PropertyName", m.PropertyName},
          {"SourceRect", RectJson(m.SourceRect)},
          {"ImageCount", m.ImageCount},
          {"MaskType", m.MaskType},
          {"BorderWidth", m.BorderWidth},
          {"StretchMode", m.StretchMode},
          {"ImgType", static_cast<int>(m.ImgType)},
          {"SkinManager", m.SkinManager != nullptr},
          {"WL", m.WL},
          {"WT", m.WT},
          {"WR", m.WR},
          {"WB", m.WB}};
}

// N is deduced from the array type, so each fixed-size index table is copied whole into a JSON
// array.
template <size_t N>
json Entries(const int32_t (&values)[N]) {
  return json(std::vector<int32_t>(values, values + N));
}

json CommonIndexesJson(const TsCommonIndexes& c) {
  return {{"GlobalInfoSection", c.GlobalInfoSection},
          {"ExtBorderMask", c.ExtBorderMask},
          {"TabSections", Entries(c.TabSections)},
          {"TabBorders", Entries(c.TabBorders)},
          {"ScrollButtonSections", Entries(c.ScrollButtonSections)},
          {"ScrollButtonBorders", Entries(c.ScrollButtonBorders)},
          {"ScrollButtonTextures", Entries(c.ScrollButtonTextures)},
          {"ScrollButtonHotTextures", Entries(c.ScrollButtonHotTextures)},
          {"ScrollButtonGlyphs", Entries(c.ScrollButtonGlyphs)},
          {"ScrollSliderSections", Entries(c.ScrollSliderSections)},
          {"ScrollSliderBorders", Entries(c.ScrollSliderBorders)},
          {"ScrollSliderGlyphs", Entries(c.ScrollSliderGlyphs)},
          {"HSliderTexture", c.HSliderTexture},
          {"HSliderHotTexture", c.HSliderHotTexture},
          {"VSliderTexture", c.VSliderTexture},
          {"VSliderHotTexture", c.VSliderHotTexture},
          {"ScrollBarSections", Entries(c.ScrollBarSections)},
          {"ScrollBarBorders", Entries(c.ScrollBarBorders)},
          {"ScrollBarTextures", Entries(c.ScrollBarTextures)},
          {"ScrollBarHotTextures", Entries(c.ScrollBarHotTextures)},
          {"CheckMasks", Entries(c.CheckMasks)},
          {"ComboButtonSection", c.ComboButtonSection},
          {"ComboButtonBorders", c.ComboButtonBorders},
          {"ComboButtonTexture", c.ComboButtonTexture},
          {"ComboButtonHotTexture", c.ComboButtonHotTexture},
          {"ComboBoxGlyph", c.ComboBoxGlyph}};
}

}  // namespace

// Open and load failures become one stderr line with exit code 1. After that, the JSON is built in
// a fixed key order, since ordered_json keeps insertion order.
int RunSkinDump(const DumpOptions& options) {
  std::unique_ptr<TsSkinModel> model;
  try {
    const std::unique_ptr<OpenedSkin> skin = OpenSkin(options.Skin, options.SkinDir);
    model = LoadModel(*skin, options.Hue, options.Saturation);
  } catch (const std::exception& e) {
    return ReportSkinFailure(options.Skin, e.what());
  }
  // An empty --section keeps everything; otherwise SectionName must match exactly, letter case
  // included. The globalMetrics, masterBitmap, commonIndexes and extMargins entries are written
  // regardless of the filter.
  const auto wanted = [&](const std::string& section) { return options.Section.empty() || section == options.Section; };
  json out;
  out["globalMetrics"] = MetricsJson(model->GlobalMetrics);
  out["sections"] = json::array();
  for (const TsGeneralData& d : model->SectionArray) {
    if (wanted(d.SectionName)) out["sections"].push_back(SectionJson(d));
  }
  out["masks"] = json::array();
  // An index loop, not range-for, because each kept mask records its position in the full array.
  for (size_t i = 0; i < model->MaskArray.size(); ++i) {
    if (wanted(model->MaskArray[i].SectionName)) out["masks"].push_back(MaskJson(model->MaskArray[i], i));
  }
  out["patterns"] = json::array();
  // Same filter as the masks; each pattern also keeps its full-array index.
  for (size_t i = 0; i < model->PatternArray.size(); ++i) {
    const TsPatternData& p = model->PatternArray[i];
    if (!wanted(p.SectionName)) continue;
    out["patterns"].push_back({{"Index", i},
                               {"Image", ImageJson(p.Image.get())},
                               {"SectionName", p.SectionName},
                               {"PropertyName", p.PropertyName}});
  }
  out["masterBitmap"] = ImageJson(model->MasterBitmap.get());
  out["commonIndexes"] = CommonIndexesJson(model->CommonIndexes);
  out["extMargins"] = RectJson(model->ExtMargins);
  // Skin texts are ANSI; bytes that are not UTF-8 are replaced rather than refused.
  std::cout << out.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
  return kExitOk;
}

}  // namespace velour::tool
