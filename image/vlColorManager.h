// TColorManager: converts rows of pixels from one sample layout to another
// (PNG rows into the rows of the platform's bitmaps), with an optional gamma
// table on the colour samples.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/vcl/Classes.h"

namespace velour {

// Raised for layouts or layout pairs the converter cannot handle.
class EColorConversionError : public vcl::Exception {
 public:
  using vcl::Exception::Exception;
};

enum class TColorScheme : uint8_t { csIndexed, csG, csGA, csRGB, csRGBA, csBGR, csBGRA };

struct TColorLayout {
  int BitsPerSample = 8;    // 1, 2, 4, 8 or 16
  int SamplesPerPixel = 3;  // 1 to 4, as the scheme needs
  TColorScheme Scheme = TColorScheme::csRGB;
};

// Converts rows between a source and a target layout:
// - indexed to indexed, and grey (with or without alpha) to grey, of 1 to 8
//   target bits: the first sample is scaled by (2^target bits - 1) /
//   (2^source bits - 1), so 2-bit values become 0, 5, 10, 15 in 4 bits and
//   16-bit values v become v * 255 div 65535 in 8 bits; alpha is dropped;
// - RGB, RGBA, BGR, BGRA to one of those with 8 bits per sample: samples are
//   scaled to 8 bits, reordered, passed through the gamma table when gamma
//   correction is on (alpha never is), alpha added as 255 or dropped.
// Samples are unpacked from the most significant bits of each byte first.
class TColorManager {
 public:
  TColorManager();

  // Both raise EColorConversionError for a depth other than 1, 2, 4, 8 or 16
  // and for a sample count that does not match the scheme.
  void SetSourceLayout(const TColorLayout& layout);
  void SetTargetLayout(const TColorLayout& layout);
  const TColorLayout& SourceLayout() const { return source_; }
  const TColorLayout& TargetLayout() const { return target_; }
  // 16-bit source samples are big-endian (as in PNG) when on, else little-endian.
  void SetSourceBigEndian(bool on) { big_endian_ = on; }

  // Builds table[i] = round(255 * (i / 255)^(1 / (main * display))) and turns
  // gamma correction on. A main gamma that is not positive counts as 1.0.
  void SetGamma(double main, double display = 2.2);
  void SetGammaCorrection(bool on) { gamma_on_ = on; }
  bool GammaCorrection() const { return gamma_on_; }
  // The gamma table applied to a colour value (identity while correction is off).
  uint8_t Gamma(uint8_t value) const { return gamma_on_ ? gamma_table_[value] : value; }

  // Converts one row. The target row is walked from its first pixel for count
  // pixels in groups of 8; wherever the bit of `mask` for the pixel's place in
  // its group is set (0x80 = first), the next source pixel is written there.
  // Mask 0xFF converts count pixels straight. The source must hold as many
  // pixels as the mask selects among the count. Raises EColorConversionError
  // when the current layouts cannot be converted.
  void ConvertRow(const uint8_t* source, uint8_t* target, uint32_t count, uint8_t mask);
  // The same conversion pixel by pixel, without the fast paths: the reference
  // those paths must agree with.
  void ConvertRowReference(const uint8_t* source, uint8_t* target, uint32_t count, uint8_t mask);

  // A palette of 2^bits evenly spread greys (0 to 255), through the gamma table.
  std::vector<gfx::RGBQuad> CreateGrayscalePalette(int bits) const;
  // A palette from R, G, B byte triples (at most 256), through the gamma table.
  std::vector<gfx::RGBQuad> CreateColorPalette(std::span<const uint8_t> rgb) const;

 private:
  enum class Method : uint8_t { Unchosen, Index, Color };
  using FastRoutine = void (*)(const uint8_t* source, uint8_t* target, uint32_t count, const uint8_t* gamma);

  void ChooseMethod();
  void ConvertIndex(const uint8_t* source, uint8_t* target, uint32_t count, uint8_t mask) const;
  void ConvertColor(const uint8_t* source, uint8_t* target, uint32_t count, uint8_t mask) const;

  TColorLayout source_;
  TColorLayout target_{8, 3, TColorScheme::csBGR};
  bool big_endian_ = true;
  bool gamma_on_ = false;
  std::array<uint8_t, 256> gamma_table_{};
  Method method_ = Method::Unchosen;
  // Fast routines for mask 0xFF, without and with gamma; null where none.
  std::array<FastRoutine, 2> fast_{};
};

}  // namespace velour
