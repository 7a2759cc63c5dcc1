// TJPEGImage: a JPEG picture, decoded by the graphics layer's JPEG reader
// into a 24-bit bitmap that it draws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vcl/Graphics.h"

namespace vcl {

class TJPEGImage : public TGraphic {
  VCL_CLASS(TJPEGImage, TGraphic)
  TJPEGImage() = default;
  TJPEGImage(const TJPEGImage& other);

  int32_t Width() const override { return bitmap_.Width(); }
  int32_t Height() const override { return bitmap_.Height(); }
  // Reads the rest of the stream as one JPEG file; raises EInvalidGraphic
  // for bad data and leaves the picture as it was.
  void LoadFromStream(TStream& stream) override;
  // Writes the file as it was read (there is no encoder).
  void SaveToStream(TStream& stream) const;
  void Draw(TCanvas& canvas, const TRect& rect) override;
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }

  // The decoded picture.
  const TBitmap& Bitmap() const { return bitmap_; }

 protected:
  void AssignFrom(const TPersistent& source) override;

 private:
  std::vector<uint8_t> file_;
  TBitmap bitmap_;
};

}  // namespace vcl
