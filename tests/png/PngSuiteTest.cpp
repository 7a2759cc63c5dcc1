// Every PngSuite image against libpng: libpng supplies the raw samples (inflated,
// unfiltered, de-interlaced, nothing else); the test maps them to the pixels
// the PNG graphic must produce and compares every pixel.
#include <png.h>

#include <gtest/gtest.h>

#include <cmath>
#include <csetjmp>
#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <optional>

#include "image/vlPNG.h"
#include "platform/vcl/Classes.h"
#include "tests/support/TestFiles.h"

namespace velour {
namespace {

// Everything libpng reports about one file: the header fields, the rows exactly as libpng hands
// them back after de-interlacing, and the PLTE, gAMA, tRNS and bKGD chunks. Each optional field
// stays empty when its chunk is absent.
struct RawPng {
  uint32_t Width = 0, Height = 0;
  int Depth = 0, ColorType = 0;
  bool Interlaced = false;
  std::vector<std::vector<uint8_t>> Rows;
  std::vector<png_color> Palette;
  std::optional<uint32_t> Gamma;  // the gAMA value, x 100000
  std::optional<png_color_16> TransparentSample;
  std::vector<uint8_t> PaletteAlpha;
  std::optional<png_color_16> Background;
};

// Read cursor over a byte vector, handed to libpng as its io pointer so ReadFromBytes can serve
// reads from memory.
struct ByteSource {
  const std::vector<uint8_t>* Bytes;
  size_t Pos;
};

// libpng's read callback. Asking for more bytes than remain calls png_error, which jumps back to
// the setjmp in DecodeWithLibpng instead of returning, so that call reports nullopt.
void ReadFromBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* src = static_cast<ByteSource*>(png_get_io_ptr(png));
  if (src->Pos + count > src->Bytes->size()) png_error(png, "read past end");
  std::copy_n(src->Bytes->data() + src->Pos, count, out);
  src->Pos += count;
}

// Raw samples through libpng; nothing when libpng refuses the file.
std::optional<RawPng> DecodeWithLibpng(const std::vector<uint8_t>& bytes) {
  RawPng raw;
  ByteSource source{&bytes, 0};
  std::vector<png_bytep> row_pointers;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Every libpng error lands here, including a truncated read from ReadFromBytes; the structs are
  // freed before returning nullopt.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_read_fn(png, &source, ReadFromBytes);
  png_read_info(png, info);
  raw.Width = png_get_image_width(png, info);
  raw.Height = png_get_image_height(png, info);
  raw.Depth = png_get_bit_depth(png, info);
  raw.ColorType = png_get_color_type(png, info);
  raw.Interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries)) raw.Palette.assign(palette, palette + entries);
  png_fixed_point gamma = 0;
  if (png_get_gAMA_fixed(png, info, &gamma)) raw.Gamma = static_cast<uint32_t>(gamma);
  png_bytep alpha = nullptr;
  int alpha_count = 0;
  png_color_16p trans = nullptr;
  // libpng reports palette transparency as an alpha array; for grey and RGB images it reports one
  // sample value that marks transparent pixels.
  if (png_get_tRNS(png, info, &alpha, &alpha_count, &trans)) {
    if (raw.ColorType == PNG_COLOR_TYPE_PALETTE) {
      raw.PaletteAlpha.assign(alpha, alpha + alpha_count);
    } else if (trans != nullptr) {
      raw.TransparentSample = *trans;
    }
  }
  png_color_16p background = nullptr;
  if (png_get_bKGD(png, info, &background)) raw.Background = *background;
  // Without this call an Adam7 file would come back pass by pass; with it png_read_image fills
  // whole rows in image order.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row size is read after png_read_update_info, so it reflects the de-interlaced layout; rows
  // still hold samples at the file's own depth.
  const size_t row_bytes = png_get_rowbytes(png, info);
  raw.Rows.assign(raw.Height, std::vector<uint8_t>(row_bytes));
  for (auto& r : raw.Rows) row_pointers.push_back(r.data());
  png_read_image(png, row_pointers.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return raw;
}

// Sample i of a row: 16-bit samples are big-endian pairs, and smaller depths are packed from the
// high bit down. Example: depth 2, i = 1 gives bit 2, so (byte >> 4) & 3.
uint32_t Sample(const std::vector<uint8_t>& row, size_t i, int depth) {
  if (depth == 16) return static_cast<uint32_t>(row[2 * i] << 8 | row[2 * i + 1]);
  if (depth == 8) return row[i];
  const size_t bit = i * static_cast<size_t>(depth);
  return (row[bit / 8] >> (8 - depth - static_cast<int>(bit % 8))) & ((1u << depth) - 1);
}

// What the PNG graphic must report for one file. Background defaults to white when the file has no
// bKGD chunk.
struct Expected {
  vcl::TPixelFormat Format;
  std::vector<std::vector<uint32_t>> Pixels;  // 0xAABBGGRR, alpha 255 where the format has none
  std::optional<gfx::TColor> Transparent;
  gfx::TColor Background = gfx::clWhite;
};

