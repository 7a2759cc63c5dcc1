/*
 * Gives indexed access to TsGeneralData members through the field descriptor tables. A
 * descriptor's position in kSectionIntFields or kSectionBoolFields, found by pointer subtraction,
 * selects the member to read or write. Descriptors must therefore be elements of those tables.
 * GetIntField and SetIntField share one index-to-member mapping, and both overloads of BoolField
 * share the non-const one.
 */
#include "skin/sSkinData.h"

#include <cstddef>

namespace velour {
namespace {

// Pointer subtraction is meaningful only for descriptors inside these arrays; the returned index
// is the descriptor's position in its table.
size_t IntIndex(const TsIntField& f) { return static_cast<size_t>(&f - kSectionIntFields); }
size_t BoolIndex(const TsBoolField& f) { return static_cast<size_t>(&f - kSectionBoolFields); }

}  // namespace

int32_t GetIntField(const TsGeneralData& d, const TsIntField& f) {
  switch (IntIndex(f)) {
    case 0: return d.Color;
    case 1: return d.GlowCount;
    case 2: return d.GlowMargin;
    case 3: return d.Transparency;
    case 4: return d.GradientPercent;
    case 5: return d.ImagePercent;
    case 6: return d.FadingIterations;
    case 7: return d.HotColor;
    case 8: return d.HotTransparency;
    case 9: return d.HotGradientPercent;
    case 10: return d.HotImagePercent;
    case 11: return d.HotGlowColor;
    case 12: return d.GlowColor;
    case 13: return d.HotGlowSize;
    // Every index from 14 upwards, in practice anything past the listed ones, maps to GlowSize;
    // the same holds in SetIntField.
    default: return d.GlowSize;
  }
}

void SetIntField(TsGeneralData& d, const TsIntField& f, int32_t v) {
  // Only the glow sizes store the low byte, so setting 300 stores 44.
  const auto low = static_cast<uint8_t>(v & 0xFF);
  switch (IntIndex(f)) {
    case 0: d.Color = v; break;
    case 1: d.GlowCount = v; break;
    case 2: d.GlowMargin = v; break;
    case 3: d.Transparency = v; break;
    case 4: d.GradientPercent = v; break;
    case 5: d.ImagePercent = v; break;
    case 6: d.FadingIterations = v; break;
    case 7: d.HotColor = v; break;
    case 8: d.HotTransparency = v; break;
    case 9: d.HotGradientPercent = v; break;
    case 10: d.HotImagePercent = v; break;
    case 11: d.HotGlowColor = v; break;
    case 12: d.GlowColor = v; break;
    case 13: d.HotGlowSize = low; break;
    default: d.GlowSize = low; break;
  }
}

bool& BoolField(TsGeneralData& d, const TsBoolField& f) {
  switch (BoolIndex(f)) {
    case 0: return d.GiveOwnFont;
    case 1: return d.ReservedBoolean;
    case 2: return d.ShowFocus;
    // Any index from 3 upwards maps to FadingEnabled.
    default: return d.FadingEnabled;
  }
}

bool BoolField(const TsGeneralData& d, const TsBoolField& f) {
  // The const_cast only reaches the shared mapping; the field is returned by value and never
  // written.
  return BoolField(const_cast<TsGeneralData&>(d), f);
}

}  // namespace velour
