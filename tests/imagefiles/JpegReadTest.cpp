// The JPEG inputs are encoded with libjpeg from pixels the test knows, then
// decoded by our reader and compared within the loss of the encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

#include "platform/gfx/ImageFiles.h"
#include "tests/imagefiles/JpegFixture.h"

namespace gfx {
namespace {

using test::Encode;
using test::Encoding;
using test::Picture;
using test::Rgb;

// Every channel depends on the position, so swapped rows, columns or channels show; at 17 x 9 the
// largest value is 16 * 15 = 240.
Rgb Gradient(int x, int y) { return {x * 15, y * 30, 255 - x * 15}; }
// Equal channels, up to 16 * 15 + 8 = 248 at 17 x 9.
Rgb GreyRamp(int x, int y) { return {x * 15 + y, x * 15 + y, x * 15 + y}; }

// The largest difference of any channel between the bitmap and the picture.
int MaxDifference(const Bitmap& b, const Picture& picture) {
  int worst = 0;
  for (int32_t y = 0; y < b.Height(); ++y) {
    const uint8_t* row = b.ScanLine(y);
    for (int32_t x = 0; x < b.Width(); ++x) {
      const Rgb p = picture(x, y);
      // The bitmap stores each pixel as B, G, R bytes, so red is at 3x + 2 and blue at 3x; this
      // relies on the pf24bit format that the test checks.
      worst = std::max({worst, std::abs(row[3 * x + 2] - p.r), std::abs(row[3 * x + 1] - p.g),
                        std::abs(row[3 * x] - p.b)});
    }
  }
  return worst;
}

struct DecodeCase {
  const char* name;
  Picture picture;
  Encoding encoding;
};

// 17 x 9 is not a multiple of 8, so every case also decodes partial blocks at the right and bottom
// edges.
TEST(JpegRead, DecodesEveryColourSpaceAndCoding) {
  const DecodeCase cases[] = {
      {"grey", GreyRamp, Encoding().Stored(JCS_GRAYSCALE)},
      {"YCbCr", Gradient, Encoding()},
      {"RGB without colour transform", Gradient, Encoding().Stored(JCS_RGB)},
      {"progressive YCbCr", Gradient, Encoding().Progressive()},
      {"progressive grey", GreyRamp, Encoding().Stored(JCS_GRAYSCALE).Progressive()},
      {"arithmetic coding", Gradient, Encoding().Arithmetic()},
      {"Adobe CMYK (inverted samples)", Gradient, Encoding().Stored(JCS_CMYK)},
      {"plain CMYK", Gradient, Encoding().Stored(JCS_CMYK).WithoutAdobeMarker()},
      {"Adobe YCCK", Gradient, Encoding().Stored(JCS_YCCK)},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bitmap b = ReadJpeg(Encode(17, 9, c.picture, c.encoding));
    ASSERT_EQ(b.Width(), 17);
    ASSERT_EQ(b.Height(), 9);
    EXPECT_EQ(b.Format(), PixelFormat::pf24bit);
    EXPECT_LE(MaxDifference(b, c.picture), 3);
  }
}

// Walks the marker segments before the first scan; returns the offset of the
// first marker with the code, or 0.
size_t FindMarker(const std::vector<uint8_t>& jpeg, uint8_t code) {
  // Offset 2 skips SOI; each segment is FF, a code and a big-endian length that counts itself but
  // not the marker, so the next marker is at pos + 2 + length. The walk stops at SOS because
  // entropy-coded data follows it; 0 can mean "not found" because SOI sits there.
  size_t pos = 2;
  while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xFF) {
    if (jpeg[pos + 1] == code) return pos;
    if (jpeg[pos + 1] == 0xDA) break;
    pos += 2 + static_cast<size_t>(jpeg[pos + 2] << 8 | jpeg[pos + 3]);
  }
  return 0;
}

// In a frame header the precision byte is at +4, the height at +5..+6 and the width at +7..+8, all
// big-endian; a baseline (C0) frame is tried first, then a progressive (C2) one.
void SetFrameSize(std::vector<uint8_t>& jpeg, int width, int height) {
  size_t sof = FindMarker(jpeg, 0xC0);
  if (sof == 0) sof = FindMarker(jpeg, 0xC2);
  ASSERT_NE(sof, 0u);
  jpeg[sof + 5] = static_cast<uint8_t>(height >> 8);
  jpeg[sof + 6] = static_cast<uint8_t>(height);
  jpeg[sof + 7] = static_cast<uint8_t>(width >> 8);
  jpeg[sof + 8] = static_cast<uint8_t>(width);
}

// Gives the InvalidImage message, or "accepted" if ReadJpeg returns; any other exception escapes
// and fails the test.
std::string Refusal(const std::vector<uint8_t>& jpeg) {
  try {
    ReadJpeg(jpeg);
  } catch (const InvalidImage& e) {
    return e.what();
  }
  return "accepted";
}

TEST(JpegRead, RefusesTruncatedData) {
  for (const bool progressive : {false, true}) {
    const std::vector<uint8_t> file = Encode(32, 32, Gradient, progressive ? Encoding().Progressive() : Encoding());
    const size_t sos = FindMarker(file, 0xDA);
    // The cut points are inside SOI (2, 3), inside the headers (20), right at SOS with no scan
    // data, and at several points inside the scan data.
    for (const size_t keep : {size_t{2}, size_t{3}, size_t{20}, sos, sos + 20, file.size() / 2, file.size() - 10,
                              file.size() - 3}) {
      SCOPED_TRACE(testing::Message() << (progressive ? "progressive" : "baseline") << ", " << keep << " of "
                                      << file.size() << " bytes");
      EXPECT_NE(Refusal(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<ptrdiff_t>(keep))),
                "accepted");
    }
  }
  const std::vector<uint8_t> file = Encode(32, 32, Gradient);
  EXPECT_EQ(Refusal({file.begin(), file.begin() + static_cast<ptrdiff_t>(file.size()) / 2}),
            "JPEG: Premature end of JPEG file");
  // Even a file that lacks only its end marker is refused: libjpeg reads
  // ahead and cannot tell that apart from missing pixel data.
  EXPECT_EQ(Refusal({file.begin(), file.end() - 2}), "JPEG: Premature end of JPEG file");
}

