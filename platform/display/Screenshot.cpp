/*
 * Turns a bitmap into PNG bytes and files. EncodePng converts the image to 24 bits, filters and
 * deflates its rows with zlib, and wraps them in IHDR, IDAT and IEND chunks. WritePng saves those
 * bytes, and the SaveScreenshot overloads feed it the composed screen or a rectangle copied from
 * it row by row.
 */
#include "platform/display/Screenshot.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/win/Paint.h"

namespace display {
namespace {

// Big-endian, as PNG stores every length and size field: 13 becomes bytes 00 00 00 0D.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// A chunk is its length, a four-byte type, the data and a CRC; start marks the type, so the CRC
// covers type and data but not the length.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> EncodePng(const gfx::Bitmap& image) {
  if (image.Empty()) throw std::invalid_argument("an empty picture cannot be written as PNG");
  gfx::Bitmap rgb = image;
  // Converted to 24 bits so every row holds exactly three bytes per pixel, which row_bytes and the
  // filter loop rely on.
  rgb.SetFormat(gfx::PixelFormat::pf24bit);
  const size_t row_bytes = static_cast<size_t>(rgb.Width()) * 3;
  // Every row with the Sub filter: screens of flat areas pack far smaller.
  std::vector<uint8_t> raw;
  raw.reserve((row_bytes + 1) * static_cast<size_t>(rgb.Height()));
  for (int32_t y = 0; y < rgb.Height(); ++y) {
    const uint8_t* row = rgb.ScanLine(y);
    // Filter byte 1 (Sub) starts every row. Each byte then stores its difference from the same
    // channel one pixel to the left, with the first pixel taken against 0, wrapping modulo 256.
    // Example: red 200 after red 250 is stored as 206.
    raw.push_back(1);
    for (size_t i = 0; i < row_bytes; i += 3) {
      for (size_t c = 0; c < 3; ++c) {
        const uint8_t value = row[i + 2 - c];  // B, G, R in memory; R, G, B in the file
        const uint8_t left = i >= 3 ? row[i - 3 + 2 - c] : 0;
        raw.push_back(static_cast<uint8_t>(value - left));
      }
    }
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  // compressBound gave room for the worst case; compress2 at level 6 rewrites packed_size to the
  // real length, which resize keeps.
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    throw std::runtime_error("cannot compress the picture");
  }
  packed.resize(packed_size);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(rgb.Width()));
  PutU32(header, static_cast<uint32_t>(rgb.Height()));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

void WritePng(const gfx::Bitmap& image, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodePng(image);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("Cannot write file \"" + path + "\"");
}

void SaveScreenshot(const std::string& path) { WritePng(win::ComposedScreen(), path); }

void SaveScreenshot(const std::string& path, const gfx::TRect& area) {
  const gfx::Bitmap& screen = win::ComposedScreen();
  const gfx::TRect part = gfx::Intersect(area, screen.Bounds());
  if (part.Width() <= 0 || part.Height() <= 0) throw std::invalid_argument("the area is not on the screen");
  gfx::Bitmap picture(part.Width(), part.Height(), screen.Format());
  const size_t bytes = static_cast<size_t>(part.Width()) * static_cast<size_t>(screen.BitsPerPixel() / 8);
  // skip is part.Left's byte offset within a row; with part cut to the screen's bounds, every
  // copied row stays inside both bitmaps.
  const size_t skip = static_cast<size_t>(part.Left) * static_cast<size_t>(screen.BitsPerPixel() / 8);
  for (int32_t y = 0; y < part.Height(); ++y) {
    std::memcpy(picture.ScanLine(y), screen.ScanLine(part.Top + y) + skip, bytes);
  }
  WritePng(picture, path);
}

}  // namespace display
