// Sections: messages and chunk types; chunk reading; unfiltering; output
// formats; the reader (header scan, chunk loop, image data, rows); the graphic.
#include "image/vlPNG.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "image/vlLZ77.h"

namespace velour {
namespace {

constexpr const char* kInvalidFormat = "Cannot load image. Invalid or unexpected PNG image format.";
constexpr const char* kUnknownCompression = "Cannot load image. The compression scheme is not supported for PNG files.";
constexpr const char* kBadPalette = "Cannot load image. Palette in PNG file is invalid.";
constexpr const char* kCriticalChunk = "Cannot load PNG image. Unexpected but critical chunk detected.";
constexpr const char* kCrcError = "Cannot load image. CRC error found in PNG file.";
constexpr const char* kCompressionError = "Cannot load image. Compression error found in PNG file.";
constexpr const char* kExtraData = "Cannot load image. Extra compressed data found in PNG file.";
constexpr const char* kBadColorFormat = "Invalid color format in PNG file.";
constexpr const char* kPreparing = "Preparing...";

[[noreturn]] void Fail(const char* message) { throw vcl::EInvalidGraphic(message); }

constexpr uint32_t TypeOf(const char (&name)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8 | static_cast<uint8_t>(name[3]);
}

// Chunk types compare without regard to letter case (bit 5 of each byte).
constexpr uint32_t kCaseMask = 0xDFDFDFDF;
constexpr uint32_t kIHDR = TypeOf("IHDR");
constexpr uint32_t kPLTE = TypeOf("PLTE");
constexpr uint32_t kIDAT = TypeOf("IDAT");
constexpr uint32_t kIEND = TypeOf("IEND");
constexpr uint32_t kGAMA = TypeOf("GAMA");
constexpr uint32_t kBKGD = TypeOf("BKGD");
constexpr uint32_t kTRNS = TypeOf("TRNS");

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr uint32_t kMaxHeaderSide = 0x7FFFFFFF;
// Chunk data is read in blocks of at most this size, whatever a chunk declares.
constexpr size_t kBlockSize = 32768;
constexpr int kPartialFlush = 1;

uint32_t BigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

uint32_t BigEndian16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }

// ---------------------------------------------------------------------------
// Chunk reading: lengths checked before anything is read or skipped, data read
// in blocks with its CRC-32 over type and data checked after the last byte.

class TChunkReader {
 public:
  explicit TChunkReader(vcl::TStream& stream) : stream_(stream), block_(kBlockSize) {}

  // A length beyond 2^31 - 1, or data and CRC beyond the end of the stream,
  // is refused: it would seek backwards (0xFFFFFFF4 lands on the same header
  // again) or promise bytes that are not there.
  void ReadHeader() {
    uint8_t bytes[8];
    stream_.ReadBuffer(bytes, sizeof bytes);
    const uint32_t length = BigEndian32(bytes);
    if (length > kMaxChunkLength || int64_t{length} + 4 > stream_.Remaining()) Fail(kInvalidFormat);
    type_ = BigEndian32(bytes + 4);
    length_ = left_ = length;
    crc_ = crc32(0, bytes + 4, 4);
    crc_done_ = false;
  }

  uint32_t Length() const { return length_; }
  uint32_t Left() const { return left_; }
  bool Is(uint32_t type) const { return (type_ & kCaseMask) == type; }
  // Critical chunks have bit 5 of their first type byte clear.
  bool IsCritical() const { return (type_ & 0x20000000u) == 0; }

