// The BMP reader. Every offset and count taken from the file is checked
// against the bytes before it is used; sizes are computed in 64 bits.
//
// Choices for damaged files: uncompressed pixel data that ends early is
// refused (only the padding of the very last row may be missing, which some
// writers omit); RLE data that ends early or lacks its end marker keeps the
// pixels decoded so far, the rest stay at palette index 0.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gfx/BmpFormat.h"
#include "platform/gfx/ImageFiles.h"

namespace gfx {
namespace {

using namespace bmp;

[[noreturn]] void Fail(const std::string& what) { throw InvalidImage("BMP: " + what); }

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// One channel of a 16- or 32-bit pixel: a run of bits scaled to 8 bits.
class Channel {
 public:
  Channel() = default;
  explicit Channel(uint32_t mask)
      : mask_(mask), shift_(mask != 0 ? static_cast<unsigned>(std::countr_zero(mask)) : 0), max_(mask >> shift_) {}

  bool Present() const { return mask_ != 0; }
  // True when the set bits form one run (max_ is 2^n - 1).
  bool Contiguous() const { return (max_ & (max_ + 1)) == 0; }
  uint8_t Scale(uint32_t pixel) const {
    const uint64_t value = (pixel & mask_) >> shift_;
    return static_cast<uint8_t>((value * 255 + max_ / 2) / max_);
  }

