/*
 * Answers lookups on a loaded skin: sections by name, and masks and patterns by section and
 * property, following ParentClass links. It also gives base and menu colours with system
 * fallbacks, and mask cell and border sizes. The three name indexes are built on first use and
 * rebuilt when their array's data pointer or size changes. Each index keeps first occurrences, and
 * every lookup returns -1 when nothing is found.
 */
#include "skin/sSkinModel.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/gfx/SysColors.h"

namespace velour {

using gfx::ColorToRGB;

// Compares the array's data pointer and size with those recorded at the last build. A change in
// either marks the index stale and records the new values. Editing elements in place, with the
// pointer and size unchanged, keeps the old index.
template <typename Array>
bool TsSkinModel::Stale(IndexedArray& at, const Array& array) {
  if (at.Built && at.Data == array.data() && at.Size == array.size()) return false;
  at = {array.data(), array.size(), true};
  return true;
}

const TsSkinModel::NameMap<int32_t>& TsSkinModel::SectionIndex() const {
  if (Stale(sections_at_, SectionArray)) {
    section_index_.clear();
    for (size_t i = 0; i < SectionArray.size(); ++i) {
      // try_emplace keeps the first index of a repeated name: sections named A, B, A map A to 0.
      section_index_.try_emplace(SectionArray[i].SectionName, static_cast<int32_t>(i));
    }
  }
  return section_index_;
}

const TsSkinModel::NameMap<TsSkinModel::NameMap<TsSkinModel::FirstMasks>>& TsSkinModel::MaskIndex() const {
  if (Stale(masks_at_, MaskArray)) {
    mask_index_.clear();
    for (size_t i = 0; i < MaskArray.size(); ++i) {
      const TsMaskData& m = MaskArray[i];
      FirstMasks& first = mask_index_[m.SectionName][m.PropertyName];
      // Any takes the first mask of the section and property pair, and Texture takes the first
      // texture mask. An image mask at 0 and a texture at 1 give Any=0 and Texture=1.
      if (first.Any < 0) first.Any = static_cast<int32_t>(i);
      if (first.Texture < 0 && m.ImgType == TvlImgType::itisaTexture) first.Texture = static_cast<int32_t>(i);
    }
  }
  return mask_index_;
}

const TsSkinModel::NameMap<TsSkinModel::NameMap<int32_t>>& TsSkinModel::PatternIndex() const {
  if (Stale(patterns_at_, PatternArray)) {
    pattern_index_.clear();
    for (size_t i = 0; i < PatternArray.size(); ++i) {
      pattern_index_[PatternArray[i].SectionName].try_emplace(PatternArray[i].PropertyName, static_cast<int32_t>(i));
    }
  }
  return pattern_index_;
}

namespace {

// The entry of `key` in a two-level index, or none.
template <typename Map>
auto Lookup(const Map& map, std::string_view section, std::string_view property)
    -> const typename Map::mapped_type::mapped_type* {
  const auto s = map.find(section);
  if (s == map.end()) return nullptr;
  const auto p = s->second.find(property);
  return p == s->second.end() ? nullptr : &p->second;
}

}  // namespace

int32_t TsSkinModel::SectionIndexOf(std::string_view name) const {
  const NameMap<int32_t>& index = SectionIndex();
  const auto it = index.find(name);
  return it == index.end() ? -1 : it->second;
}

const TsGeneralData* TsSkinModel::GlobalInfo() const {
  // Returns null while the stored global-info index does not point into SectionArray, so the base
  // colours below fall back to system colours.
  const int32_t i = CommonIndexes.GlobalInfoSection;
  return IsSectionIndexValid(i) ? &SectionArray[static_cast<size_t>(i)] : nullptr;
}

TColor TsSkinModel::BaseColor() const {
  const TsGeneralData* g = GlobalInfo();
  return g ? ColorToRGB(g->Color) : ColorToRGB(gfx::clBtnFace);
}

TColor TsSkinModel::BaseFontColor() const {
  const TsGeneralData* g = GlobalInfo();
  // clFuchsia is returned without conversion and serves as the "no colour" value here and in
  // EditHotTextColor.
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
// -1, fuchsia and white are rejected as selection colours.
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
    // The skin's text colour is used only when it is usable and non-zero and the hot background is
    // also usable. Otherwise the system highlight text colour is used, matching the system
    // highlight that MenuSelectionColor falls back to.
    if (IsUsableSelectionColor(text) && text != 0 && IsUsableSelectionColor(d.HotColor)) return ColorToRGB(text);
  }
  return ColorToRGB(gfx::clHighlightText);
}

