/*
 * Handles the moving, sizing and state messages of a skinned form, and implements a border-mode
 * drag. The drag lives in one program-wide BorderDrag. StartDrag takes the desktop context and
 * draws an inverted outline, and StepDrag erases and redraws it on each mouse move. EndBorderDrag
 * or CancelBorderDrag erase it and release the context; EndBorderDrag then moves the window.
 * HandleSysCommand starts the drag, also when HandleFrameButtonDown triggers it;
 * HandleDragMouseMove steps it and a capture change cancels it. The owner field ties the drag to
 * one provider, so messages of other forms leave it alone.
 */
#include "forms/sProviderSizing.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/Dc.h"
#include "platform/vcl/Application.h"
#include "platform/win/Win.h"

namespace velour {

namespace {

// The work area of the form's monitor.
TRect WorkArea(const RoZiveZazududo& p) { return vcl::Screen().MonitorWorkareaRect(p.Form()->HandleOrZero()); }

bool IsSizingCode(win::LRESULT code) { return code >= win::HTLEFT && code <= win::HTBOTTOMRIGHT; }

// The one border-mode drag of the program: from SC_MOVE or SC_SIZE (which
// take the mouse) until the release.
struct BorderDrag {
  // This is the provider that started the drag; every entry point compares it with its own
  // provider.
  const RoZiveZazududo* owner = nullptr;
  bool active = false;
  // For a move, only Left and Top change, and the form's current size gives the outline.
  bool is_move = true;
  // Set by the first step; EndBorderDrag leaves the window unchanged after a sizing drag that
  // never stepped.
  bool moved = false;
  // The HT sizing code decides which edges follow the cursor in StepDrag.
  win::LRESULT hit_code = 0;
  TRect rect;
  // For a move this is the cursor at the last step; for a size it stays at the press.
  gfx::TPoint last;
  int32_t min_width = 0;
  int32_t min_height = 0;
  // This is the desktop context with R2_NOT set, and saved is the SaveDC level that StopDrawing
  // restores.
  gfx::HDC dc;
  int32_t saved = 0;
};

// A function-local static, so the single drag record is created on first use and shared by every
// provider.
BorderDrag& Drag() {
  static BorderDrag drag;
  return drag;
}

// Drawn with an inverting pen, so drawing the same outline again erases it.
void DrawOutline(const BorderDrag& d, const vcl::TCustomForm& form) {
  // For a move, the outline is the form's unchanged size placed at the dragged top-left corner.
  const TRect r = d.is_move ? TRect{d.rect.Left, d.rect.Top, d.rect.Left + form.Width(), d.rect.Top + form.Height()}
                            : d.rect;
  const gfx::TPoint points[5] = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom},
                                 {r.Left, r.Top}};
  // Five points close the rectangle back at its start.
  gfx::Polyline(d.dc, points, 5);
}

gfx::TPoint Cursor() {
  gfx::TPoint c;
  win::GetCursorPos(c);
  return c;
}

void StartDrag(RoZiveZazududo& p, win::LRESULT code) {
  BorderDrag& d = Drag();
  vcl::TCustomForm& form = *p.Form();
  d.owner = &p;
  d.active = true;
  d.moved = false;
  // Any code outside HTLEFT to HTBOTTOMRIGHT, such as HTCAPTION, makes a move.
  d.is_move = !IsSizingCode(code);
  d.hit_code = code;
  d.dc = win::GetDC(win::GetDesktopWindow());
  d.saved = gfx::SaveDC(d.dc);
  gfx::SetROP2(d.dc, gfx::R2_NOT);
  d.rect = {form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height()};
  // Sizes too measure from the press, so the first movement counts.
  d.last = Cursor();
  // The platform's smallest window holds as well as the form's constraints.
  d.min_width = std::max(form.Constraints().MinWidth(), win::GetSystemMetrics(win::SM_CXMINTRACK));
  d.min_height = std::max(form.Constraints().MinHeight(), win::GetSystemMetrics(win::SM_CYMINTRACK));
  // This is the first draw; each later draw pairs with an earlier one to erase it.
  DrawOutline(d, form);
}

