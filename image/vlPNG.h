// TPNGImage: a platform bitmap that reads PNG files into the platform's
// pixel formats (1-, 4-, 8-bit paletted, 24-bit BGR, 32-bit BGRA with
// straight alpha), and ClearTransparentWhite for skin images.
//
// What a PNG file becomes:
//   grey 1 bit            pf1bit, palette black and white
//   grey 2, 4 bits        pf4bit, 16 greys (i * 17); 2-bit values scaled x5
//   grey 8, 16 bits       pf8bit, 256 greys; 16-bit v becomes v * 255 div 65535
//   grey + alpha 8, 16    pf8bit, 256 greys; alpha dropped
//   RGB 8, 16             pf24bit B, G, R
//   indexed 1, 2, 4, 8    pf1bit, pf4bit (2-bit indexes x5 over a palette
//                         spread to 16 entries), pf4bit, pf8bit
//   RGBA 8, 16            pf32bit B, G, R, A, alpha not premultiplied
// A gAMA chunk maps colour samples and palette entries (never alpha) through
// table[i] = round(255 * (i / 255)^(1 / (gamma * 2.2))). A tRNS grey level or
// RGB triple makes the bitmap transparent with that colour.
//
// Hostile files cannot make the reader allocate or inflate more than the
// bitmap it is allowed to make: sizes are capped before any pixel memory is
// taken, chunk data is read in bounded blocks, and inflate only ever produces
// the rows of that bitmap.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "image/vlColorManager.h"
#include "platform/vcl/Graphics.h"

namespace velour {

using gfx::TColor;

enum class TProgressStage : uint8_t { psStarting, psRunning, psEnding };

// Called while a PNG loads: psStarting (0 %, "Preparing..."), psEnding when
// the preparation ends and the image data begins, psRunning after each row
// (each row of the last pass for interlaced images) with the percentage of
// rows done, and psEnding when loading ends, successfully or not.
using TProgressEvent = std::function<void(TProgressStage stage, int percent, std::string_view message)>;

// The values of the IHDR chunk, and the gamma of a gAMA chunk.
struct TPNGHeader {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint8_t BitDepth = 0;
  uint8_t ColorType = 0;
  uint8_t Compression = 0;  // 0 (deflate) is the only one known
  uint8_t FilterMethod = 0;
  bool Interlaced = false;  // Adam7
  double FileGamma = 1.0;
  friend bool operator==(const TPNGHeader&, const TPNGHeader&) = default;
};

class TPNGImage : public vcl::TBitmap {
 public:
  TPNGImage() { indexed_transparency_.fill(255); }

  // Replaces the image by the PNG that starts at the stream's position and
  // leaves the stream right after the IEND chunk. Raises vcl::EInvalidGraphic
  // for bad files (the message says what is wrong), vcl::EReadError when the
  // stream ends before IEND, EGraphicCompression when the decompressor cannot
  // start or end. After a failure the bitmap is empty (0 x 0).
  void LoadFromStream(vcl::TStream& stream) override;
  // Copies the header values too when the source is a TPNGImage.
  void Assign(const vcl::TBitmap& source) override;

  const TPNGHeader& Header() const { return header_; }
  // From bKGD; clWhite when the file has none.
  TColor BackgroundColor() const { return background_color_; }
  // The alpha values of the palette entries from the tRNS chunk of an indexed
  // image (255 where the chunk gives none). Kept for callers; not applied.
  const std::array<uint8_t, 256>& IndexedTransparency() const { return indexed_transparency_; }

  TProgressEvent OnProgress;

 private:
  class TReader;
  friend class TReader;

  // Back to an empty image with the values of a file that says nothing.
  void ResetImage();

  TPNGHeader header_;
  TColorManager color_manager_;
  TColor background_color_ = gfx::clWhite;
  std::array<uint8_t, 256> indexed_transparency_{};
};

// In a 32-bit bitmap, turns every pixel (B, G, R, A) = (255, 255, 255, 0)
// into (0, 0, 0, 0); other pixels and other formats are left alone.
void ClearTransparentWhite(vcl::TBitmap& bitmap);

// True when the bytes begin with the PNG file signature.
bool LooksLikePng(std::span<const uint8_t> bytes);

}  // namespace velour
