// Hostile and damaged files: each is refused with the right class and message,
// or loads with the tolerant meaning stated; none hangs, crashes or reads
// outside its buffers (run under the sanitizers).
#include <zlib.h>

#include <gtest/gtest.h>

#include "tests/png/PngTestUtil.h"

namespace velour {
namespace {

using namespace test;

// A 2 x 2 grey image of 8 bits with levels 1 to 4. Its data doubles as indexes 1 to 4 for the
// indexed cases.
const TestImage kGrey{2, 2, 8, 0, {{1, 2}, {3, 4}}};

// Interlace and compression bytes default to 0, so most cases need only the four main values.
Bytes Ihdr(uint32_t w, uint32_t h, uint8_t depth, uint8_t type, uint8_t interlace = 0, uint8_t compression = 0) {
  return Chunk("IHDR", IhdrData(w, h, depth, type, interlace, compression));
}
Bytes GreyIhdr() { return Ihdr(2, 2, 8, 0); }
Bytes GreyData() { return Zlib(Scanlines(kGrey, false)); }
Bytes GreyIdat() { return Chunk("IDAT", GreyData()); }
Bytes Iend() { return Chunk("IEND", {}); }
// A file of the 2 x 2 grey image with `extra` between IHDR and IDAT.
Bytes GreyWith(const Bytes& extra) { return Cat({Signature(), GreyIhdr(), extra, GreyIdat(), Iend()}); }
// An IHDR of the given values and a little valid-looking data.
Bytes HeaderOnly(const Bytes& ihdr) { return Cat({Signature(), ihdr, GreyIdat(), Iend()}); }

// Deflates raw after setting a four-byte preset dictionary, so the zlib header asks for that
// dictionary before any data. 256 bytes hold the output for the small inputs used here.
Bytes ZlibWithDictionary(const Bytes& raw) {
  z_stream z{};
  deflateInit(&z, 6);
  const Bytes dictionary = {1, 2, 3, 4};
  deflateSetDictionary(&z, dictionary.data(), static_cast<uInt>(dictionary.size()));
  Bytes out(256);
  z.next_in = const_cast<Bytef*>(raw.data());
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Takes the file by value, so the caller's copy is unchanged.
Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

// Loads expects a non-empty image, Refused expects an EInvalidGraphic with the exact message, and
// ReadError expects an EReadError from the stream. Both failures must leave the image empty.
enum class Outcome { Loads, Refused, ReadError };

struct HostileCase {
  const char* name;
  Bytes file;
  Outcome outcome;
  const char* message = nullptr;  // for Refused
};

std::vector<HostileCase> Cases() {
  const Bytes grey = EncodePng(kGrey);
  const Bytes indexed_ihdr = Ihdr(2, 2, 8, 3);
  const Bytes indexed_idat = GreyIdat();  // indexes 1 to 4
  const Bytes data = GreyData();
  // The grey data cut into two halves, so that one zlib stream spreads over two IDAT chunks.
  const Bytes half1(data.begin(), data.begin() + static_cast<ptrdiff_t>(data.size() / 2));
  const Bytes half2(data.begin() + static_cast<ptrdiff_t>(data.size() / 2), data.end());
  using enum Outcome;
  // Huge or wrapping lengths such as 0xFFFFFFF4 and 0x80000000 are refused rather than seeked on.
  // A 20000 x 1 image breaks the 16384 side limit, and 16384 x 16384 RGBA (1 GiB) breaks the 256
  // MiB limit. A PLTE of 0 bytes or above 768 bytes (256 entries) is refused. Misplaced or
  // malformed tRNS, bKGD and gAMA are tolerated. A zlib stream ending before the last row, or
  // followed by more bytes, is kExtraData.
  return {
      // Signature and chunk lengths.
      {"empty stream", {}, ReadError},
      {"signature only", Signature(), ReadError},
      {"first byte changed (like xs1n0g01)", WithByte(grey, 0, 0x88), Refused, kInvalidFormat},
      {"P changed (like xs2n0g01)", WithByte(grey, 1, 'Q'), Refused, kInvalidFormat},
      {"CR changed (like xs4n0g01)", WithByte(grey, 4, 0x0A), Refused, kInvalidFormat},
      {"LF changed (like xs7n0g01)", WithByte(grey, 7, 0x0D), Refused, kInvalidFormat},
      {"CR added (like xcrn0g04)", Cat({Bytes(grey.begin(), grey.begin() + 5), {0x0D}, Bytes(grey.begin() + 5, grey.end())}),
       Refused, kInvalidFormat},
      {"first chunk not IHDR", Cat({Signature(), Chunk("tEXt", {}), GreyIhdr(), GreyIdat(), Iend()}), Refused,
       kInvalidFormat},
      {"length 0xFFFFFFF4 would seek onto itself", GreyWith(ChunkWithLength("tEXt", 0xFFFFFFF4, {})), Refused,
       kInvalidFormat},
      {"length 0x80000000", GreyWith(ChunkWithLength("tEXt", 0x80000000, {})), Refused, kInvalidFormat},
      {"length past the end", GreyWith(ChunkWithLength("tEXt", 1000, {1, 2, 3})), Refused, kInvalidFormat},
      {"IDAT length past the end", Cat({Signature(), GreyIhdr(), ChunkWithLength("IDAT", 100000, data), Iend()}),
       Refused, kInvalidFormat},
      {"no IEND", Cat({Signature(), GreyIhdr(), GreyIdat()}), ReadError},
      // IHDR.
      {"IHDR of 12 bytes", HeaderOnly(Chunk("IHDR", Bytes(12, 1))), Refused, kInvalidFormat},
      {"IHDR of 14 bytes", HeaderOnly(Chunk("IHDR", Cat({IhdrData(2, 2, 8, 0), {0}}))), Refused, kInvalidFormat},
      {"IHDR bad CRC (like xhdn0g08)", HeaderOnly(ChunkBadCrc("IHDR", IhdrData(2, 2, 8, 0))), Refused, kCrcError},
      {"width 0", HeaderOnly(Ihdr(0, 2, 8, 0)), Refused, kInvalidFormat},
      {"height 0", HeaderOnly(Ihdr(2, 0, 8, 0)), Refused, kInvalidFormat},
      {"width 2^31", HeaderOnly(Ihdr(0x80000000, 2, 8, 0)), Refused, kInvalidFormat},
      {"height 0xFFFFFFFF", HeaderOnly(Ihdr(2, 0xFFFFFFFF, 8, 0)), Refused, kInvalidFormat},
      {"width 20000", HeaderOnly(Ihdr(20000, 1, 8, 0)), Refused,
       "PNG image of 20000 x 1 pixels exceeds the limit of 16384 x 16384 pixels and 256 MiB"},
      {"16384 x 16384 RGBA (1 GiB)", HeaderOnly(Ihdr(16384, 16384, 8, 6)), Refused,
       "PNG image of 16384 x 16384 pixels exceeds the limit of 16384 x 16384 pixels and 256 MiB"},
      {"colour type 1 (like xc1n0g08)", HeaderOnly(Ihdr(2, 2, 8, 1)), Refused, kBadColorFormat},
      {"colour type 9 (like xc9n2c08)", HeaderOnly(Ihdr(2, 2, 8, 9)), Refused, kBadColorFormat},
      {"bit depth 0 (like xd0n2c08)", HeaderOnly(Ihdr(2, 2, 0, 2)), Refused, kBadColorFormat},
      {"bit depth 3 (like xd3n2c08)", HeaderOnly(Ihdr(2, 2, 3, 2)), Refused, kBadColorFormat},
      {"bit depth 99 (like xd9n2c08)", HeaderOnly(Ihdr(2, 2, 99, 2)), Refused, kBadColorFormat},
      {"RGB of 4 bits", HeaderOnly(Ihdr(2, 2, 4, 2)), Refused, kBadColorFormat},
      {"indexed of 16 bits", HeaderOnly(Ihdr(2, 2, 16, 3)), Refused, kBadColorFormat},
      {"grey with alpha of 4 bits", HeaderOnly(Ihdr(2, 2, 4, 4)), Refused, kBadColorFormat},
      {"RGBA of 1 bit", HeaderOnly(Ihdr(2, 2, 1, 6)), Refused, kBadColorFormat},
      {"compression 1", HeaderOnly(Ihdr(2, 2, 8, 0, 0, 1)), Refused, kUnknownCompression},
      {"interlace byte 2 reads as not interlaced", HeaderOnly(Ihdr(2, 2, 8, 0, 2)), Loads},
      {"second IHDR", GreyWith(GreyIhdr()), Refused, kCriticalChunk},
      // PLTE.
      {"PLTE of 0 bytes", Cat({Signature(), indexed_ihdr, Chunk("PLTE", {}), indexed_idat, Iend()}), Refused,
       kBadPalette},
      {"PLTE of 3 bytes (indexes past it are black)", Cat({Signature(), indexed_ihdr, PaletteChunk(1), indexed_idat, Iend()}),
       Loads},
      {"PLTE of 769 bytes", Cat({Signature(), indexed_ihdr, Chunk("PLTE", Bytes(769, 1)), indexed_idat, Iend()}),
       Refused, kBadPalette},
      {"PLTE of 770 bytes", Cat({Signature(), indexed_ihdr, Chunk("PLTE", Bytes(770, 1)), indexed_idat, Iend()}),
       Refused, kBadPalette},
      {"PLTE of 771 bytes", Cat({Signature(), indexed_ihdr, Chunk("PLTE", Bytes(771, 1)), indexed_idat, Iend()}),
       Refused, kBadPalette},
      {"PLTE missing", Cat({Signature(), indexed_ihdr, indexed_idat, Iend()}), Refused, kBadPalette},
      {"PLTE only after IDAT", Cat({Signature(), indexed_ihdr, indexed_idat, PaletteChunk(8), Iend()}), Refused,
       kBadPalette},
      {"second PLTE after IDAT ignored", Cat({Signature(), indexed_ihdr, PaletteChunk(8), indexed_idat, PaletteChunk(2), Iend()}),
       Loads},
      {"PLTE with a bad CRC", Cat({Signature(), indexed_ihdr, ChunkBadCrc("PLTE", Bytes(6, 1)), indexed_idat, Iend()}),
       Refused, kCrcError},
      {"PLTE on a grey image has no effect", GreyWith(PaletteChunk(4)), Loads},
      // tRNS, bKGD, gAMA.
      {"tRNS of 0 bytes", GreyWith(Chunk("tRNS", {})), Loads},
      {"tRNS of 1 byte", GreyWith(Chunk("tRNS", {1})), Loads},
      {"tRNS of 300 bytes", Cat({Signature(), indexed_ihdr, PaletteChunk(8), Chunk("tRNS", Bytes(300, 1)), indexed_idat, Iend()}),
       Loads},
      {"tRNS longer than the palette", Cat({Signature(), indexed_ihdr, PaletteChunk(2), Chunk("tRNS", Bytes(3, 1)), indexed_idat, Iend()}),
       Loads},
      {"tRNS before PLTE", Cat({Signature(), indexed_ihdr, Chunk("tRNS", {1}), PaletteChunk(8), indexed_idat, Iend()}),
       Loads},
      {"tRNS grey level past the depth", Cat({Signature(), Ihdr(2, 2, 8, 0), Chunk("tRNS", Be16(256)), GreyIdat(), Iend()}),
       Loads},
      {"tRNS on grey with alpha", Cat({Signature(), Ihdr(1, 2, 8, 4), Chunk("tRNS", Be16(1)), GreyIdat(), Iend()}), Loads},
      {"tRNS on RGBA", Cat({Signature(), Ihdr(1, 1, 8, 6), Chunk("tRNS", Bytes(6, 0)), GreyIdat(), Iend()}), Loads},
      {"bKGD index past the palette", Cat({Signature(), indexed_ihdr, PaletteChunk(2), Chunk("bKGD", {9}), indexed_idat, Iend()}),
       Loads},
      {"bKGD before PLTE", Cat({Signature(), indexed_ihdr, Chunk("bKGD", {0}), PaletteChunk(8), indexed_idat, Iend()}),
       Loads},
      {"bKGD of a wrong length", GreyWith(Chunk("bKGD", {1, 2, 3})), Loads},
      {"gAMA 0", GreyWith(Chunk("gAMA", Be32(0))), Loads},
      {"gAMA 0xFFFFFFFF", GreyWith(Chunk("gAMA", Be32(0xFFFFFFFF))), Loads},
      {"gAMA of a wrong length", GreyWith(Chunk("gAMA", {1, 2, 3})), Loads},
      // Image data.
      {"IDAT missing (like xdtn0g01)", Cat({Signature(), GreyIhdr(), Iend()}), Refused, kInvalidFormat},
      {"IDAT empty: rows stay as they are", Cat({Signature(), GreyIhdr(), Chunk("IDAT", {}), Iend()}), Loads},
      {"IDAT cut short: rows stay as they are",
       Cat({Signature(), GreyIhdr(), Chunk("IDAT", Bytes(data.begin(), data.end() - 8)), Iend()}), Loads},
      {"IDAT bad CRC (like xcsn0g01)", Cat({Signature(), GreyIhdr(), ChunkBadCrc("IDAT", data), Iend()}), Refused,
       kCrcError},
      {"damaged data with a bad CRC", Cat({Signature(), GreyIhdr(), ChunkBadCrc("IDAT", {0x78, 0x9C, 0xFF, 0xFF}), Iend()}),
       Refused, kCrcError},
      {"damaged data", Cat({Signature(), GreyIhdr(), Chunk("IDAT", {0x78, 0x9C, 0xFF, 0xFF}), Iend()}), Refused,
       kCompressionError},
      {"zlib stream with a preset dictionary",
       Cat({Signature(), GreyIhdr(), Chunk("IDAT", ZlibWithDictionary(Scanlines(kGrey, false))), Iend()}), Refused,
       kCompressionError},
      {"zlib stream ends before the last row",
       Cat({Signature(), GreyIhdr(), Chunk("IDAT", Zlib({0, 1, 2})), Iend()}), Refused, kExtraData},
      {"data after the zlib stream", Cat({Signature(), GreyIhdr(), Chunk("IDAT", Cat({data, {1, 2, 3}})), Iend()}),
       Refused, kExtraData},
      {"IDAT split in two chunks", Cat({Signature(), GreyIhdr(), Chunk("IDAT", half1), Chunk("IDAT", half2), Iend()}),
       Loads},
      {"IDAT split by another chunk: the second run is ignored",
       Cat({Signature(), GreyIhdr(), Chunk("IDAT", half1), Chunk("tEXt", {}), Chunk("IDAT", half2), Iend()}), Loads},
      {"second IDAT run of garbage ignored",
       Cat({Signature(), GreyIhdr(), GreyIdat(), Chunk("tEXt", {}), Chunk("IDAT", {9, 9, 9}), Iend()}), Loads},
      {"IDAT after IEND is never read", Cat({Signature(), GreyIhdr(), GreyIdat(), Iend(), Chunk("IDAT", {9})}), Loads},
      {"IEND with a bad CRC (skipped, not read)", Cat({Signature(), GreyIhdr(), GreyIdat(), ChunkBadCrc("IEND", {})}),
       Loads},
  };
}

TEST(PngHostile, EachFileIsRefusedOrLoadsAsStated) {
  // Cases() builds a fresh list each time, and each file is read through its own memory stream.
  for (const HostileCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TPNGImage png;
    vcl::TMemoryStream stream(c.file);
    switch (c.outcome) {
      case Outcome::Loads:
        EXPECT_NO_THROW(png.LoadFromStream(stream));
        EXPECT_FALSE(png.Empty());
        break;
      case Outcome::Refused:
        try {
          png.LoadFromStream(stream);
          ADD_FAILURE() << "loads";
        } catch (const vcl::EInvalidGraphic& e) {
          EXPECT_STREQ(e.what(), c.message);
        }
        // A refused file must also leave nothing behind.
        EXPECT_TRUE(png.Empty());
        break;
      case Outcome::ReadError:
        EXPECT_THROW(png.LoadFromStream(stream), vcl::EReadError);
        EXPECT_TRUE(png.Empty());
        break;
    }
  }
}

// The tolerant cases still mean what they say.
TEST(PngHostile, TolerantCasesKeepTheirMeaning) {
  TPNGImage png;
  // Interlace byte 2 reads as not interlaced, so pixel (1, 1) holds the last grey level, 4, at its
  // plain place.
  LoadPng(png, Cat({Signature(), Ihdr(2, 2, 8, 0, 2), GreyIdat(), Iend()}));
  EXPECT_FALSE(png.Header().Interlaced);
  EXPECT_EQ(png.ScanLine(1)[1], 4);

  const Bytes data = GreyData();
  const Bytes half1(data.begin(), data.begin() + static_cast<ptrdiff_t>(data.size() / 2));
  // The second IDAT run after tEXt is never decoded, so its garbage does not touch the rows.
  LoadPng(png, Cat({Signature(), GreyIhdr(), GreyIdat(), Chunk("tEXt", {}), Chunk("IDAT", {9, 9, 9}), Iend()}));
  EXPECT_EQ(png.ScanLine(1)[1], 4);

  // Pixel (0, 1) is index 3, read through the first PLTE of eight entries: red 3*7+1, green
  // 3*13+2, blue 252. The later two-entry PLTE changes nothing.
  LoadPng(png, Cat({Signature(), Ihdr(2, 2, 8, 3), PaletteChunk(8), GreyIdat(), PaletteChunk(2), Iend()}));
  EXPECT_EQ(png.Image().PixelColor(0, 1), static_cast<uint32_t>(gfx::RGB(3 * 7 + 1, 3 * 13 + 2, 252)));

  // A 1-byte tRNS on 8-bit grey is too short for a grey level and is dropped.
  LoadPng(png, GreyWith(Chunk("tRNS", {1})));
  EXPECT_FALSE(png.Transparent());
  // A tRNS before its PLTE is ignored, so entry 0 keeps alpha 255.
  LoadPng(png, Cat({Signature(), Ihdr(2, 2, 8, 3), Chunk("tRNS", {1}), PaletteChunk(8), GreyIdat(), Iend()}));
  EXPECT_EQ(png.IndexedTransparency()[0], 255);
  // A bKGD index past a two-entry palette falls back to white.
  LoadPng(png, Cat({Signature(), Ihdr(2, 2, 8, 3), PaletteChunk(2), Chunk("bKGD", {9}), GreyIdat(), Iend()}));
  EXPECT_EQ(png.BackgroundColor(), gfx::clWhite);
}

// A file cut at any byte is refused, by the stream or by the format checks.
TEST(PngHostile, CutAtEveryByte) {
  // Every prefix shorter than the whole file, from 0 bytes up, must throw one of the two classes
  // and leave the image empty. This includes cuts inside the signature, the gAMA, the tEXt and the
  // CRCs.
  const Bytes file = EncodePng(kGrey, Cat({Chunk("gAMA", Be32(45455)), Chunk("tEXt", {'k', 0, 'v'})}));
  for (size_t size = 0; size < file.size(); ++size) {
    SCOPED_TRACE(size);
    TPNGImage png;
    vcl::TMemoryStream stream(Bytes(file.begin(), file.begin() + static_cast<ptrdiff_t>(size)));
    try {
      png.LoadFromStream(stream);
      ADD_FAILURE() << "loads";
    } catch (const vcl::EInvalidGraphic&) {
    } catch (const vcl::EReadError&) {
    }
    EXPECT_TRUE(png.Empty());
  }
}

// Recomputes the CRC of every chunk whose length fits, so that damage gets
// past the CRC checks into the decoder proper.
void FixCrcs(Bytes& file) {
  // Chunks start after the 8-byte signature and take 12 bytes besides their data: length, type and
  // CRC. The CRC covers type and data. For example, a 13-byte IHDR at 8 gets its CRC over bytes 12
  // to 28, written at 29, and the next chunk starts at 33.
  size_t pos = 8;
  while (pos + 12 <= file.size()) {
    const uint32_t length = uint32_t{file[pos]} << 24 | uint32_t{file[pos + 1]} << 16 | uint32_t{file[pos + 2]} << 8 |
                            file[pos + 3];
    // A damaged length that runs past the file stops the walk, so that chunk and all later ones
    // keep their CRCs as they are.
    if (length > file.size() - pos - 12) return;
    const uLong crc = crc32(0, file.data() + pos + 4, length + 4);
    const Bytes stored = Be32(static_cast<uint32_t>(crc));
    std::copy(stored.begin(), stored.end(), file.begin() + static_cast<ptrdiff_t>(pos + 8 + length));
    pos += 12 + length;
  }
}

// Random damage, with and without fixed CRCs: every outcome is a loaded image
// or one of the decoder's exceptions.
TEST(PngHostile, RandomDamageNeverEscapesTheDecoder) {
  std::mt19937 rng(2024);
  const TestImage image = RandomImage(9, 7, 8, 6, rng);
  // The three files are plain RGBA, interlaced RGBA with gAMA and filter 4, and interlaced 2-bit
  // indexed with a three-entry palette and filter 3. Damage thus hits both pass layouts and packed
  // indexes.
  const Bytes files[] = {EncodePng(image), EncodePng(image, Chunk("gAMA", Be32(45455)), true, 4),
                         EncodePng(RandomImage(11, 5, 2, 3, rng), PaletteChunk(3), true, 3)};
  for (const Bytes& file : files) {
    // Positions start at 8, so the signature itself is never damaged and each file reaches the
    // chunk reader.
    std::uniform_int_distribution<size_t> at(8, file.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    for (int round = 0; round < 1500; ++round) {
      Bytes damaged = file;
      // Rounds change one, two or three bytes in turn. Even rounds then repair the CRCs, so the
      // damage reaches the header checks and inflate instead of stopping at a CRC error.
      for (int k = 0; k < 1 + round % 3; ++k) damaged[at(rng)] = static_cast<uint8_t>(value(rng));
      if (round % 2 == 0) FixCrcs(damaged);
      TPNGImage png;
      vcl::TMemoryStream stream(damaged);
      try {
        png.LoadFromStream(stream);
        // A file that loads must give an image. EGraphicCompression is accepted alongside the two
        // classes the other tests expect.
        EXPECT_FALSE(png.Empty());
      } catch (const vcl::EInvalidGraphic&) {
      } catch (const vcl::EReadError&) {
      } catch (const EGraphicCompression&) {
      }
    }
  }
}

}  // namespace
}  // namespace velour
