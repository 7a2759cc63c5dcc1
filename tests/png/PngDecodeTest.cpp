// Decoding of small PNG files built here: output formats and sample scaling,
// gamma, filters, Adam7, chunk rules, stream position, progress, Assign, and
// ClearTransparentWhite.
#include <gtest/gtest.h>

#include "tests/png/PngTestUtil.h"

namespace velour {
namespace {

using namespace test;

// Copies the first count bytes of row y, in the bitmap's own byte order.
std::vector<uint8_t> RowBytes(const vcl::TBitmap& bmp, int32_t y, size_t count) {
  return {bmp.ScanLine(y), bmp.ScanLine(y) + count};
}

TEST(PngDecode, RgbaKeepsStraightAlphaAndGammaLeavesAlphaAlone) {
  // A TestImage holds width, height, bit depth, colour type and rows of samples. Type 6 is RGBA,
  // loaded as 32-bit BGRA with alpha not premultiplied, so the fully transparent first pixel keeps
  // 30, 20, 10.
  const TestImage image{3, 1, 8, 6, {{10, 20, 30, 0, 255, 128, 0, 77, 64, 128, 192, 255}}};
  TPNGImage png;
  LoadPng(png, EncodePng(image));
  ASSERT_EQ(png.PixelFormat(), vcl::pf32bit);
  EXPECT_EQ(RowBytes(png, 0, 12), (Bytes{30, 20, 10, 0, 0, 128, 255, 77, 192, 128, 64, 255}));
  // A gAMA of 100000 changes colour but never alpha: 128 becomes 186, 64 becomes 136 and 192
  // becomes 224, while alphas 0, 77 and 255 stay as they are.
  LoadPng(png, EncodePng(image, Chunk("gAMA", Be32(100000))));
  const Bytes row = RowBytes(png, 0, 12);
  EXPECT_EQ(row[3], 0);
  EXPECT_EQ(row[7], 77);
  EXPECT_EQ(Bytes(row.begin() + 4, row.begin() + 7), (Bytes{0, 186, 255}));
  EXPECT_EQ(Bytes(row.begin() + 8, row.end()), (Bytes{224, 186, 136, 255}));
}

TEST(PngDecode, SixteenBitSamplesScaleByTimes255Div65535) {
  // Type 2 at 16 bits gives 24-bit BGR. Each sample is multiplied by 255 and divided by 65535 with
  // truncation, so 0xFF00 (65280) gives 254.007, hence 254.
  const TestImage image{2, 1, 16, 2, {{0xFFFF, 0xFFFE, 0x0101, 0xFF00, 0x00FF, 0}}};
  TPNGImage png;
  LoadPng(png, EncodePng(image));
  ASSERT_EQ(png.PixelFormat(), vcl::pf24bit);
  // B, G, R: 0x0101 -> 1, 0xFFFE -> 254, 0xFFFF -> 255; 0xFF00 -> 254, not 255.
  EXPECT_EQ(RowBytes(png, 0, 6), (Bytes{1, 254, 255, 0, 0, 254}));
}

TEST(PngDecode, GammaTable) {
  struct Case {
    uint32_t gama;
    uint8_t r64, g128, b192;
  };
  // A gAMA of 45455 leaves samples as they are, and 100000 raises 64, 128 and 192 to 136, 186 and
  // 224. A gAMA of 0 gives the same table as 100000.
  const Case cases[] = {{45455, 64, 128, 192}, {100000, 136, 186, 224}, {0, 136, 186, 224}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gama);
    TPNGImage png;
    LoadPng(png, EncodePng({1, 1, 8, 2, {{64, 128, 192}}}, Chunk("gAMA", Be32(c.gama))));
    EXPECT_EQ(RowBytes(png, 0, 3), (Bytes{c.b192, c.g128, c.r64}));
    // Grey images carry the table in their palette.
    LoadPng(png, EncodePng({1, 1, 8, 0, {{64}}}, Chunk("gAMA", Be32(c.gama))));
    // The grey pixel keeps its raw level as an index; only the palette entry at that index shows
    // the gamma.
    EXPECT_EQ(png.ScanLine(0)[0], 64);
    EXPECT_EQ(png.Image().Palette()[64].Red, c.r64);
  }
}

TEST(PngDecode, OutputFormatsAndPalettes) {
  struct Case {
    uint8_t depth, color_type;
    vcl::TPixelFormat format;
  };
  // 2-bit grey widens to 4-bit output, while 16-bit grey and grey with alpha fall to 8-bit.
  // Indexed images keep 1, 4 or 8 bits, and colour types 2 and 6 give 24 and 32 bits. The header
  // still reports the file's own depth and type.
  const Case cases[] = {{1, 0, vcl::pf1bit},  {2, 0, vcl::pf4bit},  {4, 0, vcl::pf4bit},  {8, 0, vcl::pf8bit},
                        {16, 0, vcl::pf8bit}, {8, 2, vcl::pf24bit}, {16, 2, vcl::pf24bit}, {1, 3, vcl::pf1bit},
                        {2, 3, vcl::pf4bit},  {4, 3, vcl::pf4bit},  {8, 3, vcl::pf8bit},  {8, 4, vcl::pf8bit},
                        {16, 4, vcl::pf8bit}, {8, 6, vcl::pf32bit}, {16, 6, vcl::pf32bit}};
  std::mt19937 rng(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.depth} << "-bit type " << int{c.color_type});
    TPNGImage png;
    // Indexed images get a PLTE with one entry per possible index, 1 << depth.
    LoadPng(png, EncodePng(RandomImage(5, 3, c.depth, c.color_type, rng), c.color_type == 3 ? PaletteChunk(1 << c.depth) : Bytes{}));
    EXPECT_EQ(png.PixelFormat(), c.format);
    EXPECT_EQ(png.Header().BitDepth, c.depth);
    EXPECT_EQ(png.Header().ColorType, c.color_type);
  }
}