  // Reads count bytes of data (at most what is left); with the last one the
  // stored CRC is read and checked.
  void Read(uint8_t* buffer, size_t count) {
    ReadRaw(buffer, count);
    if (left_ == 0 && !crc_done_ && !StoredCrcMatches()) Fail(kCrcError);
  }
  // The next block of data, in the reader's own buffer (empty, with the CRC
  // checked, at the end of the data).
  std::span<const uint8_t> ReadBlock() {
    const size_t n = std::min<size_t>(left_, kBlockSize);
    Read(block_.data(), n);
    return {block_.data(), n};
  }
  // Reads and checks the rest of the data, keeping nothing.
  void Finish() {
    while (!crc_done_) ReadBlock();
  }
  // Reads the rest of the data and tells whether the stored CRC matches,
  // without raising: for judging data that failed to decompress.
  bool RestMatchesCrc() {
    while (left_ > 0) ReadRaw(block_.data(), std::min<size_t>(left_, kBlockSize));
    return crc_done_ || StoredCrcMatches();
  }
  // True once the data and the CRC are read or skipped.
  bool Done() const { return crc_done_; }
  // Moves past the rest of the data and the CRC, unread and unchecked.
  void Skip() {
    stream_.Seek(int64_t{left_} + (crc_done_ ? 0 : 4), vcl::SeekOrigin::Current);
    left_ = 0;
    crc_done_ = true;
  }

 private:
  void ReadRaw(uint8_t* buffer, size_t count) {
    if (count == 0) return;
    stream_.ReadBuffer(buffer, count);
    crc_ = crc32(crc_, buffer, static_cast<uInt>(count));
    left_ -= static_cast<uint32_t>(count);
  }
  bool StoredCrcMatches() {
    uint8_t stored[4];
    stream_.ReadBuffer(stored, sizeof stored);
    crc_done_ = true;
    return BigEndian32(stored) == crc_;
  }

  vcl::TStream& stream_;
  std::vector<uint8_t> block_;
  uint32_t type_ = 0;
  uint32_t length_ = 0;
  uint32_t left_ = 0;
  uLong crc_ = 0;
  bool crc_done_ = true;
};

// ---------------------------------------------------------------------------
// Unfiltering, in place. Bpp is the number of bytes of a whole pixel (at least
// 1); prior is the unfiltered row above (zeros for the first row of a pass).

// Ties go to a, then b. Branch-free: the choice depends on the data.
int Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  const int b_or_c = pb <= pc ? b : c;
  return ((pa <= pb) & (pa <= pc)) ? a : b_or_c;
}

// Rows hold whole pixels of Bpp bytes (1 for depths below 8). The bytes of one
// pixel are independent of each other; the left neighbour (a) and upper left
// (c) of each byte are carried in registers rather than read back from the
// row just written, which keeps the serial filters short.
template <size_t Bpp>
void UnfilterRow(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t size) {
  int a[Bpp] = {};
  int c[Bpp] = {};
  switch (filter) {
    case 1:  // Sub
      for (size_t i = 0; i + Bpp <= size; i += Bpp) {
        for (size_t k = 0; k < Bpp; ++k) row[i + k] = static_cast<uint8_t>(a[k] = (row[i + k] + a[k]) & 0xFF);
      }
      return;
    case 2:  // Up
      for (size_t i = 0; i < size; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      return;
    case 3:  // Average, rounded down
      for (size_t i = 0; i + Bpp <= size; i += Bpp) {
        for (size_t k = 0; k < Bpp; ++k) {
          row[i + k] = static_cast<uint8_t>(a[k] = (row[i + k] + ((a[k] + prior[i + k]) >> 1)) & 0xFF);
        }
      }
      return;
    case 4:  // Paeth; with no pixel to the left the predictor is the one above
      for (size_t i = 0; i + Bpp <= size; i += Bpp) {
        for (size_t k = 0; k < Bpp; ++k) {
          const int b = prior[i + k];
          row[i + k] = static_cast<uint8_t>(a[k] = (row[i + k] + Paeth(a[k], b, c[k])) & 0xFF);
          c[k] = b;
        }
      }
      return;
    default:  // None, and unknown types, which leave the row as it came
      return;
  }
}

void Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t size, size_t bpp) {
  switch (bpp) {
    case 1:
      return UnfilterRow<1>(filter, row, prior, size);
    case 2:
      return UnfilterRow<2>(filter, row, prior, size);
    case 3:
      return UnfilterRow<3>(filter, row, prior, size);
    case 4:
      return UnfilterRow<4>(filter, row, prior, size);
    case 6:
      return UnfilterRow<6>(filter, row, prior, size);
    default:
      return UnfilterRow<8>(filter, row, prior, size);
  }
}

// ---------------------------------------------------------------------------
// Output formats by colour type and bit depth.

