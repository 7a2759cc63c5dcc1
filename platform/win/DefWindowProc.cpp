// The default window procedure.
#include <algorithm>
#include <cstring>

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/CaptionButtonLoop.h"
#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/MenuBar.h"
#include "platform/win/MenuLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollTrackLoop.h"
#include "platform/win/SizeMoveLoop.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {

using detail::Find;
using detail::State;
using detail::Window;

namespace {

// Builds the frame layout from the window's current styles, its whole window size and the menu
// rows that CalcSize last stored, so painting and hit testing use the same menu wrap that sizing
// chose.
NonClientLayout LayoutOf(const Window& w) {
  return ComputeNonClientLayout(w.style, w.ex_style, TSize{w.rect.Width(), w.rect.Height()}, w.menu_rows);
}

// Rewrites the proposed window rectangle in place as the client rectangle, in the same
// coordinates. If the layout puts the client at {4,30,396,296} inside a 400 by 300 window proposed
// at {100,50,500,350}, the answer is {104,80,496,346}.
LRESULT CalcSize(HWND h, LPARAM lp) {
  const Window& w = detail::Require(h);
  // Both forms of the message start with the proposed window rectangle.
  auto* rect = LParamToPtr<TRect>(lp);
  if (!rect) return 0;
  // Copied first, because the rectangle behind the pointer is overwritten with the answer.
  const TRect window = *rect;
  if (w.minimized) {
    *rect = TRect{window.Left, window.Top, window.Left, window.Top};
    return 0;
  }
  // The menu bar wraps for the proposed width (measuring may send).
  const int32_t rows = detail::LayoutMenuBar(h, TSize{window.Width(), window.Height()});
  // Measuring the menu bar may send messages that destroy the window, so the earlier reference is
  // not used again.
  Window* now = Find(h);
  if (!now) return 0;
  now->menu_rows = rows;
  const NonClientLayout l =
      ComputeNonClientLayout(now->style, now->ex_style, TSize{window.Width(), window.Height()}, rows);
  *rect = l.client.Offset(window.Left, window.Top);
  return 0;
}

// The point arrives in screen coordinates and is made window-relative before the layout test: a
// window at (200,100) and a point at (210,105) test (10,5).
LRESULT HitTest(HWND h, LPARAM lp) {
  const Window& w = detail::Require(h);
  const TRect r = detail::ScreenRect(w);
  const TPoint p = PointFromLParam(lp);
  return NonClientHitTest(LayoutOf(w), w.style, TSize{r.Width(), r.Height()}, TPoint{p.X - r.Left, p.Y - r.Top});
}

// A sizeable or overlapped window's new size stays within what
// WM_GETMINMAXINFO answers (a minimized one may be smaller).
void KeepSizeWithinLimits(HWND h, WINDOWPOS* pos) {
  const Window& w = detail::Require(h);
  // There is nothing to limit without a position, or when the size is not changing.
  if (!pos || (pos->flags & SWP_NOSIZE)) return;
  // Only windows with a thick frame, or overlapped windows (neither popup nor child), are held to
  // their tracking limits.
  if (!(w.style & WS_THICKFRAME) && (w.style & (WS_POPUP | WS_CHILD))) return;
  MINMAXINFO mmi = detail::DefaultMinMaxInfo(h);
  // The handler may change the limits or destroy the window, so the window is looked up again
  // before the limits are applied.
  SendMessage(h, WM_GETMINMAXINFO, 0, PtrToLParam(&mmi));
  const Window* now = Find(h);
  if (!now) return;
  // The maximum applies in every state; the minimum is skipped while minimized. A request of cx 50
  // with ptMinTrackSize.X 120 becomes 120 unless the window is minimized.
  pos->cx = std::min(pos->cx, mmi.ptMaxTrackSize.X);
  pos->cy = std::min(pos->cy, mmi.ptMaxTrackSize.Y);
  if (!now->minimized) {
    pos->cx = std::max(pos->cx, mmi.ptMinTrackSize.X);
    pos->cy = std::max(pos->cy, mmi.ptMinTrackSize.Y);
  }
}

// Draws the frame on the window DC with the active or inactive look that WM_NCACTIVATE stored in
// nc_active; hidden windows draw nothing.
void PaintFrame(HWND h) {
  const Window& w = detail::Require(h);
  if (!detail::Visible(w)) return;
  const bool active = w.nc_active;
  const gfx::HDC dc = GetWindowDC(h);
  // Only the frame: the client area is the window's own.
  const NonClientLayout l = LayoutOf(w);
  gfx::ExcludeClipRect(dc, l.client.Left, l.client.Top, l.client.Right, l.client.Bottom);
  PaintNonClient(h, dc, active);
  ReleaseDC(h, dc);
}

// Sends WM_NCPAINT at once, but only to a visible window that has a frame. A frameless window,
// whose client area equals its whole size, skips it.
void RepaintFrameNow(HWND h) {
  const Window* w = Find(h);
  if (w && detail::Visible(*w) && LayoutOf(*w).client != detail::SizeOnly(w->rect)) SendMessage(h, WM_NCPAINT, 1, 0);
}

// wParam carries the DC. A class background of clNone erases nothing and returns 0, which tells
// the caller the background still needs erasing.
LRESULT EraseBackground(HWND h, WPARAM wp) {
  const Window& w = detail::Require(h);
  if (w.cls->background == gfx::clNone) return 0;
  const gfx::HDC dc{static_cast<uint32_t>(wp)};
  gfx::FillSolidRect(dc, detail::SizeOnly(w.client), w.cls->background);
  return 1;
}

// Output order is the frame, then the erase and client messages, then the visible children from
// bottom to top. Each part is clipped inside a SaveDC/RestoreDC pair, so clipping and origin
// changes do not leak into the next part.
void Print(HWND h, gfx::HDC dc, LPARAM flags) {
  const Window* w = Find(h);
  if (!w) return;
  if ((flags & PRF_CHECKVISIBLE) && !detail::Visible(*w)) return;
  if (flags & PRF_NONCLIENT) {
    const int32_t saved = gfx::SaveDC(dc);
    const NonClientLayout l = LayoutOf(*w);
    gfx::ExcludeClipRect(dc, l.client.Left, l.client.Top, l.client.Right, l.client.Bottom);
    PaintNonClient(h, dc, w->nc_active);
    gfx::RestoreDC(dc, saved);
  }
  // Painting the frame may destroy the window.
  w = Find(h);
  if (!w) return;
  const TRect client = w->client;
  if (flags & (PRF_ERASEBKGND | PRF_CLIENT)) {
    const int32_t saved = gfx::SaveDC(dc);
    // Moves the origin to the client's corner inside the window, so WM_ERASEBKGND and
    // WM_PRINTCLIENT draw in client coordinates.
    gfx::OffsetViewportOrgEx(dc, client.Left, client.Top);
    gfx::IntersectClipRect(dc, 0, 0, client.Width(), client.Height());
    if (flags & PRF_ERASEBKGND) SendMessage(h, WM_ERASEBKGND, dc.value, 0);
    if (flags & PRF_CLIENT) SendMessage(h, WM_PRINTCLIENT, dc.value, flags);
    gfx::RestoreDC(dc, saved);
  }
  if (!(flags & PRF_CHILDREN)) return;
  w = Find(h);
  if (!w) return;
  // Copied because child handlers may add or remove siblings during the loop.
  const std::vector<HWND> children = w->children;
  // The front of the child list is the topmost sibling, so walking it backwards paints lower
  // siblings first and lets higher ones draw over them.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const Window* c = Find(*it);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    const int32_t saved = gfx::SaveDC(dc);
    // Child rectangles are relative to the parent's client area, so the client offset is added to
    // the child's position.
    gfx::OffsetViewportOrgEx(dc, client.Left + c->rect.Left, client.Top + c->rect.Top);
    gfx::IntersectClipRect(dc, 0, 0, c->rect.Width(), c->rect.Height());
    // PRF_CHECKVISIBLE is dropped because WS_VISIBLE was already checked just above.
    SendMessage(*it, WM_PRINT, dc.value, flags & ~static_cast<LPARAM>(PRF_CHECKVISIBLE));
    gfx::RestoreDC(dc, saved);
  }
}

