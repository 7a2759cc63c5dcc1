/*
 * Turns float canvases into the bytes of skin images. BMP cells are built in a 24-bit top-down
 * gfx::Bitmap through PutKeyed, PutMasked and PutOpaque and then written by EncodeBmp; the PNG and
 * JPEG encoders first flatten a Canvas into byte rows and hand them to libpng or libjpeg. Every
 * bitmap write goes through SetPixel or SetKey, which clip to the bitmap and store bytes in blue,
 * green, red order. SetPixel keeps painted colour off the key colour, so only SetKey makes holes.
 * Library failures come back as false from the row writers and are rethrown as std::runtime_error.
 */
#include "tools/skingen/ImageOut.h"

#include <jpeglib.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstring>
#include <stdexcept>

#include "platform/gfx/ImageFiles.h"

namespace skingen {

namespace {

void SetPixel(gfx::Bitmap& dst, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  // Out-of-range coordinates are dropped silently, so a cell may be placed partly outside the
  // bitmap.
  if (x < 0 || y < 0 || x >= dst.Width() || y >= dst.Height()) return;
  // A painted pixel must never turn into a hole by accident.
  if (r == 255 && g == 0 && b == 255) r = 254;
  // Each pixel is three bytes at x * 3 within its scan line, written blue first, red last.
  uint8_t* p = dst.ScanLine(y) + static_cast<size_t>(x) * 3;
  p[0] = b;
  p[1] = g;
  p[2] = r;
}

void SetKey(gfx::Bitmap& dst, int x, int y) {
  if (x < 0 || y < 0 || x >= dst.Width() || y >= dst.Height()) return;
  uint8_t* p = dst.ScanLine(y) + static_cast<size_t>(x) * 3;
  p[0] = 255;
  p[1] = 0;
  p[2] = 255;
}

// Composites a premultiplied pixel over an opaque straight matte: colour plus matte times the
// uncovered share. For p = (0.4, 0, 0, a 0.5) over white this gives (0.9, 0.5, 0.5).
Color Over(const Rgba& p, Color matte) {
  return {p.r + matte.r * (1 - p.a), p.g + matte.g * (1 - p.a), p.b + matte.b * (1 - p.a)};
}

void PutColor(gfx::Bitmap& dst, int x, int y, Color c) { SetPixel(dst, x, y, ToByte(c.r), ToByte(c.g), ToByte(c.b)); }

}  // namespace

// Clamping before scaling makes out-of-range floats saturate instead of wrapping; lround rounds
// halves away from zero, so 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

gfx::Bitmap KeyBitmap(int width, int height) {
  gfx::Bitmap bitmap(width, height, gfx::PixelFormat::pf24bit, gfx::RowOrder::TopDown);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetKey(bitmap, x, y);
  return bitmap;
}

void PutKeyed(gfx::Bitmap& dst, int x, int y, const Canvas& cell, Color matte) {
  for (int cy = 0; cy < cell.Height(); ++cy) {
    for (int cx = 0; cx < cell.Width(); ++cx) {
      const Rgba& p = cell.At(cx, cy);
      // A hard threshold: coverage of 0.5 and above stays painted, so anti-aliased edges become
      // either key or matte-blended colour, never a partial key.
      if (p.a < 0.5f)
        SetKey(dst, x + cx, y + cy);
      else
        PutColor(dst, x + cx, y + cy, Over(p, matte));
    }
  }
}

void PutMasked(gfx::Bitmap& dst, int x, int y, int maskOffset, const Canvas& cell, bool keyHoles, Color fill) {
  for (int cy = 0; cy < cell.Height(); ++cy) {
    for (int cx = 0; cx < cell.Width(); ++cx) {
      const Rgba& p = cell.At(cx, cy);
      const uint8_t alpha = ToByte(p.a);
      // Only a pixel with no coverage at all is keyed; a faint alpha such as 0.01 still gets its
      // straight colour here and a nearly white mask.
      if (p.a <= 0 && keyHoles)
        SetKey(dst, x + cx, y + cy);
      else
        PutColor(dst, x + cx, y + cy, p.a <= 0 ? fill : Unpremultiply(p));
      // The mask grey inverts coverage: alpha 1 gives 0 (opaque) and alpha 0 gives 255. It goes
      // through SetPixel, so mask rows outside the bitmap are clipped too.
      const uint8_t m = static_cast<uint8_t>(255 - alpha);
      SetPixel(dst, x + cx, y + cy + maskOffset, m, m, m);
    }
  }
}

// Every pixel is painted, including empty ones, which come out as the plain matte.
void PutOpaque(gfx::Bitmap& dst, int x, int y, const Canvas& cell, Color matte) {
  for (int cy = 0; cy < cell.Height(); ++cy)
    for (int cx = 0; cx < cell.Width(); ++cx) PutColor(dst, x + cx, y + cy, Over(cell.At(cx, cy), matte));
}

std::vector<uint8_t> EncodeBmp(const gfx::Bitmap& bitmap) { return gfx::WriteBmp(bitmap); }

namespace {

// libpng's write callback: the I/O pointer is the output vector passed to png_set_write_fn, and
// each block of encoded bytes is appended to it.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Holds no object with a destructor: libpng reports errors with longjmp.
bool WritePngRows(std::vector<uint8_t>* out, int width, int height, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp must be armed before any call that can fail, because libpng's default error handler
  // longjmps back here; that second return destroys both structures and reports failure.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendPngBytes, nullptr);
  // The settings are fixed and info carries nothing beyond the header, so identical canvases give
  // identical bytes.
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // rows must hold height pointers, each to width * 4 bytes of RGBA.
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct JpegErrorExit {
  // mgr must stay the first member: JpegFail recovers the whole struct from the jpeg_error_mgr
  // pointer libjpeg passes back.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which ends the process, with a jump back to
// WriteJpegRows.
void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrorExit*>(info->err)->jump, 1); }

// Holds no object with a destructor: errors leave through longjmp.
bool WriteJpegRows(unsigned char** buffer, unsigned long* size, int width, int height, int quality, JSAMPARRAY rows) {
  jpeg_compress_struct info;
  JpegErrorExit error;
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = JpegFail;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  // jpeg_mem_dest allocates the output buffer and reports its address and length through buffer
  // and size; the caller frees it.
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // Set after jpeg_set_defaults, which would reset quality; TRUE limits the quantisation tables to
  // baseline values.
  jpeg_set_quality(&info, quality, TRUE);
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  jpeg_write_scanlines(&info, rows, static_cast<JDIMENSION>(height));
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePremultipliedPng(const Canvas& canvas) {
  const int w = canvas.Width(), h = canvas.Height();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    uint8_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
    rows[static_cast<size_t>(y)] = row;
    for (int x = 0; x < w; ++x) {
      const Rgba& p = canvas.At(x, y);
      // Colour and alpha are rounded separately, so a colour float near alpha could round one step
      // higher; the min below caps it.
      const uint8_t a = ToByte(p.a);
      // Colour bytes never exceed alpha, as premultiplied data must.
      const auto channel = [a](float v) { return std::min(ToByte(v), a); };
      row[4 * x] = channel(p.r);
      row[4 * x + 1] = channel(p.g);
      row[4 * x + 2] = channel(p.b);
      row[4 * x + 3] = a;
    }
  }
  std::vector<uint8_t> out;
  // out stays empty on failure and the error is raised as an exception instead.
  if (!WritePngRows(&out, w, h, rows.data())) throw std::runtime_error("PNG encoding failed");
  return out;
}

std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, int quality) {
  const int w = canvas.Width(), h = canvas.Height();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  std::vector<JSAMPROW> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    uint8_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 3;
    rows[static_cast<size_t>(y)] = row;
    for (int x = 0; x < w; ++x) {
      // Laying premultiplied colour over black leaves the colour unchanged, so transparent areas
      // come out black.
      const Color c = Over(canvas.At(x, y), {});
      row[3 * x] = ToByte(c.r);
      row[3 * x + 1] = ToByte(c.g);
      row[3 * x + 2] = ToByte(c.b);
    }
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok = WriteJpegRows(&buffer, &size, w, h, quality, rows.data());
  std::vector<uint8_t> out;
  // The bytes are copied and the libjpeg buffer freed before any throw, so it is released on both
  // paths; freeing a null buffer does nothing.
  if (ok) out.assign(buffer, buffer + size);
  std::free(buffer);
  if (!ok) throw std::runtime_error("JPEG encoding failed");
  return out;
}

}  // namespace skingen
