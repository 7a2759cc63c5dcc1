// Graphic classes of the class library: TGraphic and TBitmap.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Persistent.h"

namespace vcl {

using gfx::TColor;
using TPixelFormat = gfx::PixelFormat;
constexpr TPixelFormat pf1bit = gfx::PixelFormat::pf1bit;
constexpr TPixelFormat pf4bit = gfx::PixelFormat::pf4bit;
constexpr TPixelFormat pf8bit = gfx::PixelFormat::pf8bit;
constexpr TPixelFormat pf24bit = gfx::PixelFormat::pf24bit;
constexpr TPixelFormat pf32bit = gfx::PixelFormat::pf32bit;
// The screen is 32 bits deep, so device-format bitmaps are 32-bit.
constexpr TPixelFormat pfDevice = gfx::PixelFormat::pf32bit;

enum class TBitmapHandleType { bmDIB, bmDDB };
enum class TTransparentMode { tmAuto, tmFixed };

// Raised for image data a graphic cannot read.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

// A picture of some format that can load itself and say its size.
class TGraphic : public TPersistent {
  VCL_CLASS(TGraphic, TPersistent)
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  virtual void LoadFromStream(TStream& stream) = 0;
  void LoadFromFile(const std::string& path);
  // Draws the picture into rect of a canvas (stretched to it).
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
  // Whether drawing leaves the transparent parts of the picture out.
  virtual bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool on);
  // A copy of the same class with the same picture (a subclass that adds
  // nothing to copy inherits its base's).
  virtual std::unique_ptr<TGraphic> Clone() const = 0;

  // Called after the picture changed (loaded, assigned, resized).
  std::function<void()> OnChange;

 protected:
  void Changed() {
    if (OnChange) OnChange();
  }

 private:
  bool transparent_ = false;
};

// A bitmap of the class library: a device-independent bitmap with the
// classic properties. Subclasses (the PNG graphic) replace loading.
class TBitmap : public TGraphic {
  VCL_CLASS(TBitmap, TGraphic)
  TBitmap() = default;
  TBitmap(int32_t width, int32_t height, TPixelFormat format = pf24bit);
  // Copies are of the picture; a copy makes its own canvas when asked.
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  ~TBitmap() override;

  int32_t Width() const override { return image_.Width(); }
  int32_t Height() const override { return image_.Height(); }
  void SetWidth(int32_t width) { SetSize(width, image_.Height()); }
  void SetHeight(int32_t height) { SetSize(image_.Width(), height); }
  void SetSize(int32_t width, int32_t height);

  TPixelFormat PixelFormat() const { return image_.Format(); }
  void SetPixelFormat(TPixelFormat format) { image_.SetFormat(format); }
  TBitmapHandleType HandleType() const { return handle_type_; }
  void SetHandleType(TBitmapHandleType type) { handle_type_ = type; }

  uint8_t* ScanLine(int32_t y) { return image_.ScanLine(y); }
  const uint8_t* ScanLine(int32_t y) const { return image_.ScanLine(y); }

  bool Transparent() const override { return image_.Transparent(); }
  void SetTransparent(bool on) override;
  TColor TransparentColor() const { return image_.TransparentColor(); }
  void SetTransparentColor(TColor c);
  TTransparentMode TransparentMode() const { return transparent_mode_; }
  void SetTransparentMode(TTransparentMode mode);

  // Copies another bitmap's pixels, format and transparency.
  using TPersistent::Assign;
  virtual void Assign(const TBitmap& source);
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmap>(*this); }
  // "Data" in a description: a 32-bit length, then the BMP file.
  void DefineProperties(TFiler& filer) override;
  // The canvas drawing into this bitmap; it stays valid across resizing and
  // format changes.
  TCanvas& Canvas();
  // Copies the bitmap into rect, stretching with the canvas's stretch mode;
  // a transparent bitmap leaves out its transparent colour.
  void Draw(TCanvas& canvas, const TRect& rect) override;
  // Reads a BMP file; raises EInvalidGraphic for bad data.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const;
  void SaveToFile(const std::string& path) const;

  // The pixels themselves, for the graphics layer.
  gfx::Bitmap& Image() { return image_; }
  const gfx::Bitmap& Image() const { return image_; }

 protected:
  // Other graphics (a JPEG image) are drawn into the bitmap at their size.
  void AssignFrom(const TPersistent& source) override;

  gfx::Bitmap image_;

 private:
  std::unique_ptr<TCanvas> canvas_;
  TBitmapHandleType handle_type_ = TBitmapHandleType::bmDIB;
  TTransparentMode transparent_mode_ = TTransparentMode::tmAuto;
};

}  // namespace vcl
