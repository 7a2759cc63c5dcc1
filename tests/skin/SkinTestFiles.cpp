/*
 * Builds the byte images of skin test inputs: archives field by field or whole, single-colour BMP,
 * PNG and JPEG pictures, and scratch folders to put them in. ArchiveBuilder appends every field to
 * one buffer and returns itself so calls chain, and Build hands back a copy of that buffer. PNG
 * files are put together here chunk by chunk with zlib's crc32 and compress2, while JPEG files go
 * through libjpeg's memory destination. TempDir names its folder after the process and wipes it
 * both when made and when destroyed.
 */
#include "tests/skin/SkinTestFiles.h"

#include <jpeglib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageFiles.h"
#include "tests/support/TestFiles.h"

namespace velour::test {
namespace {

// Little-endian, lowest byte first: 0x01020304 is written as 04 03 02 01, and a negative value is
// written as its two's-complement bit pattern through the unsigned cast.
void PutInt(Bytes& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Big-endian, as PNG fields are stored: 13 is written as 00 00 00 0D.
void PutBigEndian(Bytes& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length field counts only the data, while the CRC covers the four type letters and the data
// but not the length; an empty IEND chunk is therefore length 0, the type, then the CRC of the
// type alone.
void PngChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

}  // namespace

ArchiveBuilder& ArchiveBuilder::Magic(const std::string& magic) { return Text(magic); }

ArchiveBuilder& ArchiveBuilder::Int(int32_t v) {
  PutInt(bytes_, v);
  return *this;
}

ArchiveBuilder& ArchiveBuilder::Raw(const Bytes& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

ArchiveBuilder& ArchiveBuilder::Text(const std::string& text) { return Raw(ToBytes(text)); }

// The size field holds the uncompressed length, and no length of the compressed stream is written,
// so a reader must find where that stream ends from the stream itself.
ArchiveBuilder& ArchiveBuilder::Member(const std::string& name, const Bytes& content) {
  Int(static_cast<int32_t>(name.size()));
  Text(name);
  Int(static_cast<int32_t>(content.size()));
  return Raw(Zlib(content));
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// compressBound gives the worst case, compress2 writes the real length back into size, and resize
// trims the buffer to it.
Bytes Zlib(const Bytes& content) {
  uLongf size = compressBound(static_cast<uLong>(content.size()));
  Bytes out(size);
  compress2(out.data(), &size, content.data(), static_cast<uLong>(content.size()), Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

Bytes Archive(const std::vector<TvlPackMember>& members) { return WritePackage(members); }

// Every pixel is set one by one through the bitmap, and WriteBmp then does the encoding.
Bytes SolidBmp(int32_t w, int32_t h, gfx::TColor color) {
  gfx::Bitmap bmp(w, h, gfx::PixelFormat::pf24bit);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) bmp.SetPixelColor(x, y, color);
  }
  return gfx::WriteBmp(bmp);
}

// The IHDR fields after width and height are bit depth 8, colour type 6 (RGBA) and zero for
// compression, filter and interlace. Each row is filter byte 0 followed by w RGBA quads, so a 2x1
// image has 1 + 8 = 9 raw bytes.
Bytes SolidPng(int32_t w, int32_t h, gfx::TColor color, uint8_t alpha) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBigEndian(header, static_cast<uint32_t>(w));
  PutBigEndian(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PngChunk(png, "IHDR", header);
  Bytes raw;
  for (int32_t y = 0; y < h; ++y) {
    raw.push_back(0);
    for (int32_t x = 0; x < w; ++x) {
      raw.insert(raw.end(), {gfx::GetRValue(color), gfx::GetGValue(color), gfx::GetBValue(color), alpha});
    }
  }
  PngChunk(png, "IDAT", Zlib(raw));
  PngChunk(png, "IEND", {});
  return png;
}

// jpeg_mem_dest allocates the output buffer and sets size; the buffer is copied into bytes before
// the compressor is destroyed and the buffer freed.
Bytes SolidJpeg(int32_t w, int32_t h, gfx::TColor color) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_start_compress(&c, TRUE);
  Bytes row;
  // One row serves for every scanline because the colour is the same everywhere.
  for (int32_t x = 0; x < w; ++x) row.insert(row.end(), {gfx::GetRValue(color), gfx::GetGValue(color), gfx::GetBValue(color)});
  // Each jpeg_write_scanlines call moves next_scanline on by one, so the loop writes exactly
  // image_height rows.
  while (c.next_scanline < c.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

// CTest runs each test case as its own process, two at a time: the process
// number keeps fixtures of the same name apart.
TempDir::TempDir(const std::string& name)
    : path_(OutputFile("skin/" + name + "-" + std::to_string(getpid()))) {
  // Clears anything left from an earlier run that had the same process number before the folder is
  // made afresh.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

// The error_code overload keeps the destructor from throwing when removal fails.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// Creates any folders named in relative first, and an existing file at that path is overwritten.
void TempDir::Write(const std::string& relative, const Bytes& bytes) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace velour::test
