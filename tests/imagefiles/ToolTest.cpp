// Runs the built `velour image` commands as a user would and checks what
// they print, their exit codes and the files they write.
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>

#include "image/vlPNG.h"
#include "platform/gfx/ImageFiles.h"
#include "platform/vcl/Classes.h"
#include "tests/imagefiles/BmpFixture.h"
#include "tests/imagefiles/JpegFixture.h"
#include "tests/imagefiles/ToolRun.h"
#include "tests/support/TestFiles.h"

namespace gfx {
namespace {

using velour::test::OutputFile;
using velour::test::TestData;
using velour::test::Slurp;
using velour::test::ToolRun;
using velour::test::Velour;

// Overwrites the file with the raw bytes.
void Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A small valid 8-bit paletted BMP with one coloured pixel, used whole and truncated.
std::vector<uint8_t> WrittenBmp() {
  Bitmap b(5, 3, PixelFormat::pf8bit);
  b.SetPixelColor(1, 2, RGB(10, 20, 30));
  return WriteBmp(b);
}

TEST(VelourImage, InfoTellsTheFormatByTheBytes) {
  // Names that lie about the format: the bytes decide.
  const std::string bmp = OutputFile("imagefiles/really-a-bmp.jpg");
  Save(bmp, WrittenBmp());
  const std::string jpeg = OutputFile("imagefiles/really-a-jpeg.bmp");
  // A 17 x 9 JPEG whose channels stay small (x at most 16, y at most 8).
  Save(jpeg, test::Encode(17, 9, [](int x, int y) { return test::Rgb{x, y, 0}; }));
  const std::pair<std::string, std::string> cases[] = {
      {TestData("pngsuite/basn6a08.png"), "PNG 32 x 32, 32 bits per pixel (B,G,R,A)\n"},
      {TestData("pngsuite/basn3p04.png"), "PNG 32 x 32, 4 bits per pixel, palette of 16 entries\n"},
      {TestData("pngsuite/tbrn2c08.png"),
       "PNG 32 x 32, 24 bits per pixel (B,G,R), transparent colour RGB(255, 255, 255)\n"},
      {bmp, "BMP 5 x 3, 8 bits per pixel, palette of 256 entries\n"},
      {jpeg, "JPEG 17 x 9, 24 bits per pixel (B,G,R)\n"},
  };
  for (const auto& [file, description] : cases) {
    const ToolRun run = Velour({"image", "info", file});
    EXPECT_EQ(run.code, 0) << file;
    EXPECT_EQ(run.out, description);
    EXPECT_EQ(run.err, "");
  }
}

// The PAM holds what Velour's own PNG reader decodes, as RGBA from the top.
TEST(VelourImage, ConvertWritesPamOfTheDecodedPixels) {
  // The expected PAM is built from Velour's own PNG decoder in this process, so the test checks
  // what the tool writes against that decoder, not against pngsuite's intent.
  for (const char* name : {"basn6a08.png", "basn3p04.png", "basn2c08.png"}) {
    SCOPED_TRACE(name);
    const std::string pam = OutputFile(std::string("imagefiles/") + name + ".pam");
    const ToolRun run = Velour({"image", "convert", TestData(std::string("pngsuite/") + name), pam});
    ASSERT_EQ(run.code, 0) << run.err;

    velour::TPNGImage png;
    vcl::TMemoryStream stream(vcl::ReadFileBytes(TestData(std::string("pngsuite/") + name)));
    png.LoadFromStream(stream);
    const Bitmap& b = png.Image();
    // A PAM header for 32 x 32 RGBA, then 4 bytes per pixel, row by row from the top.
    std::string expected = "P7\nWIDTH 32\nHEIGHT 32\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (int32_t y = 0; y < b.Height(); ++y) {
      for (int32_t x = 0; x < b.Width(); ++x) {
        const uint32_t c = b.PixelColor(x, y);
        // Formats without alpha are written fully opaque.
        const uint8_t alpha = b.Format() == PixelFormat::pf32bit ? b.ScanLine(y)[4 * x + 3] : 255;
        expected += {static_cast<char>(GetRValue(static_cast<TColor>(c))),
                     static_cast<char>(GetGValue(static_cast<TColor>(c))),
                     static_cast<char>(GetBValue(static_cast<TColor>(c))), static_cast<char>(alpha)};
      }
    }
    EXPECT_EQ(Slurp(pam), expected);
  }
}

TEST(VelourImage, ConvertWritesBmpInTheDecodedFormat) {
  const std::string rle = OutputFile("imagefiles/rle4.bmp");
  // A small 4-bit run-length-encoded BMP with a six-entry palette.
  Save(rle, test::BmpFixture()
                .Width(5)
                .Height(2)
                .Bits(4)
                .Compression(2)
                .Palette({0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080})
                .Pixels({5, 0x12, 0, 0, 0, 5, 0x34, 0x51, 0x20, 0, 0, 1})
                .Bytes());
  // The upper-case extension must still select BMP output.
  const std::string out = OutputFile("imagefiles/rle4-converted.BMP");
  const ToolRun run = Velour({"image", "convert", rle, out});
  ASSERT_EQ(run.code, 0) << run.err;
  // Decoding both files to equal bitmaps shows that convert keeps the decoded pixels and format.
  EXPECT_EQ(ReadBmp(vcl::ReadFileBytes(out)), ReadBmp(vcl::ReadFileBytes(rle)));
}

TEST(VelourImage, BadInputExitsOneWithOneLine) {
  const std::string truncated_bmp = OutputFile("imagefiles/truncated.bmp");
  std::vector<uint8_t> bytes = WrittenBmp();
  // Dropping the last 20 bytes cuts into the pixel data while leaving the headers whole.
  bytes.resize(bytes.size() - 20);
  Save(truncated_bmp, bytes);
  const std::string truncated_png = OutputFile("imagefiles/truncated.png");
  const std::vector<uint8_t> png = vcl::ReadFileBytes(TestData("pngsuite/basn6a08.png"));
  // Only the first 100 bytes, leaving the PNG cut short.
  Save(truncated_png, std::vector<uint8_t>(png.begin(), png.begin() + 100));
  const std::string text = OutputFile("imagefiles/text.png");
  Save(text, {'h', 'e', 'l', 'l', 'o', '\n'});
  const std::string missing = OutputFile("imagefiles/missing.png");
  // Removed so that the path surely does not exist.
  std::remove(missing.c_str());

  struct Case {
    std::vector<std::string> args;
    std::string message;  // empty: any one line about the file
  };
  const Case cases[] = {
      {{"image", "info", truncated_bmp}, "velour: " + truncated_bmp + ": BMP: pixel data is truncated\n"},
      {{"image", "convert", truncated_bmp, OutputFile("imagefiles/never.pam")},
       "velour: " + truncated_bmp + ": BMP: pixel data is truncated\n"},
      {{"image", "info", truncated_png}, ""},
      {{"image", "info", text}, "velour: " + text + ": not a BMP, PNG or JPEG file\n"},
      {{"image", "info", missing}, "velour: " + missing + ": no such file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const ToolRun run = Velour(c.args);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    if (!c.message.empty()) {
      EXPECT_EQ(run.err, c.message);
    } else {
      // The error must begin with "velour: <path>: ".
      EXPECT_EQ(run.err.rfind("velour: " + c.args.back() + ": ", 0), 0u) << run.err;
      // It must hold exactly one newline, at its end.
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
  }
}

TEST(VelourImage, UsageErrorsExitTwoAndHelpExitsZero) {
  const std::string png = TestData("pngsuite/basn6a08.png");
  // Each of these is a usage error: no subcommand, a missing file, a missing output, an output
  // extension with no writer, and an unknown subcommand.
  const std::vector<std::string> usage_errors[] = {
      {"image"},
      {"image", "info"},
      {"image", "convert", png},
      {"image", "convert", png, OutputFile("imagefiles/out.gif")},
      {"image", "rotate", png},
  };
  // Usage errors exit 2, unlike bad input files, which exit 1.
  for (const auto& args : usage_errors) EXPECT_EQ(Velour(args).code, 2) << args.size() << " words";
  const std::vector<std::string> help_requests[] = {
      {"image", "--help"}, {"image", "info", "--help"}, {"image", "convert", "--help"}};
  for (const auto& args : help_requests) {
    const ToolRun run = Velour(args);
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("Usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace gfx