TEST(JpegRead, RefusesHostileHeaders) {
  const std::vector<uint8_t> good = Encode(16, 16, Gradient);
  const size_t sof = FindMarker(good, 0xC0);
  const size_t sos = FindMarker(good, 0xDA);
  ASSERT_NE(sof, 0u);
  ASSERT_NE(sos, 0u);

  std::vector<uint8_t> empty = good;
  SetFrameSize(empty, 0, 0);
  EXPECT_EQ(Refusal(empty), "JPEG: Empty JPEG image (DNL not supported)");

  std::vector<uint8_t> twelve_bit = good;
  // The precision byte: 12 replaces the usual 8.
  twelve_bit[sof + 4] = 12;
  EXPECT_EQ(Refusal(twelve_bit), "JPEG: Unsupported JPEG data precision 12");

  // Everything before SOS, then EOI (FF D9).
  std::vector<uint8_t> no_scan(good.begin(), good.begin() + static_cast<ptrdiff_t>(sos));
  no_scan.insert(no_scan.end(), {0xFF, 0xD9});
  EXPECT_EQ(Refusal(no_scan), "JPEG: Invalid JPEG file structure: missing SOS marker");

  // The length field plus the two marker bytes: a three-component frame has length 8 + 3 * 3 = 17,
  // so 19 bytes are duplicated right after the original frame.
  const size_t sof_length = static_cast<size_t>(good[sof + 2] << 8 | good[sof + 3]) + 2;
  std::vector<uint8_t> two_frames = good;
  two_frames.insert(two_frames.begin() + static_cast<ptrdiff_t>(sof + sof_length), good.begin() + static_cast<ptrdiff_t>(sof),
                    good.begin() + static_cast<ptrdiff_t>(sof + sof_length));
  EXPECT_EQ(Refusal(two_frames), "JPEG: Invalid JPEG file structure: two SOF markers");

  // The opening bytes of a PNG signature.
  EXPECT_EQ(Refusal({0x89, 'P', 'N', 'G'}), "JPEG: not a JPEG file");
}

