/*
 * Implements TGraphic's shared transparency flag and file loading, and TBitmap, which keeps its
 * pixels in a gfx::Bitmap and builds a device-context canvas over them on first request. Loading
 * reads one BMP file from a stream, saving writes one, and the "Data" binary property streams the
 * same BMP behind a length. Size, transparency-flag, load and assignment changes end in Changed(),
 * which fires OnChange. Drawing blits from the bitmap's own canvas DC into the target canvas,
 * stretched to the rectangle.
 */
#include "platform/vcl/Graphics.h"

#include "platform/gfx/ImageFiles.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TGraphic)
VCL_IMPLEMENT_CLASS(TBitmap)

void TGraphic::DescribeClass(TClassBuilder<TGraphic>&) {}
void TBitmap::DescribeClass(TClassBuilder<TBitmap>&) {}

void TGraphic::SetTransparent(bool on) {
  if (on == transparent_) return;
  transparent_ = on;
  Changed();
}

// The file is only opened for reading; the overriding LoadFromStream decides the format.
void TGraphic::LoadFromFile(const std::string& path) {
  TFileStream file(path, FileMode::OpenRead);
  LoadFromStream(file);
}

namespace {

// The canvas of a bitmap: a device context over the bitmap's own pixels.
class TBitmapCanvas : public TCanvas {
 public:
  // The canvas keeps a reference to the owner's pixels; TBitmap declares canvas_ after image_, so
  // the canvas is destroyed first.
  explicit TBitmapCanvas(gfx::Bitmap& image) : image_(image) {}
  ~TBitmapCanvas() override {
    if (!HandleAllocated()) return;
    // Objects selected into the DC are taken out before the DC is deleted.
    DeselectObjects();
    gfx::DeleteDC(RawHandle());
  }
  TBitmapCanvas(const TBitmapCanvas&) = delete;
  TBitmapCanvas& operator=(const TBitmapCanvas&) = delete;

 protected:
  // The DC is created only when the canvas first needs a handle.
  void CreateHandle() override { AdoptHandle(gfx::CreateBitmapDC(image_)); }

 private:
  gfx::Bitmap& image_;
};

}  // namespace

TBitmap::TBitmap(int32_t width, int32_t height, TPixelFormat format) : image_(width, height, format) {}

// canvas_ is left empty because the other bitmap's canvas is bound to the other's pixels; the copy
// builds its own in Canvas().
TBitmap::TBitmap(const TBitmap& other)
    : image_(other.image_), handle_type_(other.handle_type_), transparent_mode_(other.transparent_mode_) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
  Assign(other);
  return *this;
}

TBitmap::~TBitmap() = default;

TCanvas& TBitmap::Canvas() {
  // Built once; every later call returns the same canvas, which keeps referring to image_ even
  // after image_ is reassigned.
  if (!canvas_) canvas_ = std::make_unique<TBitmapCanvas>(image_);
  return *canvas_;
}

// The whole bitmap is the source; a 16x16 bitmap drawn into a 32x32 rect has each pixel doubled.
// An empty bitmap draws nothing.
void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  if (Empty()) return;
  const gfx::HDC src = Canvas().Handle();
  const gfx::HDC dst = canvas.Handle();
  if (Transparent()) {
    gfx::TransparentBlt(dst, rect.Left, rect.Top, rect.Width(), rect.Height(), src, 0, 0, Width(), Height(),
                        TransparentColor());
  } else {
    gfx::StretchBlt(dst, rect.Left, rect.Top, rect.Width(), rect.Height(), src, 0, 0, Width(), Height(),
                    gfx::SRCCOPY);
  }
}

void TBitmap::SetSize(int32_t width, int32_t height) {
  // An unchanged size fires no OnChange.
  if (width == Width() && height == Height()) return;
  image_.SetSize(width, height);
  Changed();
}