void StepDrag(const vcl::TCustomForm& form) {
  BorderDrag& d = Drag();
  const gfx::TPoint c = Cursor();
  // The old outline is erased before the rectangle changes.
  DrawOutline(d, form);
  if (d.is_move) {
    d.rect.Left += c.X - d.last.X;
    d.rect.Top += c.Y - d.last.Y;
    d.last = c;
  } else {
    // Edges come from the cursor's total travel since the press, added to the form's unchanged
    // bounds, e.g. form top 100, press at y 105 and cursor now at 125 give top 120.
    const int32_t top = c.Y + form.Top() - d.last.Y;
    const int32_t bottom = c.Y + form.Top() + form.Height() - d.last.Y;
    const int32_t left = c.X + form.Left() - d.last.X;
    const int32_t right = c.X + form.Left() + form.Width() - d.last.X;
    const bool moves_top = d.hit_code == win::HTTOP || d.hit_code == win::HTTOPLEFT || d.hit_code == win::HTTOPRIGHT;
    const bool moves_left =
        d.hit_code == win::HTLEFT || d.hit_code == win::HTTOPLEFT || d.hit_code == win::HTBOTTOMLEFT;
    // Right also follows for HTBOTTOMRIGHT: that is any code that neither moves left nor is a
    // plain top or bottom edge.
    const bool moves_right = d.hit_code == win::HTRIGHT || d.hit_code == win::HTTOPRIGHT ||
                             !(moves_left || d.hit_code == win::HTTOP || d.hit_code == win::HTBOTTOM);
    // Bottom follows for HTBOTTOM, HTBOTTOMLEFT and HTBOTTOMRIGHT.
    const bool moves_bottom = !moves_top && d.hit_code != win::HTLEFT && d.hit_code != win::HTRIGHT;
    // Each clamp keeps the opposite edge fixed and the size at least the minimum, e.g. Bottom 500
    // and min_height 100 stop Top at 400.
    if (moves_top) d.rect.Top = std::min(top, d.rect.Bottom - d.min_height);
    if (moves_bottom) d.rect.Bottom = std::max(bottom, d.rect.Top + d.min_height);
    if (moves_left) d.rect.Left = std::min(left, d.rect.Right - d.min_width);
    if (moves_right) d.rect.Right = std::max(right, d.rect.Left + d.min_width);
  }
  d.moved = true;
  DrawOutline(d, form);
}

// Erases the outline and gives the screen context back.
void StopDrawing(BorderDrag& d, const vcl::TCustomForm& form) {
  // Cleared before anything else, so messages sent while the drag stops see no active drag.
  d.active = false;
  d.owner = nullptr;
  // Drawing the last outline again erases it.
  DrawOutline(d, form);
  gfx::RestoreDC(d.dc, d.saved);
  win::ReleaseDC(win::GetDesktopWindow(), d.dc);
  d.dc = {};
}

}  // namespace

bool BorderDragActive() { return Drag().active; }

void CancelBorderDrag(const RoZiveZazududo& p) {
  BorderDrag& d = Drag();
  // Only this provider's drag is touched; another provider's drag keeps running.
  if (d.owner != &p) return;
  if (d.active) StopDrawing(d, *p.Form());
  d = {};
}