TEST(PngDecode, TwoBitGreyBecomesFourBitTimesFive) {
  TPNGImage png;
  // Grey levels 0 to 3 are written as nibbles 0, 5, 10 and 15, i.e. level times 5. The 16-entry
  // grey palette steps by 17, so nibble 5 shows 85, the same grey as 2-bit level 1.
  LoadPng(png, EncodePng({4, 1, 2, 0, {{0, 1, 2, 3}}}));
  ASSERT_EQ(png.PixelFormat(), vcl::pf4bit);
  EXPECT_EQ(RowBytes(png, 0, 2), (Bytes{0x05, 0xAF}));
  const auto& palette = png.Image().Palette();
  EXPECT_EQ(palette[0].Red, 0);
  EXPECT_EQ(palette[5].Red, 85);
  EXPECT_EQ(palette[10].Green, 170);
  EXPECT_EQ(palette[15].Blue, 255);
}

TEST(PngDecode, TwoBitIndexesUseASpreadPalette) {
  TPNGImage png;
  // Indexes 3, 2, 1, 0 become nibbles 15, 10, 5, 0. The 16-entry palette maps entry n back to PLTE
  // entry n*3/15. For example, n = 10 gives entry 2, whose red is 2*7+1 = 15 and blue 253 in
  // PaletteChunk's colours.
  LoadPng(png, EncodePng({4, 1, 2, 3, {{3, 2, 1, 0}}}, PaletteChunk(4)));
  ASSERT_EQ(png.PixelFormat(), vcl::pf4bit);
  EXPECT_EQ(RowBytes(png, 0, 2), (Bytes{0xFA, 0x50}));
  const auto& palette = png.Image().Palette();
  for (int n = 0; n < 16; ++n) {
    const int entry = n * 3 / 15;
    EXPECT_EQ(palette[static_cast<size_t>(n)].Red, entry * 7 + 1) << n;
    EXPECT_EQ(palette[static_cast<size_t>(n)].Blue, 255 - entry) << n;
  }
}

