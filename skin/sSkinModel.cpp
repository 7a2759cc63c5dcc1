#include "skin/sSkinModel.h"

#include <vector>

#include "platform/gfx/SysColors.h"

namespace velour {

using gfx::ColorToRGB;

int32_t TsSkinModel::SectionIndexOf(std::string_view name) const {
  for (size_t i = 0; i < SectionArray.size(); ++i) {
    if (SectionArray[i].SectionName == name) return static_cast<int32_t>(i);
  }
  return -1;
}

const TsGeneralData* TsSkinModel::GlobalInfo() const {
  const int32_t i = CommonIndexes.GlobalInfoSection;
  return IsSectionIndexValid(i) ? &SectionArray[static_cast<size_t>(i)] : nullptr;
}

TColor TsSkinModel::BaseColor() const {
  const TsGeneralData* g = GlobalInfo();
  return g ? ColorToRGB(g->Color) : ColorToRGB(gfx::clBtnFace);
}

TColor TsSkinModel::BaseFontColor() const {
  const TsGeneralData* g = GlobalInfo();
  return g ? ColorToRGB(g->FontColor[0]) : gfx::clFuchsia;
}

TColor TsSkinModel::BaseHotColor() const {
  const TsGeneralData* g = GlobalInfo();
  return g ? ColorToRGB(g->HotColor) : ColorToRGB(gfx::clWindow);
}

TColor TsSkinModel::EditHotTextColor() const {
  const int32_t i = SectionIndexOf("EDIT");
  return i >= 0 ? ColorToRGB(SectionArray[static_cast<size_t>(i)].HotFontColor[0]) : gfx::clFuchsia;
}

namespace {
bool IsUsableSelectionColor(TColor c) { return c != -1 && c != gfx::clFuchsia && c != gfx::clWhite; }
}  // namespace

TColor TsSkinModel::MenuSelectionColor() const {
  const int32_t i = SectionIndexOf("MENUITEM");
  if (i < 0 || !IsUsableSelectionColor(SectionArray[static_cast<size_t>(i)].HotColor)) {
    return ColorToRGB(gfx::clHighlight);
  }
  return ColorToRGB(SectionArray[static_cast<size_t>(i)].HotColor);
}

TColor TsSkinModel::MenuSelectionTextColor() const {
  const int32_t i = SectionIndexOf("MENUITEM");
  if (i >= 0) {
    const TsGeneralData& d = SectionArray[static_cast<size_t>(i)];
    const TColor text = d.HotFontColor[0];
    if (IsUsableSelectionColor(text) && text != 0 && IsUsableSelectionColor(d.HotColor)) return ColorToRGB(text);
  }
  return ColorToRGB(gfx::clHighlightText);
}

template <typename Match>
int32_t TsSkinModel::FindThroughParents(int32_t section_index, std::string_view section, Match match) const {
  if (section_index < 0 || section.empty()) return -1;
  std::vector<bool> visited(SectionArray.size(), false);
  std::string name(section);
  for (int depth = 0; depth <= kMaxParentDepth; ++depth) {
    if (const int32_t found = match(name); found >= 0) return found;
    if (!IsSectionIndexValid(section_index) || visited[static_cast<size_t>(section_index)]) return -1;
    visited[static_cast<size_t>(section_index)] = true;
    const std::string& parent = SectionArray[static_cast<size_t>(section_index)].ParentClass;
    if (parent.empty() || parent == name) return -1;
    section_index = SectionIndexOf(parent);
    if (section_index < 0) return -1;
    name = parent;
  }
  return -1;
}

int32_t TsSkinModel::FindMask(int32_t section_index, std::string_view section, std::string_view property,
                              MaskKind kind) const {
  return FindThroughParents(section_index, section, [&](const std::string& name) -> int32_t {
    for (size_t i = 0; i < MaskArray.size(); ++i) {
      const TsMaskData& m = MaskArray[i];
      if (kind == MaskKind::Texture && m.ImgType != TvlImgType::itisaTexture) continue;
      if (m.SectionName == name && m.PropertyName == property) return static_cast<int32_t>(i);
    }
    return -1;
  });
}

int32_t TsSkinModel::MaskIndexOf(int32_t section_index, std::string_view section, std::string_view property) const {
  return FindMask(section_index, section, property, MaskKind::Any);
}

int32_t TsSkinModel::TextureIndexOf(int32_t section_index, std::string_view section,
                                    std::string_view property) const {
  return FindMask(section_index, section, property, MaskKind::Texture);
}

int32_t TsSkinModel::PatternIndexOf(int32_t section_index, std::string_view section,
                                    std::string_view property) const {
  return FindThroughParents(section_index, section, [&](const std::string& name) -> int32_t {
    for (size_t i = 0; i < PatternArray.size(); ++i) {
      if (PatternArray[i].SectionName == name && PatternArray[i].PropertyName == property) {
        return static_cast<int32_t>(i);
      }
    }
    return -1;
  });
}

int32_t TsSkinModel::MaskIndexByName(std::string_view section, std::string_view property) const {
  if (section.empty()) return -1;
  for (size_t i = 0; i < MaskArray.size(); ++i) {
    if (MaskArray[i].SectionName == section && MaskArray[i].PropertyName == property) return static_cast<int32_t>(i);
  }
  return -1;
}

gfx::TSize TsSkinModel::MaskCellSize(int32_t i) const {
  if (!IsMaskIndexValid(i)) return {};
  const TsMaskData& m = MaskArray[static_cast<size_t>(i)];
  if (m.Image) return {m.Image->Width() / 3, m.Image->Height() / 2};
  return {MaskCellWidth(m), MaskCellHeight(m)};
}

namespace {

int32_t BorderOr(int16_t own, const TsMaskData& m, int32_t cell) {
  if (own > 0) return own;
  if (m.BorderWidth > 0) return m.BorderWidth;
  return cell;
}

}  // namespace

int32_t TsSkinModel::MaskBorderLeft(int32_t i) {
  if (!IsMaskIndexValid(i)) return 0;
  TsMaskData& m = MaskArray[static_cast<size_t>(i)];
  if (m.WL <= 0 && m.BorderWidth <= 0 && m.ImageCount == 0) m.ImageCount = 1;
  return BorderOr(m.WL, m, MaskCellWidth(m));
}

int32_t TsSkinModel::MaskBorderRight(int32_t i) {
  if (!IsMaskIndexValid(i)) return 0;
  const TsMaskData& m = MaskArray[static_cast<size_t>(i)];
  return BorderOr(m.WR, m, MaskCellWidth(m));
}

int32_t TsSkinModel::MaskBorderTop(int32_t i) {
  if (!IsMaskIndexValid(i)) return 0;
  const TsMaskData& m = MaskArray[static_cast<size_t>(i)];
  return BorderOr(m.WT, m, MaskCellHeight(m));
}

int32_t TsSkinModel::MaskBorderBottom(int32_t i) {
  if (!IsMaskIndexValid(i)) return 0;
  const TsMaskData& m = MaskArray[static_cast<size_t>(i)];
  return BorderOr(m.WB, m, MaskCellHeight(m));
}

}  // namespace velour
