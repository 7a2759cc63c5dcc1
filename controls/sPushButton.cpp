// The mechanics the skinned push buttons share.
#include "controls/sPushButton.h"

#include "controls/sControlPaint.h"
#include "controls/sFadeStep.h"
#include "platform/gfx/Region.h"
#include "platform/vcl/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "render/sCornerHoles.h"
#include "render/sDisabledLook.h"
#include "render/sGlow.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"
#include "render/sParentBg.h"
#include "skin/sSkinModel.h"

namespace velour {

bool TsPushButton::ForcePressed = false;

namespace {

// Focus changes run the native handling with redrawing off; a focus change
// that comes back here while one is handled is not handled again.
bool in_focus_handling = false;

// Paint and print messages carry the target DC in WParam; a zero WParam gives a zero HDC, which
// PaintButton takes as a request to fetch the window's own DC.
gfx::HDC DcOf(const vcl::TMessage& m) { return gfx::HDC{static_cast<uint32_t>(m.WParam)}; }

constexpr uint32_t kRedrawAll = win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_UPDATENOW;

}  // namespace

TsPushButton::TsPushButton(vcl::TButton& button, TsCommonData& data, const TvlAnimatEvents& events, const bool& down,
                           bool bit_button)
    : button_(button), data_(data), events_(events), down_(down), bit_button_(bit_button) {}

// A fade still timing would act on this object after it is gone, and an unapplied region would
// stay allocated, so both are cleared; a region already handed to the window is not touched
// because region_ is empty after ApplyRegion.
TsPushButton::~TsPushButton() {
  StopFade();
  DropPendingRegion();
}

// Skinned handling needs both a paintable control and a skin that covers it; otherwise WndProc
// falls back to the inherited handling.
bool TsPushButton::Ready() const { return ReadyToPaint(&button_) && data_.Skinned(true); }
bool TsPushButton::Visible() const { return button_.Visible() || Designing(); }
bool TsPushButton::Designing() const { return button_.ComponentState().Contains(vcl::csDesigning); }
bool TsPushButton::Destroying() const { return button_.ComponentState().Contains(vcl::csDestroying); }

// Checks run from strongest to weakest: Down wins outright, then a native push, then any reason to
// look hot. A native push with the left button held on this button while the mouse is off it drops
// through to the hot checks; e.g. pushed, held here, MouseAbove false gives 1 for a default button
// and 0 for a plain one.
int32_t TsPushButton::CurrentState() const {
  if (down_) return 2;
  const win::HWND wnd = button_.HandleOrZero();
  const bool pushed =
      ForcePressed || (wnd && (win::SendMessage(wnd, win::BM_GETSTATE, 0, 0) & win::BST_PUSHED) != 0);
  if (pushed) {
    const bool held_here = win::GetKeyState(win::VK_LBUTTON) < 0 && PressedHere;
    if (data_.MouseAbove || !held_here) return 2;
  }
  // The low four style bits hold the button type, so this matches BS_DEFPUSHBUTTON only, not
  // owner-drawn or other types.
  const bool default_style =
      wnd && (static_cast<win::DWORD>(win::GetWindowLong(wnd, win::GWL_STYLE)) & 0xF) == win::BS_DEFPUSHBUTTON;
  if (ActiveDefault || default_style || data_.IsActiveLooking() || (Designing() && button_.Default())) return 1;
  return 0;
}

// The pending region belongs to this object until ApplyRegion hands it to the window; resetting it
// to empty keeps a second call from deleting it twice.
void TsPushButton::DropPendingRegion() {
  if (region_) gfx::DeleteObject(region_);
  region_ = {};
}

// The fresh region covers the whole button, 0..Width by 0..Height, and PaintBorder later cuts the
// mask's corners out of it; any earlier unapplied region is deleted first.
void TsPushButton::PaintBackground(int32_t state) {
  TsBgRequest request;
  if (button_.Parent() != nullptr) RequestParentBg(request, *button_.Parent(), false);
  const TsParentBg bg = ParentBgFromRequest(request);
  data_.InitCacheBitmap();
  PaintControlBg(data_, bg, state != 0, data_.CacheBitmap.get(), {button_.Left(), button_.Top()},
                 gfx::RectOfSize(button_.Width(), button_.Height()));
  DropPendingRegion();
  region_ = gfx::CreateRectRgn(0, 0, button_.Width(), button_.Height());
}

void TsPushButton::PaintBorder(int32_t state) {
  const TsMaskData* mask = data_.BorderMask();
  if (mask == nullptr || !data_.CacheBitmap) return;
  // With that StretchMode bit set the border is drawn only in the hot and pressed states, so the
  // normal state keeps the full rectangular region.
  if (state == 0 && (mask->StretchMode & 2) != 0) return;
  PaintMaskWithRegion(data_.CacheBitmap.get(), region_, false, state, *mask);
}

void TsPushButton::PaintDisabledLook(TsDisabledKind kinds) {
  // Only a disabled button with a built cache gets the overlay, blended with the parent's color at
  // the button's position.
  if (button_.Enabled() || !data_.CacheBitmap) return;
  TsParentBg bg;
  data_.GetParentBg(bg);
  velour::PaintDisabledLook(data_.CacheBitmap.get(), kinds, ColorOfControl(button_.Parent()),
                            {button_.Left(), button_.Top()}, bg);
}

// SetWindowRgn takes ownership of the region, hence region_ is cleared at once. When the button
// has shrunk and the parent background is not ready, the parent repaints the old bounds'
// top-right, bottom-right and bottom-left corner areas, each sized by the mask's border widths;
// e.g. old bounds {0,0,100,30} with WR=4 and WT=4 give a top-right area {96,0,100,4}. LastBounds
// is updated on every call.
void TsPushButton::ApplyRegion(bool redraw) {
  const win::HWND wnd = button_.HandleOrZero();
  win::SetWindowRgn(wnd, region_, redraw);
  region_ = {};  // the window owns it now
  region_applied_ = true;
  const TRect now = button_.BoundsRect();
  TsParentBg bg;
  data_.GetParentBg(bg);
  const TsMaskData* mask = data_.BorderMask();
  vcl::TWinControl* parent = button_.Parent();
  if (mask != nullptr && parent != nullptr && parent->HandleAllocated() && !bg.Ready &&
      (now.Width() < LastBounds.Width() || now.Height() < LastBounds.Height())) {
    const TRect& b = LastBounds;
    const TRect corners[] = {{b.Right - mask->WR, b.Top, b.Right, b.Top + mask->WT},
                             {b.Right - mask->WR, b.Bottom - mask->WB, b.Right, b.Bottom},
                             {b.Left, b.Bottom - mask->WB, b.Left + mask->WL, b.Bottom}};
    for (const TRect& r : corners) win::InvalidateRect(parent->HandleOrZero(), &r, true);
  }
  LastBounds = now;
}

void TsPushButton::PaintButton(gfx::HDC dc) {
  // While forms are frozen for a skin change nothing paints; the frozen
  // form keeps showing its old look.
  if (FormsFrozen) return;
  const win::HWND wnd = button_.HandleOrZero();
  if (!wnd) return;
  win::PAINTSTRUCT ps;
  win::BeginPaint(wnd, ps);
  // WM_PAINT passes a zero DC, so the window DC is fetched and released here; a DC from WM_PRINT
  // is left to its sender.
  const bool own_dc = !dc;
  const gfx::HDC target = own_dc ? win::GetDC(wnd) : dc;
  data_.Updating = data_.CheckUpdating();
  // While a fade runs its frames are on screen, so the cache is neither rebuilt nor copied and the
  // paint only validates the window.
  if (!data_.Updating && !FadeRunning()) {
    vcl::TWinControl* parent = button_.Parent();
    const TRect inside = parent != nullptr ? parent->ClientRect() : TRect{};
    const TRect b = button_.BoundsRect();
    // True when any edge leaves the parent's client area; e.g. client {0,0,200,100} and bounds
    // {180,10,260,40} give Right 260 > 200, so true.
    data_.HalfVisible =
        !(b.Left >= inside.Left && b.Top >= inside.Top && b.Right <= inside.Right && b.Bottom <= inside.Bottom);
    // Read before the pending region is dropped: the first region, or one set during a skin
    // switch, is applied with redraw.
    const bool first_region = !region_applied_ || SkinSwitchInProgress;
    DropPendingRegion();
    data_.BGChanged = true;
    PrepareCache();
    const int32_t state = CurrentState();
    RefreshBorderCorners(data_, state);
    // The region is applied only when the rebuild left one pending, and never in the designer or
    // while alignment is still pending.
    if (!Designing() && !button_.ControlState().Contains(vcl::csAlignmentNeeded) && region_) {
      ApplyRegion(first_region);
    }
    if (data_.CacheBitmap) {
      const TsSavedDC saved(target);
      gfx::BitBlt(target, 0, 0, button_.Width(), button_.Height(), data_.CacheBitmap->Canvas().Handle(), 0, 0,
                  gfx::SRCCOPY);
    }
  }
  if (own_dc) win::ReleaseDC(wnd, target);
  win::EndPaint(wnd, ps);
}

bool TsPushButton::FadeRunning() const { return FadeTimer != nullptr && FadeTimer->Enabled(); }

void TsPushButton::StopFade() { velour::StopFade(FadeTimer); }

void TsPushButton::FadeStep(TvlAnimatEvent event) {
  // Presses and releases go in as clicks, hover changes not; whether anything animates follows the
  // button's AnimatEvents for this event.
  const bool click = event == aeMouseDown || event == aeMouseUp;
  ChangeStateFaded(FadeTimer, data_, click, AnimEventEnabled(event, events_, nullptr));
}

bool TsPushButton::HandlesMouse() const {
  return data_.Skinned(false) && button_.Enabled() && !Designing();
}

void TsPushButton::MouseDown(vcl::TMouseButton button, const std::function<void()>& inherited) {
  if (!HandlesMouse()) {
    inherited();
    return;
  }
  vcl::TApplication& application = vcl::Application();
  const bool hints = application.ShowHint();
  // Hints are switched off only for the left button and restored after the inherited handling, so
  // none shows over a held button.
  if (button == vcl::mbLeft) application.SetShowHint(false);
  data_.Updating = false;
  PressedHere = true;
  // A left press on a button already Down starts no fade; PressedHere is still set, so the
  // matching release is handled.
  if (button == vcl::mbLeft && !down_) {
    data_.Updating = data_.CheckUpdating();
    data_.BGChanged = false;
    FadeStep(aeMouseDown);
  }
  inherited();
  if (button == vcl::mbLeft) application.SetShowHint(hints);
}

void TsPushButton::MouseUp(vcl::TMouseButton button, const std::function<void()>& inherited) {
  if (!HandlesMouse()) {
    inherited();
    return;
  }
  // A release whose press was not handled here, or one during destruction, never fades.
  if (!PressedHere || Destroying()) {
    // A release without a press of its own: the bit button still reports
    // it, the push button does not.
    if (bit_button_) {
      StopFade();
      inherited();
    }
    return;
  }
  PressedHere = false;
  if (button == vcl::mbLeft && button_.Enabled()) {
    // A FadeTimer still present means the press fade had not finished: ForcePressed makes
    // CurrentState return 2 for this one Repaint, and the 30 ms sleep keeps that frame up before
    // the release fade.
    if (FadeTimer != nullptr) {
      // The press did not finish fading in: show it pressed for a moment.
      StopFade();
      data_.BGChanged = true;
      ForcePressed = true;
      button_.Repaint();
      ForcePressed = false;
      win::Sleep(30);
    }
    data_.Updating = false;
    data_.BGChanged = false;
    FadeStep(aeMouseUp);
  }
  inherited();
}

void TsPushButton::SetOwnerDraw(bool on) {
  const win::HWND wnd = button_.HandleOrZero();
  if (!wnd) return;
  const auto style = static_cast<win::DWORD>(win::GetWindowLong(wnd, win::GWL_STYLE));
  // The class library's bit button draws its classic look itself, so it
  // stays owner-drawn without a skin too.
  const win::DWORD type =
      on || bit_button_ ? win::BS_OWNERDRAW : (button_.Default() ? win::BS_DEFPUSHBUTTON : 0);
  // The old style's low 16 bits keep everything but the type bits, the new type is added, and the
  // last argument 1 asks the button to redraw.
  win::SendMessage(wnd, win::BM_SETSTYLE, (style & ~win::BS_TYPEMASK & 0xFFFF) | type, 1);
}

void TsPushButton::InheritedWithoutRedraw(vcl::TMessage& m) {
  const win::HWND wnd = button_.HandleOrZero();
  if (wnd) win::SendMessage(wnd, win::WM_SETREDRAW, 0, 0);
  Inherited(m);
  // Painting is stopped around the inherited handling so the native button draws nothing over the
  // skin; IsWindow guards against the inherited handling having destroyed the window.
  if (wnd && win::IsWindow(wnd)) win::SendMessage(wnd, win::WM_SETREDRAW, 1, 0);
}

void TsPushButton::General(vcl::TMessage& m) {
  // CommonWndProc returns true when it consumed the message; AfterGeneral runs either way.
  if (!data_.CommonWndProc(m)) Inherited(m);
  AfterGeneral(m);
}

void TsPushButton::AfterGeneral(const vcl::TMessage& m) {
  switch (m.Msg) {
    case win::WM_SETFONT:
      if (Visible()) {
        data_.Updating = false;
        data_.InvalidateOwner();
      }
      break;
    case vcl::CM_VISIBLECHANGED:
      if (!Destroying() && (!bit_button_ || Visible())) {
        data_.BGChanged = true;
        data_.Updating = false;
        if (Visible()) button_.Repaint();
      }
      break;
    case vcl::CM_ENABLEDCHANGED:
      if (Visible() && !Destroying()) {
        data_.Updating = false;
        data_.InvalidateOwner();
      }
      break;
    case win::WM_KEYUP:
      // A space release on a skinned button ends its native press, so the cache is rebuilt with
      // the background marked changed.
      if (data_.Skinned(false) && m.WParam == win::VK_SPACE) {
        data_.BGChanged = true;
        button_.Repaint();
      }
      break;
    default:
      break;
  }
}

// The skin commands handled before anything else; true when done.
bool TsPushButton::SkinCommand(vcl::TMessage& m) {
  // Manager commands carry their manager in LParam; one from another manager is still consumed but
  // leaves this button unchanged, except that VC_SKIN_SET always reaches CommonWndProc.
  const bool ours = reinterpret_cast<TsSkinManager*>(m.LParam) == data_.SkinManager();
  switch (SkinCmdOfMessage(m)) {
    case VC_SKIN_SET:
      if (ours) StopFade();
      data_.CommonWndProc(m);
      // Owner-drawn only when the new skin has the button's section.
      if (ours) SetOwnerDraw(data_.Skinned(false));
      return true;
    case VC_SKIN_REMOVE:
      if (ours && !Destroying()) {
        StopFade();
        data_.CommonWndProc(m);
        SetOwnerDraw(false);
        DropPendingRegion();
        region_applied_ = false;
        if (button_.HandleAllocated()) win::SetWindowRgn(button_.HandleOrZero(), {}, false);
        button_.Repaint();
      }
      return true;
    case VC_SKIN_REFRESH:
      if (ours) {
        StopFade();
        data_.CommonWndProc(m);
        button_.Repaint();
      }
      return true;
    case VC_IS_SKINNED:
      // Answered 1 for any manager, so every sender can tell this control is skin-aware.
      m.Result = 1;
      return true;
    case VC_STOP_ANIMATION:
      // A fade cut short leaves a blended frame on screen: the button then
      // shows its own look again.
      if (FadeTimer != nullptr) {
        StopFade();
        if (Ready()) button_.Repaint();
      }
      return true;
    case VC_PREPARE_CACHE:
      if (PrepareCache) PrepareCache();
      // Returns false so the message goes on through WndProc's normal handling after this step.
      return false;
    case VC_PAINT_FADE_FRAME:
      DropPendingRegion();
      return false;
    case VC_GET_APPLICATION:
      data_.HandleSkinCommand(m);
      return true;
    default:
      return false;
  }
}

void TsPushButton::WndProc(vcl::TMessage& m) {
  if (SkinCommand(m)) return;
  if (!Ready()) {
    // Unskinned, the bit button still tracks hover for its own drawing; every message then goes to
    // the inherited handling.
    if (bit_button_ && button_.Enabled() && !Designing()) {
      if (m.Msg == vcl::CM_MOUSEENTER) data_.MouseAbove = true;
      if (m.Msg == vcl::CM_MOUSELEAVE) data_.MouseAbove = false;
    }
    Inherited(m);
    return;
  }
  Skinned(m);
}

void TsPushButton::Skinned(vcl::TMessage& m) {
  switch (SkinCmdOfMessage(m)) {
    case VC_PARENT_READY:
      // A control still updating when its parent reports ready clears the flag and repaints itself
      // instead of passing the notice on.
      if (data_.CheckUpdating()) {
        data_.Updating = false;
        button_.Repaint();
        return;
      }
      General(m);
      return;
    case VC_FREEZE_CACHE:
      if (data_.CacheFrozen && PrepareCache) PrepareCache();
      data_.CommonWndProc(m);
      return;
    default:
      break;
  }
  const bool enabled = button_.Enabled();
  switch (m.Msg) {
    case win::WM_MOVE: {
      const TsGeneralData* s = data_.Section();
      // Moving a transparent button changes what shows through it, so the cache is rebuilt; an
      // opaque one only moves.
      if (s != nullptr && (s->Transparency > 0 || (s->HotTransparency > 0 && data_.IsActiveLooking()))) {
        data_.BGChanged = true;
        button_.Repaint();
      }
      General(m);
      return;
    }
    case win::WM_SIZE:
      if (!bit_button_) HideAllGlowEffects();
      General(m);
      return;
    case win::WM_SETFOCUS:
    case vcl::CM_ENTER:
      if (Designing() || !button_.Visible()) {
        General(m);
      } else if (enabled && !Destroying() && !in_focus_handling) {
        // The guard stops a focus message sent back during the inherited handling from being
        // handled twice; the owner is invalidated only when no fade exists to draw the change.
        in_focus_handling = true;
        InheritedWithoutRedraw(m);
        in_focus_handling = false;
        if (FadeTimer == nullptr) data_.InvalidateOwner();
      } else {
        Inherited(m);
      }
      return;
    case win::WM_KILLFOCUS:
    case vcl::CM_EXIT:
      if (Designing() || !button_.Visible()) {
        General(m);
      } else if (enabled && !Destroying()) {
        StopFade();
        InheritedWithoutRedraw(m);
        if (data_.Skinned(false)) {
          data_.Focused = false;
          data_.InvalidateOwner();
        }
      } else {
        Inherited(m);
      }
      return;
    case win::WM_ENABLE:
      // Swallowed: neither handled natively nor passed on.
      return;
    case win::WM_SETTEXT:
      if (bit_button_) {
        if (button_.Showing()) StopFade();
        InheritedWithoutRedraw(m);
        return;
      }
      General(m);
      return;
    case win::WM_PAINT:
      if (!button_.Visible() && !Designing()) {
        General(m);
      } else if (button_.Parent() != nullptr) {
        PaintButton(DcOf(m));
        if (Designing()) General(m);
      }
      return;
    case win::WM_ERASEBKGND:
    case win::WM_UPDATEUISTATE:
      if (Visible()) {
        m.Result = bit_button_ ? 0 : 1;
        return;
      }
      General(m);
      return;
    case win::WM_WINDOWPOSCHANGED:
      data_.BGChanged = true;
      General(m);
      return;
    case win::WM_PRINT:
      if (!bit_button_) data_.Updating = false;
      PaintButton(DcOf(m));
      return;
    case vcl::CM_DIALOGCHAR:
      // Space on a focused button drops the glow and any fade and repaints it pressed at once.
      if (enabled && button_.Focused() && m.WParam == ' ') {
        StopFade();
        data_.BGChanged = true;
        data_.HideGlow();
        button_.Repaint();
      }
      General(m);
      return;
    case vcl::CM_FOCUSCHANGED:
      if (Visible() && !in_focus_handling) {
        InheritedWithoutRedraw(m);
        data_.CommonWndProc(m);
        return;
      }
      General(m);
      return;
    case vcl::CM_TEXTCHANGED:
      // Text changes only invalidate the owner; the message is not passed on.
      if (!Destroying() && (!bit_button_ || Visible())) data_.InvalidateOwner();
      return;
    case vcl::CM_MOUSEENTER:
      // Only notices with LParam 0 count, and the MouseAbove check keeps a repeated enter from
      // restarting the fade.
      if (m.LParam == 0 && enabled && !Designing() && !data_.MouseAbove) {
        data_.MouseAbove = true;
        data_.BGChanged = false;
        FadeStep(aeMouseEnter);
      }
      General(m);
      return;
    case vcl::CM_MOUSELEAVE:
      if (m.LParam == 0 && enabled && !Designing()) {
        data_.MouseAbove = false;
        data_.BGChanged = false;
        FadeStep(aeMouseLeave);
      }
      General(m);
      return;
    case vcl::CM_UIACTIVATE:
      data_.Updating = false;
      General(m);
      return;
    case vcl::CN_DRAWITEM:
      // The native owner-draw request is answered without drawing: the
      // button paints itself in WM_PAINT.
      m.WParam = 0;
      m.LParam = 0;
      m.Result = 1;
      return;
    default:
      break;
  }
  General(m);
}

}  // namespace velour
