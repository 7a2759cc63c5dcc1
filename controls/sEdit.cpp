/*
 * Skins the platform's edit through WndProc, which answers skin commands itself and paints the
 * frame from the cache on WM_NCPAINT. While enabled, the native edit paints the client area; a
 * disabled edit is drawn wholly from the cache. Other messages pass to SkinnedDefault and then to
 * FollowWithLabel. PrepareCache rebuilds the cache whenever SkinData.BGChanged is set and clears
 * the flag. SkinData.Updating is refreshed before each paint, and while it holds, painting waits
 * until VC_PARENT_READY repaints.
 */
#include "controls/sEdit.h"

#include <string>

#include "controls/sControlEffects.h"
#include "controls/sControlPaint.h"
#include "controls/sLabel.h"
#include "platform/gfx/SysColors.h"
#include "platform/vcl/Application.h"
#include "platform/win/Win.h"
#include "platform/win/controls/ControlSupport.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TsEdit)

void TsEdit::DescribeClass(vcl::TClassBuilder<TsEdit>& b) {
  b.Object<TsCommonData>("SkinData", &TsEdit::SkinData);
  PublishDisabledKind(b, &TsEdit::DisabledKind, &TsEdit::SetDisabledKind);
  b.Object<TsBoundLabel>("BoundLabel", &TsEdit::BoundLabel);
}

namespace {

bool LoadingOrFrozen(const vcl::TComponent& c) {
  // Frozen forms suppress the repaints in SkinnedDefault just as loading does.
  return c.ComponentState().Contains(vcl::csLoading) || FormsFrozen;
}

// The number of bevels that are drawn.
int32_t BevelCount(const vcl::TWinControl& c) {
  // The count is 0, 1 or 2, depending on how many of the inner and outer bevels are set.
  return (c.BevelInner() != vcl::bvNone ? 1 : 0) + (c.BevelOuter() != vcl::bvNone ? 1 : 0);
}

}  // namespace

TsEdit::TsEdit(vcl::TComponent* owner) : TEdit(owner) { SkinData.ControlKind = kind::kEdit; }

TsEdit::~TsEdit() = default;

void TsEdit::AfterConstruction() {
  TEdit::AfterConstruction();
  // LoadedHook runs here for every edit and runs again from Loaded once streamed properties have
  // been read.
  SkinData.LoadedHook();
}

void TsEdit::Loaded() {
  TEdit::Loaded();
  SkinData.LoadedHook();
  BoundLabel.EditLoaded();
}

void TsEdit::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TEdit::Notification(component, operation);
  SkinData.Notification(component, operation);
}

void TsEdit::SetParent(vcl::TWinControl* parent) {
  TEdit::SetParent(parent);
  BoundLabel.EditParentChanged();
}

// A control without a window hears of no move; the label follows it here.
void TsEdit::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  TEdit::SetBounds(left, top, width, height);
  BoundLabel.UpdatePosition();
}

void TsEdit::SetDisabledKind(TsDisabledKind value) {
  // An unchanged value returns without invalidating.
  if (value == disabled_kind_) return;
  disabled_kind_ = value;
  SkinData.InvalidateOwner();
}

int32_t TsEdit::FrameWidth() const {
  // A bordered Ctl3D edit gives 2, a bordered flat one 1, and bsNone 0.
  return BorderStyle() != vcl::bsNone ? (Ctl3D() ? 1 : 0) + 1 : 0;
}

void TsEdit::ApplySkinColors() {
  const TsGeneralData* section = SkinData.Section();
  if (section == nullptr) return;
  const bool hot = SkinData.IsActiveLooking();
  const TColor color = hot ? section->HotColor : section->Color;
  const TColor text = hot ? section->HotFontColor[0] : section->FontColor[0];
  // CustomColor or CustomFont keeps the user's value, and only values that differ are set.
  if (!SkinData.CustomColor() && Color() != color) SetColor(color);
  if (!SkinData.CustomFont() && Font().Color() != text) Font().SetColor(text);
}

void TsEdit::PrepareCache() {
  SkinData.InitCacheBitmap();
  TsParentBg bg;
  SkinData.GetParentBg(bg);
  const gfx::TPoint offset{Left(), Top()};
  PaintControlItem(SkinData, bg, true, false, SkinData.CacheBitmap.get(), offset, gfx::RectOfSize(Width(), Height()),
                   SkinData.IsActiveLooking() ? 1 : 0);
  PaintText();
  if (!Enabled()) {
    SkinData.GetParentBg(bg);
    // The fallback colour for the disabled look is the parent's colour, not the edit's.
    PaintDisabledLook(SkinData.CacheBitmap.get(), disabled_kind_, Parent(), offset, bg);
  }
  SkinData.BGChanged = false;
}

