/*
 * Computes the default non-client layout of a window from its style bits, size and menu row count.
 * It then answers hit tests against that layout and paints the classic frame, caption, edges and
 * scroll bars into a window DC. The layout is recomputed on every call from the window's table
 * entry, and the painting and hit testing read it rather than keeping it. The painting also reads
 * shared press and track state from detail::State(), so a caption button or scroll part that the
 * cursor holds down is drawn pushed in. PaintNonClient paints in a set order: frame, caption, menu
 * fill, client edge, scroll bars, then the menu bar.
 */
#include "platform/win/NonClient.h"

#include <algorithm>

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/Codes.h"
#include "platform/win/MenuBar.h"
#include "platform/win/Metrics.h"
#include "platform/win/ScrollBarParts.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {
namespace {

using gfx::HDC;

// The caption needs both bits of WS_CAPTION; a window with only one of them gets no caption.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The result is clamped so that a rectangle too small for the insets collapses to empty rather
// than inverting. For example, a width of 6 with 4 taken from each side gives Left 4 and Right 2,
// which is clamped to 4.
TRect Deflate(const TRect& r, int32_t l, int32_t t, int32_t rr, int32_t b) {
  TRect out{r.Left + l, r.Top + t, r.Right - rr, r.Bottom - b};
  out.Right = std::max(out.Left, out.Right);
  out.Bottom = std::max(out.Top, out.Bottom);
  return out;
}

}  // namespace

// The first matching style wins: a thick frame (4) beats a dialog frame (3), which beats a plain
// border (1).
int32_t NonClientFrameWidth(DWORD style, DWORD ex_style) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

NonClientLayout ComputeNonClientLayout(DWORD style, DWORD ex_style, TSize window, int32_t menu_rows) {
  NonClientLayout l;
  l.frame = NonClientFrameWidth(style, ex_style);
  // The inner rectangle shrinks as each band is cut off its top or sides. Whatever remains at the
  // end becomes the client rectangle.
  TRect inner = Deflate(gfx::RectOfSize(window.cx, window.cy), l.frame, l.frame, l.frame, l.frame);
  if (HasCaption(style)) {
    const bool tool = (ex_style & WS_EX_TOOLWINDOW) != 0;
    const int32_t height = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
    // The caption is clipped to the space left, so a very short window gets a shorter caption
    // rather than one that overlaps the bottom frame.
    l.caption = TRect{inner.Left, inner.Top, inner.Right, std::min(inner.Bottom, inner.Top + height)};
    inner.Top = l.caption.Bottom;
    if (style & WS_SYSMENU) {
      const int32_t bh = height - 4;
      const int32_t bw = height - 2;
      const int32_t top = l.caption.Top + 2;
      // With a caption height of 23, each button is 21 x 19, inset by 2. In a 200-wide window with
      // a thick frame, the close button spans x 173 to 194.
      l.close_button = TRect{l.caption.Right - 2 - bw, top, l.caption.Right - 2, top + bh};
      if (!tool && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
        // The maximize button leaves a 2-pixel gap before close, while minimize touches maximize.
        // Both are set when either box style is present, and PaintCaption greys out the one whose
        // style bit is missing.
        l.max_button = l.close_button.Offset(-bw - 2, 0);
        l.min_button = l.max_button.Offset(-bw, 0);
      }
      if (!tool && !(ex_style & WS_EX_DLGMODALFRAME)) {
        const int32_t side = GetSystemMetrics(SM_CXSMICON);
        // The icon is centred vertically: (23 - 16) / 2 places it 3 pixels below the caption top.
        const int32_t y = l.caption.Top + (height - side) / 2;
        l.icon = TRect{l.caption.Left + 2, y, l.caption.Left + 2 + side, y + side};
      }
    }
  }
  // Child windows never get a menu band. The rows share their dividing lines, so each row adds 19
  // pixels plus one closing line; for example, 2 rows give 2 * 19 + 1 = 39.
  if (menu_rows > 0 && !(style & WS_CHILD)) {
    l.menu = TRect{inner.Left, inner.Top, inner.Right,
                   std::min(inner.Bottom, inner.Top + menu_rows * (GetSystemMetrics(SM_CYMENU) - 1) + 1)};
    inner.Top = l.menu.Bottom;
  }
  // The edge is recorded before the client-edge inset, so painting can draw the edge around the
  // rectangle the inset is cut from.
  l.edge = inner;
  if (ex_style & WS_EX_CLIENTEDGE) {
    inner = Deflate(inner, 2, 2, 2, 2);
  } else if (ex_style & WS_EX_STATICEDGE) {
    inner = Deflate(inner, 1, 1, 1, 1);
  }
  const int32_t bar = GetSystemMetrics(SM_CXVSCROLL);
  const bool left = (ex_style & WS_EX_LEFTSCROLL) != 0;
  if (style & WS_VSCROLL) {
    // The bar width is capped at the remaining width, so a narrow window never gets a bar wider
    // than its interior.
    const int32_t width = std::min(bar, inner.Width());
    l.vscroll = left ? TRect{inner.Left, inner.Top, inner.Left + width, inner.Bottom}
                     : TRect{inner.Right - width, inner.Top, inner.Right, inner.Bottom};
    if (left) inner.Left += width; else inner.Right -= width;
  }
  if (style & WS_HSCROLL) {
    // The horizontal bar also uses SM_CXVSCROLL for its height, and it spans only the width left
    // after a vertical bar.
    const int32_t height = std::min(bar, inner.Height());
    l.hscroll = TRect{inner.Left, inner.Bottom - height, inner.Right, inner.Bottom};
    inner.Bottom -= height;
    if (style & WS_VSCROLL) {
      // When both bars are present, the vertical bar is shortened to end above the horizontal one,
      // and the freed corner becomes the size box.
      l.vscroll.Bottom = inner.Bottom;
      l.size_box = TRect{l.vscroll.Left, l.hscroll.Top, l.vscroll.Right, l.hscroll.Bottom};
    }
  }
  l.client = inner;
  return l;
}