struct TOutput {
  vcl::TPixelFormat Format;
  TColorLayout Source;
  TColorLayout Target;
};

std::optional<TOutput> OutputFor(uint8_t color_type, uint8_t depth) {
  using enum TColorScheme;
  const int d = depth;
  switch (color_type) {
    case 0:
      if (d == 1) return TOutput{vcl::pf1bit, {1, 1, csG}, {1, 1, csG}};
      if (d == 2 || d == 4) return TOutput{vcl::pf4bit, {d, 1, csG}, {4, 1, csG}};
      if (d == 8 || d == 16) return TOutput{vcl::pf8bit, {d, 1, csG}, {8, 1, csG}};
      break;
    case 2:
      if (d == 8 || d == 16) return TOutput{vcl::pf24bit, {d, 3, csRGB}, {8, 3, csBGR}};
      break;
    case 3:
      if (d == 1) return TOutput{vcl::pf1bit, {1, 1, csIndexed}, {1, 1, csIndexed}};
      if (d == 2 || d == 4) return TOutput{vcl::pf4bit, {d, 1, csIndexed}, {4, 1, csIndexed}};
      if (d == 8) return TOutput{vcl::pf8bit, {8, 1, csIndexed}, {8, 1, csIndexed}};
      break;
    case 4:
      if (d == 8 || d == 16) return TOutput{vcl::pf8bit, {d, 2, csGA}, {8, 1, csG}};
      break;
    case 6:
      if (d == 8 || d == 16) return TOutput{vcl::pf32bit, {d, 4, csRGBA}, {8, 4, csBGRA}};
      break;
    default:
      break;
  }
  return std::nullopt;
}

// Bytes of the samples of a row of `pixels` pixels, without the filter byte.
uint64_t RowBytes(uint64_t pixels, int depth, int samples) {
  return (pixels * static_cast<uint64_t>(depth) + 7) / 8 * static_cast<uint64_t>(samples);
}

// The bitmap starts as the file's background colour; decoded rows are then
// written over it.
void FillBackground(gfx::Bitmap& image, TColor color) {
  if (image.Empty()) return;
  if (gfx::IsPaletted(image.Format())) {
    const uint8_t index = image.NearestPaletteIndex(color);
    const int bits = image.BitsPerPixel();
    const auto pattern = static_cast<uint8_t>(bits == 1 ? (index & 1 ? 0xFF : 0) : bits == 4 ? (index & 0xF) * 0x11 : index);
    for (int32_t y = 0; y < image.Height(); ++y) std::memset(image.ScanLine(y), pattern, image.RowBytes());
    return;
  }
  const size_t pixel = image.Format() == vcl::pf32bit ? 4 : 3;
  const uint8_t bytes[4] = {gfx::GetBValue(color), gfx::GetGValue(color), gfx::GetRValue(color), 255};
  uint8_t* first = image.ScanLine(0);
  for (int32_t x = 0; x < image.Width(); ++x) std::memcpy(first + static_cast<size_t>(x) * pixel, bytes, pixel);
  for (int32_t y = 1; y < image.Height(); ++y) std::memcpy(image.ScanLine(y), first, image.RowBytes());
}

struct TAdam7Pass {
  uint32_t StartColumn, ColumnStep, StartRow, RowStep;
  uint8_t Mask;  // the pass's columns within a group of 8, most significant bit first
};
constexpr TAdam7Pass kAdam7[7] = {{0, 8, 0, 8, 0x80}, {4, 8, 0, 8, 0x08}, {0, 4, 4, 8, 0x88}, {2, 4, 0, 4, 0x22},
                                  {0, 2, 2, 4, 0xAA}, {1, 2, 0, 2, 0x55}, {0, 1, 1, 2, 0xFF}};

}  // namespace

// ---------------------------------------------------------------------------
// One load: the state that lives only while a stream is read.

class TPNGImage::TReader {
 public:
  TReader(TPNGImage& graphic, vcl::TStream& stream)
      : graphic_(graphic), stream_(stream), chunk_(stream), colors_(graphic.color_manager_) {}

