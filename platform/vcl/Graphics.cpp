#include "platform/vcl/Graphics.h"

#include "platform/gfx/ImageFiles.h"

namespace vcl {

void TGraphic::LoadFromFile(const std::string& path) {
  TFileStream file(path, FileMode::OpenRead);
  LoadFromStream(file);
}

TBitmap::TBitmap(int32_t width, int32_t height, TPixelFormat format) : image_(width, height, format) {}

void TBitmap::SetTransparentColor(TColor c) {
  image_.SetTransparentColor(c);
  transparent_mode_ = TTransparentMode::tmFixed;
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  transparent_mode_ = mode;
  if (mode == TTransparentMode::tmAuto) image_.SetTransparentColor(gfx::clDefault);
}

void TBitmap::Assign(const TBitmap& source) {
  image_ = source.image_;
  handle_type_ = source.handle_type_;
  transparent_mode_ = source.transparent_mode_;
}

void TBitmap::LoadFromStream(TStream& stream) {
  std::vector<uint8_t> bytes(static_cast<size_t>(stream.Remaining()));
  stream.ReadBuffer(bytes.data(), bytes.size());
  try {
    image_ = gfx::ReadBmp(bytes);
  } catch (const gfx::InvalidImage& e) {
    throw EInvalidGraphic(e.what());
  } catch (const gfx::ImageTooLarge& e) {
    throw EInvalidGraphic(e.what());
  }
}

void TBitmap::SaveToStream(TStream& stream) const {
  const std::vector<uint8_t> bytes = gfx::WriteBmp(image_);
  stream.WriteBuffer(bytes.data(), bytes.size());
}

void TBitmap::SaveToFile(const std::string& path) const {
  TFileStream file(path, FileMode::Create);
  SaveToStream(file);
}

}  // namespace vcl