LRESULT NonClientHitTest(const NonClientLayout& l, DWORD style, TSize window, TPoint p) {
  if (!gfx::RectOfSize(window.cx, window.cy).Contains(p)) return HTNOWHERE;
  // A minimized window answers HTCAPTION everywhere inside it, so it can only be dragged.
  if (style & WS_MINIMIZE) return HTCAPTION;
  // The client is tested first, so a client point is never misread as a scroll bar or edge point.
  if (l.client.Contains(p)) return HTCLIENT;
  const int32_t f = l.frame;
  // With a frame width of 0, no point counts as frame.
  const bool in_frame = p.X < f || p.Y < f || p.X >= window.cx - f || p.Y >= window.cy - f;
  if (in_frame) {
    if (!(style & WS_THICKFRAME)) return HTBORDER;
    // The resize corners reach the frame width plus SM_CYSIZE (4 + 19 = 23) along each edge. For
    // example, in a 300 x 200 window the point (2, 10) is in the left frame and within 23 of the
    // top, so it gives HTTOPLEFT.
    const int32_t corner = f + GetSystemMetrics(SM_CYSIZE);
    const bool top = p.Y < corner;
    const bool bottom = p.Y >= window.cy - corner;
    const bool left = p.X < corner;
    const bool right = p.X >= window.cx - corner;
    if (p.X < f) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    if (p.X >= window.cx - f) return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    if (p.Y < f) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  }
  // The caption parts that a style lacks are left empty by the layout and are never hit here.
  if (l.caption.Contains(p)) {
    if (l.icon.Contains(p)) return HTSYSMENU;
    if (l.close_button.Contains(p)) return HTCLOSE;
    if (l.max_button.Contains(p)) return HTMAXBUTTON;
    if (l.min_button.Contains(p)) return HTMINBUTTON;
    return HTCAPTION;
  }
  if (l.menu.Contains(p)) return HTMENU;
  if (l.size_box.Contains(p)) return HTGROWBOX;
  if (l.vscroll.Contains(p)) return HTVSCROLL;
  if (l.hscroll.Contains(p)) return HTHSCROLL;
  // The remaining points, such as the client-edge strip or the area around the caption buttons
  // outside the caption, count as border.
  return HTBORDER;
}

// ---------------------------------------------------------------------------
// Painting.