void HandleGetMinMaxInfo(RoZiveZazududo& p, vcl::TMessage& message) {
  vcl::TCustomForm& form = *p.Form();
  auto* mmi = win::LParamToPtr<win::MINMAXINFO>(message.LParam);
  TsSkinManager* manager = p.SkinData.SkinManager();
  // Only a top-level, non-MDI form with a border and a skinned frame gets the skinned maximized
  // size.
  if (mmi != nullptr && manager != nullptr && p.DrawNonClientArea() && p.HasBorder() &&
      form.FormStyle() != vcl::fsMDIChild && form.Parent() == nullptr) {
    const TRect work = WorkArea(p);
    const int32_t a = p.FrameBorderWidth(false);
    int32_t b = 0;
    // With a full caption style, b is the extra height the skinned caption needs beyond the
    // platform's caption and the border, else the border width, e.g. a 4 and captions 20 and 30
    // give 30 - 20 - 4 = 6.
    if ((p.WindowStyle() & win::WS_CAPTION) == win::WS_CAPTION) {
      b = a + p.CaptionHeight(false) < p.CaptionHeight(true) ? p.CaptionHeight(true) - p.CaptionHeight(false) - a : a;
    }
    const TsSkinData& g = manager->GlobalMetrics();
    const int32_t max_title = g.MaxTitleHeight != 0 ? g.MaxTitleHeight : g.TitleHeight;
    // c shifts the maximized form when the skin's title height differs from its maximized title
    // height.
    const int32_t c = g.TitleHeight != max_title ? g.TitleHeight + g.CenterOffset - max_title : 0;
    mmi->ptMaxPosition.Y = work.Top + b - a - c;
    // The form extends a past each side of the work area, so its side borders fall outside it,
    // e.g. work width 1920 and a 8 give 1936.
    mmi->ptMaxSize.X = 2 * a + work.Width();
    mmi->ptMaxSize.Y = 2 * a + work.Height() + c - b;
    message.Result = 0;
  }
  // The form's own handling runs after the skinned values are set, so its size constraints apply
  // on top of them.
  p.OldWindowProc()(message);
}

void HandleWindowPosChanging(RoZiveZazududo& p, vcl::TMessage& message) {
  // The provider's own region change passes untouched.
  if (p.InRegionUpdate) return;
  auto* pos = win::LParamToPtr<win::WINDOWPOS>(message.LParam);
  const vcl::TCustomForm& form = *p.Form();
  // Snapping applies only to real moves of a form that is not maximized; a move to exactly (0, 0)
  // is left alone.
  if (pos != nullptr && p.ScreenSnap && !p.Maximized() && (pos->flags & win::SWP_NOMOVE) == 0 &&
      (pos->x != 0 || pos->y != 0)) {
    const TRect w = WorkArea(p);
    const int32_t e = p.ExtOffsetX();
    const int32_t f = p.ExtOffsetY();
    const int32_t buffer = p.SnapBuffer;
    // An edge snaps when it lands within SnapBuffer pixels of the work-area edge, e.g. buffer 10
    // and a right edge at 1915 against 1920 give 5 < 10, and the form is pushed flush.
    if (std::abs(pos->x + e + form.Width() - w.Right) < buffer) pos->x = w.Right - e - form.Width();
    if (std::abs(pos->y + e + form.Height() - w.Bottom) < buffer) pos->y = w.Bottom - e - form.Height();
    // Left and top are tested last, so they win when a form is near both opposite edges.
    if (std::abs(pos->x - e - w.Left) < buffer) pos->x = w.Left + e;
    if (std::abs(pos->y - f - w.Top) < buffer) pos->y = w.Top + f;
  }
  p.OldWindowProc()(message);
}

void HandleSysCommand(RoZiveZazududo& p, vcl::TMessage& message) {
  vcl::TCustomForm& form = *p.Form();
  const win::HWND h = form.HandleOrZero();
  const auto command = static_cast<win::UINT>(message.WParam);
  // masked clears the low four bits, which carry the edge or HT code of a mouse-started command.
  const win::UINT masked = command & 0xFFF0;
  if (command == (win::SC_MOVE | win::HTCAPTION)) win::UpdateWindow(h);
  // Border mode takes the mouse instead of the platform's live loop; the
  // keyboard's move and size (no low bits) stay the platform's.
  BorderDrag& d = Drag();
  const bool by_mouse = (masked == win::SC_MOVE || masked == win::SC_SIZE) && (command & 0x000F) != 0;
  // Only one drag runs at a time, and a maximized form is never dragged.
  if (p.ResizeMode == rmBorder && by_mouse && !d.active && !p.Maximized()) {
    win::SetCapture(h);
    const auto edge = static_cast<win::LRESULT>(command & 0x000F);
    // The WMSZ edge in the low bits is mapped onto the HT sizing codes by a constant offset, e.g.
    // WMSZ_LEFT becomes HTLEFT.
    StartDrag(p, masked == win::SC_MOVE ? win::HTCAPTION : win::HTLEFT + edge - win::WMSZ_LEFT);
    message.Result = 0;
    return;
  }
  // Other commands run in the form's procedure first; the frame then follows the new state,
  // provided the handle still exists.
  p.OldWindowProc()(message);
  if (!form.HandleAllocated()) return;
  if (command == win::SC_MINIMIZE) {
    // A minimized form keeps its cache bitmap object but frees its pixels.
    if (p.SkinData.CacheBitmap) p.SkinData.CacheBitmap->SetSize(0, 0);
  } else if (command == win::SC_RESTORE) {
    p.SkinData.BGChanged = true;
    if (p.HasBorder()) {
      win::RedrawWindow(h, nullptr, {}, win::RDW_FRAME | win::RDW_INVALIDATE);
    } else {
      // A borderless form that is restored drops any region set earlier.
      win::SetWindowRgn(h, {}, true);
    }
  }
}

