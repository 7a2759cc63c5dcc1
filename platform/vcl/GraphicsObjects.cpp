#include "platform/vcl/GraphicsObjects.h"

#include <cmath>

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"

namespace vcl {

void TFont::Changed() {
  if (handle_.Get() && BeforeHandleChange) BeforeHandleChange();
  handle_.Reset();
  if (OnChange) OnChange();
}

void TFont::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int32_t height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

int32_t TFont::Size() const {
  // Classic: Size = -Height * 72 / PixelsPerInch, rounded.
  return static_cast<int32_t>(std::lround(-height_ * 72.0 / 96.0));
}

void TFont::SetSize(int32_t points) { SetHeight(-static_cast<int32_t>(std::lround(points * 96.0 / 72.0))); }

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  if (OnChange) OnChange();  // the font object does not depend on the colour
}

void TFont::SetCharset(uint8_t charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

void TFont::SetOrientation(int32_t tenths_of_degree) {
  if (tenths_of_degree == orientation_) return;
  orientation_ = tenths_of_degree;
  Changed();
}

void TFont::Assign(const TFont& other) {
  if (&other == this) return;
  name_ = other.name_;
  height_ = other.height_;
  style_ = other.style_;
  color_ = other.color_;
  charset_ = other.charset_;
  orientation_ = other.orientation_;
  Changed();
}

gfx::LogFont TFont::Logical() const {
  gfx::LogFont lf;
  lf.FaceName = name_;
  lf.Height = height_;
  lf.Weight = (style_ & fsBold) ? gfx::FW_BOLD : gfx::FW_NORMAL;
  lf.Italic = (style_ & fsItalic) != 0;
  lf.Underline = (style_ & fsUnderline) != 0;
  lf.StrikeOut = (style_ & fsStrikeOut) != 0;
  lf.CharSet = charset_;
  lf.Escapement = orientation_;
  lf.Orientation = orientation_;
  return lf;
}

gfx::HFONT TFont::Handle() {
  if (!handle_.Get()) handle_.Reset(gfx::CreateFontIndirect(Logical()));
  return handle_.Get();
}

void TBrush::Changed() {
  if (handle_.Get() && BeforeHandleChange) BeforeHandleChange();
  handle_.Reset();
  if (OnChange) OnChange();
}

void TBrush::SetColor(TColor color) {
  if (color == color_ && style_ == TBrushStyle::bsSolid) return;
  color_ = color;
  // Giving a clear brush a colour makes it solid, as the classic brush does.
  style_ = TBrushStyle::bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TBrush::Assign(const TBrush& other) {
  if (&other == this) return;
  color_ = other.color_;
  style_ = other.style_;
  Changed();
}

gfx::HBRUSH TBrush::Handle() {
  if (style_ == TBrushStyle::bsClear) return gfx::HBRUSH(gfx::GetStockObject(gfx::NULL_BRUSH));
  if (!handle_.Get()) handle_.Reset(gfx::CreateSolidBrush(gfx::ColorToRGB(color_)));
  return handle_.Get();
}

void TPen::Changed() {
  if (handle_.Get() && BeforeHandleChange) BeforeHandleChange();
  handle_.Reset();
  if (OnChange) OnChange();
}

void TPen::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TPen::SetWidth(int32_t width) {
  if (width == width_) return;
  width_ = width;
  Changed();
}

void TPen::SetMode(TPenMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  if (OnChange) OnChange();
}

void TPen::Assign(const TPen& other) {
  if (&other == this) return;
  color_ = other.color_;
  style_ = other.style_;
  width_ = other.width_;
  mode_ = other.mode_;
  Changed();
}

gfx::HPEN TPen::Handle() {
  if (!handle_.Get()) {
    const int32_t style = style_ == TPenStyle::psClear ? gfx::PS_NULL
                          : style_ == TPenStyle::psDot ? gfx::PS_DOT
                                                       : gfx::PS_SOLID;
    handle_.Reset(gfx::CreatePen(style, width_, gfx::ColorToRGB(color_)));
  }
  return handle_.Get();
}

int32_t TPen::Rop2() const {
  switch (mode_) {
    case TPenMode::pmNot:
      return gfx::R2_NOT;
    case TPenMode::pmXor:
      return gfx::R2_XORPEN;
    case TPenMode::pmCopy:
      break;
  }
  return gfx::R2_COPYPEN;
}

}  // namespace vcl
