#include "forms/sTitleGlyphs.h"

#include <string_view>

#include "platform/win/Win.h"
#include "render/sMaskPaint.h"

namespace velour {

namespace {

constexpr int32_t kMissingGlyphSize = 21;

struct Glyphs {
  int32_t Close = -1;
  int32_t Max = -1;
  int32_t Min = -1;
  int32_t Help = -1;
  bool Big = false;
};

const TsSkinModel* SkinOf(const RoZiveZazududo& p) {
  const TsSkinManager* m = p.SkinData.SkinManager();
  return m != nullptr ? &m->Skin() : nullptr;
}

int32_t GlobalMask(const TsSkinModel& skin, std::string_view name) {
  return skin.MaskIndexOf(skin.SectionIndexOf("GLOBALINFO"), "GLOBALINFO", name);
}

Glyphs GlyphsOf(const RoZiveZazududo& p, const TsVisibleButtons& v) {
  Glyphs g;
  const TsSkinModel* skin = SkinOf(p);
  if (skin == nullptr || !skin->IsSectionIndexValid(skin->SectionIndexOf("GLOBALINFO"))) return g;
  auto big = [&] {
    g.Min = GlobalMask(*skin, "BICONMIN");
    g.Max = GlobalMask(*skin, "BICONMAX");
    const int32_t alone = GlobalMask(*skin, "BICLOSEALONE");
    g.Close = !v.Max && !v.Min && skin->IsMaskIndexValid(alone) ? alone : GlobalMask(*skin, "BICONCLOSE");
    g.Help = GlobalMask(*skin, "BICONHELP");
    g.Big = true;
  };
  if (p.UseBigGlyphs()) {
    big();
  } else {
    g.Close = GlobalMask(*skin, "SICONCLOSE");
    g.Min = GlobalMask(*skin, "SICONMIN");
    g.Max = GlobalMask(*skin, "SICONMAX");
    g.Help = GlobalMask(*skin, "SICONHELP");
    if (!skin->IsMaskIndexValid(g.Help)) g.Help = GlobalMask(*skin, "BICONHELP");
    if (!skin->IsMaskIndexValid(g.Close)) big();
  }
  if (p.Maximized()) {
    const int32_t restore = GlobalMask(*skin, "BICONNORM");
    g.Max = skin->IsMaskIndexValid(restore) ? restore : skin->MaskIndexOf(p.SkinData.SkinIndex, p.SkinData.SkinSection(), "BICONNORM");
  }
  return g;
}

// Cells of a glyph mask: an own image holds the cells side by side (two
// rows), else the mask's source rectangle holds ImageCount cells.
int32_t GlyphWidth(const TsSkinModel& skin, int32_t index) {
  if (!skin.IsMaskIndexValid(index)) return kMissingGlyphSize;
  const TsMaskData& m = skin.MaskArray[static_cast<size_t>(index)];
  const int32_t count = std::max<int32_t>(1, m.ImageCount);
  if (m.Image) return m.Image->Width() / count;
  return m.SourceRect.Width() / count;
}

int32_t GlyphHeight(const TsSkinModel& skin, int32_t index) {
  if (!skin.IsMaskIndexValid(index)) return kMissingGlyphSize;
  const TsMaskData& m = skin.MaskArray[static_cast<size_t>(index)];
  if (m.Image) return m.Image->Height() / 2;
  return m.SourceRect.Height() / (m.MaskType + 1);
}

int32_t Spacing(const RoZiveZazududo& p) {
  const TsSkinManager* m = p.SkinData.SkinManager();
  return m != nullptr && p.UseBigGlyphs() ? m->GlobalMetrics().TitleButtonSpacing : 0;
}

}  // namespace

TsVisibleButtons VisibleButtons(const RoZiveZazududo& p) {
  TsVisibleButtons v;
  const vcl::TCustomForm& form = *p.Form();
  const vcl::TBorderIcons icons = form.BorderIcons();
  if (!p.HasBorder() || !icons.Contains(vcl::biSystemMenu)) return v;
  v.Close = true;
  const bool boxes = form.BorderStyle() == vcl::bsSingle || form.BorderStyle() == vcl::bsSizeable;
  v.Max = boxes && icons.Contains(vcl::biMaximize);
  v.Min = boxes && icons.Contains(vcl::biMinimize);
  v.Help = icons.Contains(vcl::biHelp) && !v.Max && !v.Min;
  return v;
}

int32_t ButtonsWidth(const RoZiveZazududo& p) {
  const TsSkinModel* skin = SkinOf(p);
  const TsSkinManager* manager = p.SkinData.SkinManager();
  if (skin == nullptr || manager == nullptr) return 0;
  const TsVisibleButtons v = VisibleButtons(p);
  const Glyphs g = GlyphsOf(p, v);
  const int32_t s = Spacing(p);
  int32_t w = manager->GlobalMetrics().TitleButtonsRight;
  if (v.Close) {
    w += GlyphWidth(*skin, g.Close);
    if (v.Max) w += GlyphWidth(*skin, g.Max) + s;
    if (v.Min) w += GlyphWidth(*skin, g.Min) + s;
    if (v.Help) w += GlyphWidth(*skin, g.Help) + s;
  }
  return w;
}

void PaintTitleGlyphs(RoZiveZazududo& p) {
  const TsSkinModel* skin = SkinOf(p);
  TBitmap* cache = p.SkinData.CacheBitmap.get();
  if (skin == nullptr || cache == nullptr || !p.HasBorder()) return;
  const TsVisibleButtons v = VisibleButtons(p);
  if (!v.Close) return;
  const Glyphs g = GlyphsOf(p, v);
  const TsSkinData& metrics = p.SkinData.SkinManager()->GlobalMetrics();
  const TsMargins margins = p.ExtMargins();
  const int32_t height = GlyphHeight(*skin, g.Close);
  int32_t top = (p.FrameTopWidth(true) + p.CaptionHeight(true) - height) / 2 + margins.Top;
  if (g.Big && metrics.TitleButtonVAlign == 1) {
    top = margins.Top;
  } else if (p.UseBigGlyphs() && height < 16) {
    top += 2;
  }
  const int32_t s = Spacing(p);
  int32_t right = p.FullWidth() - metrics.TitleButtonsRight - margins.Right - p.FrameBorderWidth(true);
  const int32_t mode = p.FormActive ? 1 : 2;
  auto place = [&](int32_t index) {
    if (!skin->IsMaskIndexValid(index)) return;
    const int32_t left = right - GlyphWidth(*skin, index);
    PaintMaskState(cache, {left, top}, 0, mode, skin->MaskArray[static_cast<size_t>(index)],
                   MakeParentBg(cache, 0, 0));
    right = left - s;
  };
  place(g.Close);
  if (v.Max) place(g.Max);
  if (v.Min) place(g.Min);
  if (v.Help) place(g.Help);
}

}  // namespace velour
