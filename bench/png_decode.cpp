// PNG decoding, Velour's TPNGImage against libpng producing the same output
// layout (B, G, R[, A] rows, 8 bits per sample, palettes as indexes): the
// photos of the shared test data and generated glow-sized RGBA images.
// Both sides decode from memory and allocate their output every time.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <filesystem>
#include <string>
#include <vector>

#include "image/vlPNG.h"
#include "platform/vcl/Classes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A read cursor over a borrowed buffer. Pos counts the bytes already handed to libpng.
struct MemoryReader {
  const Bytes* Data;
  size_t Pos;
};

void ReadMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // png_error does not return. It jumps back to the setjmp in DecodeWithLibpng, so a truncated
  // file yields 0 instead of a read past the buffer.
  if (r->Pos + count > r->Data->size()) png_error(png, "read past end");
  std::copy_n(r->Data->data() + r->Pos, count, out);
  r->Pos += count;
}

// Decodes with libpng into B, G, R[, A] rows; returns the pixel count (0 on error).
size_t DecodeWithLibpng(const Bytes& file, Bytes& pixels, std::vector<png_bytep>& rows) {
  MemoryReader reader{&file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Any libpng error from here on lands here. The structs are freed and 0 is returned, which
  // LibpngDecode reports as a skipped run.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return 0;
  }
  png_set_read_fn(png, &reader, ReadMemory);
  png_read_info(png, info);
  // 16-bit samples are scaled to 8 bits and colour order is swapped to BGR. Sub-byte samples, such
  // as palette indexes, are unpacked to one byte each. Interlaced files come out as whole rows.
  if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
  png_set_bgr(png);
  png_set_packing(png);
  png_set_interlace_handling(png);
  // Needed so the row byte count below reflects the transforms just set.
  png_read_update_info(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const size_t row_bytes = png_get_rowbytes(png, info);
  // The row pointers point into pixels, so pixels must not be resized after they are set.
  pixels.resize(row_bytes * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * row_bytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  // Widened to size_t before multiplying, so large dimensions do not wrap in 32 bits.
  const size_t count = size_t{png_get_image_width(png, info)} * height;
  png_destroy_read_struct(&png, &info, nullptr);
  return count;
}

void WriteMemory(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}
// Flushing has nothing to do when writing to memory.
void FlushMemory(png_structp) {}

// A glow-like RGBA image: a soft coloured halo whose alpha falls off from the
// centre, encoded by libpng with its default filters and compression.
Bytes GlowPng(uint32_t width, uint32_t height) {
  Bytes rgba(size_t{width} * height * 4);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // Pixel centres are mapped to -0.5 to 0.5, and d is twice the distance, capped at 1. At the
      // centre d is near 0 and alpha near 255. At d = 0.5 alpha is 255 * 0.25, which truncates to
      // 63. From the edge midpoints outward alpha is 0.
      const double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.5;
      const double d = std::min(1.0, std::sqrt(dx * dx + dy * dy) * 2);
      uint8_t* p = &rgba[(size_t{y} * width + x) * 4];
      p[0] = static_cast<uint8_t>(255 - 60 * d);
      p[1] = static_cast<uint8_t>(200 - 100 * d);
      p[2] = static_cast<uint8_t>(80 + 40 * d);
      // Written in R, G, B, A order, the layout PNG_COLOR_TYPE_RGBA stores.
      p[3] = static_cast<uint8_t>(255 * (1 - d) * (1 - d));
    }
  }
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, WriteMemory, FlushMemory);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (uint32_t y = 0; y < height; ++y) png_write_row(png, &rgba[size_t{y} * width * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

void VelourDecode(benchmark::State& state, const Bytes& file) {
  vcl::TMemoryStream stream(file);
  velour::TPNGImage png;
  for (auto _ : state) {
    // The stream is built once and rewound each pass, so only the decode is timed.
    stream.SetPosition(0);
    png.LoadFromStream(stream);
    benchmark::DoNotOptimize(png.ScanLine(0));
  }
  // Uses the size of the last decode.
  state.SetItemsProcessed(state.iterations() * int64_t{png.Width()} * png.Height());
}

void LibpngDecode(benchmark::State& state, const Bytes& file) {
  size_t count = 0;
  for (auto _ : state) {
    // Declared inside the loop, so every iteration starts from empty buffers.
    Bytes pixels;
    std::vector<png_bytep> rows;
    count = DecodeWithLibpng(file, pixels, rows);
    if (count == 0) state.SkipWithError("libpng refused the file");
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}

void Register(const std::string& name, const Bytes& file) {
  benchmark::RegisterBenchmark(("PngDecode/Velour/" + name).c_str(), VelourDecode, file);
  benchmark::RegisterBenchmark(("PngDecode/libpng/" + name).c_str(), LibpngDecode, file);
}

// Runs during static initialisation, so registration is done before the benchmarks run. Without
// the photo directory, only the two glow images are registered.
const bool kRegistered = [] {
  std::vector<std::filesystem::path> photos;
  const std::filesystem::path dir = std::filesystem::path(VELOUR_TESTDATA_DIR) / "png-photos";
  if (std::filesystem::is_directory(dir)) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() == ".png") photos.push_back(entry.path());
    }
  }
  // Directory iteration order is unspecified, so the paths are sorted to keep names and order the
  // same from run to run.
  std::sort(photos.begin(), photos.end());
  // Names keep only the first 24 characters of each file stem.
  for (const auto& path : photos) Register(path.stem().string().substr(0, 24), vcl::ReadFileBytes(path.string()));
  Register("glow_64x64_rgba", GlowPng(64, 64));
  Register("glow_256x64_rgba", GlowPng(256, 64));
  return true;
}();

}  // namespace
