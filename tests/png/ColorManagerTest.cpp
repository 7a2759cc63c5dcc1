// The row converter: guards on its layouts, fast paths against the reference
// path, the pass-mask walk, byte order, palettes; and the inflate wrapper.
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <random>

#include "image/vlColorManager.h"
#include "image/vlLZ77.h"

namespace velour {
namespace {

using enum TColorScheme;
using Bytes = std::vector<uint8_t>;

// Layouts are given as {bits per sample, samples per pixel, scheme}. Each case must end in
// EColorConversionError with exactly its message, whichever of the two setters or the conversion
// throws it.
TEST(ColorManager, GuardsItsLayouts) {
  struct Case {
    TColorLayout source, target;
    const char* message;
  };
  const char* kDepth = "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
  const char* kSamples = "Sample count per pixel does not correspond to the given color scheme.";
  const char* kIndexed = "Conversion between indexed and non-indexed pixel formats is not supported.";
  const char* kNoMethod = "Color conversion failed. Could not find a proper method.";
  // Depths 3 and 0 break the 1/2/4/8/16 rule. Two samples for RGB, or one for GA, break the sample
  // count. Indexed meets non-indexed in either direction. The remaining cases are valid layouts
  // with no conversion between them, such as 16-bit grey to 16-bit grey and 8-bit RGB to 16-bit
  // BGR.
  const Case cases[] = {
      {{3, 3, csRGB}, {8, 3, csBGR}, kDepth},      {{8, 3, csRGB}, {0, 3, csBGR}, kDepth},
      {{8, 2, csRGB}, {8, 3, csBGR}, kSamples},    {{8, 1, csGA}, {8, 1, csG}, kSamples},
      {{8, 3, csRGB}, {8, 4, csBGR}, kSamples},    {{8, 1, csIndexed}, {8, 1, csG}, kIndexed},
      {{8, 3, csRGB}, {8, 1, csIndexed}, kIndexed}, {{8, 3, csRGB}, {8, 1, csG}, kNoMethod},
      {{8, 1, csG}, {8, 3, csBGR}, kNoMethod},     {{8, 3, csRGB}, {16, 3, csBGR}, kNoMethod},
      {{16, 1, csG}, {16, 1, csG}, kNoMethod},
  };
  for (const Case& c : cases) {
    TColorManager colors;
    try {
      colors.SetSourceLayout(c.source);
      colors.SetTargetLayout(c.target);
      // Sixteen zero bytes hold one pixel of every layout listed (at most six bytes, for 16-bit
      // RGB), so a conversion that wrongly succeeds still stays in bounds.
      uint8_t row[16] = {};
      colors.ConvertRow(row, row, 1, 0xFF);
      ADD_FAILURE() << "converts for " << c.message;
    } catch (const EColorConversionError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// ConvertRowReference is the yardstick for ConvertRow on these same-depth pairs. The two are
// compared over small odd counts and a long row, with and without gamma.
TEST(ColorManager, FastPathsAgreeWithTheReference) {
  struct Case {
    TColorScheme source, target;
    int source_samples, target_samples;
  };
  const Case cases[] = {{csRGB, csBGR, 3, 3}, {csRGBA, csBGRA, 4, 4}, {csG, csG, 1, 1}, {csIndexed, csIndexed, 1, 1}};
  std::mt19937 rng(9);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const Case& c : cases) {
    for (bool gamma : {false, true}) {
      for (uint32_t count : {1u, 2u, 7u, 16u, 33u, 1000u}) {
        SCOPED_TRACE(testing::Message() << c.source_samples << " samples, gamma " << gamma << ", " << count);
        TColorManager colors;
        colors.SetSourceLayout({8, c.source_samples, c.source});
        colors.SetTargetLayout({8, c.target_samples, c.target});
        if (gamma) colors.SetGamma(1.7);
        Bytes source(count * static_cast<size_t>(c.source_samples));
        for (auto& v : source) v = static_cast<uint8_t>(byte(rng));
        // Both outputs start as identical buffers with eight spare 0xEE bytes, so the equality
        // check also covers bytes that neither call should touch.
        Bytes fast(count * static_cast<size_t>(c.target_samples) + 8, 0xEE), reference = fast;
        colors.ConvertRow(source.data(), fast.data(), count, 0xFF);
        colors.ConvertRowReference(source.data(), reference.data(), count, 0xFF);
        EXPECT_EQ(fast, reference);
        EXPECT_EQ(fast.back(), 0xEE) << "wrote past the row";
      }
    }
  }
}

TEST(ColorManager, ConvertsByScheme) {
  struct Case {
    TColorLayout source, target;
    Bytes in, out;
  };
  // 16-bit samples are read big-endian and scaled by 255/65535 with truncation: B 0xFF00 gives
  // 254, G 0x0101 gives 1, R 0xFFFF gives 255 and A 0x8000 gives 127. The 1-bit row 0xA0 unpacks
  // to 1,0,1,0, which map to 255 and 0. The 2-bit indexes 0 to 3 in 0x1B become the 4-bit nibbles
  // 0, 5, 10 and 15. 4-bit grey F,0,7,0 packs to the 1-bit bits 1,0,0,0, so 7 falls to 0.
  const Case cases[] = {
      {{8, 3, csRGB}, {8, 3, csBGR}, {1, 2, 3}, {3, 2, 1}},
      {{8, 3, csRGB}, {8, 4, csBGRA}, {1, 2, 3}, {3, 2, 1, 255}},
      {{8, 4, csRGBA}, {8, 3, csBGR}, {1, 2, 3, 4}, {3, 2, 1}},
      {{8, 3, csBGR}, {8, 3, csRGB}, {1, 2, 3}, {3, 2, 1}},
      {{16, 4, csRGBA}, {8, 4, csBGRA}, {0xFF, 0xFF, 0x01, 0x01, 0xFF, 0x00, 0x80, 0x00}, {254, 1, 255, 127}},
      {{16, 2, csGA}, {8, 1, csG}, {0x12, 0x34, 0xFF, 0xFF}, {0x12}},
      {{8, 2, csGA}, {8, 1, csG}, {7, 99, 8, 99}, {7, 8}},
      {{1, 1, csG}, {8, 1, csG}, {0xA0}, {255, 0, 255, 0}},
      {{2, 1, csIndexed}, {4, 1, csIndexed}, {0x1B}, {0x05, 0xAF}},
      {{4, 1, csG}, {1, 1, csG}, {0xF0, 0x70}, {0x80}},
  };
  for (const Case& c : cases) {
    TColorManager colors;
    colors.SetSourceLayout(c.source);
    colors.SetTargetLayout(c.target);
    Bytes out(c.out.size());
    // As many pixels as both rows hold: the input must never be read past its end.
    const auto pixels = [](const Bytes& row, const auto& layout) {
      // Row bits divided by pixel bits. For example, 1 byte of 1-bit grey is 8 pixels and 4 bytes
      // of 8-bit grey are 4, so the 0xA0 case converts 4 pixels.
      return row.size() * 8 / static_cast<size_t>(layout.BitsPerSample * layout.SamplesPerPixel);
    };
    const auto count = static_cast<uint32_t>(std::min(pixels(c.in, c.source), pixels(c.out, c.target)));
    colors.ConvertRow(c.in.data(), out.data(), count, 0xFF);
    EXPECT_EQ(out, c.out) << c.source.BitsPerSample << "-bit " << static_cast<int>(c.source.Scheme);
  }
}

TEST(ColorManager, SixteenBitByteOrder) {
  // Source samples are big-endian until set otherwise: 0x01FF is 511, and 511 times 255/65535
  // truncates to 1.
  TColorManager colors;
  colors.SetSourceLayout({16, 1, csG});
  colors.SetTargetLayout({8, 1, csG});
  const uint8_t in[2] = {0x01, 0xFF};
  uint8_t out = 0;
  colors.ConvertRow(in, &out, 1, 0xFF);
  EXPECT_EQ(out, 0x01);  // 0x01FF
  colors.SetSourceBigEndian(false);
  // Little-endian reads 0xFF01, which is 65281 and truncates to 254.
  colors.ConvertRow(in, &out, 1, 0xFF);
  EXPECT_EQ(out, 0xFE);  // 0xFF01
}

// The pass mask places pixels only in its columns and only within the count,
// also in a last group of fewer than 8 columns, and in packed 4-bit rows.
TEST(ColorManager, PassMaskWritesOnlyItsColumns) {
  // Each mask bit selects a column within every group of eight, with the top bit as column 0. For
  // example, 0x22 marks columns 2 and 6, and with a count of 11 also column 10. The source holds
  // only the selected pixels, one after another, valued 10, 11 and so on. Every other target byte
  // must keep its 0xEE.
  struct Case {
    uint8_t mask;
    uint32_t count;
    std::vector<uint32_t> columns;
  };
  const Case cases[] = {{0x80, 9, {0, 8}},      {0x08, 9, {4}},           {0x88, 11, {0, 4, 8}},
                        {0x22, 11, {2, 6, 10}}, {0xAA, 5, {0, 2, 4}},     {0x55, 5, {1, 3}},
                        {0xFF, 3, {0, 1, 2}},   {0x55, 1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.mask} << std::dec << " over " << c.count);
    TColorManager colors;
    colors.SetSourceLayout({8, 1, csIndexed});
    colors.SetTargetLayout({8, 1, csIndexed});
    Bytes source(c.columns.size());
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(10 + i);
    Bytes target(16, 0xEE);
    colors.ConvertRow(source.data(), target.data(), c.count, c.mask);
    Bytes want(16, 0xEE);
    for (size_t i = 0; i < c.columns.size(); ++i) want[c.columns[i]] = static_cast<uint8_t>(10 + i);
    EXPECT_EQ(target, want);

    TColorManager packed;
    packed.SetSourceLayout({4, 1, csIndexed});
    packed.SetTargetLayout({4, 1, csIndexed});
    const Bytes nibbles(8, 0x77);  // every source pixel 7
    Bytes row(8, 0x00);
    packed.ConvertRow(nibbles.data(), row.data(), c.count, c.mask);
    for (uint32_t x = 0; x < 16; ++x) {
      // Even columns sit in the high nibble of their byte and odd columns in the low nibble.
      const int v = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
      const bool selected = std::find(c.columns.begin(), c.columns.end(), x) != c.columns.end();
      EXPECT_EQ(v, selected ? 7 : 0) << "column " << x;
    }
  }
}

TEST(ColorManager, PalettesGoThroughTheGammaTable) {
  TColorManager colors;
  // A 4-bit grey palette spreads 16 levels over 0 to 255, 17 apart, so entry 5 is 85. A colour
  // palette reverses each RGB triple into its entry and keeps at most 256 entries of the 300
  // given.
  EXPECT_EQ(colors.CreateGrayscalePalette(1).size(), 2u);
  const auto grey4 = colors.CreateGrayscalePalette(4);
  ASSERT_EQ(grey4.size(), 16u);
  EXPECT_EQ(grey4[5], (gfx::RGBQuad{85, 85, 85, 0}));
  const Bytes rgb = {64, 128, 192, 1, 2, 3};
  EXPECT_EQ(colors.CreateColorPalette(rgb)[0], (gfx::RGBQuad{192, 128, 64, 0}));
  EXPECT_EQ(colors.CreateColorPalette(Bytes(3 * 300, 1)).size(), 256u);
  // After SetGamma(1.0), entries pass through the gamma table, so 64, 128 and 192 become 136, 186
  // and 224. Turning gamma correction off returns entry 64 to 64 while the gamma itself stays set.
  colors.SetGamma(1.0);
  EXPECT_EQ(colors.CreateColorPalette(rgb)[0], (gfx::RGBQuad{224, 186, 136, 0}));
  EXPECT_EQ(colors.CreateGrayscalePalette(8)[64].Red, 136);
  colors.SetGammaCorrection(false);
  EXPECT_EQ(colors.CreateGrayscalePalette(8)[64].Red, 64);
}

TEST(LZ77Decoder, PullsOutputPieceByPieceAcrossInputPieces) {
  Bytes raw(5000);
  // i*i mod 251 gives 5000 bytes with some repetition, compressed in one piece by zlib's compress.
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i * i % 251);
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packed_size);
  compress(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packed_size);