void TsEdit::PaintText() {
  vcl::TCanvas& canvas = SkinData.CacheBitmap->Canvas();
  canvas.Font().Assign(Font());
  // FrameWidth 2 with two bevels gives b = 4, so the text spans (5, 5) to (Width - 4, Height - 4).
  const int32_t b = FrameWidth() + (BevelKind() != vcl::bkNone ? BevelCount(*this) : 0);
  const TRect r{b + 1, b + 1, Width() - b, Height() - b};
  std::string text = Text();
  // Password edits show one PasswordChar for each character of the text.
  if (PasswordChar() != 0) text.assign(text.size(), PasswordChar());
  PaintControlText(canvas, text, true, SkinData.IsActiveLooking(), SkinData,
                   gfx::DT_NOPREFIX | gfx::DT_SINGLELINE | gfx::DT_WORDBREAK, r);
}

void TsEdit::PaintFrame() {
  if (FormsFrozen) return;
  SkinData.Updating = SkinData.CheckUpdating();
  // While an update is pending, the frame is not painted at all.
  if (SkinData.Updating) return;
  const win::HWND h = Handle();
  const gfx::HDC dc = win::GetWindowDC(h);
  const int32_t saved = gfx::SaveDC(dc);
  if (SkinData.BGChanged) PrepareCache();
  int32_t w = FrameWidth();
  // Without a border, the band width falls back to the bevel count.
  if (w == 0) w = BevelCount(*this);
  RefreshBorderCorners(SkinData, 0);
  // Only the band of width w along the edges is copied, and the client area is left to the native
  // edit.
  CopyDCBands(dc, 0, 0, Width(), Height(), SkinData.CacheBitmap->Canvas().Handle(), 0, 0, w);
  gfx::RestoreDC(dc, saved);
  win::ReleaseDC(h, dc);
}

void TsEdit::PaintWhole(gfx::HDC dc) {
  const win::HWND h = Handle();
  win::PAINTSTRUCT ps{};
  const bool painting = !FormsFrozen;
  if (painting) win::BeginPaint(h, ps);
  // A null dc means the window's own DC, which is released at the end.
  const bool own_dc = !dc;
  const gfx::HDC target = own_dc ? win::GetWindowDC(h) : dc;
  SkinData.Updating = SkinData.CheckUpdating();
  if (!SkinData.Updating) {
    // The cache counts as stale if it was already marked, if the edit was partly outside its
    // parent's client area at the last paint, or if the parent answers VC_GET_HALFVISIBLE with a
    // nonzero result.
    const bool stale = (SkinData.BGChanged || SkinData.HalfVisible)
                           ? true
                           : SendSkinCmdToControl(Parent(), VC_GET_HALFVISIBLE) != 0;
    SkinData.BGChanged = stale;
    const TRect inside = Parent() != nullptr ? Parent()->ClientRect() : gfx::RectOfSize(Width(), Height());
    // Any side crossing the parent's client rectangle, for example Left = -3, sets HalfVisible, so
    // the next paint rebuilds the cache.
    SkinData.HalfVisible = !(Left() >= inside.Left && Top() >= inside.Top && Left() + Width() <= inside.Right &&
                             Top() + Height() <= inside.Bottom);
    // CacheFrozen keeps the old cache even when it is stale.
    if (SkinData.BGChanged && !SkinData.CacheFrozen) PrepareCache();
    RefreshBorderCorners(SkinData, 0);
    gfx::BitBlt(target, 0, 0, Width(), Height(), SkinData.CacheBitmap->Canvas().Handle(), 0, 0, gfx::SRCCOPY);
  }
  if (own_dc) win::ReleaseDC(h, target);
  if (painting) win::EndPaint(h, ps);
}

void TsEdit::PrintSkinned(vcl::TMessage& message) {
  const auto dc = win::controls::DcFromWParam(message.WParam);
  // Updating is cleared so that printing draws even while an update is pending.
  SkinData.Updating = false;
  PrepareCache();
  RefreshBorderCorners(SkinData, 0);
  const int32_t w = FrameWidth();
  CopyDCBands(dc, 0, 0, Width(), Height(), SkinData.CacheBitmap->Canvas().Handle(), 0, 0, w);
  PaintWhole(dc);
  // The origin moves inside the frame, and the clip shrinks to the client size, so the native
  // edit's print output lands in the client area.
  gfx::OffsetWindowOrgEx(dc, -w, -w);
  gfx::IntersectClipRect(dc, 0, 0, SkinData.CacheBitmap->Width() - 2 * w, SkinData.CacheBitmap->Height() - 2 * w);
  SkinnedDefault(message);
}

void TsEdit::SendNCPaint() {
  if (HandleAllocated()) win::SendMessage(Handle(), win::WM_NCPAINT, 1, 0);
}

