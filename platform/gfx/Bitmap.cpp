/*
 * Stores bitmap pixels in one byte vector with rows padded to 4 bytes, reached through ScanLine,
 * and checks the size limits before allocating anything. Format changes go through local helpers
 * that read any pixel as a B, G, R, A quad and write it back, choosing the nearest palette entry
 * for 1, 4 and 8-bit formats. SetSize, SetFormat and SetOrder each build a new bitmap, copy the
 * pixels and carry over transparency (and the palette where kept), then move the result into
 * place. An exception while building therefore leaves the original unchanged.
 */
#include "platform/gfx/Bitmap.h"

#include <cassert>
#include <cstring>
#include <limits>

namespace gfx {
namespace {

#if defined(VELOUR_CHECKED_PIXELS) || !defined(NDEBUG)
// Row bounds are asserted in debug builds and when VELOUR_CHECKED_PIXELS is defined; otherwise
// ScanLine does no check.
constexpr bool kCheckRows = true;
#else
constexpr bool kCheckRows = false;
#endif

// TColor keeps red in its low byte; the quad stores the channels as B, G, R.
RGBQuad QuadOf(TColor c, uint8_t alpha) {
  return {GetBValue(c), GetGValue(c), GetRValue(c), alpha};
}

// Reads pixel x of a row of any format as B, G, R, A (paletted pixels through
// the palette, alpha 255 where the format has none).
RGBQuad ReadPixel(const uint8_t* row, int32_t x, PixelFormat f, const std::vector<RGBQuad>& pal) {
  const auto ux = static_cast<size_t>(x);
  switch (f) {
    case PixelFormat::pf1bit: {
      // Pixels are packed most significant bit first: x = 10 reads byte 1, bit 7 - 2 = 5.
      const unsigned i = (row[ux >> 3] >> (7 - (ux & 7))) & 1u;
      // An index beyond the palette reads as black instead of indexing past the palette's end.
      RGBQuad q = i < pal.size() ? pal[i] : RGBQuad{};
      // Paletted pixels always come out opaque, whatever the entry's Reserved byte holds.
      q.Reserved = 255;
      return q;
    }
    case PixelFormat::pf4bit: {
      // Even x takes the high nibble and odd x the low one: x = 5 reads the low nibble of byte 2.
      const unsigned i = (row[ux >> 1] >> ((ux & 1) ? 0 : 4)) & 0xFu;
      RGBQuad q = i < pal.size() ? pal[i] : RGBQuad{};
      q.Reserved = 255;
      return q;
    }
    case PixelFormat::pf8bit: {
      RGBQuad q = row[ux] < pal.size() ? pal[row[ux]] : RGBQuad{};
      q.Reserved = 255;
      return q;
    }
    case PixelFormat::pf24bit:
      return {row[ux * 3], row[ux * 3 + 1], row[ux * 3 + 2], 255};
    case PixelFormat::pf32bit:
      // 32-bit pixels keep their stored alpha.
      return {row[ux * 4], row[ux * 4 + 1], row[ux * 4 + 2], row[ux * 4 + 3]};
  }
  return {};
}

void WriteIndex(uint8_t* row, int32_t x, PixelFormat f, uint8_t index) {
  const auto ux = static_cast<size_t>(x);
  if (f == PixelFormat::pf1bit) {
    // Clears this pixel's bit and sets it from the index's low bit, leaving the byte's other seven
    // pixels intact.
    const auto bit = static_cast<uint8_t>(0x80u >> (ux & 7));
    row[ux >> 3] = static_cast<uint8_t>((row[ux >> 3] & ~bit) | ((index & 1u) ? bit : 0));
  } else if (f == PixelFormat::pf4bit) {
    const unsigned shift = (ux & 1) ? 0 : 4;
    // Only the low nibble of the index is stored: index 0x13 writes 3.
    row[ux >> 1] = static_cast<uint8_t>((row[ux >> 1] & ~(0xFu << shift)) | ((index & 0xFu) << shift));
  } else {
    row[ux] = index;
  }
}

// Uses squared RGB distance and ignores alpha. Ties go to the lower index, an exact match stops
// the search, and an empty palette yields 0.
uint8_t Nearest(const std::vector<RGBQuad>& pal, RGBQuad q) {
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (size_t i = 0; i < pal.size(); ++i) {
    const int db = pal[i].Blue - q.Blue, dg = pal[i].Green - q.Green, dr = pal[i].Red - q.Red;
    const int d = db * db + dg * dg + dr * dr;
    if (d < best_distance) {
      best_distance = d;
      best = static_cast<int>(i);
      if (d == 0) break;
    }
  }
  return static_cast<uint8_t>(best);
}

void WritePixel(uint8_t* row, int32_t x, PixelFormat f, const std::vector<RGBQuad>& pal, RGBQuad q) {
  const auto ux = static_cast<size_t>(x);
  switch (f) {
    case PixelFormat::pf24bit:
      row[ux * 3] = q.Blue;
      row[ux * 3 + 1] = q.Green;
      row[ux * 3 + 2] = q.Red;
      return;
    case PixelFormat::pf32bit:
      // RGBQuad's four bytes are laid out B, G, R, Reserved, matching the stored pixel, so one
      // copy writes all four.
      std::memcpy(row + ux * 4, &q, 4);
      return;
    default:
      WriteIndex(row, x, f, Nearest(pal, q));
  }
}

}  // namespace

void CheckImageSize(int64_t width, int64_t height, int bits_per_pixel, const std::string& what) {
  if (width < 0 || height < 0) {
    throw std::invalid_argument("Negative size of " + what + ": " + std::to_string(width) + " x " +
                                std::to_string(height));
  }
  // Pads rows to 32 bits in 64-bit arithmetic so that huge requests cannot overflow: width 3 at 24
  // bits gives (72 + 31) / 32 * 4 = 12 bytes.
  const uint64_t row_bytes = ((static_cast<uint64_t>(width) * static_cast<uint64_t>(bits_per_pixel) + 31) / 32) * 4;
  if (width > Bitmap::kMaxSide || height > Bitmap::kMaxSide ||
      row_bytes * static_cast<uint64_t>(height) > Bitmap::kMaxBytes) {
    throw ImageTooLarge(what + " of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels exceeds the limit of 16384 x 16384 pixels and 256 MiB");
  }
}

std::vector<RGBQuad> GreyPalette(int entries) {
  // A negative count gives an empty palette and a single entry is black; 4 entries give greys 0,
  // 85, 170 and 255.
  std::vector<RGBQuad> pal(static_cast<size_t>(std::max(entries, 0)));
  for (int i = 0; i < entries; ++i) {
    const auto v = static_cast<uint8_t>(entries > 1 ? i * 255 / (entries - 1) : 0);
    pal[static_cast<size_t>(i)] = {v, v, v, 0};
  }
  return pal;
}

std::vector<RGBQuad> StandardPalette16() {
  // The 16 colours of the classic VGA palette, as B, G, R.
  static const RGBQuad kColors[16] = {
      {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
      {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
      {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
      {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0}};
  return {std::begin(kColors), std::end(kColors)};
}

size_t Bitmap::RowBytesFor(int32_t width, PixelFormat format) {
  // Uses the same padding formula as CheckImageSize, run after that check has passed: width 33 at
  // 1 bit gives 8 bytes.
  return ((static_cast<size_t>(width) * static_cast<size_t>(gfx::BitsPerPixel(format)) + 31) / 32) * 4;
}

Bitmap::Bitmap(int32_t width, int32_t height, PixelFormat format, RowOrder order)
    : format_(format), order_(order) {
  // The check runs before any member is set, so an oversized request throws without allocating.
  CheckImageSize(width, height, gfx::BitsPerPixel(format), "image");
  width_ = width;
  height_ = height;
  row_bytes_ = RowBytesFor(width, format);
  // Pixels start zeroed: black for 24 and 32 bits, index 0 for paletted formats.
  pixels_.assign(row_bytes_ * static_cast<size_t>(height), 0);
  ResetPalette();
}

// 1-bit gets black and white, 4-bit the standard 16 colours and 8-bit 256 greys; direct formats
// get no palette.
void Bitmap::ResetPalette() {
  switch (format_) {
    case PixelFormat::pf1bit:
      palette_ = GreyPalette(2);
      break;
    case PixelFormat::pf4bit:
      palette_ = StandardPalette16();
      break;
    case PixelFormat::pf8bit:
      palette_ = GreyPalette(256);
      break;
    default:
      palette_.clear();
  }
}

uint8_t* Bitmap::ScanLine(int32_t y) {
  if constexpr (kCheckRows) assert(y >= 0 && y < height_);
  // Stride is negative for bottom-up bitmaps, where Row0 is the last row in memory and rows step
  // backwards.
  return Row0() + Stride() * y;
}

const uint8_t* Bitmap::ScanLine(int32_t y) const {
  if constexpr (kCheckRows) assert(y >= 0 && y < height_);
  return Row0() + Stride() * y;
}

void Bitmap::SetSize(int32_t width, int32_t height) {
  if (width == width_ && height == height_) return;
  Bitmap resized(width, height, format_, order_);
  resized.palette_ = palette_;
  resized.transparent_ = transparent_;
  resized.transparent_color_ = transparent_color_;
  const int32_t rows = std::min(height, height_);
  // Copies whole bytes rather than padded rows: a common width of 5 at 4 bits gives (20 + 7) / 8 =
  // 3 bytes. Rows are matched by y through ScanLine, so the top-left part survives either row
  // order.
  const size_t bytes = (static_cast<size_t>(std::min(width, width_)) * static_cast<size_t>(BitsPerPixel()) + 7) / 8;
  for (int32_t y = 0; y < rows; ++y) std::memcpy(resized.ScanLine(y), ScanLine(y), bytes);
  *this = std::move(resized);
}

void Bitmap::SetFormat(PixelFormat format) {
  if (format == format_) return;
  // The new bitmap's constructor gives it the default palette of the new format; the old palette
  // is only read to expand the source pixels.
  Bitmap converted(width_, height_, format, order_);
  converted.transparent_ = transparent_;
  converted.transparent_color_ = transparent_color_;
  for (int32_t y = 0; y < height_; ++y) {
    const uint8_t* src = ScanLine(y);
    uint8_t* dst = converted.ScanLine(y);
    for (int32_t x = 0; x < width_; ++x) {
      WritePixel(dst, x, format, converted.palette_, ReadPixel(src, x, format_, palette_));
    }
  }
  *this = std::move(converted);
}

void Bitmap::SetOrder(RowOrder order) {
  if (order == order_) return;
  Bitmap flipped(width_, height_, format_, order);
  flipped.palette_ = palette_;
  flipped.transparent_ = transparent_;
  flipped.transparent_color_ = transparent_color_;
  // Rows are copied by y, so each lands at its mirrored memory position in the new order and the
  // image looks the same.
  for (int32_t y = 0; y < height_; ++y) std::memcpy(flipped.ScanLine(y), ScanLine(y), row_bytes_);
  *this = std::move(flipped);
}

void Bitmap::SetPalette(const std::vector<RGBQuad>& entries) {
  if (!IsPaletted(format_)) return;
  // The palette always gets 2^bits entries, whatever the input's length: 2, 16 or 256.
  const size_t size = size_t{1} << BitsPerPixel();
  palette_.assign(size, RGBQuad{});
  std::copy_n(entries.begin(), std::min(size, entries.size()), palette_.begin());
}

TColor Bitmap::TransparentColor() const {
  // A colour that was set explicitly is returned unchanged, and an empty bitmap returns clDefault;
  // otherwise the colour is that of the bottom-left pixel (0, height - 1).
  if (transparent_color_ != clDefault || Empty()) return transparent_color_;
  return static_cast<TColor>(PixelColor(0, height_ - 1));
}

uint32_t Bitmap::PixelColor(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  const RGBQuad q = ReadPixel(ScanLine(y), x, format_, palette_);
  // RGB puts red in the low byte, giving 0x00BBGGRR.
  return static_cast<uint32_t>(RGB(q.Red, q.Green, q.Blue));
}

void Bitmap::SetPixelColor(int32_t x, int32_t y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Alpha 255 is what a 32-bit bitmap ends up storing; the other formats ignore it.
  WritePixel(ScanLine(y), x, format_, palette_, QuadOf(color, 255));
}

// Alpha 0 makes no difference here because Nearest ignores alpha.
uint8_t Bitmap::NearestPaletteIndex(TColor color) const { return Nearest(palette_, QuadOf(color, 0)); }

// Size, format, palette and transparency settings are kept.
void Bitmap::Clear() { std::fill(pixels_.begin(), pixels_.end(), uint8_t{0}); }

}  // namespace gfx