// Indexes past a short palette show black and never read outside it.
TEST(PngDecode, IndexesPastThePaletteAreBlack) {
  for (uint8_t depth : {1, 2, 4, 8}) {
    SCOPED_TRACE(int{depth});
    // top is the highest index at this depth, 1 for 1 bit up to 255 for 8 bits. Every such index
    // lies past the single PLTE entry at index 0.
    const uint16_t top = static_cast<uint16_t>((1 << depth) - 1);
    TPNGImage png;
    LoadPng(png, EncodePng({2, 1, depth, 3, {{0, top}}}, PaletteChunk(1)));
    EXPECT_EQ(png.Image().PixelColor(0, 0), static_cast<uint32_t>(gfx::RGB(1, 2, 255)));
    EXPECT_EQ(png.Image().PixelColor(1, 0), 0u);
  }
}

TEST(PngDecode, EveryFilterTypeUnfiltersLikeNone) {
  struct Format {
    uint8_t depth, color_type;
  };
  // Each format is decoded once unfiltered, then with every row under one filter type from 1 (Sub)
  // to 4 (Paeth), and the pixels must match.
  const Format formats[] = {{1, 0}, {4, 0}, {8, 0}, {16, 0}, {8, 2}, {16, 2}, {8, 4}, {16, 4}, {8, 6}, {16, 6}};
  std::mt19937 rng(7);
  for (const Format& f : formats) {
    // Few distinct values give many Paeth ties; full-range ones give wrap-around.
    for (uint32_t limit : {3u, 0u}) {
      // 1-bit images always use the full range, since only two values exist.
      const TestImage image = RandomImage(7, 4, f.depth, f.color_type, rng, f.depth > 1 ? limit : 0);
      TPNGImage plain;
      LoadPng(plain, EncodePng(image));
      for (uint8_t filter : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << int{f.depth} << "-bit type " << int{f.color_type} << " filter "
                                        << int{filter});
        TPNGImage filtered;
        LoadPng(filtered, EncodePng(image, {}, false, filter));
        ExpectSamePixels(plain, filtered);
      }
    }
  }
}

// Filter types above 4 are left as they came out of the decompressor.
TEST(PngDecode, UnknownFilterTypesLeaveTheRow) {
  std::mt19937 rng(3);
  // Filter bytes 5 and 255 are not defined by PNG; the pixels must still match the unfiltered
  // load.
  const TestImage image = RandomImage(4, 3, 8, 2, rng);
  TPNGImage plain, odd;
  LoadPng(plain, EncodePng(image));
  for (uint8_t filter : {5, 255}) {
    LoadPng(odd, EncodePng(image, {}, false, filter));
    ExpectSamePixels(plain, odd);
  }
}

TEST(PngDecode, Adam7MatchesTheSameImageNotInterlaced) {
  struct Size {
    uint32_t w, h;
  };
  struct Format {
    uint8_t depth, color_type;
  };
  // Sizes smaller than the 8 x 8 Adam7 block leave some passes empty, and 9 and 17 add a partial
  // block at the edge. The interlaced file also uses filter 4 in each pass.
  const Size sizes[] = {{1, 1}, {1, 9}, {9, 1}, {3, 3}, {8, 8}, {9, 9}, {17, 5}, {5, 17}};
  const Format formats[] = {{1, 0}, {2, 0}, {2, 3}, {4, 3}, {8, 0}, {8, 2}, {8, 4}, {8, 6}, {16, 2}, {16, 6}};
  std::mt19937 rng(11);
  for (const Size& s : sizes) {
    for (const Format& f : formats) {
      SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " " << int{f.depth} << "-bit type "
                                      << int{f.color_type});
      const TestImage image = RandomImage(s.w, s.h, f.depth, f.color_type, rng);
      const Bytes palette = f.color_type == 3 ? PaletteChunk(1 << f.depth) : Bytes{};
      TPNGImage plain, interlaced;
      LoadPng(plain, EncodePng(image, palette));
      LoadPng(interlaced, EncodePng(image, palette, true, 4));
      EXPECT_TRUE(interlaced.Header().Interlaced);
      ExpectSamePixels(plain, interlaced);
    }
  }
}

TEST(PngDecode, Adam7OneByOneNeedsOnlyTheFirstPass) {
  // Pass 1 alone: one row of one pixel, nothing else in the data.
  const Bytes data = Zlib({0, 200});
  const Bytes file = Cat({Signature(), Chunk("IHDR", IhdrData(1, 1, 8, 0, 1)), Chunk("IDAT", data), Chunk("IEND", {})});
  TPNGImage png;
  LoadPng(png, file);
  EXPECT_EQ(png.ScanLine(0)[0], 200);
}

