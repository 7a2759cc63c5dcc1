// TsCommonData: the glow around a hot owner.
#include "controls/sCommonData.h"
#include "platform/gfx/Dc.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Codes.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "render/sGlow.h"

namespace velour {

namespace {

// The clip box of a window's DC: the part of it that can be seen.
TRect VisiblePart(win::HWND wnd, bool whole_window) {
  TRect box;
  // With whole_window the clip box includes the non-client area; otherwise only the client area.
  // The DC is released before the box is returned.
  const gfx::HDC dc = whole_window ? win::GetWindowDC(wnd) : win::GetDC(wnd);
  gfx::GetClipBox(dc, box);
  win::ReleaseDC(wnd, dc);
  return box;
}

TRect Intersection(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

// The window a control's glow lies over: its form's parent, else its form;
// for an MDI child the application's main form.
win::HWND GlowHost(vcl::TControl& control) {
  // No parent form gives a null handle. An MDI child uses the main form when there is one;
  // otherwise the form's parent or the form itself.
  vcl::TCustomForm* form = control.GetParentForm();
  if (!form) return win::HWND{};
  if (form->FormStyle() == vcl::fsMDIChild) {
    const vcl::TApplication* application = vcl::ExistingApplication();
    if (vcl::TCustomForm* main = application ? application->MainForm() : nullptr) return main->HandleOrZero();
  }
  if (vcl::TWinControl* parent = form->Parent()) return parent->HandleOrZero();
  return form->HandleOrZero();
}

}  // namespace

void TsCommonData::HideGlow() {
  // GlowId -1 means no glow; resetting it makes a second call do nothing.
  if (GlowId < 0) return;
  HideGlowEffect(GlowId);
  GlowId = -1;
}

// Needs a manager that allows glowing and a section with at least one glow. An owner control glows
// only while hovered without the left button down; a click while a glow is shown hides it. A bare
// window uses its window rectangle and its root window as host.
void TsCommonData::ShowGlow(bool clicked, win::HWND wnd) {
  TsSkinManager* manager = SkinManager();
  const TsGeneralData* section = Section();
  if (!manager || !manager->AllowGlowing() || !section || section->GlowCount < 1) return;
  TRect screen;
  TRect visible;
  win::HWND host;
  if (OwnerControl) {
    const bool shown = GlowEffect(GlowId) != nullptr;
    if (!MouseAbove || OwnerControl->ControlState().Contains(vcl::csLButtonDown) || (clicked && shown)) {
      HideGlow();
      return;
    }
    vcl::TWinControl* parent = OwnerControl->Parent();
    if (!parent) return;
    // The screen rectangle comes from the owner's position in its parent mapped to the screen.
    const gfx::TPoint origin = parent->ClientToScreen({OwnerControl->Left(), OwnerControl->Top()});
    screen = gfx::RectOfSize(OwnerControl->Width(), OwnerControl->Height()).Offset(origin.X, origin.Y);
    if (auto* windowed = dynamic_cast<vcl::TWinControl*>(OwnerControl)) {
      if (!windowed->HandleAllocated()) return;
      visible = VisiblePart(windowed->HandleOrZero(), true);
    } else {
      if (!parent->HandleAllocated()) return;
      // A control without a window uses the parent's visible client area cut to the control's
      // bounds, then shifted into the control's own coordinates.
      visible = Intersection(VisiblePart(parent->HandleOrZero(), false), OwnerControl->BoundsRect())
                    .Offset(-OwnerControl->Left(), -OwnerControl->Top());
    }
    host = GlowHost(*OwnerControl);
  } else if (wnd) {
    win::GetWindowRect(wnd, screen);
    visible = VisiblePart(wnd, true);
    host = win::GetAncestor(wnd, win::GA_ROOT);
  } else {
    return;
  }
  // One glow per owner: a glow already shown stays.
  if (GlowEffect(GlowId)) return;
  // The returned id is kept so HideGlow can remove this glow later.
  GlowId = ShowGlowEffect(screen, visible, SkinSection(), manager, host, section->GlowMargin, "GLOW");
}

}  // namespace velour