 private:
  uint32_t mask_ = 0;
  unsigned shift_ = 0;
  uint32_t max_ = 0;
};

struct PixelLayout {
  Channel red, green, blue, alpha;
};

// What the headers say, checked for consistency.
struct Header {
  uint32_t size = 0;  // of the bitmap header
  int32_t width = 0;
  int32_t height = 0;  // rows, always positive
  bool top_down = false;
  unsigned bit_count = 0;
  uint32_t compression = BI_RGB;
  uint32_t colors_used = 0;
  uint32_t masks[4] = {};  // red, green, blue, alpha
  size_t palette_offset = 0;
  size_t palette_entry_size = 4;
  size_t pixel_offset = 0;
};

bool IsKnownHeaderSize(uint32_t size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == kV2HeaderSize || size == kV3HeaderSize ||
         size == kV4HeaderSize || size == kV5HeaderSize;
}

PixelFormat OutputFormat(unsigned bit_count) {
  if (bit_count <= 8) return static_cast<PixelFormat>(bit_count);
  return bit_count == 32 ? PixelFormat::pf32bit : PixelFormat::pf24bit;
}

void CheckBitCount(const Header& h) {
  const unsigned b = h.bit_count;
  switch (h.compression) {
    case BI_RGB: {
      const bool core = h.size == kCoreHeaderSize;
      if (b == 1 || b == 4 || b == 8 || b == 24 || (!core && (b == 16 || b == 32))) return;
      Fail("unsupported bit count " + std::to_string(b));
    }
    case BI_RLE8:
      if (b != 8) Fail("RLE8 needs 8 bits per pixel, not " + std::to_string(b));
      return;
    case BI_RLE4:
      if (b != 4) Fail("RLE4 needs 4 bits per pixel, not " + std::to_string(b));
      return;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
      if (b != 16 && b != 32) Fail("bit fields need 16 or 32 bits per pixel, not " + std::to_string(b));
      return;
    case BI_JPEG:
      Fail("embedded JPEG data is not supported");
    case BI_PNG:
      Fail("embedded PNG data is not supported");
    default:
      Fail("unsupported compression " + std::to_string(h.compression));
  }
}

Header ParseHeader(std::span<const uint8_t> bytes) {
  if (!LooksLikeBmp(bytes)) Fail("not a BMP file");
  if (bytes.size() < kFileHeaderSize + 4) Fail("the file header is truncated");
  const uint8_t* d = bytes.data();
  Header h;
  h.size = Le32(d + kFileHeaderSize);
  if (!IsKnownHeaderSize(h.size)) Fail("unsupported header size " + std::to_string(h.size));
  if (bytes.size() < kFileHeaderSize + h.size) Fail("the bitmap header is truncated");

  const uint8_t* info = d + kFileHeaderSize;
  unsigned planes = 0;
  int64_t height = 0;
  if (h.size == kCoreHeaderSize) {
    h.width = Le16(info + 4);
    height = Le16(info + 6);
    planes = Le16(info + 8);
    h.bit_count = Le16(info + 10);
    h.palette_entry_size = 3;
  } else {
    h.width = static_cast<int32_t>(Le32(info + 4));
    height = static_cast<int32_t>(Le32(info + 8));
    planes = Le16(info + 12);
    h.bit_count = Le16(info + 14);
    h.compression = Le32(info + 16);
    h.colors_used = Le32(info + 32);
    if (h.size >= kV2HeaderSize) {
      for (int i = 0; i < 3; ++i) h.masks[i] = Le32(info + 40 + 4 * i);
    }
    if (h.size >= kV3HeaderSize) h.masks[3] = Le32(info + 52);
  }
  if (planes != 1) Fail("unsupported plane count " + std::to_string(planes));
  if (h.width <= 0) Fail("invalid width " + std::to_string(h.width));
  if (height == 0 || height == INT32_MIN) Fail("invalid height " + std::to_string(height));
  h.top_down = height < 0;
  h.height = static_cast<int32_t>(height < 0 ? -height : height);
  CheckBitCount(h);
  CheckImageSize(h.width, h.height, BitsPerPixel(OutputFormat(h.bit_count)), "BMP image");

  size_t header_end = kFileHeaderSize + h.size;
  const bool bit_fields = h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS;
  if (bit_fields && h.size == kInfoHeaderSize) {
    // The masks follow a plain info header.
    const size_t count = h.compression == BI_ALPHABITFIELDS ? 4 : 3;
    if (bytes.size() < header_end + 4 * count) Fail("the colour masks are truncated");
    for (size_t i = 0; i < count; ++i) h.masks[i] = Le32(d + header_end + 4 * i);
    header_end += 4 * count;
  } else if (!bit_fields && h.bit_count == 16) {
    const uint32_t rgb555[4] = {0x7C00, 0x03E0, 0x001F, 0};
    std::copy(std::begin(rgb555), std::end(rgb555), h.masks);
  } else if (!bit_fields && h.bit_count == 32) {
    // Plain 32-bit pixels are B, G, R, x; a V3 or later header may still name
    // the fourth byte as alpha, so its alpha mask is kept.
    const uint32_t bgrx[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    std::copy(std::begin(bgrx), std::end(bgrx), h.masks);
  }
  h.palette_offset = header_end;

  const uint32_t pixel_offset = Le32(d + 10);
  if (pixel_offset < header_end) Fail("pixel data offset " + std::to_string(pixel_offset) + " lies inside the header");
  if (pixel_offset > bytes.size()) Fail("pixel data offset " + std::to_string(pixel_offset) + " lies outside the file");
  h.pixel_offset = pixel_offset;
  return h;
}

PixelLayout CheckedLayout(const Header& h) {
  const uint32_t limit = h.bit_count == 32 ? 0xFFFFFFFFu : (1u << h.bit_count) - 1;
  if (h.masks[0] == 0 || h.masks[1] == 0 || h.masks[2] == 0) Fail("a colour mask is zero");
  uint32_t seen = 0;
  for (const uint32_t mask : h.masks) {
    if ((mask & ~limit) != 0) Fail("colour mask " + Hex(mask) + " exceeds " + std::to_string(h.bit_count) + " bits");
    if (!Channel(mask).Contiguous()) Fail("colour mask " + Hex(mask) + " is not contiguous");
    if ((mask & seen) != 0) Fail("colour masks overlap");
    seen |= mask;
  }
  return {Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2]), Channel(h.masks[3])};
}

// Entries beyond the file's count stay black; the bitmap always has 2^bits
// entries, so any index in the pixel data reads an entry that exists.
std::vector<RGBQuad> ReadPalette(const Header& h, std::span<const uint8_t> bytes) {
  const size_t capacity = size_t{1} << h.bit_count;
  const size_t declared = h.colors_used == 0 ? capacity : std::min<size_t>(h.colors_used, capacity);
  const size_t room = (h.pixel_offset - h.palette_offset) / h.palette_entry_size;
  std::vector<RGBQuad> palette(std::min(declared, room));
  for (size_t i = 0; i < palette.size(); ++i) {
    const uint8_t* e = bytes.data() + h.palette_offset + i * h.palette_entry_size;
    palette[i] = {e[0], e[1], e[2], 0};
  }
  return palette;
}

int32_t BitmapRow(const Header& h, int64_t stored_row) {
  return static_cast<int32_t>(h.top_down ? stored_row : h.height - 1 - stored_row);
}

void DecodeUncompressed(const Header& h, std::span<const uint8_t> data, Bitmap& out) {
  const uint64_t stride = StoredRowBytes(static_cast<uint64_t>(h.width), h.bit_count);
  const uint64_t used = (static_cast<uint64_t>(h.width) * h.bit_count + 7) / 8;
  if (data.size() < stride * static_cast<uint64_t>(h.height - 1) + used) Fail("pixel data is truncated");

  const bool masked = h.bit_count == 16 || h.bit_count == 32;
  const PixelLayout layout = masked ? CheckedLayout(h) : PixelLayout{};
  const auto width = static_cast<size_t>(h.width);
  for (int64_t r = 0; r < h.height; ++r) {
    const uint8_t* src = data.data() + static_cast<size_t>(r) * stride;
    uint8_t* dst = out.ScanLine(BitmapRow(h, r));
    if (!masked) {
      std::memcpy(dst, src, used);
      continue;
    }
    const size_t out_bytes = h.bit_count == 32 ? 4 : 3;
    for (size_t x = 0; x < width; ++x) {
      const uint32_t pixel = h.bit_count == 16 ? Le16(src + 2 * x) : Le32(src + 4 * x);
      uint8_t* p = dst + x * out_bytes;
      p[0] = layout.blue.Scale(pixel);
      p[1] = layout.green.Scale(pixel);
      p[2] = layout.red.Scale(pixel);
      if (out_bytes == 4) p[3] = layout.alpha.Present() ? layout.alpha.Scale(pixel) : 255;
    }
  }
}

// Writes palette indexes of RLE data into a bitmap of 4 or 8 bits, dropping
// whatever falls outside it.
class RleWriter {
 public:
  RleWriter(const Header& h, Bitmap& out) : h_(h), out_(out), line_(out.ScanLine(BitmapRow(h, 0))) {}

