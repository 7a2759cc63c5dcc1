/*
 * Converts pixel rows between sample layouts. Setting either layout checks it and clears the
 * chosen method; the next ConvertRow or ConvertRowReference then picks an index or colour method
 * and, for some pairs, a fast routine. Rows are read sample by sample, with sub-byte samples
 * packed from the high bits, and walked through an 8-pixel mask that decides which target pixels
 * get the next source pixel. The gamma table is built at construction and by SetGamma, but it is
 * applied only while correction is on.
 */
#include "image/vlColorManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velour {
namespace {

constexpr const char* kBadDepth = "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
constexpr const char* kBadSampleCount = "Sample count per pixel does not correspond to the given color scheme.";
constexpr const char* kIndexedMix = "Conversion between indexed and non-indexed pixel formats is not supported.";
constexpr const char* kNoMethod = "Color conversion failed. Could not find a proper method.";

// Samples per pixel that each scheme needs. CheckLayout compares a layout's count against it, and
// IsColor treats 3 or more as colour.
int SamplesOf(TColorScheme scheme) {
  switch (scheme) {
    case TColorScheme::csIndexed:
    case TColorScheme::csG:
      return 1;
    case TColorScheme::csGA:
      return 2;
    case TColorScheme::csRGB:
    case TColorScheme::csBGR:
      return 3;
    case TColorScheme::csRGBA:
    case TColorScheme::csBGRA:
      return 4;
  }
  return 0;
}

bool IsColor(TColorScheme s) { return SamplesOf(s) >= 3; }
bool HasAlpha(TColorScheme s) { return s == TColorScheme::csRGBA || s == TColorScheme::csBGRA; }
bool IsRedFirst(TColorScheme s) { return s == TColorScheme::csRGB || s == TColorScheme::csRGBA; }

// Both setters call this before they store the layout, so a refused layout, such as csGA with 3
// samples, leaves the previous one in place.
void CheckLayout(const TColorLayout& layout) {
  const int b = layout.BitsPerSample;
  if (b != 1 && b != 2 && b != 4 && b != 8 && b != 16) throw EColorConversionError(kBadDepth);
  if (layout.SamplesPerPixel != SamplesOf(layout.Scheme)) throw EColorConversionError(kBadSampleCount);
}

// Sample i of a row of samples of `bits` each.
uint32_t ReadSample(const uint8_t* row, size_t i, int bits, bool big_endian) {
  switch (bits) {
    case 16: {
      // 16-bit samples take two bytes each, and the endianness flag picks which byte is the high
      // one.
      const uint32_t first = row[2 * i], second = row[2 * i + 1];
      return big_endian ? (first << 8) | second : (second << 8) | first;
    }
    case 8:
      return row[i];
    // Packed samples: for 2 bits and i = 5 the bit offset is 10, so byte 1 is read and shifted
    // right by 8 - 2 - 2 = 4, keeping bits 5..4.
    default: {
      const size_t bit = i * static_cast<size_t>(bits);
      const unsigned shift = 8u - static_cast<unsigned>(bits) - static_cast<unsigned>(bit & 7);
      return (row[bit >> 3] >> shift) & ((1u << bits) - 1);
    }
  }
}

// Writes sample i of a row of samples of at most 8 bits, keeping the others.
void WriteSample(uint8_t* row, size_t i, int bits, uint32_t value) {
  if (bits == 8) {
    row[i] = static_cast<uint8_t>(value);
    return;
  }
  // Same bit placement as ReadSample. Only this sample's field is replaced, so the neighbouring
  // samples in the byte survive.
  const size_t bit = i * static_cast<size_t>(bits);
  const unsigned shift = 8u - static_cast<unsigned>(bits) - static_cast<unsigned>(bit & 7);
  const unsigned field = ((1u << bits) - 1) << shift;
  uint8_t& byte = row[bit >> 3];
  byte = static_cast<uint8_t>((byte & ~field) | ((value << shift) & field));
}

// Calls write(target pixel, source pixel) for every target pixel the mask selects.
template <class Write>
void WalkMask(uint32_t count, uint8_t mask, Write write) {
  if (mask == 0xFF) {
    for (uint32_t x = 0; x < count; ++x) write(x, x);
    return;
  }
  // For example, mask 0x88 with count 10 writes target pixels 0, 4 and 8 from source pixels 0, 1
  // and 2, because the bit pattern repeats every eight target pixels.
  uint32_t next = 0;
  for (uint32_t x = 0; x < count; ++x) {
    if (mask & (0x80u >> (x & 7))) write(x, next++);
  }
}

// Fast paths: 8-bit RGB(A) rows to 8-bit BGR(A) rows, every pixel.
template <bool Gamma>
void RgbToBgr8(const uint8_t* s, uint8_t* d, uint32_t count, const uint8_t* gamma) {
  for (uint32_t i = 0; i < count; ++i, s += 3, d += 3) {
    if constexpr (Gamma) {
      d[0] = gamma[s[2]];
      d[1] = gamma[s[1]];
      d[2] = gamma[s[0]];
    } else {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
    }
  }
}

template <bool Gamma>
void RgbaToBgra8(const uint8_t* s, uint8_t* d, uint32_t count, const uint8_t* gamma) {
  for (uint32_t i = 0; i < count; ++i, s += 4, d += 4) {
    if constexpr (Gamma) {
      d[0] = gamma[s[2]];
      d[1] = gamma[s[1]];
      d[2] = gamma[s[0]];
    } else {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
    }
    // Alpha is copied unchanged and never goes through the gamma table.
    d[3] = s[3];
  }
}

// Same depth: whole bytes are copied; a last partial byte keeps the target's
// bits beyond the count.
template <int Bits>
void CopyPacked(const uint8_t* s, uint8_t* d, uint32_t count, const uint8_t*) {
  // For example, three 2-bit samples make 6 bits: no whole byte is copied, and kept = 0x03 takes
  // the top 6 bits from the source and the low 2 bits from the target.
  const size_t bits = static_cast<size_t>(count) * Bits;
  std::memcpy(d, s, bits / 8);
  if (const size_t rest = bits % 8) {
    const auto kept = static_cast<uint8_t>(0xFFu >> rest);
    d[bits / 8] = static_cast<uint8_t>((d[bits / 8] & kept) | (s[bits / 8] & ~kept));
  }
}

}  // namespace

