// Masks and patterns of the skin model: rectangles of the master bitmap or
// images of their own that painters draw borders, glyphs, glows and textures
// from, and the JPEG background patterns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Types.h"
#include "platform/vcl/Graphics.h"

namespace velour {

class TsSkinManager;
using gfx::TRect;
using vcl::TBitmap;

enum class TvlImgType : uint8_t { itisaBorder, itisaTexture, itisaGlyph, itisaGlow, itisaPngGlyph };

struct TsMaskData {
  // The mask's own image (owned); none: the mask is a rectangle of MasterBitmap.
  std::unique_ptr<TBitmap> Image;
  std::string SectionName;
  std::string PropertyName;
  TRect SourceRect;
  int16_t ImageCount = 0;
  int16_t MaskType = 0;
  int16_t BorderWidth = 0;
  int16_t StretchMode = 0;
  TvlImgType ImgType = TvlImgType::itisaBorder;
  TsSkinManager* SkinManager = nullptr;
  int16_t WL = 0;
  int16_t WT = 0;
  int16_t WR = 0;
  int16_t WB = 0;
};
using TsMaskArray = std::vector<TsMaskData>;

// A JPEG background pattern, kept decoded.
struct TsPatternData {
  std::unique_ptr<TBitmap> Image;
  std::string SectionName;
  std::string PropertyName;
};
using TsPatternArray = std::vector<TsPatternData>;

// Indexes of frequently used sections and masks, -1 when absent. Entries are
// 32-bit so that no index of a large skin is truncated into another one.
struct TsCommonIndexes {
  int32_t GlobalInfoSection = -1;
  int32_t ExtBorderMask = -1;
  int32_t TabSections[4] = {-1, -1, -1, -1};
  int32_t TabBorders[4] = {-1, -1, -1, -1};
  int32_t ScrollButtonSections[4] = {-1, -1, -1, -1};
  int32_t ScrollButtonBorders[4] = {-1, -1, -1, -1};
  int32_t ScrollButtonTextures[4] = {-1, -1, -1, -1};
  int32_t ScrollButtonHotTextures[4] = {-1, -1, -1, -1};
  int32_t ScrollButtonGlyphs[4] = {-1, -1, -1, -1};
  int32_t ScrollSliderSections[2] = {-1, -1};
  int32_t ScrollSliderBorders[2] = {-1, -1};
  int32_t ScrollSliderGlyphs[2] = {-1, -1};
  int32_t HSliderTexture = -1;
  int32_t HSliderHotTexture = -1;
  int32_t VSliderTexture = -1;
  int32_t VSliderHotTexture = -1;
  int32_t ScrollBarSections[4] = {-1, -1, -1, -1};
  int32_t ScrollBarBorders[4] = {-1, -1, -1, -1};
  int32_t ScrollBarTextures[4] = {-1, -1, -1, -1};
  int32_t ScrollBarHotTextures[4] = {-1, -1, -1, -1};
  int32_t CheckMasks[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t ComboButtonSection = -1;
  int32_t ComboButtonBorders = -1;
  int32_t ComboButtonTexture = -1;
  int32_t ComboButtonHotTexture = -1;
  int32_t ComboBoxGlyph = -1;
};

inline constexpr const char* kTabSectionNames[4] = {"TABTOP", "TABBOTTOM", "TABLEFT", "TABRIGHT"};
inline constexpr const char* kScrollButtonSectionNames[4] = {"SCROLLBTNTOP", "SCROLLBTNBOTTOM", "SCROLLBTNLEFT",
                                                             "SCROLLBTNRIGHT"};
inline constexpr const char* kScrollSliderSectionNames[2] = {"SCROLLSLIDERV", "SCROLLSLIDERH"};
inline constexpr const char* kScrollBarSectionNames[4] = {"SCROLLBAR1H", "SCROLLBAR1V", "SCROLLBAR2H",
                                                          "SCROLLBAR2V"};
inline constexpr const char* kCheckMaskNames[9] = {"BOXCHECKED",     "BOXUNCHECKED", "BOXGRAYED",
                                                   "RADIOCHECKED",   "RADIOUNCHECKED", "RADIOGRAYED",
                                                   "SMALLCHECKED",   "SMALLUNCHECKED", "SMALLGRAYED"};

// Cell geometry of a mask; every divisor taken from skin data is guarded, so a
// count of 0 or below gives 0.
int32_t MaskCellWidth(const TsMaskData& m);
int32_t MaskCellHeight(const TsMaskData& m);

}  // namespace velour