TEST(PngDecode, TransparentColourOfGreyAndRgbImages) {
  struct Case {
    TestImage image;
    Bytes trns;
    gfx::TColor colour;
  };
  // The tRNS level is scaled like a sample: 2-bit level 2 gives 170, 16-bit 0x4000 (16384) gives
  // 63.75, truncated to 63, and 0x0101 gives 1.
  const Case cases[] = {
      {{2, 1, 8, 0, {{64, 65}}}, Be16(64), gfx::RGB(64, 64, 64)},
      {{2, 1, 2, 0, {{2, 1}}}, Be16(2), gfx::RGB(170, 170, 170)},
      {{2, 1, 16, 0, {{0x4000, 1}}}, Be16(0x4000), gfx::RGB(63, 63, 63)},
      {{1, 1, 8, 2, {{1, 2, 3}}}, Cat({Be16(1), Be16(2), Be16(3)}), gfx::RGB(1, 2, 3)},
      {{1, 1, 16, 2, {{0xFFFF, 0x0101, 0}}}, Cat({Be16(0xFFFF), Be16(0x0101), Be16(0)}), gfx::RGB(255, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.image.Depth} << "-bit type " << int{c.image.ColorType});
    TPNGImage png;
    LoadPng(png, EncodePng(c.image, Chunk("tRNS", c.trns)));
    EXPECT_TRUE(png.Transparent());
    EXPECT_EQ(png.TransparentColor(), c.colour);
  }
}

TEST(PngDecode, IndexedTransparencyIsStoredNotApplied) {
  TPNGImage png;
  // For indexed images, tRNS gives one alpha per palette entry, and entries it leaves out read
  // 255. Nothing is made transparent.
  LoadPng(png, EncodePng({2, 1, 8, 3, {{0, 1}}}, Cat({PaletteChunk(3), Chunk("tRNS", {0, 128})})));
  EXPECT_FALSE(png.Transparent());
  EXPECT_EQ(png.IndexedTransparency()[0], 0);
  EXPECT_EQ(png.IndexedTransparency()[1], 128);
  EXPECT_EQ(png.IndexedTransparency()[2], 255);
}

TEST(PngDecode, BackgroundColour) {
  TPNGImage png;
  // bKGD is scaled like a sample, so 4-bit grey 5 gives 85. For indexed images it is a palette
  // index, here entry 1 of PaletteChunk's colours, RGB(8, 15, 254). With no bKGD the colour is
  // white.
  LoadPng(png, EncodePng({1, 1, 8, 2, {{9, 9, 9}}}, Chunk("bKGD", Cat({Be16(1), Be16(2), Be16(3)}))));
  EXPECT_EQ(png.BackgroundColor(), gfx::RGB(1, 2, 3));
  LoadPng(png, EncodePng({1, 1, 4, 0, {{9}}}, Chunk("bKGD", Be16(5))));
  EXPECT_EQ(png.BackgroundColor(), gfx::RGB(85, 85, 85));
  LoadPng(png, EncodePng({1, 1, 8, 3, {{0}}}, Cat({PaletteChunk(2), Chunk("bKGD", {1})})));
  EXPECT_EQ(png.BackgroundColor(), gfx::RGB(8, 15, 254));
  LoadPng(png, EncodePng({1, 1, 8, 0, {{9}}}));
  EXPECT_EQ(png.BackgroundColor(), gfx::clWhite);
}