void TBitmap::SetTransparent(bool on) {
  if (on == Transparent()) return;
  image_.SetTransparent(on);
  Changed();
}

void TBitmap::SetTransparentColor(TColor c) {
  // Setting a colour fixes the mode to tmFixed and fires no OnChange.
  image_.SetTransparentColor(c);
  transparent_mode_ = TTransparentMode::tmFixed;
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  transparent_mode_ = mode;
  // Switching to tmAuto resets the colour to clDefault; tmFixed keeps whatever colour is set.
  if (mode == TTransparentMode::tmAuto) image_.SetTransparentColor(gfx::clDefault);
}

void TBitmap::Assign(const TBitmap& source) {
  // Self-assignment returns early; the existing canvas stays, as image_ is assigned in place.
  if (&source == this) return;
  image_ = source.image_;
  handle_type_ = source.handle_type_;
  transparent_mode_ = source.transparent_mode_;
  Changed();
}

void TBitmap::AssignFrom(const TPersistent& source) {
  // Bitmaps, subclasses included, copy directly; other graphics are rendered; anything else goes
  // to the base.
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
    Assign(*bitmap);
    return;
  }
  const auto* graphic = dynamic_cast<const TGraphic*>(&source);
  if (!graphic) {
    TPersistent::AssignFrom(source);
    return;
  }
  // Drawing needs a non-const graphic; a copy draws the same picture.
  const std::unique_ptr<TGraphic> copy = graphic->Clone();
  // The result is 24-bit at the source's size: a 100x50 graphic gives a 100x50 pf24bit bitmap.
  image_ = gfx::Bitmap(copy->Width(), copy->Height(), pf24bit);
  // Canvas() draws into the new image_ because the canvas holds a reference to the member, not to
  // the old pixels.
  if (!copy->Empty()) copy->Draw(Canvas(), TRect{0, 0, copy->Width(), copy->Height()});
  Changed();
}

void TBitmap::DefineProperties(TFiler& filer) {
  TGraphic::DefineProperties(filer);
  filer.DefineBinaryProperty(
      "Data",
      [this](TStream& stream) {
        // The last argument means "Data" is written only for a non-empty bitmap.
        const std::vector<uint8_t> bytes = ReadSizedBytes(stream);
        TMemoryStream file(bytes);
        LoadFromStream(file);
      },
      [this](TStream& stream) { WriteSizedBytes(stream, gfx::WriteBmp(image_)); }, !Empty());
}

// Reads one BMP file from the stream's position and leaves the stream after
// it, so a bitmap can be one part of a longer stream.
void TBitmap::LoadFromStream(TStream& stream) {
  const int64_t start = stream.Position();
  // Everything left in the stream is read, then trimmed to one file: from position 100 with 5000
  // bytes left and a 1200-byte BMP, the position ends at 1300.
  std::vector<uint8_t> bytes(static_cast<size_t>(stream.Remaining()));
  stream.ReadBuffer(bytes.data(), bytes.size());
  const size_t length = gfx::BmpFileLength(bytes);
  stream.SetPosition(start + static_cast<int64_t>(length));
  try {
    // image_ changes and OnChange fires only on success, though the stream position has already
    // moved past the file.
    image_ = gfx::ReadBmp(std::span<const uint8_t>(bytes).first(length));
  } catch (const gfx::InvalidImage& e) {
    throw EInvalidGraphic(e.what());
  } catch (const gfx::ImageTooLarge& e) {
    throw EInvalidGraphic(e.what());
  }
  Changed();
}

void TBitmap::SaveToStream(TStream& stream) const {
  // No length is written here; the length comes only from DefineProperties.
  const std::vector<uint8_t> bytes = gfx::WriteBmp(image_);
  stream.WriteBuffer(bytes.data(), bytes.size());
}

void TBitmap::SaveToFile(const std::string& path) const {
  TFileStream file(path, FileMode::Create);
  SaveToStream(file);
}

}  // namespace vcl
