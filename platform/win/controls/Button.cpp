// The "Button" class: push buttons, default and owner-drawn push buttons,
// check boxes (2- and 3-state, automatic or not), radio buttons and group
// boxes.
//
// Pushing: a left press captures the mouse and shows the button pushed while
// the cursor stays over it (leaving and re-entering with the button held
// follows the cursor); the release over it clicks. Space pushes on key down
// and clicks on key up. A click first releases and repaints the button, then
// toggles automatic check boxes and radio buttons, then sends BN_CLICKED.
#include <vector>

#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"
#include "platform/win/controls/ControlClasses.h"
#include "platform/win/controls/ControlSupport.h"
#include "platform/win/controls/Controls.h"

namespace win::controls {
namespace {

// pushed is the look that gets drawn, while mouse_down and space_down record which input started
// the push, so only the matching release ends it.
struct ButtonState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  bool mouse_down = false;  // pressed with the mouse; the capture is ours
  bool space_down = false;
  gfx::HFONT font;
  // When this is zero, nothing has changed since the last paint, and Paint then draws
  // ODA_DRAWENTIRE.
  UINT pending_action = 0;  // ODA_* of the changes since the last paint
};

PerWindow<ButtonState>& Buttons() {
  static PerWindow<ButtonState> states;
  return states;
}

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }
// Keeps the low four bits, the BS_* type such as BS_AUTORADIOBUTTON, and drops flags like
// BS_LEFTTEXT.
DWORD Kind(HWND h) { return Style(h) & BS_TYPEMASK; }

bool HasCheck(DWORD kind) {
  switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON: return true;
    default: return false;
  }
}
bool IsRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsThreeState(DWORD kind) { return kind == BS_3STATE || kind == BS_AUTO3STATE; }

// Never draws here. Changes made before the next WM_PAINT merge into one paint, with their ODA_*
// bits ORed together.
void Changed(HWND h, ButtonState& s, UINT action) {
  s.pending_action |= action;
  InvalidateRect(h, nullptr, false);
}

void SetPushed(HWND h, ButtonState& s, bool pushed) {
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  Changed(h, s, ODA_SELECT);
}

void SetCheck(HWND h, UINT check) {
  ButtonState* s = Buttons().Find(h);
  const DWORD kind = Kind(h);
  if (!s || !HasCheck(kind)) return;
  // The order matters. BST_INDETERMINATE on a two-state box becomes BST_CHECKED, and any value
  // above it, such as 5, becomes BST_UNCHECKED.
  if (check == BST_INDETERMINATE && !IsThreeState(kind)) check = BST_CHECKED;
  if (check > BST_INDETERMINATE) check = BST_UNCHECKED;
  if (s->check == check) return;
  s->check = check;
  Changed(h, *s, ODA_SELECT);
}

