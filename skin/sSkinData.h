// The skin model's records: the skin-wide GLOBALINFO metrics (TsSkinData) and
// one record per options section (TsGeneralData).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image/sGradient.h"
#include "platform/gfx/Types.h"

namespace velour {

using gfx::TColor;

// Skin-wide metrics of the GLOBALINFO section; the first two fields belong to
// the manager.
struct TsSkinData {
  std::string SkinFilesPath;
  bool Ready = false;
  double Version = 0;
  std::string Author;
  std::string Description;
  TColor Shadow1Color = 0;
  int16_t Shadow1Offset = 0;
  int16_t Shadow1Blur = -1;
  int16_t Shadow1Transparency = 0;
  int16_t BorderWidth = 4;
  int16_t TitleHeight = 30;
  int16_t MaxTitleHeight = 0;
  int16_t FormOffset = 8;
  int16_t CenterOffset = 0;
  int16_t BorderMode = 0;
  TColor BorderColor = 0;
  int16_t TitleButtonSpacing = 0;
  int16_t TitleButtonVAlign = 0;
  int16_t TitleButtonsRight = 0;
  int16_t TitleButtonsLeft = 0;
  int16_t TitleButtonsKeepHue = 0;
  int16_t CloseGlow = 0;
  int16_t CloseGlowMargin = 0;
  int16_t MaxGlow = 0;
  int16_t MaxGlowMargin = 0;
  int16_t MinGlow = 0;
  int16_t MinGlowMargin = 0;
};

// The deepest PARENTCLASS chain followed; longer chains are treated as loops.
constexpr int kMaxParentDepth = 32;

// Text colour, then the left, top, right and bottom contour colours (-1: none).
using TsFontColors = std::array<TColor, 5>;
constexpr TsFontColors kDefaultFontColors{0, -1, -1, -1, -1};

// One options section with its inherited values resolved.
struct TsGeneralData {
  std::string ParentClass;
  std::string SectionName;
  TColor Color = 0;
  TsFontColors FontColor{};
  TsFontColors HotFontColor{};
  bool GiveOwnFont = false;
  int32_t GlowCount = 0;
  int32_t GlowMargin = 0;
  bool ReservedBoolean = false;
  int32_t Transparency = 0;
  int32_t GradientPercent = 0;
  std::string GradientData;
  TsGradArray GradientItems;
  int32_t ImagePercent = 0;
  bool ShowFocus = false;
  bool FadingEnabled = false;
  int32_t FadingIterations = 0;
  TColor HotColor = 0;
  int32_t HotTransparency = 0;
  int32_t HotGradientPercent = 0;
  std::string HotGradientData;
  TsGradArray HotGradientItems;
  int32_t HotImagePercent = 0;
  TColor HotGlowColor = 0;
  TColor GlowColor = 0;
  uint8_t HotGlowSize = 0;
  uint8_t GlowSize = 0;
  int32_t BordersMask = -1;
  int32_t CornerTopLeft = -1;
  int32_t CornerTopRight = -1;
  int32_t CornerBottomLeft = -1;
  int32_t CornerBottomRight = -1;
};
using TsGeneralDataArray = std::vector<TsGeneralData>;

// How an integer field of a section record is read and stored.
enum class TsIntRead : uint8_t {
  Plain,     // inherited integer as read
  ToRGB,     // inherited integer, system colours converted
  LowByte,   // inherited integer, low 8 bits
};

// The integer fields of TsGeneralData with their keys and defaults, in
// declaration order; readers, dumps and lint walk this one list.
struct TsIntField {
  const char* Name;
  const char* Key;
  int32_t Default;
  TsIntRead Read;
};
inline constexpr TsIntField kSectionIntFields[] = {
    {"Color", "COLOR", 0xFFFFFF, TsIntRead::ToRGB},
    {"GlowCount", "GLOW", 0, TsIntRead::Plain},
    {"GlowMargin", "GLOWMARGIN", 0, TsIntRead::Plain},
    {"Transparency", "TRANSPARENCY", 0, TsIntRead::Plain},
    {"GradientPercent", "GRADIENTPERCENT", 0, TsIntRead::Plain},
    {"ImagePercent", "IMAGEPERCENT", 0, TsIntRead::Plain},
    {"FadingIterations", "FADINGITERATIONS", 5, TsIntRead::Plain},
    {"HotColor", "HOTCOLOR", 0xFFFFFF, TsIntRead::Plain},
    {"HotTransparency", "HOTTRANSPARENCY", 0, TsIntRead::Plain},
    {"HotGradientPercent", "HOTGRADIENTPERCENT", 0, TsIntRead::Plain},
    {"HotImagePercent", "HOTIMAGEPERCENT", 0, TsIntRead::Plain},
    {"HotGlowColor", "HGCOL", 0xFFFFFF, TsIntRead::ToRGB},
    {"GlowColor", "GCOL", 0xFFFFFF, TsIntRead::ToRGB},
    {"HotGlowSize", "HGSIZE", 0, TsIntRead::LowByte},
    {"GlowSize", "GSIZE", 0, TsIntRead::LowByte},
};
inline constexpr const char* kFontColorKeys[5] = {"FONTCOLOR", "TCLEFT", "TCTOP", "TCRIGHT", "TCBOTTOM"};
inline constexpr const char* kHotFontColorKeys[5] = {"HOTFONTCOLOR", "HOTTCLEFT", "HOTTCTOP", "HOTTCRIGHT",
                                                     "HOTTCBOTTOM"};

struct TsBoolField {
  const char* Name;
  const char* Key;
};
inline constexpr TsBoolField kSectionBoolFields[] = {
    {"GiveOwnFont", "GIVEOWNFONT"},
    {"ReservedBoolean", "RESERVEDBOOLEAN"},
    {"ShowFocus", "SHOWFOCUS"},
    {"FadingEnabled", "FADINGENABLED"},
};

// Read and write access to a field named in the tables above.
int32_t GetIntField(const TsGeneralData& d, const TsIntField& f);
void SetIntField(TsGeneralData& d, const TsIntField& f, int32_t value);
bool& BoolField(TsGeneralData& d, const TsBoolField& f);
bool BoolField(const TsGeneralData& d, const TsBoolField& f);

}  // namespace velour