  bool Done() const { return row_ >= h_.height; }
  void Put(uint8_t index) {
    if (x_ >= h_.width) return;
    const auto x = static_cast<size_t>(x_++);
    if (h_.bit_count == 8) {
      line_[x] = index;
    } else {
      const unsigned shift = (x & 1) ? 0 : 4;
      line_[x >> 1] = static_cast<uint8_t>((line_[x >> 1] & ~(0xFu << shift)) | ((index & 0xFu) << shift));
    }
  }
  // Moves right and down; false when the new position is below the bitmap.
  bool Move(unsigned dx, unsigned dy) {
    x_ = std::min<int64_t>(x_ + dx, h_.width);
    return dy == 0 || NextRows(dy);
  }
  bool EndOfLine() {
    x_ = 0;
    return NextRows(1);
  }

 private:
  bool NextRows(unsigned count) {
    row_ += count;
    if (Done()) return false;
    line_ = out_.ScanLine(BitmapRow(h_, row_));
    return true;
  }

  const Header& h_;
  Bitmap& out_;
  uint8_t* line_;
  int64_t x_ = 0;
  int64_t row_ = 0;
};

void DecodeRle(const Header& h, std::span<const uint8_t> data, Bitmap& out) {
  const bool four = h.compression == BI_RLE4;
  RleWriter writer(h, out);
  size_t pos = 0;
  while (pos + 2 <= data.size()) {
    const unsigned count = data[pos];
    const uint8_t value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      for (unsigned i = 0; i < count; ++i) writer.Put(four ? ((i & 1) ? value & 0xF : value >> 4) : value);
      continue;
    }
    if (value == 0) {
      if (!writer.EndOfLine()) return;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (pos + 2 > data.size()) return;
      const bool inside = writer.Move(data[pos], data[pos + 1]);
      pos += 2;
      if (!inside) return;
    } else {
      // An absolute run of `value` pixels, padded to a whole number of words.
      const size_t run_bytes = four ? (value + 1u) / 2 : value;
      const size_t available = std::min(run_bytes, data.size() - pos);
      for (unsigned i = 0; i < value && i / (four ? 2 : 1) < available; ++i) {
        const uint8_t byte = data[pos + (four ? i / 2 : i)];
        writer.Put(four ? ((i & 1) ? byte & 0xF : byte >> 4) : byte);
      }
      pos += std::min((run_bytes + 1) & ~size_t{1}, data.size() - pos);
    }
  }
}

}  // namespace

bool LooksLikeBmp(std::span<const uint8_t> bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

size_t BmpFileLength(std::span<const uint8_t> bytes) {
  if (!LooksLikeBmp(bytes) || bytes.size() < kFileHeaderSize) return bytes.size();
  const uint32_t declared = Le32(bytes.data() + 2);
  const uint32_t pixel_offset = Le32(bytes.data() + 10);
  return declared > pixel_offset && declared <= bytes.size() ? declared : bytes.size();
}

Bitmap ReadBmp(std::span<const uint8_t> bytes) {
  const Header h = ParseHeader(bytes);
  Bitmap out(h.width, h.height, OutputFormat(h.bit_count), h.top_down ? RowOrder::TopDown : RowOrder::BottomUp);
  if (h.bit_count <= 8) out.SetPalette(ReadPalette(h, bytes));
  const std::span<const uint8_t> data = bytes.subspan(h.pixel_offset);
  if (h.compression == BI_RLE8 || h.compression == BI_RLE4) {
    DecodeRle(h, data, out);
  } else {
    DecodeUncompressed(h, data, out);
  }
  return out;
}

}  // namespace gfx