// The direct siblings of h from the group start (WS_GROUP) to the next one.
std::vector<HWND> RadioGroup(HWND h) {
  std::vector<HWND> all;
  // Lists every child of the parent, h included. If h is not among them, at and first both end at
  // all.size() and the group comes back empty.
  for (HWND c = GetWindow(GetParent(h), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all.push_back(c);
  size_t at = 0;
  while (at < all.size() && all[at] != h) ++at;
  size_t first = at;
  while (first > 0 && first < all.size() && !(GetWindowLong(all[first], GWL_STYLE) & WS_GROUP)) --first;
  std::vector<HWND> group;
  for (size_t i = first; i < all.size(); ++i) {
    // The first member may carry WS_GROUP itself, so only a later WS_GROUP ends the group.
    if (i > first && (GetWindowLong(all[i], GWL_STYLE) & WS_GROUP)) break;
    group.push_back(all[i]);
  }
  return group;
}

void ToggleAutomatic(HWND h) {
  const ButtonState* s = Buttons().Find(h);
  if (!s) return;
  switch (Kind(h)) {
    case BS_AUTOCHECKBOX: SetCheck(h, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles through 0, 1, 2 and back: (2 + 1) % 3 = 0.
    case BS_AUTO3STATE: SetCheck(h, (s->check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      // Unchecks every other automatic radio in the group through BM_SETCHECK. s is not read after
      // these sends, and SetCheck finds the record again.
      for (HWND other : RadioGroup(h)) {
        if (other != h && GetClassName(other) == "Button" &&
            (GetWindowLong(other, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
          SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
      }
      SetCheck(h, BST_CHECKED);
      break;
    default: break;
  }
}

// The click after a release: the released look is on screen first.
void Click(HWND h) {
  UpdateWindow(h);
  // ToggleAutomatic may send to siblings, so IsWindow confirms h still exists before BN_CLICKED
  // goes out.
  ToggleAutomatic(h);
  if (IsWindow(h)) NotifyParent(h, BN_CLICKED);
}

void CancelPush(HWND h) {
  ButtonState* s = Buttons().Find(h);
  if (!s) return;
  s->space_down = false;
  // mouse_down is cleared before ReleaseCapture, so the resulting WM_CAPTURECHANGED finds no press
  // to cancel. The record is then found again, because that send may destroy the window.
  if (s->mouse_down) {
    s->mouse_down = false;
    if (GetCapture() == h) ReleaseCapture();
    s = Buttons().Find(h);
    if (!s) return;
  }
  SetPushed(h, *s, false);
}

bool Inside(HWND h, LPARAM lp) { return ClientRect(h).Contains(PointFromLParam(lp)); }

void MouseDown(HWND h) {
  if (!IsWindowEnabled(h)) return;
  // SetFocus sends messages, hence the Find after it. Clearing space_down lets a mouse press take
  // over a push started with the space bar.
  if (GetFocus() != h) SetFocus(h);
  ButtonState* s = Buttons().Find(h);
  if (!s) return;
  s->space_down = false;
  s->mouse_down = true;
  // With the capture, move and release messages keep arriving while the cursor is outside the
  // button.
  SetCapture(h);
  if ((s = Buttons().Find(h))) SetPushed(h, *s, true);
}

void MouseUp(HWND h, LPARAM lp) {
  ButtonState* s = Buttons().Find(h);
  if (!s || !s->mouse_down) return;
  s->mouse_down = false;
  // A click happens only on a release inside the button while it is still drawn pushed. Releasing
  // outside, or after BM_SETSTATE cleared the push, only releases.
  const bool click = s->pushed && Inside(h, lp);
  SetPushed(h, *s, false);
  if (GetCapture() == h) ReleaseCapture();
  if (click) Click(h);
}

void KeyDown(HWND h, WPARAM key, LPARAM lp) {
  ButtonState* s = Buttons().Find(h);
  // Bit 30 of the lParam is the previous key state, which is set on auto-repeat, so holding space
  // pushes only once.
  const bool repeat = (lp & (LPARAM{1} << 30)) != 0;
  if (!s || key != VK_SPACE || repeat || s->mouse_down || s->space_down) return;
  s->space_down = true;
  SetPushed(h, *s, true);
}

void KeyUp(HWND h, WPARAM key) {
  ButtonState* s = Buttons().Find(h);
  if (!s || key != VK_SPACE || !s->space_down) return;
  s->space_down = false;
  // If the push was cancelled in the meantime (focus loss, disabling or BM_SETSTATE), pushed is
  // false and the key up gives no click.
  const bool click = s->pushed;
  SetPushed(h, *s, false);
  if (click) Click(h);
}

void FocusChanged(HWND h, bool focused) {
  ButtonState* s = Buttons().Find(h);
  if (!s) return;
  s->focused = focused;
  Changed(h, *s, ODA_FOCUS);
  // CancelPush may send messages, so IsWindow guards the notification.
  if (!focused) CancelPush(h);
  if (IsWindow(h) && (Style(h) & BS_NOTIFY)) NotifyParent(h, focused ? BN_SETFOCUS : BN_KILLFOCUS);
}

LRESULT DialogCode(HWND h) {
  const DWORD kind = Kind(h);
  if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (kind == BS_PUSHBUTTON || kind == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (IsRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (kind == BS_GROUPBOX) return DLGC_STATIC;
  return DLGC_BUTTON;
}

UINT StateBits(const ButtonState& s) {
  return s.check | (s.pushed ? BST_PUSHED : 0u) | (s.focused ? BST_FOCUS : 0u);
}

void Paint(HWND h, gfx::HDC dc) {
  ButtonState* s = Buttons().Find(h);
  if (!s) return;
  // With no pending change (an exposure, or the invalidation from WM_ENABLE or BM_SETSTYLE),
  // everything is drawn.
  const UINT action = s->pending_action ? s->pending_action : ODA_DRAWENTIRE;
  s->pending_action = 0;
  if (Kind(h) == BS_OWNERDRAW) {
    // The parent draws: one WM_DRAWITEM, and nothing of our own.
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetWindowLong(h, GWL_ID));
    // ODA_DRAWENTIRE goes out alone. Otherwise the merged bits go out, for example ODA_SELECT |
    // ODA_FOCUS after a press that also took the focus.
    dis.itemAction = (action & ODA_DRAWENTIRE) ? ODA_DRAWENTIRE : action;
    dis.itemState = (s->pushed ? ODS_SELECTED : 0u) | (s->focused ? ODS_FOCUS : 0u) |
                    (IsWindowEnabled(h) ? 0u : ODS_DISABLED);
    dis.hwndItem = h;
    dis.hDC = dc;
    dis.rcItem = ClientRect(h);
    SendMessage(GetParent(h), WM_DRAWITEM, dis.CtlID, PtrToLParam(&dis));
    return;
  }
  const ButtonLook look{Style(h), s->check, s->pushed, s->focused, IsWindowEnabled(h), GetWindowText(h), s->font};
  PaintButton(h, dc, look);
}

gfx::HFONT* FontOf(HWND h) {
  ButtonState* s = Buttons().Find(h);
  return s ? &s->font : nullptr;
}

}  // namespace

LRESULT ButtonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Text, font, erase and paint messages are answered first. Everything else reaches the switch
  // below.
  if (LRESULT r = 0; HandleTextControlMessage(h, msg, wp, lp, &FontOf, [h](gfx::HDC dc) { Paint(h, dc); }, r)) {
    return r;
  }
  switch (msg) {
    // Both cases break, so DefWindowProc still runs after the record is created or dropped.
    case WM_NCCREATE: Buttons().Create(h); break;
    case WM_NCDESTROY: Buttons().Drop(h); break;
    case WM_LBUTTONDOWN:
    // A double click counts as another press.
    case WM_LBUTTONDBLCLK: MouseDown(h); return 0;
    case WM_MOUSEMOVE:
      if (ButtonState* s = Buttons().Find(h); s && s->mouse_down) SetPushed(h, *s, Inside(h, lp));
      return 0;
    case WM_LBUTTONUP: MouseUp(h, lp); return 0;
    case WM_CAPTURECHANGED:
      // Capture taken away while pressed: no click.
      if (ButtonState* s = Buttons().Find(h); s && s->mouse_down) {
        s->mouse_down = false;
        SetPushed(h, *s, false);
      }
      return 0;
    case WM_KEYDOWN: KeyDown(h, wp, lp); return 0;
    case WM_KEYUP: KeyUp(h, wp); return 0;
    // Swallowing WM_CHAR keeps the space from reaching DefWindowProc, since key down and key up
    // already handle it.
    case WM_CHAR: return 0;
    case WM_SETFOCUS: FocusChanged(h, true); return 0;
    case WM_KILLFOCUS: FocusChanged(h, false); return 0;
    case WM_ENABLE:
      // Disabling the button cancels any push in progress.
      if (!wp) CancelPush(h);
      InvalidateRect(h, nullptr, false);
      return 0;
    case WM_GETDLGCODE: return DialogCode(h);
    case BM_GETCHECK:
      if (const ButtonState* s = Buttons().Find(h)) return s->check;
      return 0;
    case BM_SETCHECK: SetCheck(h, static_cast<UINT>(wp)); return 0;
    case BM_GETSTATE:
      if (const ButtonState* s = Buttons().Find(h)) return StateBits(*s);
      return 0;
    case BM_SETSTATE:
      if (ButtonState* s = Buttons().Find(h)) SetPushed(h, *s, wp != 0);
      return 0;
    case BM_SETSTYLE: {
      // Replaces only the low word, the BS_* part, and keeps the WS_* bits in the high word.
      const DWORD style = (Style(h) & 0xFFFF0000u) | (static_cast<DWORD>(wp) & 0xFFFFu);
      SetWindowLong(h, GWL_STYLE, static_cast<LONG_PTR>(static_cast<int32_t>(style)));
      if (lp) InvalidateRect(h, nullptr, false);
      return 0;
    }
    case BM_CLICK:
      if (ButtonState* s = Buttons().Find(h); s && IsWindowEnabled(h)) {
        // Paints the pushed look at once and then releases it. Click then paints the released look
        // and notifies the parent. A disabled button ignores BM_CLICK.
        SetPushed(h, *s, true);
        UpdateWindow(h);
        if ((s = Buttons().Find(h))) SetPushed(h, *s, false);
        Click(h);
      }
      return 0;
    default: break;
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace win::controls