  void Load() {
    const int64_t start = stream_.Position();
    ScanHeader();
    stream_.SetPosition(start + 8);
    started_ = true;
    Progress(TProgressStage::psStarting, 0, kPreparing);
    colors_.SetSourceBigEndian(true);
    colors_.SetGammaCorrection(false);
    ReadImageHeader();
    decoder_.DecodeInit();
    ReadChunks();
    decoder_.DecodeEnd();
  }

  // The last progress report of a load that got past the header check.
  void ReportEnd() {
    if (started_) Progress(TProgressStage::psEnding, 100, {});
  }

 private:
  // The signature, IHDR, and the gamma of a gAMA chunk if one comes before IEND.
  void ScanHeader() {
    uint8_t signature[8];
    stream_.ReadBuffer(signature, sizeof signature);
    if (!std::equal(std::begin(signature), std::end(signature), std::begin(kSignature))) Fail(kInvalidFormat);
    graphic_.header_ = ReadIHDR();
    for (;;) {
      chunk_.ReadHeader();
      if (chunk_.Is(kIEND)) return;
      if (chunk_.Is(kGAMA) && chunk_.Length() == 4) {
        graphic_.header_.FileGamma = ReadGamma();
        return;
      }
      chunk_.Skip();
    }
  }

  TPNGHeader ReadIHDR() {
    chunk_.ReadHeader();
    if (!chunk_.Is(kIHDR) || chunk_.Length() != 13) Fail(kInvalidFormat);
    uint8_t d[13];
    chunk_.Read(d, sizeof d);
    TPNGHeader h;
    h.Width = BigEndian32(d);
    h.Height = BigEndian32(d + 4);
    h.BitDepth = d[8];
    h.ColorType = d[9];
    h.Compression = d[10];
    h.FilterMethod = d[11];
    h.Interlaced = d[12] == 1;
    if (h.Width == 0 || h.Height == 0 || h.Width > kMaxHeaderSide || h.Height > kMaxHeaderSide) Fail(kInvalidFormat);
    return h;
  }

  // IHDR again, now judged: compression, colour format, and the size cap,
  // all before any pixel memory is taken.
  void ReadImageHeader() {
    const double file_gamma = graphic_.header_.FileGamma;
    graphic_.header_ = ReadIHDR();
    graphic_.header_.FileGamma = file_gamma;
    const TPNGHeader& h = graphic_.header_;
    if (h.Compression != 0) Fail(kUnknownCompression);
    const std::optional<TOutput> output = OutputFor(h.ColorType, h.BitDepth);
    if (!output) Fail(kBadColorFormat);
    output_ = *output;
    try {
      gfx::CheckImageSize(h.Width, h.Height, gfx::BitsPerPixel(output_.Format), "PNG image");
    } catch (const gfx::ImageTooLarge& e) {
      throw vcl::EInvalidGraphic(e.what());
    }
    colors_.SetSourceLayout(output_.Source);
    colors_.SetTargetLayout(output_.Target);
  }

  void ReadChunks() {
    chunk_.ReadHeader();
    for (;;) {
      if (chunk_.Is(kIEND)) {
        if (!decoded_) Fail(kInvalidFormat);  // no image data at all
        chunk_.Skip();
        return;
      }
      if (decoded_) {
        SkipAfterImage();
      } else if (chunk_.Is(kIDAT)) {
        Progress(TProgressStage::psEnding, 0, {});
        DecodeImage();
        decoded_ = true;
        continue;  // the header after the image data is already read
      } else if (chunk_.Is(kPLTE)) {
        ReadPalette();
      } else if (chunk_.Is(kGAMA)) {
        if (chunk_.Length() == 4) {
          colors_.SetGamma(ReadGamma());
        } else {
          chunk_.Skip();
        }
      } else if (chunk_.Is(kBKGD)) {
        ReadBackground();
      } else if (chunk_.Is(kTRNS)) {
        ReadTransparency();
      } else {
        SkipUnknown();
      }
      chunk_.ReadHeader();
    }
  }

  void SkipUnknown() {
    if (chunk_.IsCritical()) Fail(kCriticalChunk);
    chunk_.Skip();
  }