// The table is defined from the start, and correction off until asked for.
TColorManager::TColorManager() {
  // SetGamma turns correction on, so the constructor switches it off again after the default table
  // is built.
  SetGamma(1.0);
  SetGammaCorrection(false);
}

void TColorManager::SetSourceLayout(const TColorLayout& layout) {
  CheckLayout(layout);
  source_ = layout;
  // The method depends on both layouts, so it is chosen again on the next conversion.
  method_ = Method::Unchosen;
}

void TColorManager::SetTargetLayout(const TColorLayout& layout) {
  CheckLayout(layout);
  target_ = layout;
  method_ = Method::Unchosen;
}

void TColorManager::SetGamma(double main, double display) {
  // The negated comparison also catches NaN. With main 1.0 and the default display 2.2 the
  // exponent is about 0.4545, so table[0] is 0 and table[255] is 255, while the middle values are
  // raised.
  if (!(main > 0) || !std::isfinite(main)) main = 1.0;
  const double exponent = 1.0 / (main * display);
  for (int i = 0; i < 256; ++i) {
    const double v = 255.0 * std::pow(i / 255.0, exponent);
    gamma_table_[static_cast<size_t>(i)] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  }
  gamma_on_ = true;
}

void TColorManager::ChooseMethod() {
  const bool source_indexed = source_.Scheme == TColorScheme::csIndexed;
  const bool target_indexed = target_.Scheme == TColorScheme::csIndexed;
  if (source_indexed != target_indexed) throw EColorConversionError(kIndexedMix);
  // Cleared first so that a choice without a fast routine never keeps one left over from earlier
  // layouts.
  fast_ = {};
  const int sb = source_.BitsPerSample, tb = target_.BitsPerSample;
  // Indexed pairs and grey to grey share the index method, and a grey source with alpha also fits
  // because only its first sample is read. A grey source with a colour target, or a colour source
  // with a grey target, reaches the final throw.
  if (source_indexed || (!IsColor(source_.Scheme) && target_.Scheme == TColorScheme::csG)) {
    if (tb > 8) throw EColorConversionError(kNoMethod);
    method_ = Method::Index;
    // A straight copy fits only when the depths match and no extra sample sits between pixels. The
    // same routine serves both gamma states because this method never applies gamma.
    if (sb == tb && source_.SamplesPerPixel == 1) {
      const FastRoutine copy = tb == 1 ? CopyPacked<1> : tb == 2 ? CopyPacked<2> : tb == 4 ? CopyPacked<4> : CopyPacked<8>;
      fast_ = {copy, copy};
    }
    return;
  }
  // Colour targets must have 8 bits per sample, while sources of any accepted depth are scaled
  // down sample by sample.
  if (IsColor(source_.Scheme) && IsColor(target_.Scheme) && tb == 8) {
    method_ = Method::Color;
    // A fast routine exists only for 8-bit red-first to blue-first, with alpha on both sides or on
    // neither. Other colour pairs, such as BGR to RGB, take the reference path.
    if (sb == 8 && IsRedFirst(source_.Scheme) && !IsRedFirst(target_.Scheme) &&
        HasAlpha(source_.Scheme) == HasAlpha(target_.Scheme)) {
      fast_ = HasAlpha(source_.Scheme) ? std::array<FastRoutine, 2>{RgbaToBgra8<false>, RgbaToBgra8<true>}
                                       : std::array<FastRoutine, 2>{RgbToBgr8<false>, RgbToBgr8<true>};
    }
    return;
  }
  throw EColorConversionError(kNoMethod);
}