TEST(JpegRead, SizeCapRefusesHugeFramesBeforeAllocating) {
  std::vector<uint8_t> huge = Encode(16, 16, Gradient);
  // 65500 x 65500 at 3 bytes a pixel is about 12.9 GB of bitmap.
  SetFrameSize(huge, 65500, 65500);
  EXPECT_THROW(ReadJpeg(huge), ImageTooLarge);
}

// A progressive frame within the bitmap limits whose coefficients would need
// more memory than libjpeg may take.
TEST(JpegRead, MemoryCapRefusesHugeProgressiveFrames) {
  // A progressive decode keeps every coefficient: 9000 * 9000 * 3 components * 2 bytes is about
  // 463 MiB.
  std::vector<uint8_t> big = Encode(16, 16, Gradient, Encoding().Progressive());
  SetFrameSize(big, 9000, 9000);
  EXPECT_EQ(Refusal(big), "JPEG: the image needs more than 256 MiB to decode");
}

// A valid scan script of 2090 scans: DC and every single AC coefficient of
// each component refined bit by bit.
std::vector<jpeg_scan_info> ManyScans() {
  std::vector<jpeg_scan_info> scans;
  // Eleven scans for each band: the first pass sends bit 10 and up (Ah 0, Al 10), then each later
  // pass refines one lower bit, with Ah one above Al.
  auto refine = [&scans](int components, int first, int Ss, int Se) {
    for (int al = 10; al >= 0; --al) {
      jpeg_scan_info s{};
      s.comps_in_scan = components;
      for (int i = 0; i < components; ++i) s.component_index[i] = first + i;
      s.Ss = Ss, s.Se = Se, s.Ah = al == 10 ? 0 : al + 1, s.Al = al;
      scans.push_back(s);
    }
  };
  // One DC band over all three components, then 63 single-coefficient AC bands for each component:
  // (1 + 189) * 11 = 2090 scans.
  refine(3, 0, 0, 0);
  for (int component = 0; component < 3; ++component) {
    for (int k = 1; k < 64; ++k) refine(1, component, k, k);
  }
  return scans;
}

TEST(JpegRead, RefusesThousandsOfScans) {
  // An 8 x 8 image is a single block, so even 2090 scans keep the file small.
  const std::vector<uint8_t> file = Encode(8, 8, Gradient, Encoding().Scans(ManyScans()));
  EXPECT_EQ(Refusal(file), "JPEG: more than 1000 scans");
}

TEST(JpegRead, LargeApplicationSegmentsAreSkipped) {
  const std::vector<uint8_t> plain = Encode(8, 8, Gradient);
  // SOI, then an APP1 segment of the largest length, then the rest.
  std::vector<uint8_t> file(plain.size() + 2 + 0xFFFF, 0xAB);
  const uint8_t app1[] = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 'E', 'x', 'i', 'f', 0, 0};
  for (size_t i = 0; i < std::size(app1); ++i) file[i] = app1[i];
  // plain's bytes from index 2 on, which skip its own SOI, start right at 2 + 2 + 0xFFFF, where
  // the segment ends.
  for (size_t i = 2; i < plain.size(); ++i) file[2 + 0xFFFF + i] = plain[i];
  EXPECT_LE(MaxDifference(ReadJpeg(file), Gradient), 3);
}

}  // namespace
}  // namespace gfx