namespace {

void Line(HDC dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  gfx::MoveToEx(dc, x0, y0);
  gfx::LineTo(dc, x1, y1);
}

void RaisedBox(HDC dc, TRect r, bool pushed) {
  // BF_MIDDLE also fills the face, so the caller does not need to paint a background first.
  gfx::DrawEdge(dc, r, pushed ? gfx::EDGE_SUNKEN : gfx::EDGE_RAISED, gfx::BF_RECT | gfx::BF_MIDDLE);
}

enum class Glyph { Close, Maximize, Restore, Minimize, Up, Down, Left, Right };

void DrawGlyph(HDC dc, const TRect& r, Glyph g, gfx::TColor color) {
  // A new pen is made for each glyph; it is deselected before it is deleted so the DC never holds
  // a deleted pen.
  const gfx::HPEN pen = gfx::CreatePen(gfx::PS_SOLID, 1, gfx::ColorToRGB(color));
  const gfx::HPEN old = gfx::SelectObject(dc, pen);
  const int32_t cx = (r.Left + r.Right) / 2;
  const int32_t cy = (r.Top + r.Bottom) / 2;
  switch (g) {
    case Glyph::Close:
      for (int32_t d = 0; d < 2; ++d) {
        // Each diagonal is drawn twice, one pixel apart, to make the cross two pixels thick.
        Line(dc, cx - 4 + d, cy - 4, cx + 4 + d, cy + 4);
        Line(dc, cx + 3 + d, cy - 4, cx - 5 + d, cy + 4);
      }
      break;
    case Glyph::Maximize:
      gfx::FrameRect(dc, TRect{cx - 5, cy - 5, cx + 4, cy + 4}, gfx::HBRUSH(gfx::GetStockObject(gfx::BLACK_BRUSH)));
      // The extra line under the top edge thickens the window outline's top bar.
      Line(dc, cx - 5, cy - 4, cx + 4, cy - 4);
      break;
    case Glyph::Restore:
      gfx::FrameRect(dc, TRect{cx - 2, cy - 5, cx + 5, cy + 1}, gfx::HBRUSH(gfx::GetStockObject(gfx::BLACK_BRUSH)));
      gfx::FrameRect(dc, TRect{cx - 5, cy - 2, cx + 2, cy + 4}, gfx::HBRUSH(gfx::GetStockObject(gfx::BLACK_BRUSH)));
      break;
    case Glyph::Minimize:
      Line(dc, cx - 4, cy + 3, cx + 3, cy + 3);
      Line(dc, cx - 4, cy + 4, cx + 3, cy + 4);
      break;
    case Glyph::Up:
    case Glyph::Down:
      // The arrow is drawn as rows that grow by one pixel on each side per step, from the tip
      // outward. Up starts at the top row and down at the bottom row.
      for (int32_t i = 0; i < 4; ++i) {
        const int32_t y = g == Glyph::Up ? cy - 2 + i : cy + 1 - i;
        Line(dc, cx - i, y, cx + i + 1, y);
      }
      break;
    case Glyph::Left:
    case Glyph::Right:
      for (int32_t i = 0; i < 4; ++i) {
        const int32_t x = g == Glyph::Left ? cx - 2 + i : cx + 1 - i;
        Line(dc, x, cy - i, x, cy + i + 1);
      }
      break;
  }
  gfx::SelectObject(dc, old);
  gfx::DeleteObject(pen);
}

// A caption button or scroll arrow: a raised box with its glyph; a pushed
// one is sunken, its glyph moved with the face.
void PaintGlyphButton(HDC dc, const TRect& r, Glyph g, bool pushed, bool enabled) {
  RaisedBox(dc, r, pushed);
  // The glyph moves by (1, 1) with the sunken face, and it is greyed when disabled.
  DrawGlyph(dc, pushed ? r.Offset(1, 1) : r, g, enabled ? gfx::clBtnText : gfx::clGrayText);
}

void PaintCaption(HDC dc, const NonClientLayout& l, const detail::Window& w, bool active) {
  const gfx::TColor from = gfx::GetSysColor(active ? gfx::COLOR_ACTIVECAPTION : gfx::COLOR_INACTIVECAPTION);
  const gfx::TColor to =
      gfx::GetSysColor(active ? gfx::COLOR_GRADIENTACTIVECAPTION : gfx::COLOR_GRADIENTINACTIVECAPTION);
  gfx::TRIVERTEX v[2];
  // The vertices carry 16-bit channels, so each 8-bit colour byte is shifted up by 8; for example,
  // 0x80 becomes 0x8000.
  v[0] = {l.caption.Left, l.caption.Top, static_cast<uint16_t>(gfx::GetRValue(from) << 8),
          static_cast<uint16_t>(gfx::GetGValue(from) << 8), static_cast<uint16_t>(gfx::GetBValue(from) << 8), 0};
  // The gradient stops one row short of the caption bottom. That last row is filled with button
  // face to separate the caption from what lies below.
  v[1] = {l.caption.Right, l.caption.Bottom - 1, static_cast<uint16_t>(gfx::GetRValue(to) << 8),
          static_cast<uint16_t>(gfx::GetGValue(to) << 8), static_cast<uint16_t>(gfx::GetBValue(to) << 8), 0};
  const gfx::GRADIENT_RECT mesh{0, 1};
  gfx::GradientFill(dc, v, 2, &mesh, 1, gfx::GRADIENT_FILL_RECT_H);
  gfx::FillSolidRect(dc, TRect{l.caption.Left, l.caption.Bottom - 1, l.caption.Right, l.caption.Bottom}, gfx::clBtnFace);

  if (!l.icon.IsEmpty()) {
    gfx::FillSolidRect(dc, l.icon.Inflate(-1, -2), gfx::clWhite);
    gfx::FillSolidRect(dc, TRect{l.icon.Left + 1, l.icon.Top + 2, l.icon.Right - 1, l.icon.Top + 5},
         gfx::GetSysColor(gfx::COLOR_ACTIVECAPTION));
    gfx::FrameRect(dc, l.icon.Inflate(-1, -2), gfx::HBRUSH(gfx::GetStockObject(gfx::BLACK_BRUSH)));
  }
  NONCLIENTMETRICS metrics;
  // The caption font comes from the same metrics that SystemParametersInfo reports, so the painted
  // caption matches what callers query. It is created and deleted on each paint.
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0);
  const gfx::HFONT font = gfx::CreateFontIndirect(metrics.lfCaptionFont);
  const gfx::HFONT old = gfx::SelectObject(dc, font);
  gfx::SetBkMode(dc, gfx::TRANSPARENT);
  gfx::SetTextColor(dc, gfx::GetSysColor(active ? gfx::COLOR_CAPTIONTEXT : gfx::COLOR_INACTIVECAPTIONTEXT));
  TRect text = l.caption;
  // The title runs from 3 past the icon (or the caption's left edge) to 2 short of the leftmost
  // button, and it is ellipsized when it does not fit.
  text.Left = (l.icon.IsEmpty() ? l.caption.Left : l.icon.Right) + 3;
  const TRect& first_button = !l.min_button.IsEmpty() ? l.min_button : l.close_button;
  if (!first_button.IsEmpty()) text.Right = first_button.Left - 2;
  text.Bottom -= 1;
  gfx::DrawText(dc, w.text, text, gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_END_ELLIPSIS | gfx::DT_NOPREFIX);
  gfx::SelectObject(dc, old);
  gfx::DeleteObject(font);