// Flips WS_VISIBLE directly, with no show or hide messages. Turning redraw on also marks a
// top-level window as on screen.
void SetRedraw(HWND h, bool on) {
  Window& w = detail::Require(h);
  if (on) {
    w.style |= WS_VISIBLE;
    if (detail::IsTopLevel(w)) w.on_screen = true;
  } else {
    // The window stops painting but stays on screen with its pixels.
    w.style &= ~WS_VISIBLE;
  }
  detail::MarkScreenDirty();
}

// Edge and corner hits get sizing arrows. The grow box sizes only when the window has a thick
// frame. The client area uses the class cursor, falling back to the arrow.
HCURSOR CursorForHit(const Window& w, LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return LoadCursor(0, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursor(0, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return LoadCursor(0, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursor(0, IDC_SIZENESW);
    case HTGROWBOX: return LoadCursor(0, (w.style & WS_THICKFRAME) ? IDC_SIZENWSE : IDC_ARROW);
    case HTCLIENT: return w.cls->cursor ? w.cls->cursor : LoadCursor(0, IDC_ARROW);
    default: return LoadCursor(0, IDC_ARROW);
  }
}

// A child lets its parent answer first, and a nonzero answer from the parent ends the search.
LRESULT SetCursorDefault(HWND h, WPARAM wp, LPARAM lp) {
  const Window& w = detail::Require(h);
  if ((w.style & WS_CHILD) && SendMessage(w.parent, WM_SETCURSOR, wp, lp)) return 1;
  const Window* now = Find(h);
  if (!now) return 0;
  // The low word holds the hit code. It is read as signed so that negative codes such as HTERROR
  // keep their sign.
  const auto hit = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)));
  SetCursor(CursorForHit(*now, hit));
  return 0;
}

