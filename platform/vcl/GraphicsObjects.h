// Fonts, brushes and pens of the class library: persistent property holders
// (a description's "Font.Color = clBlue" streams into them) that make their
// graphics-layer object on first use and again after every change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/SysColors.h"
#include "platform/gfx/Text.h"
#include "platform/vcl/Persistent.h"

namespace vcl {

using gfx::TColor;

// One owned graphics-layer object, deleted when replaced or destroyed.
template <class Handle>
class OwnedGdiObject {
 public:
  OwnedGdiObject() = default;
  ~OwnedGdiObject() { Reset(); }
  OwnedGdiObject(const OwnedGdiObject&) = delete;
  OwnedGdiObject& operator=(const OwnedGdiObject&) = delete;

  Handle Get() const { return handle_; }
  void Reset(Handle h = Handle{}) {
    if (handle_) gfx::DeleteObject(handle_);
    handle_ = h;
  }

 private:
  Handle handle_{};
};

// The notifications every graphics object gives: OnChange after each change
// (a control turns it into CM_FONTCHANGED or a repaint), BeforeHandleChange
// before its graphics-layer object is deleted (a canvas takes it out of its
// device context first: a selected object cannot be deleted).
class TGraphicsObject : public TPersistent {
  VCL_CLASS(TGraphicsObject, TPersistent)
  std::function<void()> OnChange;
  std::function<void()> BeforeHandleChange;

 protected:
  // Drops the graphics-layer object (if any) and announces the change.
  template <class Handle>
  void Changed(OwnedGdiObject<Handle>& handle) {
    if (handle.Get() && BeforeHandleChange) BeforeHandleChange();
    handle.Reset();
    Notify();
  }
  void Notify() {
    if (OnChange) OnChange();
  }
};

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

class TFont : public TGraphicsObject {
  VCL_CLASS(TFont, TGraphicsObject)
  TFont() = default;
  TFont(const TFont& other) : TGraphicsObject() { Assign(other); }
  TFont& operator=(const TFont& other) {
    Assign(other);
    return *this;
  }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // Negative: character height in pixels; positive: cell height.
  int32_t Height() const { return height_; }
  void SetHeight(int32_t height);
  // Points at the screen's 96 pixels per inch.
  int32_t Size() const;
  void SetSize(int32_t points);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  uint8_t Charset() const { return charset_; }
  void SetCharset(uint8_t charset);
  int32_t Orientation() const { return orientation_; }
  void SetOrientation(int32_t tenths_of_degree);

  // Copies every property and announces one change.
  using TPersistent::Assign;
  void Assign(const TFont& other);
  gfx::LogFont Logical() const;
  // The font object for this font's current properties.
  gfx::HFONT Handle();

 protected:
  void AssignFrom(const TPersistent& source) override;

 private:
  std::string name_ = "MS Sans Serif";
  int32_t height_ = -11;
  TFontStyles style_;
  TColor color_ = gfx::clWindowText;
  uint8_t charset_ = gfx::DEFAULT_CHARSET;
  int32_t orientation_ = 0;
  OwnedGdiObject<gfx::HFONT> handle_;
};

enum class TBrushStyle { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
  VCL_CLASS(TBrush, TGraphicsObject)
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);
  using TPersistent::Assign;
  void Assign(const TBrush& other);
  // A solid brush of the colour, or the null brush for bsClear.
  gfx::HBRUSH Handle();

 protected:
  void AssignFrom(const TPersistent& source) override;

 private:
  TColor color_ = gfx::clWhite;
  TBrushStyle style_ = TBrushStyle::bsSolid;
  OwnedGdiObject<gfx::HBRUSH> handle_;
};

enum class TPenStyle { psSolid, psDot, psClear };
enum class TPenMode { pmCopy, pmNot, pmXor };

class TPen : public TGraphicsObject {
  VCL_CLASS(TPen, TGraphicsObject)
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode);
  using TPersistent::Assign;
  void Assign(const TPen& other);
  gfx::HPEN Handle();
  // The ROP2 code of the pen mode.
  int32_t Rop2() const;

 protected:
  void AssignFrom(const TPersistent& source) override;

 private:
  TColor color_ = gfx::clBlack;
  TPenStyle style_ = TPenStyle::psSolid;
  int32_t width_ = 1;
  TPenMode mode_ = TPenMode::pmCopy;
  OwnedGdiObject<gfx::HPEN> handle_;
};

}  // namespace vcl