  // Decode moves in and dest forward and lowers in_size and dest_size to what is left, so the
  // checks below compare the pointer moves with the size drops.
  TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
  decoder.DecodeInit();
  Bytes out(raw.size());
  const uint8_t* in = packed.data();
  size_t fed = 0;
  uint8_t* dest = out.data();
  while (dest < out.data() + out.size()) {
    // Seven input bytes and at most 100 output bytes at a time.
    uint32_t in_size = 0;
    // Once all packed bytes have been fed, in_size stays 0 and each call only drains output the
    // decoder still holds.
    if (fed < packed.size()) {
      in_size = static_cast<uint32_t>(std::min<size_t>(7, packed.size() - fed));
      in = packed.data() + fed;
    }
    const uint8_t* in_before = in;
    auto dest_size = static_cast<uint32_t>(std::min<ptrdiff_t>(100, out.data() + out.size() - dest));
    const uint32_t dest_before = dest_size;
    uint8_t* dest_start = dest;
    decoder.Decode(in, in_size, dest, dest_size);
    EXPECT_EQ(in - in_before, static_cast<ptrdiff_t>(std::min<size_t>(7, packed.size() - fed) - in_size));
    EXPECT_EQ(dest - dest_start, static_cast<ptrdiff_t>(dest_before - dest_size));
    fed += static_cast<size_t>(in - in_before);
    // Z_BUF_ERROR is accepted because zlib reports it when a call can make no progress with the
    // input and room it was given, without failing the stream.
    ASSERT_TRUE(decoder.ZLibResult() == Z_OK || decoder.ZLibResult() == Z_STREAM_END || decoder.ZLibResult() == Z_BUF_ERROR);
  }
  EXPECT_EQ(out, raw);
  decoder.DecodeEnd();
}

TEST(LZ77Decoder, ReportsBadDataAndAutoResets) {
  // 0x78 0x9C is a usual zlib header, but the bytes after it are not valid deflate data, so
  // decoding must report Z_DATA_ERROR.
  const Bytes garbage = {0x78, 0x9C, 0xFF, 0xFF};
  TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
  decoder.DecodeInit();
  uint8_t out[8];
  const uint8_t* in = garbage.data();
  uint32_t in_size = 4, out_size = 8;
  uint8_t* dest = out;
  decoder.Decode(in, in_size, dest, out_size);
  EXPECT_EQ(decoder.ZLibResult(), Z_DATA_ERROR);

  // With auto-reset every call starts a new stream: the same complete stream
  // decodes twice.
  uLongf size = 64;
  Bytes packed(size);
  const Bytes raw = {5, 6, 7};
  compress(packed.data(), &size, raw.data(), 3);
  TLZ77Decoder resetting(Z_PARTIAL_FLUSH, true);
  resetting.DecodeInit();
  for (int round = 0; round < 2; ++round) {
    in = packed.data();
    in_size = static_cast<uint32_t>(size);
    dest = out;
    out_size = 8;
    resetting.Decode(in, in_size, dest, out_size);
    EXPECT_EQ(resetting.ZLibResult(), Z_STREAM_END);
    // Bytes(out, dest) is exactly what this round wrote, since Decode moved dest past it.
    EXPECT_EQ(Bytes(out, dest), raw);
  }
}

}  // namespace
}  // namespace velour