  // Once the image is decoded, palette, gamma, background and transparency
  // can change nothing, and a second run of image data is ignored.
  void SkipAfterImage() {
    if (chunk_.Is(kIDAT) || chunk_.Is(kPLTE) || chunk_.Is(kGAMA) || chunk_.Is(kBKGD) || chunk_.Is(kTRNS)) {
      chunk_.Skip();
    } else {
      SkipUnknown();
    }
  }

  double ReadGamma() {
    uint8_t d[4];
    chunk_.Read(d, sizeof d);
    const uint32_t value = BigEndian32(d);
    return value == 0 ? 1.0 : value / 100000.0;
  }

  void ReadPalette() {
    const uint32_t length = chunk_.Length();
    if (length % 3 != 0 || length > 768) Fail(kBadPalette);
    uint8_t d[768];
    chunk_.Read(d, length);
    if (graphic_.header_.ColorType != 3) return;
    if (length == 0) Fail(kBadPalette);
    palette_ = colors_.CreateColorPalette({d, length});
  }

  uint32_t SampleMax() const { return (1u << graphic_.header_.BitDepth) - 1; }

  // A grey level or RGB triple of the file's depth as 8-bit values; nothing
  // when a sample is beyond the depth.
  std::optional<std::array<uint8_t, 3>> Samples8(const uint8_t* d, int count) const {
    std::array<uint8_t, 3> out{};
    for (int i = 0; i < count; ++i) {
      const uint32_t v = BigEndian16(d + 2 * i);
      if (v > SampleMax()) return std::nullopt;
      out[static_cast<size_t>(i)] = static_cast<uint8_t>(v * 255 / SampleMax());
    }
    if (count == 1) out[1] = out[2] = out[0];
    return out;
  }

  // The length a bKGD or tRNS chunk must have for this colour type: 2 for a
  // grey level, 6 for an RGB triple, 0 when the chunk has no meaning here.
  uint32_t SampleChunkLength(bool grey_alpha_counts) const {
    switch (graphic_.header_.ColorType) {
      case 0:
        return 2;
      case 4:
        return grey_alpha_counts ? 2 : 0;
      case 2:
        return 6;
      case 6:
        return grey_alpha_counts ? 6 : 0;
      default:
        return 0;
    }
  }

  // A bad bKGD (wrong length, index past the palette, sample past the depth)
  // is ignored.
  void ReadBackground() {
    const uint32_t length = chunk_.Length();
    if (graphic_.header_.ColorType == 3) {
      if (length != 1) return chunk_.Skip();
      uint8_t index = 0;
      chunk_.Read(&index, 1);
      if (index < palette_.size()) {
        const gfx::RGBQuad q = palette_[index];
        graphic_.background_color_ = gfx::RGB(q.Red, q.Green, q.Blue);
      }
      return;
    }
    if (length != SampleChunkLength(true)) return chunk_.Skip();
    uint8_t d[6];
    chunk_.Read(d, length);
    if (const auto s = Samples8(d, static_cast<int>(length / 2))) graphic_.background_color_ = gfx::RGB((*s)[0], (*s)[1], (*s)[2]);
  }

  // Grey and RGB images: the colour the given sample has in the output. Indexed
  // images: the alpha of the palette entries, stored only. A bad chunk is
  // ignored; so is any on images with an alpha channel.
  void ReadTransparency() {
    const uint32_t length = chunk_.Length();
    const uint8_t type = graphic_.header_.ColorType;
    if (type == 3) {
      if (length > palette_.size()) return chunk_.Skip();
      graphic_.indexed_transparency_.fill(255);
      chunk_.Read(graphic_.indexed_transparency_.data(), length);
      return;
    }
    if (length == 0 || length != SampleChunkLength(false)) return chunk_.Skip();
    uint8_t d[6];
    chunk_.Read(d, length);
    if (type == 0) {
      const uint32_t v = BigEndian16(d);
      if (v > SampleMax()) return;
      // Grey pixels are palette indexes of the output; the colour is the entry's.
      const uint32_t target_max = (1u << output_.Target.BitsPerSample) - 1;
      const uint8_t grey = colors_.Gamma(static_cast<uint8_t>(v * target_max / SampleMax() * 255 / target_max));
      transparent_color_ = gfx::RGB(grey, grey, grey);
    } else if (const auto s = Samples8(d, 3)) {
      transparent_color_ = gfx::RGB(colors_.Gamma((*s)[0]), colors_.Gamma((*s)[1]), colors_.Gamma((*s)[2]));
    }
  }