void SysCommand(HWND h, WPARAM wp) {
  // The low four bits are masked off for the choice, so SC_MOVE|HTCAPTION acts as SC_MOVE. The
  // size/move loop still receives the full value.
  const UINT cmd = static_cast<UINT>(wp) & 0xFFF0;
  switch (cmd) {
    case SC_CLOSE: SendMessage(h, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(h, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(h, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(h, SW_RESTORE); break;
    case SC_MOVE:
    case SC_SIZE: RunSizeMoveLoop(h, static_cast<UINT>(wp)); break;
    default: break;
  }
}

LRESULT NcButtonDown(HWND h, WPARAM wp, LPARAM lp) {
  const Window& w = detail::Require(h);
  const auto hit = static_cast<LRESULT>(static_cast<intptr_t>(wp));
  if (hit == HTCAPTION) {
    SendMessage(h, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lp);
  } else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
    // Relies on HTLEFT to HTBOTTOMRIGHT following the same order as the WMSZ_ edges: HTRIGHT,
    // which is HTLEFT+1, becomes SC_SIZE + WMSZ_LEFT+1, that is WMSZ_RIGHT.
    SendMessage(h, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(hit - HTLEFT + WMSZ_LEFT), lp);
  } else if (hit == HTGROWBOX && (w.style & WS_THICKFRAME)) {
    SendMessage(h, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, lp);
  } else if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON) {
    RunCaptionButtonLoop(h, hit);
  } else if (hit == HTHSCROLL || hit == HTVSCROLL) {
    RunScrollTrackLoop(h, hit == HTVSCROLL ? SB_VERT : SB_HORZ, PointFromLParam(lp));
  }
  return 0;
}

// Keeps one brush for each system color index, created on first use and created again when
// GetObjectType no longer reports the handle as valid. The index must be below kSysColorCount.
gfx::HBRUSH SysBrush(int index) {
  static gfx::HBRUSH brushes[gfx::kSysColorCount];
  gfx::HBRUSH& b = brushes[index];
  if (!gfx::GetObjectType(b)) b = gfx::CreateSolidBrush(gfx::GetSysColor(index));
  return b;
}

// Edit boxes and list boxes get the window color; every other control gets button face. The brush
// handle is returned as the result.
LRESULT ControlColor(UINT msg, WPARAM wp) {
  const gfx::HDC dc{static_cast<uint32_t>(wp)};
  const bool edit = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  gfx::SetTextColor(dc, gfx::GetSysColor(gfx::COLOR_WINDOWTEXT));
  gfx::SetBkColor(dc, gfx::GetSysColor(edit ? gfx::COLOR_WINDOW : gfx::COLOR_BTNFACE));
  return static_cast<LRESULT>(SysBrush(edit ? gfx::COLOR_WINDOW : gfx::COLOR_BTNFACE).value);
}

}  // namespace

