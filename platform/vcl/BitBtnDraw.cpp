// The classic look of a bit button: frame, glyph, caption, focus rectangle.
#include "platform/gfx/SysColors.h"
#include "platform/gfx/Text.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/StdText.h"

namespace vcl {

// Places the glyph and the caption inside client and returns both in client's coordinates. Across
// the layout axis each is centred, rounding up. Along it, margin or spacing of -1 means computed.
// Example: blGlyphLeft, client 75 wide, glyph 16, text 30, both -1: margin = spacing =
// (75-16-30)/3 = 9, glyph at 9, text at 9+16+9 = 34.
TButtonLayoutResult CalcButtonLayout(TCanvas& canvas, const TRect& client, const std::string& caption,
                                     TSize glyph_size, TButtonLayout layout, int32_t margin, int32_t spacing) {
  const TSize client_size{client.Width(), client.Height()};
  TRect text_bounds{0, 0, client.Width(), 0};
  TSize text_size{0, 0};
  if (!caption.empty()) {
    // Measures at the client's width; DT_CALCRECT only updates text_bounds and draws nothing.
    DrawAnsiText(canvas.Handle(), caption, text_bounds, gfx::DT_CALCRECT);
    text_size = TSize{text_bounds.Width(), text_bounds.Height()};
  } else {
    // Without a caption the bounds are zero, so TextBounds shrinks to a point at the text
    // position.
    text_bounds = TRect{};
  }
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  TPoint glyph_pos{};
  TPoint text_pos{};
  if (horizontal) {
    glyph_pos.Y = (client_size.cy - glyph_size.cy + 1) / 2;
    text_pos.Y = (client_size.cy - text_size.cy + 1) / 2;
  } else {
    glyph_pos.X = (client_size.cx - glyph_size.cx + 1) / 2;
    text_pos.X = (client_size.cx - text_size.cx + 1) / 2;
  }
  // Without text or without glyph, there is nothing to space.
  if (text_size.cx == 0 || glyph_size.cx == 0) spacing = 0;
  const int32_t along = horizontal ? client_size.cx : client_size.cy;
  const int32_t glyph_along = horizontal ? glyph_size.cx : glyph_size.cy;
  const int32_t text_along = horizontal ? text_size.cx : text_size.cy;
  if (margin == -1) {
    if (spacing == -1) {
      margin = (along - glyph_along - text_along) / 3;
      spacing = margin;
    } else {
      // A computed margin with fixed spacing centres the glyph-plus-text block. Example: 75 wide,
      // 16+4+30: (75-50+1)/2 = 13.
      margin = (along - (glyph_along + spacing + text_along) + 1) / 2;
    }
  } else if (spacing == -1) {
    // A computed spacing with a fixed margin leaves about equal gaps before and after the text.
    spacing = (along - (margin + glyph_along) - text_along) / 2;
  }
  switch (layout) {
    case blGlyphLeft:
      glyph_pos.X = margin;
      text_pos.X = glyph_pos.X + glyph_size.cx + spacing;
      break;
    case blGlyphRight:
      // The glyph is measured from the right edge, and the text is placed to its left.
      glyph_pos.X = client_size.cx - margin - glyph_size.cx;
      text_pos.X = glyph_pos.X - spacing - text_size.cx;
      break;
    case blGlyphTop:
      glyph_pos.Y = margin;
      text_pos.Y = glyph_pos.Y + glyph_size.cy + spacing;
      break;
    case blGlyphBottom:
      glyph_pos.Y = client_size.cy - margin - glyph_size.cy;
      text_pos.Y = glyph_pos.Y - spacing - text_size.cy;
      break;
  }
  TButtonLayoutResult result;
  result.GlyphPos = TPoint{glyph_pos.X + client.Left, glyph_pos.Y + client.Top};
  const int32_t dx = text_pos.X + client.Left;
  const int32_t dy = text_pos.Y + client.Top;
  // Shifts the measured rectangle by the text position and the client origin.
  result.TextBounds = TRect{text_bounds.Left + dx, text_bounds.Top + dy, text_bounds.Right + dx, text_bounds.Bottom + dy};
  return result;
}

namespace {

// A negative amount shrinks the rectangle.
TRect Inflated(const TRect& r, int32_t by) { return TRect{r.Left - by, r.Top - by, r.Right + by, r.Bottom + by}; }

}  // namespace

// Paints through a temporary canvas on the DC of the draw-item message. ODS_FOCUS is read as the
// default look. Each frame layer shrinks r by one so the next layer lands inside it.
void TBitBtn::DrawItem(const win::DRAWITEMSTRUCT& item) {
  TCanvas canvas;
  canvas.SetHandle(item.hDC);
  canvas.Font().Assign(Font());
  const bool is_down = (item.itemState & win::ODS_SELECTED) != 0;
  const bool is_default = (item.itemState & win::ODS_FOCUS) != 0;
  const TButtonState state = !Enabled() ? bsDisabled : (is_down ? bsDown : bsUp);
  TRect r = ClientRect();

  // The active default (or focused) button has a dark outer line.
  if (is_focused_ || is_default) {
    canvas.Pen().SetColor(gfx::clWindowFrame);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    r = Inflated(r, -1);
  }
  if (is_down) {
    // Pressed: a flat shadow line around the face.
    canvas.Pen().SetColor(gfx::clBtnShadow);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetColor(gfx::clBtnFace);
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    r = Inflated(r, -1);
  } else {
    // The raised push-button frame around a face of clBtnFace.
    gfx::DrawEdge(item.hDC, r, gfx::EDGE_RAISED, gfx::BF_RECT | gfx::BF_SOFT | gfx::BF_MIDDLE | gfx::BF_ADJUST);
  }
  // When focused, the area restarts from the client rectangle inset by one, dropping the insets
  // taken by the frames above.
  if (is_focused_) r = Inflated(ClientRect(), -1);
  // When pressed, the content moves one pixel right and down.
  if (is_down) r = TRect{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};

  const TCustomImageList& glyphs = GlyphList();
  const TSize glyph_size = glyphs.Count() > 0 ? TSize{glyphs.Width(), glyphs.Height()} : TSize{0, 0};
  const std::string caption = Caption();
  const TButtonLayoutResult at = CalcButtonLayout(canvas, r, caption, glyph_size, layout_, margin_, spacing_);
  if (glyphs.Count() > 0) {
    const int32_t cell = GlyphCell(state);
    // Only a disabled state drawn from cell 0 passes false as the last argument; a disabled state
    // with its own cell is drawn with true.
    const bool embossed = state == bsDisabled && cell == 0;
    glyphs.Draw(canvas, at.GlyphPos.X, at.GlyphPos.Y, cell, !embossed);
  }
  TRect text = at.TextBounds;
  const uint32_t flags = DrawTextBiDiModeFlags(gfx::DT_CENTER | gfx::DT_VCENTER);
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // The disabled text is drawn twice: once in the highlight colour, offset one pixel down and
  // right, then in the shadow colour at the real place.
  if (state == bsDisabled) {
    // Embossed: light one pixel down and right, then shadow.
    TRect light{text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
    canvas.Font().SetColor(gfx::clBtnHighlight);
    DrawAnsiText(canvas.Handle(), caption, light, flags);
    canvas.Font().SetColor(gfx::clBtnShadow);
  }
  DrawAnsiText(canvas.Handle(), caption, text, flags);

  // The inner dotted focus rectangle needs both the focused flag and ODS_FOCUS.
  if (is_focused_ && is_default) {
    const TRect focus = Inflated(ClientRect(), -4);
    canvas.Pen().SetColor(gfx::clWindowFrame);
    canvas.Brush().SetColor(gfx::clBtnFace);
    gfx::DrawFocusRect(canvas.Handle(), focus);
  }
  // The empty handle leaves the canvas without the message's DC before it goes out of scope.
  canvas.SetHandle(gfx::HDC{});
}

}  // namespace vcl