  // -------------------------------------------------------------------------
  // Image data.

  void CreateBitmap() {
    const TPNGHeader& h = graphic_.header_;
    gfx::Bitmap& image = graphic_.image_;
    image = gfx::Bitmap(static_cast<int32_t>(h.Width), static_cast<int32_t>(h.Height), output_.Format);
    if (h.ColorType == 3) {
      image.SetPalette(h.BitDepth == 2 ? SpreadPalette() : palette_);
    } else if (gfx::IsPaletted(output_.Format)) {
      image.SetPalette(colors_.CreateGrayscalePalette(output_.Target.BitsPerSample));
    }
    FillBackground(image, graphic_.background_color_);
    if (transparent_color_ != gfx::clNone) {
      graphic_.SetTransparentColor(transparent_color_);
      graphic_.SetTransparent(true);
    }
  }

  // 2-bit indexes are scaled x5 into 4 bits; entry n of the 16 then repeats
  // entry n * 3 div 15 of the file's palette (black where it has none).
  std::vector<gfx::RGBQuad> SpreadPalette() const {
    std::vector<gfx::RGBQuad> spread(16);
    for (size_t n = 0; n < spread.size(); ++n) {
      const size_t source = n * 3 / 15;
      if (source < palette_.size()) spread[n] = palette_[source];
    }
    return spread;
  }

  void DecodeImage() {
    // Indexed images need their palette before the pixels (1 to 256 entries).
    if (graphic_.header_.ColorType == 3 && palette_.empty()) Fail(kBadPalette);
    CreateBitmap();
    const TPNGHeader& h = graphic_.header_;
    const int depth = h.BitDepth;
    const int samples = output_.Source.SamplesPerPixel;
    const size_t bpp = std::max(1, depth * samples / 8);
    const auto full_row = static_cast<size_t>(RowBytes(h.Width, depth, samples)) + 1;
    current_.assign(full_row, 0);
    prior_.assign(full_row, 0);
    const auto width = h.Width;
    const auto height = static_cast<int32_t>(h.Height);
    if (!h.Interlaced) {
      for (int32_t y = 0; y < height; ++y) {
        DecodeRow(full_row, bpp);
        colors_.ConvertRow(current_.data() + 1, graphic_.image_.ScanLine(y), width, 0xFF);
        std::swap(current_, prior_);
        RowDone(y);
      }
    } else {
      for (size_t pass = 0; pass < 7; ++pass) {
        const TAdam7Pass& p = kAdam7[pass];
        if (width <= p.StartColumn) continue;
        const uint64_t pixels = (width - p.StartColumn + p.ColumnStep - 1) / p.ColumnStep;
        const auto row_size = static_cast<size_t>(RowBytes(pixels, depth, samples)) + 1;
        std::fill_n(prior_.begin(), row_size, uint8_t{0});
        for (int64_t y = p.StartRow; y < height; y += p.RowStep) {
          DecodeRow(row_size, bpp);
          const auto row = static_cast<int32_t>(y);
          colors_.ConvertRow(current_.data() + 1, graphic_.image_.ScanLine(row), width, p.Mask);
          std::swap(current_, prior_);
          if (pass == 6) RowDone(row);
        }
      }
    }
    FinishImageData();
  }

  void DecodeRow(size_t size, size_t bpp) {
    ReadRow(current_.data(), size);
    Unfilter(current_[0], current_.data() + 1, prior_.data() + 1, size - 1, bpp);
  }

  void RowDone(int32_t row) {
    if (!graphic_.OnProgress) return;
    const uint64_t height = graphic_.header_.Height;
    Progress(TProgressStage::psRunning, static_cast<int>((static_cast<uint64_t>(row) * 100 + height / 2) / height), {});
  }