// Only chunks whose data is read are checked, and ancillary chunks of unknown
// type are skipped wherever they stand.
TEST(PngDecode, ChunkRules) {
  // Each loading case must show palette entry 1, RGB(8, 15, 254), at pixel (1, 0). This includes
  // the lower-case case, whose own PLTE gives entry 1 those values.
  const TestImage image{2, 2, 8, 3, {{0, 1}, {1, 0}}};
  const Bytes ihdr = Chunk("IHDR", IhdrData(2, 2, 8, 3));
  const Bytes plte = PaletteChunk(2);
  const Bytes idat = Chunk("IDAT", Zlib(Scanlines(image, false)));
  const Bytes iend = Chunk("IEND", {});
  const Bytes text = Chunk("tEXt", {'a', 0, 'b'});
  const Bytes bad_text = ChunkBadCrc("tEXt", {'a', 0, 'b'});
  const Bytes unknown = Chunk("vlXx", {1, 2, 3});
  const Bytes critical = Chunk("VLXX", {1, 2, 3});
  struct Case {
    const char* name;
    Bytes file;
    const char* error;  // null: loads
  };
  const Case cases[] = {
      {"bad CRC in a skipped tEXt", Cat({Signature(), ihdr, bad_text, plte, idat, iend}), nullptr},
      {"bad CRC in PLTE", Cat({Signature(), ihdr, ChunkBadCrc("PLTE", {1, 2, 3, 4, 5, 6}), idat, iend}), kCrcError},
      {"unknown ancillary after IHDR", Cat({Signature(), ihdr, unknown, plte, idat, iend}), nullptr},
      {"unknown ancillary before IDAT", Cat({Signature(), ihdr, plte, unknown, idat, iend}), nullptr},
      {"unknown ancillary after IDAT", Cat({Signature(), ihdr, plte, idat, unknown, text, iend}), nullptr},
      {"unknown critical before IDAT", Cat({Signature(), ihdr, plte, critical, idat, iend}), kCriticalChunk},
      {"unknown critical after IDAT", Cat({Signature(), ihdr, plte, idat, critical, iend}), kCriticalChunk},
      {"chunk types ignore letter case", Cat({Signature(), ihdr, Chunk("plte", {1, 2, 255, 8, 15, 254}),
                                              Chunk("idat", Zlib(Scanlines(image, false))), Chunk("iend", {})}),
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPNGImage png;
    if (c.error == nullptr) {
      ASSERT_NO_THROW(LoadPng(png, c.file));
      EXPECT_EQ(png.Image().PixelColor(1, 0), static_cast<uint32_t>(gfx::RGB(8, 15, 254)));
    } else {
      try {
        LoadPng(png, c.file);
        ADD_FAILURE() << "loads";
      } catch (const vcl::EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
    }
  }
}

TEST(PngDecode, LoadsFromTheMiddleOfAStreamAndStopsAfterIend) {
  const Bytes file = EncodePng({1, 1, 8, 0, {{7}}});
  // The PNG sits between four bytes before it and four after. Loading starts at position 4 and
  // must stop right after IEND, leaving "tail" unread.
  const Bytes bytes = Cat({{'h', 'e', 'a', 'd'}, file, {'t', 'a', 'i', 'l'}});
  vcl::TMemoryStream stream(bytes);
  stream.SetPosition(4);
  TPNGImage png;
  png.LoadFromStream(stream);
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(4 + file.size()));
  EXPECT_EQ(png.ScanLine(0)[0], 7);
}

TEST(PngDecode, ReportsProgress) {
  struct Event {
    TProgressStage stage;
    int percent;
    std::string message;
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events;
  TPNGImage png;
  png.OnProgress = [&](TProgressStage s, int p, std::string_view m) { events.push_back({s, p, std::string(m)}); };
  std::mt19937 rng(5);
  LoadPng(png, EncodePng(RandomImage(3, 4, 8, 0, rng)));
  using enum TProgressStage;
  // For 4 rows, the running percentage is the row index times 100 / 4. A starting event and an
  // ending event at 0 come first.
  const std::vector<Event> plain = {{psStarting, 0, "Preparing..."}, {psEnding, 0, ""}, {psRunning, 0, ""},
                                    {psRunning, 25, ""}, {psRunning, 50, ""}, {psRunning, 75, ""},
                                    {psEnding, 100, ""}};
  EXPECT_EQ(events, plain);
  // Interlaced: rows are reported during the last pass only (rows 1 and 3).
  events.clear();
  LoadPng(png, EncodePng(RandomImage(3, 4, 8, 0, rng), {}, true));
  // In Adam7 the seventh pass holds the odd rows, so only rows 1 and 3 report, at 25 and 75.
  const std::vector<Event> interlaced = {{psStarting, 0, "Preparing..."}, {psEnding, 0, ""}, {psRunning, 25, ""},
                                         {psRunning, 75, ""}, {psEnding, 100, ""}};
  EXPECT_EQ(events, interlaced);
  // A failed load still ends.
  events.clear();
  // A file with no IDAT is refused, and the last event is still psEnding.
  EXPECT_THROW(LoadPng(png, Cat({Signature(), Chunk("IHDR", IhdrData(1, 1, 8, 0)), Chunk("IEND", {})})),
               vcl::EInvalidGraphic);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().stage, psEnding);
}

TEST(PngDecode, AssignCopiesTheHeaderFromPngsOnly) {
  TPNGImage source;
  // gAMA 50000 is stored as FileGamma 0.5, i.e. the value divided by 100000.
  LoadPng(source, EncodePng({2, 1, 8, 2, {{1, 2, 3, 4, 5, 6}}}, Chunk("gAMA", Be32(50000))));
  EXPECT_DOUBLE_EQ(source.Header().FileGamma, 0.5);
  TPNGImage copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Header(), source.Header());
  ExpectSamePixels(copy, source);
  vcl::TBitmap plain(3, 3, vcl::pf24bit);
  // Assigning a plain bitmap takes its pixels and size but leaves the PNG header as it was.
  copy.Assign(plain);
  EXPECT_EQ(copy.Header(), source.Header());
  EXPECT_EQ(copy.Width(), 3);
}