void TColorManager::ConvertRow(const uint8_t* source, uint8_t* target, uint32_t count, uint8_t mask) {
  if (method_ == Method::Unchosen) ChooseMethod();
  // Entry 1 of fast_ is the gamma variant. A null entry, or any mask other than 0xFF, falls back
  // to the reference conversion.
  const FastRoutine fast = fast_[gamma_on_ ? 1 : 0];
  if (mask == 0xFF && fast) {
    fast(source, target, count, gamma_table_.data());
    return;
  }
  ConvertRowReference(source, target, count, mask);
}

void TColorManager::ConvertRowReference(const uint8_t* source, uint8_t* target, uint32_t count, uint8_t mask) {
  if (method_ == Method::Unchosen) ChooseMethod();
  if (method_ == Method::Index) {
    ConvertIndex(source, target, count, mask);
  } else {
    ConvertColor(source, target, count, mask);
  }
}

void TColorManager::ConvertIndex(const uint8_t* source, uint8_t* target, uint32_t count, uint8_t mask) const {
  const int sb = source_.BitsPerSample, tb = target_.BitsPerSample;
  const auto spp = static_cast<size_t>(source_.SamplesPerPixel);
  // For example, 2-bit to 4-bit gives maxima 3 and 15, so 2 becomes 2 * 15 / 3 = 10. Scaling down
  // truncates: a 16-bit 300 becomes 300 * 255 / 65535 = 1 in 8 bits.
  const uint32_t source_max = (1u << sb) - 1, target_max = (1u << tb) - 1;
  WalkMask(count, mask, [&](uint32_t x, uint32_t n) {
    // The n * spp step skips the alpha sample of a grey source with alpha, and alpha is never
    // written.
    const uint32_t v = ReadSample(source, n * spp, sb, big_endian_);
    WriteSample(target, x, tb, v * target_max / source_max);
  });
}

void TColorManager::ConvertColor(const uint8_t* source, uint8_t* target, uint32_t count, uint8_t mask) const {
  const int sb = source_.BitsPerSample;
  const auto spp = static_cast<size_t>(source_.SamplesPerPixel);
  const auto tpp = static_cast<size_t>(target_.SamplesPerPixel);
  const uint32_t source_max = (1u << sb) - 1;
  // Red sits at index 0 in red-first schemes and at index 2 otherwise, with blue at the other end.
  // Green is always at index 1 and alpha at index 3.
  const size_t sr = IsRedFirst(source_.Scheme) ? 0 : 2, sbl = 2 - sr;
  const size_t tr = IsRedFirst(target_.Scheme) ? 0 : 2, tbl = 2 - tr;
  const bool source_alpha = HasAlpha(source_.Scheme), target_alpha = HasAlpha(target_.Scheme);
  // Scales to 0..255. For 16 bits the product stays below 2^32, since 65535 * 255 fits.
  const auto to8 = [&](size_t i) { return ReadSample(source, i, sb, big_endian_) * 255 / source_max; };
  WalkMask(count, mask, [&](uint32_t x, uint32_t n) {
    const size_t s = n * spp;
    uint8_t* d = target + static_cast<size_t>(x) * tpp;
    d[tr] = Gamma(static_cast<uint8_t>(to8(s + sr)));
    d[1] = Gamma(static_cast<uint8_t>(to8(s + 1)));
    d[tbl] = Gamma(static_cast<uint8_t>(to8(s + sbl)));
    // Alpha skips the gamma table. A target with alpha gets 255 when the source has none, and
    // source alpha with no target slot is dropped.
    if (target_alpha) d[3] = source_alpha ? static_cast<uint8_t>(to8(s + 3)) : uint8_t{255};
  });
}

std::vector<gfx::RGBQuad> TColorManager::CreateGrayscalePalette(int bits) const {
  // Bits are clamped to 1..8. For example, 2 bits give 4 entries of 0, 85, 170 and 255 before
  // gamma.
  const int entries = 1 << std::clamp(bits, 1, 8);
  std::vector<gfx::RGBQuad> palette(static_cast<size_t>(entries));
  for (int i = 0; i < entries; ++i) {
    const uint8_t v = Gamma(static_cast<uint8_t>(i * 255 / (entries - 1)));
    palette[static_cast<size_t>(i)] = {v, v, v, 0};
  }
  return palette;
}

std::vector<gfx::RGBQuad> TColorManager::CreateColorPalette(std::span<const uint8_t> rgb) const {
  // Holds at most 256 entries, and trailing bytes short of a whole triple are ignored. Each entry
  // stores its triple in reverse order, followed by 0.
  const size_t entries = std::min<size_t>(rgb.size() / 3, 256);
  std::vector<gfx::RGBQuad> palette(entries);
  for (size_t i = 0; i < entries; ++i) {
    palette[i] = {Gamma(rgb[3 * i + 2]), Gamma(rgb[3 * i + 1]), Gamma(rgb[3 * i]), 0};
  }
  return palette;
}

}  // namespace velour