  const detail::CaptionPress& press = detail::State().caption_press;
  auto button = [&](const TRect& r, LRESULT hit, Glyph g, bool enabled) {
    // A button shows pushed only when the recorded press is on this window, on this hit code, and
    // currently marked as shown pressed.
    PaintGlyphButton(dc, r, g, press.window == w.handle && press.hit == hit && press.shown_pressed, enabled);
  };
  if (!l.close_button.IsEmpty()) button(l.close_button, HTCLOSE, Glyph::Close, true);
  // min_button is always set together with max_button, so checking max alone covers both.
  if (!l.max_button.IsEmpty()) {
    button(l.max_button, HTMAXBUTTON, (w.style & WS_MAXIMIZE) ? Glyph::Restore : Glyph::Maximize,
           (w.style & WS_MAXIMIZEBOX) != 0);
    button(l.min_button, HTMINBUTTON, (w.style & WS_MINIMIZE) ? Glyph::Restore : Glyph::Minimize,
           (w.style & WS_MINIMIZEBOX) != 0);
  }
}

// How one bar looks now: which part is held down under the cursor, where a
// dragged thumb stands, and which arrows are switched off.
struct BarLook {
  // kNoPart unless this bar is being tracked and its held part is shown pressed.
  int pressed = detail::kNoPart;
  // Stays -1 unless this bar is the one being tracked; the value is passed to LayoutBar to place
  // the thumb.
  int32_t thumb_offset = -1;
  UINT disabled_arrows = ESB_ENABLE_BOTH;
};

BarLook LookOf(const detail::Window& w, int bar) {
  BarLook look;
  look.disabled_arrows = w.scroll_disabled[bar];
  const detail::ScrollTrack& t = detail::State().scroll_track;
  // Only the single tracked window and bar get a pressed part or thumb offset; every other bar
  // keeps the defaults.
  if (t.window == w.handle && t.bar == bar) {
    look.pressed = t.shown_pressed ? t.part : detail::kNoPart;
    look.thumb_offset = t.thumb_offset;
  }
  return look;
}

