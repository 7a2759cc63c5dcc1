/*
 * Implements fonts, brushes and pens. Each setter returns early on an unchanged value; otherwise
 * it stores the value and calls Changed(handle_), which runs BeforeHandleChange if an object
 * exists, drops the cached graphics-layer object and fires OnChange. Handle() then rebuilds the
 * object from the current properties on the next request. Properties outside the object, font
 * colour and pen mode, only notify. DescribeClass registers each streamed property with its
 * default and identifier table.
 */
#include "platform/vcl/GraphicsObjects.h"

#include <cmath>

#include "platform/gfx/Dc.h"
#include "platform/vcl/ColorNames.h"
#include "platform/vcl/FontCharsets.h"

namespace vcl {

namespace {
// Each name list follows the order of its enumerators.
const TEnumInfo kFontStyleInfo{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
const TEnumInfo kBrushStyleInfo{"TBrushStyle", {"bsSolid", "bsClear"}};
const TEnumInfo kPenStyleInfo{"TPenStyle", {"psSolid", "psDot", "psClear"}};
const TEnumInfo kPenModeInfo{"TPenMode", {"pmCopy", "pmNot", "pmXor"}};
}  // namespace

VCL_IMPLEMENT_CLASS(TGraphicsObject)
VCL_IMPLEMENT_CLASS(TFont)
VCL_IMPLEMENT_CLASS(TBrush)
VCL_IMPLEMENT_CLASS(TPen)

void TGraphicsObject::DescribeClass(TClassBuilder<TGraphicsObject>&) {}

// A font is written whole (no defaults), as the classic writer does once a
// control's font is its own.
void TFont::DescribeClass(TClassBuilder<TFont>& b) {
  // Stream integers are narrowed to a byte, so 256 would become 0; std::nullopt gives no default
  // value.
  b.Integer("Charset", &TFont::Charset, [](TFont& f, int32_t v) { f.SetCharset(static_cast<uint8_t>(v)); },
            std::nullopt, &CharsetIdents());
  b.Integer("Color", &TFont::Color, &TFont::SetColor, std::nullopt, &ColorIdents());
  b.Integer("Height", &TFont::Height, &TFont::SetHeight);
  b.String("Name", &TFont::Name, &TFont::SetName);
  // Size is derived from Height, so only Height is stored.
  b.Integer("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  b.Set<TFontStyle>("Style", &TFont::Style, &TFont::SetStyle, kFontStyleInfo);
}

void TFont::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed(handle_);
}

void TFont::SetHeight(int32_t height) {
  if (height == height_) return;
  height_ = height;
  Changed(handle_);
}

int32_t TFont::Size() const {
  // Classic: Size = -Height * 72 / PixelsPerInch, rounded.
  return static_cast<int32_t>(std::lround(-height_ * 72.0 / 96.0));
}

// 8 points: 8*96/72 = 10.67, rounded to 11, so Height becomes -11; 10 points gives -13, which
// reads back as 9.75, rounded to 10.
void TFont::SetSize(int32_t points) { SetHeight(-static_cast<int32_t>(std::lround(points * 96.0 / 72.0))); }

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed(handle_);
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Notify();  // the font object does not depend on the colour
}

void TFont::SetCharset(uint8_t charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed(handle_);
}

void TFont::SetOrientation(int32_t tenths_of_degree) {
  if (tenths_of_degree == orientation_) return;
  orientation_ = tenths_of_degree;
  Changed(handle_);
}

// All fields are copied before one Changed call; the OnChange and BeforeHandleChange callbacks are
// not copied.
void TFont::Assign(const TFont& other) {
  if (&other == this) return;
  name_ = other.name_;
  height_ = other.height_;
  style_ = other.style_;
  color_ = other.color_;
  charset_ = other.charset_;
  orientation_ = other.orientation_;
  Changed(handle_);
}

void TFont::AssignFrom(const TPersistent& source) {
  if (const auto* font = dynamic_cast<const TFont*>(&source)) {
    Assign(*font);
  } else {
    TPersistent::AssignFrom(source);
  }
}

// Escapement and Orientation both take orientation_, so the baseline and the glyphs turn together.
gfx::LogFont TFont::Logical() const {
  gfx::LogFont lf;
  lf.FaceName = name_;
  lf.Height = height_;
  lf.Weight = style_.Contains(fsBold) ? gfx::FW_BOLD : gfx::FW_NORMAL;
  lf.Italic = style_.Contains(fsItalic);
  lf.Underline = style_.Contains(fsUnderline);
  lf.StrikeOut = style_.Contains(fsStrikeOut);
  lf.CharSet = charset_;
  lf.Escapement = orientation_;
  lf.Orientation = orientation_;
  return lf;
}

gfx::HFONT TFont::Handle() {
  // The font object is created lazily and reused until the next change drops it.
  if (!handle_.Get()) handle_.Reset(gfx::CreateFontIndirect(Logical()));
  return handle_.Get();
}

void TBrush::DescribeClass(TClassBuilder<TBrush>& b) {
  // The defaults match the field initialisers in GraphicsObjects.h.
  b.Integer("Color", &TBrush::Color, &TBrush::SetColor, gfx::clWhite, &ColorIdents());
  b.Enumeration<TBrushStyle>("Style", &TBrush::Style, &TBrush::SetStyle, kBrushStyleInfo, TBrushStyle::bsSolid);
}

void TBrush::SetColor(TColor color) {
  // The early return needs a solid style too, so setting the same colour on a clear brush still
  // makes it solid and renews the handle.
  if (color == color_ && style_ == TBrushStyle::bsSolid) return;
  color_ = color;
  // Giving a clear brush a colour makes it solid, as the classic brush does.
  style_ = TBrushStyle::bsSolid;
  Changed(handle_);
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed(handle_);
}

void TBrush::Assign(const TBrush& other) {
  if (&other == this) return;
  color_ = other.color_;
  style_ = other.style_;
  Changed(handle_);
}

void TBrush::AssignFrom(const TPersistent& source) {
  if (const auto* brush = dynamic_cast<const TBrush*>(&source)) {
    Assign(*brush);
  } else {
    TPersistent::AssignFrom(source);
  }
}

gfx::HBRUSH TBrush::Handle() {
  // A clear brush returns the stock null brush without touching handle_, so it is never stored or
  // deleted here.
  if (style_ == TBrushStyle::bsClear) return gfx::HBRUSH(gfx::GetStockObject(gfx::NULL_BRUSH));
  if (!handle_.Get()) handle_.Reset(gfx::CreateSolidBrush(gfx::ColorToRGB(color_)));
  return handle_.Get();
}

void TPen::DescribeClass(TClassBuilder<TPen>& b) {
  // The defaults match the field initialisers, as for the brush.
  b.Integer("Color", &TPen::Color, &TPen::SetColor, gfx::clBlack, &ColorIdents());
  b.Enumeration<TPenMode>("Mode", &TPen::Mode, &TPen::SetMode, kPenModeInfo, TPenMode::pmCopy);
  b.Enumeration<TPenStyle>("Style", &TPen::Style, &TPen::SetStyle, kPenStyleInfo, TPenStyle::psSolid);
  b.Integer("Width", &TPen::Width, &TPen::SetWidth, 1);
}

void TPen::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed(handle_);
}

