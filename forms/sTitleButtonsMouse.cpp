// The mouse and the system commands on the title buttons and the window
// menu. A press on a button takes the mouse capture, so its release comes
// back here wherever it happens; only a release over the pressed button
// acts, anywhere else the button just goes back to normal.
#include "forms/sFramePaint.h"
#include "forms/sSystemMenu.h"
#include "forms/sTitleButtonsState.h"
#include "forms/sTitleGlyphs.h"
#include "platform/vcl/Application.h"
#include "platform/win/Win.h"

namespace velour {

namespace {

// The platform's request to show the window menu.
constexpr win::UINT kShowWindowMenu = 0x0313;

// The code is truncated to int32_t; it counts as a button for the four system button codes and for
// indices inside the user-button range.
bool IsButtonCode(RoZiveZazududo& p, win::LRESULT code) {
  return ButtonOfCode(p, static_cast<int32_t>(code)) != nullptr;
}

// The cursor in window coordinates.
gfx::TPoint CursorInWindow(const RoZiveZazududo& p) {
  gfx::TPoint at;
  win::GetCursorPos(at);
  const gfx::TPoint origin = p.TitleOrigin();
  const TsMargins m = p.ExtMargins();
  // Converts to frame-cache coordinates, the inverse of the shift UpdateGlow applies: origin
  // (100,50), margins (8,8) and cursor (130,60) give (38,18).
  return {at.X - origin.X + m.Left, at.Y - origin.Y + m.Top};
}

bool CursorOver(const RoZiveZazududo& p, const TitleButtonData& b) {
  const gfx::TPoint at = CursorInWindow(p);
  // Right and bottom edges are exclusive, the same as Contains in the state code.
  return at.X >= b.Rect.Left && at.X < b.Rect.Right && at.Y >= b.Rect.Top && at.Y < b.Rect.Bottom;
}

void SendSysCommand(RoZiveZazududo& p, win::UINT command) {
  win::SendMessage(p.Form()->HandleOrZero(), win::WM_SYSCOMMAND, command, 0);
}

// Always reported as a left-button event with no shift keys, at the point packed in lp; both
// callers pass screen coordinates.
void RaiseMouseEvent(const vcl::TMouseEvent& event, TsTitleButton& item, win::LPARAM lp) {
  if (!event) return;
  const gfx::TPoint at = win::PointFromLParam(lp);
  event(&item, vcl::mbLeft, vcl::TShiftState{}, at.X, at.Y);
}

void Press(RoZiveZazududo& p, win::LRESULT code, win::LPARAM lp) {
  const auto c = static_cast<int32_t>(code);
  PressButton(p, c);
  // PressButton refuses hidden, disabled or unusable buttons, and then no capture is taken and no
  // OnMouseDown runs.
  if (!p.ButtonPressed) return;
  win::SetCapture(p.Form()->HandleOrZero());
  TsTitleButton* user = nullptr;
  ButtonOfCode(p, c, &user);
  // The handler may free the form: nothing is used after it.
  if (user != nullptr) RaiseMouseEvent(user->OnMouseDown, *user, lp);
}

// The pressed button released over itself: its action. The form may be
// gone afterwards.
void Act(RoZiveZazududo& p, int32_t code, win::LPARAM lp) {
  vcl::TCustomForm& form = *p.Form();
  TsSystemMenu& menu = SystemMenuOf(p);
  switch (code) {
    case win::HTMINBUTTON: {
      SetHotButton(p, 0, true);
      // A minimized form that is not the application's main form uses the min button to restore.
      const bool restore = p.Minimized() && vcl::Application().MainForm() != &form;
      p.SkinData.BGChanged = true;
      SendSysCommand(p, restore ? win::SC_RESTORE : win::SC_MINIMIZE);
      return;
    }
    case win::HTMAXBUTTON:
      // Uses the same test as PressButton: with neither maximize nor restore available the click
      // does nothing.
      if (!menu.EnabledMax() && !(p.Maximized() && menu.EnabledRestore())) return;
      SetHotButton(p, 0, true);
      SendSysCommand(p, p.Maximized() ? win::SC_RESTORE : win::SC_MAXIMIZE);
      menu.UpdateItems(false);
      return;
    case win::HTCLOSE:
      SetHotButton(p, 0, true);
      SendSysCommand(p, win::SC_CLOSE);
      return;
    case win::HTHELP:
      SendSysCommand(p, win::SC_CONTEXTHELP);
      SetHotButton(p, 0, true);
      menu.UpdateItems(false);
      // WM_NCPAINT with wParam 1 repaints the whole frame after the help mode starts.
      win::SendMessage(form.HandleOrZero(), win::WM_NCPAINT, 1, 0);
      return;
    default: break;
  }
  TsTitleButton* user = nullptr;
  ButtonOfCode(p, code, &user);
  // The hot state is reset before OnMouseUp, because the handler may free the form.
  SetHotButton(p, 0, true);
  if (user != nullptr) RaiseMouseEvent(user->OnMouseUp, *user, lp);
}

void Release(RoZiveZazududo& p) {
  const int32_t code = p.HotCode;
  TitleButtonData* b = ButtonOfCode(p, code);
  const bool inside = b != nullptr && CursorOver(p, *b);
  // ButtonPressed is cleared before ReleaseCapture, so the WM_CAPTURECHANGED that release triggers
  // does not reset the hot button a second time.
  p.ButtonPressed = false;
  if (win::GetCapture() == p.Form()->HandleOrZero()) win::ReleaseCapture();
  if (!inside) {
    SetHotButton(p, 0, true);
    return;
  }
  gfx::TPoint at;
  win::GetCursorPos(at);
  Act(p, code, win::MAKELPARAM(at.X, at.Y));
}

// While held, the pressed look follows the cursor on and off the button.
void FollowCursor(RoZiveZazududo& p) {
  TitleButtonData* b = ButtonOfCode(p, p.HotCode);
  // Buttons not laid out yet (State -1) are skipped, and a repaint happens only when the state
  // flips between pressed and normal.
  if (b == nullptr || b->State < 0) return;
  const int32_t state = CursorOver(p, *b) ? 2 : 0;
  if (state == b->State) return;
  b->State = state;
  RepaintButton(p, p.HotCode);
}

void ShowMenuUnderIcon(RoZiveZazududo& p, bool keyboard) {
  const gfx::TPoint origin = p.TitleOrigin();
  // Places the menu just below the title icon; the keyboard form uses the frame border width for
  // both offsets instead of the title widths.
  const int32_t x = origin.X + p.FrameBorderWidth(keyboard);
  const int32_t y = origin.Y + p.FrameTopWidth(true) + p.Form()->BorderWidth() + IconHeight(p) +
                    (keyboard ? p.FrameBorderWidth(true) : p.FrameTopWidth(false));
  ShowSystemMenu(p, x, y);
}

}  // namespace

// Returns true when the message is consumed, with Result set for most cases, and false to let
// default processing run; with no skinned non-client area nothing is handled.
bool HandleTitleButtonMessage(RoZiveZazududo& p, vcl::TMessage& message) {
  if (!p.DrawNonClientArea()) return false;
  const auto code = static_cast<win::LRESULT>(static_cast<intptr_t>(message.WParam));
  switch (message.Msg) {
    case win::WM_NCLBUTTONDOWN:
    case win::WM_NCLBUTTONDBLCLK:
      // Only a single click on the icon opens the menu; a double click there is not a button code,
      // so it falls through to default processing.
      if (code == win::HTSYSMENU && message.Msg == win::WM_NCLBUTTONDOWN) {
        SetHotButton(p, 0, true);
        ShowMenuUnderIcon(p, false);
        message.Result = 0;
        return true;
      }
      if (!IsButtonCode(p, code)) return false;
      Press(p, code, message.LParam);
      message.Result = 0;
      return true;
    case win::WM_NCLBUTTONUP:
    case win::WM_LBUTTONUP:
      // Thanks to the capture taken in Press, the client-area WM_LBUTTONUP also arrives here when
      // the release happens outside the frame.
      if (!p.ButtonPressed) return false;
      Release(p);
      message.Result = 0;
      return true;
    case win::WM_MOUSEMOVE:
      if (p.ButtonPressed && win::GetCapture() == p.Form()->HandleOrZero()) FollowCursor(p);
      return false;
    case win::WM_CAPTURECHANGED:
      // Capture taken by another window while a button is held drops the pressed state without
      // acting.
      if (p.ButtonPressed && win::GetCapture() != p.Form()->HandleOrZero()) SetHotButton(p, 0, true);
      return false;
    case win::WM_NCMOUSELEAVE:
    case win::WM_MOUSELEAVE:
    case vcl::CM_MOUSELEAVE:
      if (!p.ButtonPressed) SetHotButton(p, 0, true);
      return false;
    case win::WM_NCRBUTTONDOWN:
      if (!p.HasBorder()) return false;
      // A right press on the caption or icon is swallowed, so the matching release below can show
      // the skinned menu instead of the platform's.
      return code == win::HTCAPTION || code == win::HTSYSMENU;
    case win::WM_NCRBUTTONUP: {
      if (!p.HasBorder()) return false;
      message.Result = 0;
      const win::LRESULT hit = p.NCHitTest(win::PointFromLParam(message.LParam));
      // A right release elsewhere in the frame is consumed but opens nothing.
      if (hit != win::HTCAPTION && hit != win::HTSYSMENU) return true;
      SetHotButton(p, 0, true);
      const gfx::TPoint at = win::PointFromLParam(message.LParam);
      ShowSystemMenu(p, at.X, at.Y);
      return true;
    }
    case win::WM_SYSCOMMAND:
      // Only the Alt+Space form of SC_KEYMENU (lParam ' ') is taken; the low four bits of the
      // command are masked off before comparing.
      if ((message.WParam & 0xFFF0) != win::SC_KEYMENU || message.LParam != ' ') return false;
      if (!SystemMenuOf(p).VisibleClose() || !p.HasBorder()) return false;
      ShowMenuUnderIcon(p, true);
      message.Result = 0;
      return true;
    case kShowWindowMenu: {
      gfx::TPoint at;
      win::GetCursorPos(at);
      ShowSystemMenu(p, at.X, at.Y);
      message.Result = 0;
      return true;
    }
    default: return false;
  }
}

}  // namespace velour