// Callers treat a failed load as no image: nothing of the earlier image or of
// the half-read file stays.
TEST(PngDecode, FailedLoadLeavesAnEmptyImage) {
  TPNGImage png;
  // The earlier load leaves a transparent grey image. The broken file lacks its IEND (12 bytes of
  // length, type and CRC), so reading runs off the stream.
  LoadPng(png, EncodePng({2, 1, 8, 0, {{1, 2}}}, Chunk("tRNS", Be16(1))));
  ASSERT_TRUE(png.Transparent());
  Bytes broken = EncodePng({2, 1, 8, 0, {{1, 2}}});
  broken.resize(broken.size() - 12);  // no IEND
  EXPECT_THROW(LoadPng(png, broken), vcl::EReadError);
  EXPECT_TRUE(png.Empty());
  EXPECT_EQ(png.Width(), 0);
  EXPECT_FALSE(png.Transparent());
  EXPECT_EQ(png.Header(), TPNGHeader{});
}

TEST(ClearTransparentWhite, ClearsOnlyFullyTransparentWhite) {
  struct Case {
    uint8_t b, g, r, a;
    bool cleared;
  };
  const Case cases[] = {{255, 255, 255, 0, true},   {255, 255, 255, 1, false}, {254, 255, 255, 0, false},
                        {255, 254, 255, 0, false},  {255, 255, 254, 0, false}, {0, 0, 0, 0, false},
                        {255, 255, 255, 255, false}};
  // One pixel per case in a single 32-bit row, with bytes in B, G, R, A order.
  vcl::TBitmap bmp(static_cast<int32_t>(std::size(cases)), 1, vcl::pf32bit);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    uint8_t* p = bmp.ScanLine(0) + 4 * i;
    p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
  }
  ClearTransparentWhite(bmp);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const uint8_t* p = bmp.ScanLine(0) + 4 * i;
    // Only B = G = R = 255 with alpha 0 is cleared to all zeros. Each neighbouring case differs in
    // one byte and stays as it is.
    const Bytes want = c.cleared ? Bytes{0, 0, 0, 0} : Bytes{c.b, c.g, c.r, c.a};
    EXPECT_EQ(Bytes(p, p + 4), want) << i;
  }
  // A 24-bit bitmap has no alpha, so its white pixel is left alone.
  vcl::TBitmap rgb(1, 1, vcl::pf24bit);
  rgb.ScanLine(0)[0] = rgb.ScanLine(0)[1] = rgb.ScanLine(0)[2] = 255;
  ClearTransparentWhite(rgb);
  EXPECT_EQ(RowBytes(rgb, 0, 3), (Bytes{255, 255, 255}));
}

}  // namespace
}  // namespace velour