void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed(handle_);
}

void TPen::SetWidth(int32_t width) {
  if (width == width_) return;
  width_ = width;
  Changed(handle_);
}

void TPen::SetMode(TPenMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Notify();  // the mode is a device-context state, not part of the pen object
}

void TPen::Assign(const TPen& other) {
  if (&other == this) return;
  color_ = other.color_;
  style_ = other.style_;
  width_ = other.width_;
  mode_ = other.mode_;
  // The mode is copied too, though it is not part of the pen object; the handle is still dropped
  // once.
  Changed(handle_);
}

void TPen::AssignFrom(const TPersistent& source) {
  if (const auto* pen = dynamic_cast<const TPen*>(&source)) {
    Assign(*pen);
  } else {
    TPersistent::AssignFrom(source);
  }
}

gfx::HPEN TPen::Handle() {
  if (!handle_.Get()) {
    // psClear maps to PS_NULL, psDot to PS_DOT, and anything else to PS_SOLID.
    const int32_t style = style_ == TPenStyle::psClear ? gfx::PS_NULL
                          : style_ == TPenStyle::psDot ? gfx::PS_DOT
                                                       : gfx::PS_SOLID;
    handle_.Reset(gfx::CreatePen(style, width_, gfx::ColorToRGB(color_)));
  }
  return handle_.Get();
}

int32_t TPen::Rop2() const {
  // pmCopy leaves the switch and falls to R2_COPYPEN, as does any value outside the enumerators.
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