template <typename Match>
int32_t TsSkinModel::FindThroughParents(int32_t section_index, std::string_view section, Match match) const {
  // Tries the match on the given section, then on each ParentClass in turn, for at most
  // kMaxParentDepth + 1 names. The walk stops on an empty parent, a self-named parent, an unknown
  // parent or a section already visited. For A with parent B whose parent is A: A and B are tried,
  // A is tried again, then the repeat is found and -1 is returned. section_index must belong to
  // `section`.
  if (section_index < 0 || section.empty()) return -1;
  // The chain is at most kMaxParentDepth + 1 long, so the sections visited
  // are kept in a short list rather than a flag per section of the skin.
  std::array<int32_t, kMaxParentDepth + 1> visited{};
  size_t visited_count = 0;
  std::string_view name = section;
  for (int depth = 0; depth <= kMaxParentDepth; ++depth) {
    if (const int32_t found = match(name); found >= 0) return found;
    if (!IsSectionIndexValid(section_index)) return -1;
    if (std::find(visited.begin(), visited.begin() + static_cast<std::ptrdiff_t>(visited_count), section_index) !=
        visited.begin() + static_cast<std::ptrdiff_t>(visited_count)) {
      return -1;
    }
    visited[visited_count++] = section_index;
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
  const auto& index = MaskIndex();
  return FindThroughParents(section_index, section, [&](std::string_view name) -> int32_t {
    const FirstMasks* first = Lookup(index, name, property);
    if (!first) return -1;
    // A section that has masks for the property but no texture yields -1 for Texture, so the walk
    // continues to the parent section.
    return kind == MaskKind::Texture ? first->Texture : first->Any;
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
  const auto& index = PatternIndex();
  return FindThroughParents(section_index, section, [&](std::string_view name) -> int32_t {
    const int32_t* first = Lookup(index, name, property);
    return first ? *first : -1;
  });
}

// Looks only in the named section, with no walk through parents.
int32_t TsSkinModel::MaskIndexByName(std::string_view section, std::string_view property) const {
  if (section.empty()) return -1;
  const FirstMasks* first = Lookup(MaskIndex(), section, property);
  return first ? first->Any : -1;
}

gfx::TSize TsSkinModel::MaskCellSize(int32_t i) const {
  if (!IsMaskIndexValid(i)) return {};
  const TsMaskData& m = MaskArray[static_cast<size_t>(i)];
  // A loaded image is cut into a 3×2 grid: a 90×40 image gives 30×20 cells.
  if (m.Image) return {m.Image->Width() / 3, m.Image->Height() / 2};
  return {MaskCellWidth(m), MaskCellHeight(m)};
}

namespace {

// Uses the mask's own width if it is positive, else its BorderWidth, else the whole cell. For
// example, WL=0 with BorderWidth=4 gives 4, and with both 0 and a 30-pixel cell it gives 30.
int32_t BorderOr(int16_t own, const TsMaskData& m, int32_t cell) {
  if (own > 0) return own;
  if (m.BorderWidth > 0) return m.BorderWidth;
  return cell;
}

}  // namespace

int32_t TsSkinModel::MaskBorderLeft(int32_t i) {
  if (!IsMaskIndexValid(i)) return 0;
  TsMaskData& m = MaskArray[static_cast<size_t>(i)];
  // Writes to the mask: with no left width, no border width and ImageCount 0, ImageCount becomes 1
  // before MaskCellWidth is read. This is why this getter takes a non-const mask.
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