void TsEdit::SkinnedDefault(vcl::TMessage& message) {
  // A true answer from CommonWndProc consumes the message, and the native edit never sees it.
  if (SkinData.CommonWndProc(message)) return;
  TEdit::WndProc(message);
  switch (message.Msg) {
    case win::WM_SIZE:
      SendNCPaint();
      break;
    case win::WM_KILLFOCUS:
    case vcl::CM_EXIT:
      // Losing focus clears the hot state and marks the cache stale before the repaint.
      SkinData.Focused = false;
      SkinData.MouseAbove = false;
      SkinData.BGChanged = true;
      if (Visible()) Repaint();
      break;
    case win::WM_SETTEXT:
    case win::WM_SETFONT:
    case vcl::CM_VISIBLECHANGED:
    case vcl::CM_ENABLEDCHANGED:
    case vcl::CM_TEXTCHANGED:
      // These changes alter the cached look, and they are ignored while loading or frozen.
      if (!LoadingOrFrozen(*this)) {
        SkinData.InvalidateOwner();
        SendNCPaint();
      }
      break;
    default:
      // Once the parent is ready for an edit that was still waiting, both the client area and the
      // frame repaint.
      if (SkinCmdOfMessage(message) == VC_PARENT_READY && SkinData.CheckUpdating()) {
        SkinData.Updating = false;
        Repaint();
        SendNCPaint();
      }
      break;
  }
}

void TsEdit::WndProc(vcl::TMessage& message) {
  switch (SkinCmdOfMessage(message)) {
    case VC_SKIN_SET:
    case VC_SKIN_REMOVE:
      SkinData.CommonWndProc(message);
      return;
    case VC_SKIN_REFRESH:
      SkinData.CommonWndProc(message);
      if (!FormsFrozen && HandleAllocated()) {
        // RDW_FRAME includes the non-client frame, so the border redraws as well.
        win::RedrawWindow(Handle(), nullptr, {}, win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_ERASE);
      }
      return;
    case VC_IS_SKINNED:
      message.Result = 1;
      return;
    case VC_BG_DEPENDS:
      message.LParam = 0;
      return;
    case VC_GET_COLOR:
      // Unskinned edits answer with their own colour, and skinned ones fall through to the common
      // handling.
      if (!SkinData.Skinned(false)) {
        message.Result = static_cast<win::LRESULT>(gfx::ColorToRGB(Color()));
        return;
      }
      break;
    case VC_GET_APPLICATION:
      message.Result = reinterpret_cast<win::LRESULT>(&vcl::Application());
      return;
    default:
      break;
  }

  if (ReadyToPaint(this) && SkinData.Skinned(false)) {
    switch (message.Msg) {
      case win::WM_PAINT:
        SkinData.Updating = SkinData.CheckUpdating();
        // An empty BeginPaint/EndPaint pair validates the update region, so WM_PAINT is not resent
        // while painting is held back.
        if (FormsFrozen || SkinData.Updating) {
          win::PAINTSTRUCT ps{};
          win::BeginPaint(Handle(), ps);
          win::EndPaint(Handle(), ps);
          return;
        }
        // Colours are applied before the native edit paints, so its text area uses the section's
        // colours.
        ApplySkinColors();
        if (Enabled()) {
          TEdit::WndProc(message);
        } else {
          PaintWhole(win::controls::DcFromWParam(message.WParam));
        }
        return;
      case win::WM_ERASEBKGND:
      case vcl::CN_DRAWITEM:
        if (!FormsFrozen) {
          SkinData.Updating = SkinData.CheckUpdating();
          // A disabled edit's background is left to PaintWhole.
          if (!SkinData.Updating && Enabled()) TEdit::WndProc(message);
        }
        return;
      case win::WM_NCPAINT:
        PaintFrame();
        return;
      case win::WM_PRINT:
        PrintSkinned(message);
        // Because this case returns early and skips the call at the end, the label is followed
        // here.
        FollowWithLabel(message);
        return;
      case vcl::CM_COLORCHANGED:
        // A colour change with CustomColor marks the cache stale, and the message still goes on to
        // SkinnedDefault.
        if (SkinData.CustomColor()) SkinData.BGChanged = true;
        break;
      default:
        break;
    }
    SkinnedDefault(message);
  } else {
    TEdit::WndProc(message);
  }
  FollowWithLabel(message);
}

void TsEdit::FollowWithLabel(const vcl::TMessage& message) {
  TsEditLabel* label = BoundLabel.Label();
  if (label == nullptr) return;
  switch (message.Msg) {
    case win::WM_SIZE:
    case win::WM_WINDOWPOSCHANGED:
      BoundLabel.UpdatePosition();
      break;
    case vcl::CM_VISIBLECHANGED:
      label->SetVisible(Visible());
      BoundLabel.UpdatePosition();
      break;
    case vcl::CM_ENABLEDCHANGED:
      // With dkBlended set, the label is disabled along with the edit; without it, the label stays
      // enabled.
      label->SetEnabled(Enabled() || (disabled_kind_ & dkBlended) == 0);
      BoundLabel.UpdatePosition();
      break;
    case vcl::CM_BIDIMODECHANGED:
      label->SetBiDiMode(BiDiMode());
      BoundLabel.UpdatePosition();
      break;
    default:
      break;
  }
}

}  // namespace velour