LRESULT DefWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Menu handling sees each message first and its answer stands. A window that no longer exists
  // gets 0.
  if (LRESULT answer = 0; MenuDefault(h, msg, wp, lp, answer)) return answer;
  Window* w = Find(h);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE:
      // Returning 1 lets creation go on; CreateWindowEx abandons a window whose WM_NCCREATE
      // answers 0.
      if (const auto* cs = LParamToPtr<CREATESTRUCT>(lp)) w->text = cs->lpszName;
      return 1;
    case WM_NCCALCSIZE: return CalcSize(h, lp);
    case WM_NCHITTEST: return HitTest(h, lp);
    case WM_NCPAINT: PaintFrame(h); return 0;
    case WM_NCACTIVATE:
      w->nc_active = wp != 0;
      RepaintFrameNow(h);
      return 1;
    case WM_SETTEXT:
      // A null lParam clears the text.
      w->text = lp ? std::string(LParamToPtr<const char>(lp)) : std::string();
      // Only a full caption (every bit of WS_CAPTION set) shows the text, so only then is the
      // frame repainted.
      if ((w->style & WS_CAPTION) == WS_CAPTION) RepaintFrameNow(h);
      return 1;
    case WM_GETTEXT: {
      auto* buffer = LParamToPtr<char>(lp);
      if (!buffer || wp == 0) return 0;
      // wParam is the buffer size including the terminator. With wParam 4 and text "Hello", the
      // buffer gets "Hel" and a NUL, and the result is 3.
      const size_t n = std::min<size_t>(wp - 1, w->text.size());
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_ERASEBKGND: return EraseBackground(h, wp);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty BeginPaint/EndPaint pair validates the update region, so the window is not sent
      // WM_PAINT again for the same damage.
      BeginPaint(h, ps);
      EndPaint(h, ps);
      return 0;
    }
    case WM_PRINT: Print(h, gfx::HDC{static_cast<uint32_t>(wp)}, lp); return 0;
    case WM_SETREDRAW: SetRedraw(h, wp != 0); return 0;
    case WM_WINDOWPOSCHANGING: KeepSizeWithinLimits(h, LParamToPtr<WINDOWPOS>(lp)); return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = LParamToPtr<WINDOWPOS>(lp);
      if (!pos) return 0;
      const TRect client = detail::ClientOriginInParent(*w);
      // The client position and size are reported relative to the parent, with a size kind taken
      // from the window's minimized and maximized flags.
      const WPARAM kind = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
      if (!(pos->flags & SWP_NOCLIENTMOVE)) SendMessage(h, WM_MOVE, 0, MAKELPARAM(client.Left, client.Top));
      // WM_SIZE is also sent on a state change such as maximize when the client size stays the
      // same. The lookup guards against WM_MOVE having destroyed the window.
      if ((!(pos->flags & SWP_NOCLIENTSIZE) || (pos->flags & SWP_STATECHANGED)) && Find(h)) {
        SendMessage(h, WM_SIZE, kind, MAKELPARAM(client.Width(), client.Height()));
      }
      return 0;
    }
    case WM_CLOSE: DestroyWindow(h); return 0;
    case WM_SYSCOMMAND: SysCommand(h, wp); return 0;
    case WM_NCLBUTTONDOWN: return NcButtonDown(h, wp, lp);
    case WM_NCLBUTTONDBLCLK: {
      const auto hit = static_cast<LRESULT>(static_cast<intptr_t>(wp));
      if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX)) {
        // Double-clicking the caption toggles between maximized and restored.
        SendMessage(h, WM_SYSCOMMAND, w->maximized ? SC_RESTORE : SC_MAXIMIZE, lp);
      } else if (hit == HTSYSMENU) {
        SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, lp);
      } else if (hit == HTHSCROLL || hit == HTVSCROLL) {
        // A quick second press on a bar scrolls again like the first.
        return NcButtonDown(h, wp, lp);
      }
      return 0;
    }
    case WM_NCRBUTTONUP:
      SendMessage(h, WM_CONTEXTMENU, ToWParam(h), lp);
      return 0;
    case WM_RBUTTONUP: {
      TPoint p = PointFromLParam(lp);
      // WM_CONTEXTMENU carries a screen point, so the client point is converted first.
      ClientToScreen(h, p);
      SendMessage(h, WM_CONTEXTMENU, ToWParam(h), PointToLParam(p));
      return 0;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
      // Children pass these messages on to their parent; a top-level window ignores them.
      if (w->style & WS_CHILD) return SendMessage(w->parent, msg, wp, lp);
      return 0;
    case WM_SETCURSOR: return SetCursorDefault(h, wp, lp);
    case WM_MOUSEACTIVATE:
      if (w->style & WS_CHILD) {
        // A nonzero answer from the parent wins; otherwise the window is activated.
        if (const LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wp, lp)) return r;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      // On activation the focus moves to the window unless it is already in the window or one of
      // its descendants. A minimized window leaves the focus alone.
      if (LOWORD(wp) != WA_INACTIVE && !w->minimized) {
        const HWND focus = GetFocus();
        if (focus != h && !IsChild(h, focus)) SetFocus(h);
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the root window, even when the key arrived at a child.
      if (wp == VK_F4 && (GetKeyState(VK_MENU) & 0x8000)) {
        SendMessage(GetAncestor(h, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_GETICON:
      if (wp == ICON_BIG) return static_cast<LRESULT>(w->icon_big.value);
      // The small icon falls back to the big one when none is set.
      return static_cast<LRESULT>((w->icon_small ? w->icon_small : w->icon_big).value);
    case WM_SETICON: {
      // The previous handle in the chosen slot is returned.
      HICON& slot = wp == ICON_BIG ? w->icon_big : w->icon_small;
      const HICON old = slot;
      slot = HICON{static_cast<uintptr_t>(lp)};
      return static_cast<LRESULT>(old.value);
    }
    case WM_CANCELMODE:
      if (GetCapture() == h) ReleaseCapture();
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return ControlColor(msg, wp);
    default: return 0;
  }
}

}  // namespace win
