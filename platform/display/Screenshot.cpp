#include "platform/display/Screenshot.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/win/Paint.h"

namespace display {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

[[noreturn]] void OnPngError(png_structp, png_const_charp message) { throw std::runtime_error(message); }
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

void WritePng(const gfx::Bitmap& image, const std::string& path) {
  gfx::Bitmap rgb = image;
  rgb.SetFormat(gfx::PixelFormat::pf32bit);
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("Cannot create file \"" + path + "\"");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnPngError, &OnPngWarning);
  png_infop info = png_create_info_struct(png);
  try {
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.Width()), static_cast<png_uint_32>(rgb.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(rgb.Width()) * 3);
    for (int32_t y = 0; y < rgb.Height(); ++y) {
      const uint8_t* src = rgb.ScanLine(y);
      for (int32_t x = 0; x < rgb.Width(); ++x) {
        row[3 * x] = src[4 * x + 2];
        row[3 * x + 1] = src[4 * x + 1];
        row[3 * x + 2] = src[4 * x];
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  } catch (...) {
    png_destroy_write_struct(&png, &info);
    throw;
  }
  png_destroy_write_struct(&png, &info);
}

gfx::Bitmap ReadPng(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error("Cannot open file \"" + path + "\"");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnPngError, &OnPngWarning);
  png_infop info = png_create_info_struct(png);
  gfx::Bitmap out;
  try {
    png_init_io(png, file.get());
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_read_update_info(png, info);
    const auto width = static_cast<int32_t>(png_get_image_width(png, info));
    const auto height = static_cast<int32_t>(png_get_image_height(png, info));
    out = gfx::Bitmap(width, height, gfx::PixelFormat::pf32bit, gfx::RowOrder::TopDown);
    for (int32_t y = 0; y < height; ++y) png_read_row(png, out.ScanLine(y), nullptr);
  } catch (...) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

void SaveScreenshot(const std::string& path) { WritePng(win::ComposedScreen(), path); }

}  // namespace display