  // Inflates until the row is full, feeding blocks of consecutive IDAT chunks.
  // When the image data ends before the row is full, the row keeps what it
  // holds: tolerant of short data, and still within the row.
  void ReadRow(uint8_t* row, size_t size) {
    uint8_t* out = row;
    auto out_size = static_cast<uint32_t>(size);
    while (out_size > 0) {
      if (in_size_ == 0) Refill();
      const uint32_t in_before = in_size_, out_before = out_size;
      decoder_.Decode(in_, in_size_, out, out_size);
      const int result = decoder_.ZLibResult();
      if (result == Z_STREAM_END) {
        if (out_size > 0 || in_size_ > 0 || (!data_ended_ && chunk_.Left() > 0)) Fail(kExtraData);
        return;
      }
      if (result != Z_OK && result != Z_BUF_ERROR) FailInflate();  // includes Z_NEED_DICT
      if (in_size_ == in_before && out_size == out_before) {
        if (in_size_ > 0) FailInflate();  // input and room, yet no progress
        if (data_ended_) return;
      }
    }
  }

  // Leaves input to inflate, or marks the image data as ended when the next
  // chunk is not IDAT (its header then waits for the chunk loop).
  void Refill() {
    while (in_size_ == 0 && !data_ended_) {
      if (chunk_.Done()) {
        chunk_.ReadHeader();
        if (!chunk_.Is(kIDAT)) data_ended_ = true;
        continue;
      }
      const std::span<const uint8_t> block = chunk_.ReadBlock();
      in_ = block.data();
      in_size_ = static_cast<uint32_t>(block.size());
    }
  }

  // Damaged data often fails to inflate before its CRC is reached; name the
  // CRC when it is the cause.
  [[noreturn]] void FailInflate() {
    if (!data_ended_ && !chunk_.RestMatchesCrc()) Fail(kCrcError);
    Fail(kCompressionError);
  }

  // What follows the last row in the IDAT run is read, checked and ignored.
  void FinishImageData() {
    if (data_ended_) return;
    chunk_.Finish();
    for (;;) {
      chunk_.ReadHeader();
      if (!chunk_.Is(kIDAT)) return;
      chunk_.Finish();
    }
  }

  void Progress(TProgressStage stage, int percent, std::string_view message) {
    if (graphic_.OnProgress) graphic_.OnProgress(stage, percent, message);
  }

  TPNGImage& graphic_;
  vcl::TStream& stream_;
  TChunkReader chunk_;
  TColorManager& colors_;
  TLZ77Decoder decoder_{kPartialFlush, false};
  TOutput output_{};
  std::vector<gfx::RGBQuad> palette_;
  TColor transparent_color_ = gfx::clNone;
  std::vector<uint8_t> current_;
  std::vector<uint8_t> prior_;
  const uint8_t* in_ = nullptr;
  uint32_t in_size_ = 0;
  bool data_ended_ = false;
  bool decoded_ = false;
  bool started_ = false;
};

// ---------------------------------------------------------------------------

void TPNGImage::ResetImage() {
  image_ = gfx::Bitmap();
  SetTransparentMode(vcl::TTransparentMode::tmAuto);
  header_ = {};
  background_color_ = gfx::clWhite;
  indexed_transparency_.fill(255);
}

void TPNGImage::LoadFromStream(vcl::TStream& stream) {
  ResetImage();
  TReader reader(*this, stream);
  try {
    reader.Load();
  } catch (...) {
    ResetImage();
    reader.ReportEnd();
    throw;
  }
  reader.ReportEnd();
}

void TPNGImage::Assign(const vcl::TBitmap& source) {
  if (const auto* png = dynamic_cast<const TPNGImage*>(&source)) header_ = png->header_;
  TBitmap::Assign(source);
}


void ClearTransparentWhite(vcl::TBitmap& bitmap) {
  if (bitmap.PixelFormat() != vcl::pf32bit) return;
  const auto width = static_cast<size_t>(bitmap.Width());
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    uint8_t* row = bitmap.ScanLine(y);
    for (size_t x = 0; x < width; ++x) {
      uint8_t* p = row + 4 * x;
      if (p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 0) p[0] = p[1] = p[2] = 0;
    }
  }
}

bool LooksLikePng(std::span<const uint8_t> bytes) {
  return bytes.size() >= sizeof(kSignature) && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

}  // namespace velour