// The pixels the graphic must produce, from the raw samples.
Expected ExpectedFrom(const RawPng& raw) {
  // Lookup table applied to 8-bit values: the identity without gAMA, otherwise 255 *
  // (i/255)^(1/(g*2.2)). A stored gAMA of 0 is treated as g = 1. Example: gAMA 45455 gives g of
  // about 0.4546, an exponent of about 1, so the table stays near the identity.
  std::array<uint8_t, 256> gamma{};
  for (int i = 0; i < 256; ++i) {
    if (!raw.Gamma) {
      gamma[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    } else {
      const double g = *raw.Gamma == 0 ? 1.0 : *raw.Gamma / 100000.0;
      gamma[static_cast<size_t>(i)] = static_cast<uint8_t>(std::lround(255 * std::pow(i / 255.0, 1 / (g * 2.2))));
    }
  }
  const int d = raw.Depth;
  const uint32_t max = (1u << d) - 1;
  // Scales a sample to 0..255 by truncating division. Example: depth 16, 32768 * 255 / 65535 =
  // 127.
  const auto to8 = [&](uint32_t v) { return v * 255 / max; };
  // Grey outputs are palette indexes: 1 bit stays 1 bit, 2 and 4 bits become
  // 4 bits, 8 and 16 bits become 8.
  const uint32_t grey_max = d == 1 ? 1 : d <= 4 ? 15 : 255;
  // Grey samples are first reduced to the index depth, then widened to 8 bits and gamma-mapped.
  // Example: depth 2, v = 2 gives 2 * 15 / 3 = 10, then 10 * 255 / 15 = 170, so gamma[170].
  const auto grey = [&](uint32_t v) { return gamma[v * grey_max / max * 255 / grey_max]; };
  const auto rgb = [](uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return a << 24 | b << 16 | g << 8 | r; };

  Expected e;
  switch (raw.ColorType) {
    // Grey and palette images share the indexed formats by depth; grey with alpha maps to 8 bits.
    // RGB without alpha is 24-bit, and any other colour type, RGBA included, is 32-bit.
    case 0: e.Format = d == 1 ? vcl::pf1bit : d <= 4 ? vcl::pf4bit : vcl::pf8bit; break;
    case 2: e.Format = vcl::pf24bit; break;
    case 3: e.Format = d == 1 ? vcl::pf1bit : d <= 4 ? vcl::pf4bit : vcl::pf8bit; break;
    case 4: e.Format = vcl::pf8bit; break;
    default: e.Format = vcl::pf32bit; break;
  }
  // Samples per pixel; grey and palette images carry one, so Sample(row, x) is the pixel itself.
  const int samples = raw.ColorType == 2 ? 3 : raw.ColorType == 4 ? 2 : raw.ColorType == 6 ? 4 : 1;
  for (const auto& row : raw.Rows) {
    std::vector<uint32_t> out;
    for (uint32_t x = 0; x < raw.Width; ++x) {
      const size_t s = x * static_cast<size_t>(samples);
      const uint32_t v = Sample(row, s, d);
      switch (raw.ColorType) {
        case 0:
        case 4: {
          const uint32_t g = raw.ColorType == 0 ? grey(v) : gamma[to8(v)];
          out.push_back(rgb(g, g, g, 255));
          break;
        }
        case 3:
          // A palette index beyond the PLTE entries yields opaque black rather than an
          // out-of-range read.
          if (v < raw.Palette.size()) {
            const png_color c = raw.Palette[v];
            out.push_back(rgb(gamma[c.red], gamma[c.green], gamma[c.blue], 255));
          } else {
            out.push_back(rgb(0, 0, 0, 255));
          }
          break;
        default:
          // RGB and RGBA: each channel is scaled to 8 bits and gamma-mapped, while alpha is scaled
          // only. For RGB the pixel is opaque.
          out.push_back(rgb(gamma[to8(v)], gamma[to8(Sample(row, s + 1, d))], gamma[to8(Sample(row, s + 2, d))],
                            raw.ColorType == 6 ? to8(Sample(row, s + 3, d)) : 255));
      }
    }
    e.Pixels.push_back(std::move(out));
  }
  // The transparent colour goes through the same mapping as the pixels, so it compares equal to
  // the pixels it marks.
  if (raw.TransparentSample) {
    const png_color_16& t = *raw.TransparentSample;
    if (raw.ColorType == 0) {
      const uint8_t g = grey(t.gray);
      e.Transparent = gfx::RGB(g, g, g);
    } else {
      e.Transparent = gfx::RGB(gamma[to8(t.red)], gamma[to8(t.green)], gamma[to8(t.blue)]);
    }
  }
  // Palette backgrounds pick up gamma through their palette entry. Grey and RGB backgrounds are
  // scaled to 8 bits without the gamma table. at() throws if the bKGD index is outside the
  // palette.
  if (raw.Background) {
    const png_color_16& b = *raw.Background;
    if (raw.ColorType == 3) {
      const png_color c = raw.Palette.at(b.index);
      e.Background = gfx::RGB(gamma[c.red], gamma[c.green], gamma[c.blue]);
    } else if (raw.ColorType == 0 || raw.ColorType == 4) {
      const auto g = static_cast<uint8_t>(to8(b.gray));
      e.Background = gfx::RGB(g, g, g);
    } else {
      e.Background = gfx::RGB(static_cast<uint8_t>(to8(b.red)), static_cast<uint8_t>(to8(b.green)),
                              static_cast<uint8_t>(to8(b.blue)));
    }
  }
  return e;
}

// Graphic pixel in the Expected layout: PixelColor supplies the colour bytes, and only 32-bit
// images contribute the fourth byte of each scanline pixel as alpha.
uint32_t PixelOf(const vcl::TBitmap& bmp, int32_t x, int32_t y) {
  const uint32_t colour = bmp.Image().PixelColor(x, y);
  const uint32_t alpha = bmp.PixelFormat() == vcl::pf32bit ? bmp.ScanLine(y)[4 * x + 3] : 255u;
  return alpha << 24 | colour;
}

// File names are sorted so the images, and their failures, always come in the same order.
std::vector<std::string> SuiteFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(test::TestData("pngsuite"))) {
    if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PngSuite, EveryValidImageDecodesLikeLibpng) {
  const std::vector<std::string> names = SuiteFiles();
  // Guards against a missing or near-empty test-data folder passing silently.
  ASSERT_GT(names.size(), 150u);
  int compared = 0;
  for (const std::string& name : names) {
    // Names starting with x are the suite's corrupt files, covered by CorruptImagesAreRefused.
    if (name[0] == 'x') continue;
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = vcl::ReadFileBytes(test::TestData("pngsuite/" + name));
    const std::optional<RawPng> raw = DecodeWithLibpng(bytes);
    ASSERT_TRUE(raw) << "libpng refuses it";
    const Expected expected = ExpectedFrom(*raw);
    TPNGImage png;
    vcl::TMemoryStream stream(bytes);
    ASSERT_NO_THROW(png.LoadFromStream(stream));
    // The loader must consume the file through IEND, leaving nothing unread in the stream.
    EXPECT_EQ(stream.Position(), stream.Size());
    ASSERT_EQ(png.Width(), static_cast<int32_t>(raw->Width));
    ASSERT_EQ(png.Height(), static_cast<int32_t>(raw->Height));
    EXPECT_EQ(png.PixelFormat(), expected.Format);
    EXPECT_EQ(png.Header().Interlaced, raw->Interlaced);
    int wrong = 0;
    // Stops after three mismatching pixels per image so one broken file does not flood the log.
    for (int32_t y = 0; y < png.Height() && wrong < 3; ++y) {
      for (int32_t x = 0; x < png.Width() && wrong < 3; ++x) {
        const uint32_t want = expected.Pixels[static_cast<size_t>(y)][static_cast<size_t>(x)];
        if (PixelOf(png, x, y) != want) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << PixelOf(png, x, y) << ", want " << want;
          ++wrong;
        }
      }
    }
    EXPECT_EQ(png.Transparent(), expected.Transparent.has_value());
    if (expected.Transparent) {
      EXPECT_EQ(png.TransparentColor(), *expected.Transparent);
    }
    EXPECT_EQ(png.BackgroundColor(), expected.Background);
    // All 256 palette alpha entries are checked; entries not given by tRNS, and every entry for
    // non-palette images, must be 255.
    for (size_t i = 0; i < 256; ++i) {
      const uint8_t want = i < raw->PaletteAlpha.size() ? raw->PaletteAlpha[i] : 255;
      EXPECT_EQ(png.IndexedTransparency()[i], want) << "palette alpha " << i;
    }
    ++compared;
  }
  EXPECT_GT(compared, 150);
}

// Files the suite marks as corrupt (names starting with x) are refused with a
// clear message; none is allowed to load.
TEST(PngSuite, CorruptImagesAreRefused) {
  for (const std::string& name : SuiteFiles()) {
    if (name[0] != 'x') continue;
    SCOPED_TRACE(name);
    TPNGImage png;
    vcl::TMemoryStream stream(vcl::ReadFileBytes(test::TestData("pngsuite/" + name)));
    // Either exception type counts as a refusal, and its message is printed for inspection.
    // Loading without an exception is a failure.
    try {
      png.LoadFromStream(stream);
      ADD_FAILURE() << "loads";
    } catch (const vcl::EInvalidGraphic& e) {
      std::cout << name << ": " << e.what() << "\n";
    } catch (const vcl::EReadError& e) {
      std::cout << name << ": " << e.what() << "\n";
    }
    // A refused load must leave the image empty.
    EXPECT_TRUE(png.Empty());
  }
}

}  // namespace
}  // namespace velour