void PaintScrollBar(HDC dc, const TRect& bar, bool vertical, const SCROLLINFO& si, const BarLook& look) {
  // An absent bar has an empty rectangle and paints nothing.
  if (bar.IsEmpty()) return;
  const detail::BarLayout l = detail::LayoutBar(bar, vertical, si, look.thumb_offset);
  gfx::FillSolidRect(dc, l.track, gfx::clScrollBar);
  // The arrows are greyed when the bar cannot scroll at all, and also when the window's
  // disabled-arrow flags switch them off.
  const bool scrolls = detail::BarScrolls(si);
  PaintGlyphButton(dc, l.first_arrow, vertical ? Glyph::Up : Glyph::Left, look.pressed == detail::kFirstArrow,
             scrolls && !(look.disabled_arrows & ESB_DISABLE_LTUP));
  PaintGlyphButton(dc, l.last_arrow, vertical ? Glyph::Down : Glyph::Right, look.pressed == detail::kLastArrow,
             scrolls && !(look.disabled_arrows & ESB_DISABLE_RTDN));
  // The shaft being paged through shows dark while the cursor holds it.
  if (look.pressed == detail::kPageBefore || look.pressed == detail::kPageAfter) {
    gfx::FillSolidRect(dc, detail::ShaftRect(l, look.pressed), gfx::cl3DDkShadow);
  }
  // The thumb is painted last so it sits on top of the track and any darkened shaft.
  if (!l.thumb.IsEmpty()) RaisedBox(dc, l.thumb, false);
}

}  // namespace

void PaintNonClient(HWND h, HDC dc, bool active) {
  const detail::Window* w = detail::Find(h);
  if (!w) return;
  const TSize size{w->rect.Width(), w->rect.Height()};
  const NonClientLayout l = ComputeNonClientLayout(w->style, w->ex_style, size, w->menu_rows);
  const TRect all = gfx::RectOfSize(size.cx, size.cy);
  if (l.frame > 0) {
    // A one-pixel frame is a black line. Wider frames get a 2-pixel raised edge and then
    // face-coloured rings; a frame of 4 gets 2 rings and a frame of 3 gets 1.
    if (l.frame == 1) {
      gfx::FrameRect(dc, all, gfx::HBRUSH(gfx::GetStockObject(gfx::BLACK_BRUSH)));
    } else {
      TRect outer = all;
      // BF_ADJUST shrinks outer past the edge, so the rings start just inside it.
      gfx::DrawEdge(dc, outer, gfx::EDGE_RAISED, gfx::BF_RECT | gfx::BF_ADJUST);
      for (int32_t i = 2; i < l.frame; ++i) {
        const gfx::HBRUSH face = gfx::CreateSolidBrush(gfx::ColorToRGB(gfx::clBtnFace));
        gfx::FrameRect(dc, outer, face);
        gfx::DeleteObject(face);
        outer = outer.Inflate(-1, -1);
      }
    }
  }
  if (!l.caption.IsEmpty()) PaintCaption(dc, l, *w, active);
  // With no menu the menu rectangle is empty; otherwise this fill is the background that
  // PaintMenuBar draws its items over.
  gfx::FillSolidRect(dc, l.menu, gfx::clMenu);
  if (w->ex_style & WS_EX_CLIENTEDGE) {
    // The edge rectangle is copied because DrawEdge takes the rectangle by reference.
    TRect edge = l.edge;
    gfx::DrawEdge(dc, edge, gfx::EDGE_SUNKEN, gfx::BF_RECT);
  } else if (w->ex_style & WS_EX_STATICEDGE) {
    TRect edge = l.edge;
    gfx::DrawEdge(dc, edge, gfx::BDR_SUNKENOUTER, gfx::BF_RECT);
  }
  PaintScrollBars(h, dc);
  detail::PaintMenuBar(h, dc);
}

// The layout is recomputed here so this can run on its own, repainting only the bars while one is
// tracked without redrawing the whole frame.
void PaintScrollBars(HWND h, HDC window_dc) {
  const detail::Window* w = detail::Find(h);
  if (!w) return;
  const NonClientLayout l =
      ComputeNonClientLayout(w->style, w->ex_style, TSize{w->rect.Width(), w->rect.Height()}, w->menu_rows);
  PaintScrollBar(window_dc, l.vscroll, true, w->scroll[SB_VERT], LookOf(*w, SB_VERT));
  PaintScrollBar(window_dc, l.hscroll, false, w->scroll[SB_HORZ], LookOf(*w, SB_HORZ));
  // The size box is empty unless both bars are present, so the fill only happens when there is a
  // corner between them.
  gfx::FillSolidRect(window_dc, l.size_box, gfx::clBtnFace);
}

}  // namespace win
