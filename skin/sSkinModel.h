// One loaded skin: metrics, sections, masks, patterns, the master bitmap and
// the indexes derived from them, with the lookups every painter uses. A load
// builds a new model and the manager swaps it in only when the load
// succeeded, so a failed load never leaves a half-built skin in use.
//
// Lookups never throw: a missing element answers -1, a bad index is checked.
// They go through indexes by name, built at the first lookup after an array
// changed its size or storage (names are not edited in place once looked up),
// so resolving the masks of every section costs time linear in the skin.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "skin/sMaskData.h"
#include "skin/sSkinData.h"

namespace velour {

class TsSkinModel {
 public:
  TsSkinData GlobalMetrics;
  TsGeneralDataArray SectionArray;
  TsMaskArray MaskArray;
  TsPatternArray PatternArray;
  std::unique_ptr<TBitmap> MasterBitmap;
  TsCommonIndexes CommonIndexes;
  TRect ExtMargins;
  std::unique_ptr<TBitmap> ActiveShadowImage;
  std::unique_ptr<TBitmap> InactiveShadowImage;

  // Sections (exact, case-sensitive names).
  int32_t SectionIndexOf(std::string_view name) const;
  bool IsSectionIndexValid(int32_t i) const { return i >= 0 && static_cast<size_t>(i) < SectionArray.size(); }
  // The GLOBALINFO record, or none.
  const TsGeneralData* GlobalInfo() const;
  TColor BaseColor() const;
  TColor BaseFontColor() const;
  TColor BaseHotColor() const;
  TColor EditHotTextColor() const;
  TColor MenuSelectionColor() const;
  TColor MenuSelectionTextColor() const;

  // Masks and patterns of a section, falling back through PARENTCLASS (loops
  // stop at a section already visited).
  int32_t MaskIndexOf(int32_t section_index, std::string_view section, std::string_view property) const;
  int32_t TextureIndexOf(int32_t section_index, std::string_view section, std::string_view property) const;
  int32_t PatternIndexOf(int32_t section_index, std::string_view section, std::string_view property) const;
  // First mask with both names, no fall-back.
  int32_t MaskIndexByName(std::string_view section, std::string_view property) const;
  bool IsMaskIndexValid(int32_t i) const { return i >= 0 && static_cast<size_t>(i) < MaskArray.size(); }
  // Cell size: own image width div 3 and height div 2, else the cell of SourceRect.
  gfx::TSize MaskCellSize(int32_t i) const;
  // Border widths for nine-part painting: WL.. if > 0, else BorderWidth if > 0,
  // else the cell size. A mask without image count gets 1, as painters expect.
  int32_t MaskBorderLeft(int32_t i);
  int32_t MaskBorderTop(int32_t i);
  int32_t MaskBorderRight(int32_t i);
  int32_t MaskBorderBottom(int32_t i);

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <typename T>
  using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;
  // First mask of each section and property, of any kind and of textures.
  struct FirstMasks {
    int32_t Any = -1;
    int32_t Texture = -1;
  };
  // Where an array was when its index was built.
  struct IndexedArray {
    const void* Data = nullptr;
    size_t Size = 0;
    bool Built = false;
  };
  template <typename Array>
  static bool Stale(IndexedArray& at, const Array& array);
  const NameMap<int32_t>& SectionIndex() const;
  const NameMap<NameMap<FirstMasks>>& MaskIndex() const;
  const NameMap<NameMap<int32_t>>& PatternIndex() const;

  mutable NameMap<int32_t> section_index_;
  mutable NameMap<NameMap<FirstMasks>> mask_index_;
  mutable NameMap<NameMap<int32_t>> pattern_index_;
  mutable IndexedArray sections_at_, masks_at_, patterns_at_;

  enum class MaskKind { Any, Texture };
  int32_t FindMask(int32_t section_index, std::string_view section, std::string_view property, MaskKind kind) const;
  template <typename Match>
  int32_t FindThroughParents(int32_t section_index, std::string_view section, Match match) const;
};

}  // namespace velour
