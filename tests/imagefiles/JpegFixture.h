// Encodes JPEG files with libjpeg from pixels a test knows, in any colour
// space, coding and scan script the reader must handle.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace gfx::test {

// Encode casts each channel straight to a sample with no clamping; grey files take only r, and
// CMYK and YCCK files derive their inks from all three channels.
struct Rgb {
  int r, g, b;
};
using Picture = std::function<Rgb(int x, int y)>;

// The defaults give a baseline, Huffman-coded YCbCr file, with an Adobe marker whenever the file
// has four components; each setter returns *this, so calls chain as in
// Encoding().Stored(JCS_CMYK).Progressive().
struct Encoding {
  J_COLOR_SPACE stored = JCS_YCbCr;  // the colour space inside the file
  bool progressive = false;
  bool arithmetic = false;
  bool adobe_marker = true;  // CMYK files: Adobe's writers invert the samples
  // When not empty, this replaces any progression script: Encode points libjpeg at this vector's
  // storage, so the Encoding must outlive the Encode call.
  std::vector<jpeg_scan_info> scans;

  Encoding& Stored(J_COLOR_SPACE space) { return stored = space, *this; }
  Encoding& Progressive() { return progressive = true, *this; }
  Encoding& Arithmetic() { return arithmetic = true, *this; }
  Encoding& WithoutAdobeMarker() { return adobe_marker = false, *this; }
  Encoding& Scans(std::vector<jpeg_scan_info> script) { return scans = std::move(script), *this; }
};

// The number of samples per pixel that Encode feeds libjpeg: 1 for grey, 4 for CMYK and YCCK, and
// 3 for RGB and YCbCr.
inline int InputComponents(J_COLOR_SPACE stored) {
  if (stored == JCS_GRAYSCALE) return 1;
  return stored == JCS_CMYK || stored == JCS_YCCK ? 4 : 3;
}

// Compresses into a buffer that jpeg_mem_dest allocates with malloc, so the bytes are copied into
// a vector and the buffer is freed; errors go to libjpeg's standard handler, which ends the
// process.
inline std::vector<uint8_t> Encode(int width, int height, const Picture& picture, const Encoding& e = {}) {
  jpeg_compress_struct c{};
  jpeg_error_mgr errors{};
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = InputComponents(e.stored);
  // Grey files take grey input and four-component files take CMYK input, which libjpeg itself
  // turns into YCCK when asked to; every other file takes RGB.
  c.in_color_space = e.stored == JCS_GRAYSCALE ? JCS_GRAYSCALE : (c.input_components == 4 ? JCS_CMYK : JCS_RGB);
  jpeg_set_defaults(&c);
  // This must follow jpeg_set_defaults, which picks a colour space from the input; JCS_RGB, for
  // example, stores RGB with no YCbCr transform.
  jpeg_set_colorspace(&c, e.stored);
  jpeg_set_quality(&c, 100, TRUE);
  // 1 x 1 sampling on every component turns off chroma subsampling, which would otherwise smear
  // the gradients well past the tests' tolerance of 3.
  for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  // A non-empty Scans script set just below overrides this simple progression.
  if (e.progressive) jpeg_simple_progression(&c);
  if (!e.scans.empty()) {
    c.scan_info = e.scans.data();
    c.num_scans = static_cast<int>(e.scans.size());
  }
  c.arith_code = e.arithmetic ? TRUE : FALSE;
  // Adobe markers only make sense for four-component files.
  c.write_Adobe_marker = (c.input_components == 4 && e.adobe_marker) ? TRUE : FALSE;
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width * c.input_components));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb p = picture(x, y);
      JSAMPLE* s = &row[static_cast<size_t>(x * c.input_components)];
      if (c.input_components == 1) {
        s[0] = static_cast<JSAMPLE>(p.r);
      } else if (c.input_components == 3) {
        s[0] = static_cast<JSAMPLE>(p.r), s[1] = static_cast<JSAMPLE>(p.g), s[2] = static_cast<JSAMPLE>(p.b);
      } else {
        // As much black ink as the colour allows, the rest in C, M and Y.
        const int top = std::max({p.r, p.g, p.b, 1});
        // Example: (240, 60, 15) gives top 240 and inks C 0, M 192, Y 240, K 15; a floor of 1 on
        // top keeps black from dividing by zero.
        const int ink[4] = {255 - p.r * 255 / top, 255 - p.g * 255 / top, 255 - p.b * 255 / top, 255 - top};
        // With the marker, samples are stored inverted, as Adobe's writers store them.
        for (int i = 0; i < 4; ++i) s[i] = static_cast<JSAMPLE>(e.adobe_marker ? 255 - ink[i] : ink[i]);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // The size is only final once jpeg_finish_compress has run, so the copy comes after it.
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace gfx::test