void HandleFrameButtonDown(RoZiveZazududo& p, vcl::TMessage& message) {
  vcl::TCustomForm& form = *p.Form();
  const win::HWND h = form.HandleOrZero();
  // WParam carries the HT code of the press.
  const auto code = static_cast<win::LRESULT>(static_cast<intptr_t>(message.WParam));
  if (code == win::HTMENU || code == win::HTSYSMENU || !p.DrawNonClientArea()) {
    p.OldWindowProc()(message);
    return;
  }
  // Anywhere on a minimized form, a press starts a caption move.
  if (p.Minimized()) {
    win::SendMessage(h, win::WM_SYSCOMMAND, win::SC_MOVE | win::HTCAPTION, message.LParam);
    return;
  }
  if (p.Maximized()) {
    // The title of a maximized form does not move it.
    const gfx::TPoint at = win::PointFromLParam(message.LParam);
    // Only presses in the title band are held; they just activate the form.
    if (at.Y - p.TitleOrigin().Y < p.FrameTopWidth(true) + p.CaptionHeight(true)) {
      if (win::GetActiveWindow() != h) win::SetActiveWindow(h);
      message.Result = 0;
      return;
    }
  }
  if (p.ResizeMode == rmBorder && (code == win::HTCAPTION || IsSizingCode(code))) {
    // This reverses HandleSysCommand's mapping, e.g. HTBOTTOMRIGHT becomes SC_SIZE plus
    // WMSZ_BOTTOMRIGHT, which HandleSysCommand reads back as a mouse size and so starts the drag.
    const win::WPARAM command = IsSizingCode(code)
                                    ? win::SC_SIZE + static_cast<win::WPARAM>(code - win::HTLEFT + win::WMSZ_LEFT)
                                    : win::SC_MOVE | win::HTCAPTION;
    win::SendMessage(h, win::WM_SYSCOMMAND, command, message.LParam);
    message.Result = 0;
    return;
  }
  p.OldWindowProc()(message);
}

void HandleCaptureChanged(RoZiveZazududo& p, vcl::TMessage& message) {
  p.OldWindowProc()(message);
  // EndBorderDrag's ReleaseCapture also arrives here, but the drag has already stopped by then, so
  // the cancel does nothing.
  CancelBorderDrag(p);
}

void HandleDragMouseMove(RoZiveZazududo& p, vcl::TMessage& message) {
  p.OldWindowProc()(message);
  const BorderDrag& d = Drag();
  if (d.active && d.owner == &p) StepDrag(*p.Form());
}

bool EndBorderDrag(RoZiveZazududo& p) {
  BorderDrag& d = Drag();
  if (!d.active || d.owner != &p) return false;
  vcl::TCustomForm& form = *p.Form();
  const win::HWND h = form.HandleOrZero();
  // A copy is taken because StopDrawing clears the live record before the window is moved.
  const BorderDrag ended = d;
  // Stopped first: giving the capture back must not look like losing it.
  StopDrawing(d, form);
  if (win::GetCapture() == h) win::ReleaseCapture();
  // A form maximized meanwhile keeps its place.
  if (p.Maximized()) return true;
  if (ended.is_move) {
    win::MoveWindow(h, ended.rect.Left, ended.rect.Top, form.Width(), form.Height(), true);
  } else if (ended.moved) {
    win::MoveWindow(h, ended.rect.Left, ended.rect.Top, ended.rect.Width(), ended.rect.Height(), true);
  }
  return true;
}

}  // namespace velour
