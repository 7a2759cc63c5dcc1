/*
 * Holds a JPEG as both its original file bytes and the 24-bit bitmap decoded from them. Loading
 * decodes first and stores the bytes only on success. Saving writes those bytes back, and drawing
 * and sizing use the bitmap.
 */
#include "platform/vcl/JpegImage.h"

#include "platform/gfx/ImageFiles.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TJPEGImage)

void TJPEGImage::DescribeClass(TClassBuilder<TJPEGImage>&) {}

TJPEGImage::TJPEGImage(const TJPEGImage& other) : TGraphic(), file_(other.file_), bitmap_(other.bitmap_) {}

void TJPEGImage::LoadFromStream(TStream& stream) {
  std::vector<uint8_t> bytes(static_cast<size_t>(stream.Remaining()));
  stream.ReadBuffer(bytes.data(), bytes.size());
  // Decoder errors become EInvalidGraphic; the stored bytes change only after a successful decode.
  try {
    bitmap_.Image() = gfx::ReadJpeg(bytes);
  } catch (const gfx::InvalidImage& e) {
    throw EInvalidGraphic(e.what());
  } catch (const gfx::ImageTooLarge& e) {
    throw EInvalidGraphic(e.what());
  }
  file_ = std::move(bytes);
  Changed();
}

void TJPEGImage::SaveToStream(TStream& stream) const { stream.WriteBuffer(file_.data(), file_.size()); }

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) { bitmap_.Draw(canvas, rect); }

void TJPEGImage::AssignFrom(const TPersistent& source) {
  const auto* jpeg = dynamic_cast<const TJPEGImage*>(&source);
  if (!jpeg) {
    TGraphic::AssignFrom(source);
    return;
  }
  // Assigning an image to itself changes nothing and sends no change notice.
  if (jpeg == this) return;
  file_ = jpeg->file_;
  bitmap_.Assign(jpeg->bitmap_);
  Changed();
}

}  // namespace vcl
