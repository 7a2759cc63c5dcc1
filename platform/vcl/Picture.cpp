/*
 * Keeps a process-wide table of picture formats, each an extension, a description, a factory and a
 * byte test, seeded with BMP and JPEG on first use. TPicture loads through that table, choosing
 * the format by the file's extension for files or by testing a stream's first bytes against each
 * signature in table order. Every new graphic reaches the picture through Adopt, which takes
 * ownership, sends the graphic's change notices on to the picture's OnChange and fires it once.
 */
#include "platform/vcl/Picture.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/ImageFiles.h"
#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/FileUtils.h"
#include "platform/vcl/JpegImage.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TPicture)

void TPicture::DescribeClass(TClassBuilder<TPicture>&) {}

namespace {

struct TFileFormat {
  std::string Extension;  // lower case, no dot
  std::string Description;
  TGraphicFactory Factory;
  TGraphicSignature Signature;
};

std::vector<TFileFormat>& FileFormats() {
  // The table is a function-local static, built on the first call, so a registration made before
  // main still finds it constructed.
  static std::vector<TFileFormat> formats = [] {
    const auto bmp = [] { return std::unique_ptr<TGraphic>(std::make_unique<TBitmap>()); };
    const auto jpeg = [] { return std::unique_ptr<TGraphic>(std::make_unique<TJPEGImage>()); };
    const TGraphicSignature bmp_bytes = [](std::span<const uint8_t> b) { return gfx::LooksLikeBmp(b); };
    const TGraphicSignature jpeg_bytes = [](std::span<const uint8_t> b) { return gfx::LooksLikeJpeg(b); };
    // "jpg" and "jpeg" share one factory and signature; stream loading tries entries in this
    // order, so JPEG bytes match the "jpg" entry first.
    return std::vector<TFileFormat>{{"bmp", "Bitmaps", bmp, bmp_bytes},
                                    {"jpg", "JPEG Image File", jpeg, jpeg_bytes},
                                    {"jpeg", "JPEG Image File", jpeg, jpeg_bytes}};
  }();
  return formats;
}

std::string NormalExtension(std::string_view extension) {
  // Only one leading dot is stripped, so ".BMP" and "bmp" both become "bmp", the dotless
  // lower-case form the table keys on.
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  return LowerCase(extension);
}

const TFileFormat* FindFormat(std::string_view extension) {
  const std::string ext = NormalExtension(extension);
  for (const TFileFormat& f : FileFormats()) {
    if (f.Extension == ext) return &f;
  }
  return nullptr;
}

}  // namespace

TPicture::~TPicture() = default;

void TPicture::Adopt(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  if (graphic_) {
    // Any handler the graphic already had is overwritten; the lambda captures this, and the
    // graphic is owned by the picture and destroyed with it.
    graphic_->OnChange = [this] {
      if (OnChange) OnChange();
    };
  }
  if (OnChange) OnChange();
}

void TPicture::SetGraphic(const TGraphic* graphic) {
  // Setting the graphic already held does nothing; anything else is cloned, so the caller keeps
  // ownership of its own graphic.
  if (graphic == graphic_.get()) return;
  Adopt(graphic ? graphic->Clone() : nullptr);
}

TBitmap& TPicture::Bitmap() {
  // A graphic of another class is dropped, not converted; Adopt fires OnChange for the new empty
  // bitmap.
  auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get());
  if (!bitmap) {
    auto made = std::make_unique<TBitmap>();
    bitmap = made.get();
    Adopt(std::move(made));
  }
  return *bitmap;
}

void TPicture::LoadFromFile(const std::string& path) {
  // The extension may carry a dot or upper case; FindFormat normalizes it, while the error message
  // shows it as extracted.
  const std::string ext = ExtractFileExt(path);
  const TFileFormat* format = FindFormat(ext);
  if (!format) throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
  std::unique_ptr<TGraphic> graphic = format->Factory();
  // The graphic loads before Adopt, so a load that throws leaves the held graphic as it was.
  graphic->LoadFromFile(path);
  Adopt(std::move(graphic));
}

void TPicture::LoadFromStream(TStream& stream) {
  const int64_t start = stream.Position();
  // At most 64 bytes are peeked, fewer near the end; the position is restored so the chosen
  // graphic reads from the start.
  std::vector<uint8_t> head(static_cast<size_t>(std::min<int64_t>(stream.Remaining(), 64)));
  stream.ReadBuffer(head.data(), head.size());
  stream.SetPosition(start);
  for (const TFileFormat& f : FileFormats()) {
    // An entry without a signature is never chosen for a stream.
    if (!f.Signature || !f.Signature(head)) continue;
    std::unique_ptr<TGraphic> graphic = f.Factory();
    graphic->LoadFromStream(stream);
    Adopt(std::move(graphic));
    return;
  }
  throw EInvalidGraphic("Unknown picture format");
}

void TPicture::RegisterFileFormat(std::string_view extension, std::string_view description, TGraphicFactory factory,
                                  TGraphicSignature signature) {
  // Removing first keeps one entry per extension; the new one goes to the end, so it is also tried
  // last when matching stream bytes.
  UnregisterFileFormat(extension);
  FileFormats().push_back(
      TFileFormat{NormalExtension(extension), std::string(description), std::move(factory), std::move(signature)});
}

void TPicture::UnregisterFileFormat(std::string_view extension) {
  const std::string ext = NormalExtension(extension);
  std::erase_if(FileFormats(), [&](const TFileFormat& f) { return f.Extension == ext; });
}

std::string TPicture::FileFormatDescription(std::string_view extension) {
  const TFileFormat* format = FindFormat(extension);
  return format ? format->Description : std::string();
}

void TPicture::AssignFrom(const TPersistent& source) {
  // Assigning a picture to itself is skipped; sources of other classes fall back to TPersistent.
  if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
    if (picture != this) SetGraphic(picture->Graphic());
  } else if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
    SetGraphic(graphic);
  } else {
    TPersistent::AssignFrom(source);
  }
}

}  // namespace vcl
