// The provider's window procedure: every message of the form passes through
// it. A few skin commands are answered in any state; while the form is not
// skinned everything else goes to the form's own procedure; a skinned form
// gets its frame, background and activation handled here.
#include "forms/sFramePaint.h"
#include "forms/sFrameRegion.h"
#include "forms/sProviderPrint.h"
#include "forms/sProviderSizing.h"
#include "forms/sSkinMenus.h"
#include "forms/sSkinProvider.h"
#include "forms/sTitleButtonsState.h"
#include "platform/vcl/Application.h"
#include "platform/win/Win.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"

namespace velour {

namespace {

// Messages of the platform's own caption and menu-bar painting that a
// skinned frame must not see.
constexpr win::UINT kMenuBarPaint = 0x0093;
constexpr win::UINT kReservedQuery = 0xB04C;

}  // namespace

// Every path to the form's own procedure goes through here; without a stored procedure the message
// is dropped and keeps its Result.
void RoZiveZazududo::CallOld(vcl::TMessage& message) {
  if (old_window_proc_) old_window_proc_(message);
}

// Skin commands come first because they must be answered even by an unskinned or dying form; such
// a form otherwise behaves as if no provider were there.
void RoZiveZazududo::WndProc(vcl::TMessage& message) {
  if (HandleSkinCommand(message)) return;
  const bool destroying = form_->ComponentState().Contains(vcl::csDestroying);
  if (destroying || !SkinData.Skinned(true)) {
    CallOld(message);
    // InitSkin runs after the form's own creation handling, so the skin is set up once the window
    // is being created.
    if (message.Msg == win::WM_CREATE || message.Msg == win::WM_NCCREATE) InitSkin();
    return;
  }
  HandleSkinnedMessage(message);
}

// The commands answered in every state; true when the message is done.
bool RoZiveZazududo::HandleSkinCommand(vcl::TMessage& message) {
  // HandleSkinCommand returns false for any message that is not a skin command.
  if (message.Msg != SM_VELOURCMD) return false;
  // skinned decides what happens to commands this form does not claim: an unskinned form returns
  // false, so the message continues to the normal path.
  const bool skinned = SkinData.Skinned(true) && !form_->ComponentState().Contains(vcl::csDestroying);
  // LParam is read as the sending manager only by the set, refresh and remove commands.
  auto* manager = reinterpret_cast<TsSkinManager*>(message.LParam);
  switch (SkinCmdOf(message.WParam)) {
    case VC_GET_PROVIDER: message.Result = reinterpret_cast<win::LRESULT>(this); return true;
    // The answer is 1 even for a form that is not skinned.
    case VC_IS_SKINNED: message.Result = 1; return true;
    case VC_GET_APPLICATION: message.Result = reinterpret_cast<win::LRESULT>(&vcl::Application()); return true;
    case VC_GET_CLIENT_OFFSET:
      // Both offsets are packed as 16-bit halves, e.g. X 8 and Y 30 give 30 << 16 | 8.
      message.Result = static_cast<win::LRESULT>(win::MAKELPARAM(static_cast<win::WORD>(ClientOffsetX()),
                                                               static_cast<win::WORD>(ClientOffsetY())));
      return true;
    case VC_GET_BGFLAGS:
      // LParam 1 asks for the flags to be recomputed before they are returned.
      if (message.LParam == 1) SkinData.UpdateBGFlags(false);
      message.Result = SkinData.BGFlags;
      return true;
    case VC_GET_CACHE_INFO: {
      auto* request = reinterpret_cast<TsBgRequest*>(message.LParam);
      if (request == nullptr) return true;
      // A stale cache is rebuilt before answering, unless Updating is set or the cache is not
      // used.
      if (SkinData.BGChanged && !SkinData.Updating && SkinData.NeedsCachedPaint()) RebuildFrameCache(*this);
      // A drawing request arrives in client coordinates and is moved into frame-cache coordinates
      // by the client offset.
      if (request->PleaseDraw) {
        request->X += ClientOffsetX();
        request->Y += ClientOffsetY();
      }
      SkinData.AnswerCacheInfo(*request, FormActive, {});
      // A request for the cached bitmap itself gets the bitmap, built if AnswerCacheInfo gave
      // none, together with the client's origin in it.
      if (request->Kind == kBgCachedBitmap && !request->PleaseDraw) {
        if (request->Bmp == nullptr) {
          RebuildFrameCache(*this);
          request->Bmp = SkinData.CacheBitmap.get();
        }
        request->X = ClientOffsetX();
        request->Y = ClientOffsetY();
      }
      return true;
    }
    case VC_SKIN_SET: {
      // A set from another manager, or on a form being destroyed, is not handled; it is claimed
      // only when the form is skinned.
      if (manager != SkinData.SkinManager() || form_->ComponentState().Contains(vcl::csDestroying)) return skinned;
      // The section indexes are reset so InitSkin looks them up again in the new skin.
      TitleSectionIndex = -1;
      CaptionSectionIndex = -1;
      InitSkin();
      if (TsSkinableMenus* menus = MenuPainterOf(manager)) menus->ClearMenuCache();
      SkinData.BGChanged = true;
      MenuRows = -1;
      MenuLineChanged = true;
      // Every cached measure is marked stale, so the next paint and region update start from the
      // new skin.
      RegionChanged = true;
      if (form_->HandleAllocated()) {
        win::RedrawWindow(form_->HandleOrZero(), nullptr, {},
                          win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN);
      }
      return true;
    }
    case VC_SKIN_REFRESH:
      // An unskinned form lets the refresh pass on to the normal path.
      if (!skinned) return false;
      if (manager == SkinData.SkinManager()) {
        MenuRows = -1;
        if (HasBorder()) RegionChanged = true;
        // A hidden form only gets its menu and region flags; the background and repaint wait for
        // it to show.
        if (form_->HandleAllocated() && form_->Visible()) {
          SkinData.BGChanged = true;
          win::RedrawWindow(form_->HandleOrZero(), nullptr, {},
                            win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_UPDATENOW | win::RDW_ERASE);
        }
        if (use_global_color_) ApplyGlobalColor();
        SkinData.Updating = false;
      }
      return true;
    case VC_SKIN_REMOVE:
      // A remove from another manager is only passed on to the children.
      if (manager != SkinData.SkinManager()) {
        RelayToChildren(form_, message);
        return true;
      }
      MenuRows = -1;
      TitleSectionIndex = -1;
      CaptionSectionIndex = -1;
      SkinData.SkinIndex = -1;
      SkinData.BorderIndex = -1;
      RelayToChildren(form_, message);
      if (TsSkinableMenus* menus = MenuPainterOf(manager)) {
        menus->ClearMenuCache();
        if (!form_->ComponentState().Contains(vcl::csDestroying)) menus->UpdateFormMenus(*form_, false, true);
      }
      if (!form_->ComponentState().Contains(vcl::csDestroying) && form_->HandleAllocated()) {
        UpdateSysMenuStyle(false);
        // The skinned region is dropped so that the platform frame shows in full.
        if (HasBorder() && !NoRegion) win::SetWindowRgn(form_->HandleOrZero(), {}, true);
        // A colour taken from the skin falls back to the button face unless CustomColor reports
        // one.
        if (use_global_color_ && !SkinData.CustomColor()) form_->SetColor(gfx::clBtnFace);
        SkinData.CacheBitmap.reset();
        win::RedrawWindow(form_->HandleOrZero(), nullptr, {},
                          win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN);
      }
      return true;
    default:
      // Unknown commands of a skinned form are swallowed with result 0.
      return skinned;
  }
}

void RoZiveZazududo::HandleSkinnedMessage(vcl::TMessage& message) {
  // Title buttons see each message first and may consume it.
  if (HandleTitleButtonMessage(*this, message)) return;
  switch (message.Msg) {
    case win::WM_CREATE:
      CallOld(message);
      // MDI children skip InitSkin here.
      if (form_->FormStyle() != vcl::fsMDIChild) InitSkin();
      return;
    case win::WM_NCPAINT:
      if (!draw_non_client_area_) {
        CallOld(message);
        return;
      }
      PaintFrame(*this);
      message.Result = 0;
      return;
    case win::WM_NCACTIVATE: OnNcActivate(message); return;
    case win::WM_NCHITTEST: OnNcHitTest(message); return;
    case win::WM_SIZE: OnSize(message); return;
    case win::WM_SETTEXT:
      if (!form_->Showing() || !draw_non_client_area_) {
        CallOld(message);
        return;
      }
      // The caption glow depends on the text, so it is freed and the cache is marked stale before
      // the default handling repaints.
      FreeCaptionGlow();
      SkinData.BGChanged = true;
      // The default repaints the frame through WM_NCPAINT.
      CallOld(message);
      return;
    case win::WM_GETMINMAXINFO: HandleGetMinMaxInfo(*this, message); return;
    case win::WM_WINDOWPOSCHANGING: HandleWindowPosChanging(*this, message); return;
    case win::WM_SYSCOMMAND: HandleSysCommand(*this, message); return;
    case win::WM_NCLBUTTONDOWN: HandleFrameButtonDown(*this, message); return;
    case win::WM_MOUSEMOVE: HandleDragMouseMove(*this, message); return;
    case win::WM_LBUTTONUP:
    case win::WM_NCLBUTTONUP:
      // A button-up that ends this form's drag is consumed; otherwise the form handles it.
      if (!EndBorderDrag(*this)) CallOld(message);
      return;
    case win::WM_CAPTURECHANGED: HandleCaptureChanged(*this, message); return;
    case win::WM_NCLBUTTONDBLCLK:
      // A double click also ends a drag, and still reaches the form.
      EndBorderDrag(*this);
      CallOld(message);
      return;
    case win::WM_PRINT: HandlePrint(*this, message); return;
    case win::WM_ERASEBKGND: OnEraseBackground(message); return;
    case win::WM_PAINT: OnPaint(message); return;
    case vcl::CM_ENABLEDCHANGED:
      CallOld(message);
      if (draw_non_client_area_) RefreshFrame();
      return;
    case vcl::CM_VISIBLECHANGED:
      CallOld(message);
      // WParam 0 means the form became hidden, so its cache pixels are freed.
      if (message.WParam == 0 && SkinData.CacheBitmap) SkinData.CacheBitmap->SetSize(0, 0);
      return;
    case vcl::CM_MENUCHANGED:
      // Only a visible form flags its menu line for measuring again.
      if (form_->Visible()) MenuLineChanged = true;
      CallOld(message);
      return;
    case vcl::CM_SHOWINGCHANGED:
      SkinData.Updating = false;
      CallOld(message);
      return;
    case win::WM_MEASUREITEM:
    case win::WM_CONTEXTMENU:
      PrepareMenus(*this, message);
      CallOld(message);
      return;
    case kMenuBarPaint:
    case vcl::CM_INVALIDATE:
    case kReservedQuery:
    case kOwnRegionQuery:
    // These are swallowed with result 0. Because kOwnRegionQuery is answered 0 and never echoes
    // kOwnRegionAnswer, UpdateRegion always goes on to apply the skinned region to this form.
    case win::WM_PRINTCLIENT: message.Result = 0; return;
    default: CallOld(message); return;
  }
}

void RoZiveZazududo::OnNcActivate(vcl::TMessage& message) {
  const bool active = message.WParam != 0;
  FormActive = active;
  SkinData.BGChanged = true;
  SkinData.Updating = false;
  // The active and inactive looks may measure the menu bar differently, so the rows are counted
  // again.
  MenuRows = -1;
  // The default repaints the frame through WM_NCPAINT, which paints the
  // new look from the cache.
  CallOld(message);
}

void RoZiveZazududo::OnSize(vcl::TMessage& message) {
  FreeCaptionGlow();
  CallOld(message);
  if (!form_->HandleAllocated()) return;
  const TBitmap* cache = SkinData.CacheBitmap.get();
  // same_size means the frame cache already matches the new size, so the frame needs no rebuild.
  const bool same_size = cache != nullptr && cache->Width() == FullWidth() && cache->Height() == form_->Height();
  // A hidden form only marks its background stale; the repaint waits until it shows.
  if (!form_->Showing()) {
    SkinData.BGChanged = true;
    return;
  }
  if (same_size) return;
  RegionChanged = true;
  SkinData.BGChanged = true;
  MenuRows = -1;
  if (draw_non_client_area_) {
    win::RedrawWindow(form_->HandleOrZero(), nullptr, {}, win::RDW_FRAME | win::RDW_INVALIDATE);
  }
  // The client is invalidated when there is no cache to paint from, or when the client paints from
  // the cache and must follow the new size.
  if (cache == nullptr || cache->Empty() || SkinData.NeedsCachedPaint()) {
    win::InvalidateRect(form_->HandleOrZero(), nullptr, false);
  }
}

void RoZiveZazududo::OnEraseBackground(vcl::TMessage& message) {
  if (!form_->Showing()) {
    CallOld(message);
    return;
  }
  const gfx::HDC dc{static_cast<uint32_t>(message.WParam)};
  if (message.WParam == static_cast<win::WPARAM>(message.LParam)) {
    // A child asks for the form's background.
    if (SkinData.BGChanged) RebuildFrameCache(*this);
    if (SkinData.NeedsCachedPaint() && SkinData.CacheBitmap) {
      // The cache is read from the client offset, so the child's context receives the client part
      // of the frame image.
      gfx::BitBlt(dc, 0, 0, form_->Width(), form_->Height(), SkinData.CacheBitmap->Canvas().Handle(),
                  ClientOffsetX(), ClientOffsetY(), gfx::SRCCOPY);
    } else {
      FillDCRect(dc, form_->ClientRect(), FormBackgroundColor());
    }
  } else if (!SkinData.NeedsCachedPaint()) {
    PaintClientBackground(*this, dc, true);
  }
  // Result 1 tells the platform that the background was erased, in every showing case.
  message.Result = 1;
}

void RoZiveZazududo::OnPaint(vcl::TMessage& message) {
  // A paint copy goes to the form's own handling.
  if (form_->ControlState().Contains(vcl::csPaintCopy)) {
    CallOld(message);
    return;
  }
  if (!form_->Showing()) {
    CallOld(message);
    return;
  }
  const win::HWND h = form_->HandleOrZero();
  if (SkinData.NeedsCachedPaint()) {
    // The client comes from the frame cache; the class library then paints
    // the graphic children.
    win::PAINTSTRUCT ps;
    // A context passed in WParam is painted into directly; BeginPaint and EndPaint are paired only
    // when there is none.
    const gfx::HDC dc = message.WParam != 0 ? gfx::HDC{static_cast<uint32_t>(message.WParam)} : win::BeginPaint(h, ps);
    SkinData.Updating = false;
    PaintClientBackground(*this, dc, true);
    form_->PaintControls(dc, nullptr);
    if (message.WParam == 0) win::EndPaint(h, ps);
  } else {
    // With a stale background the whole client is invalidated with erasing, which goes through
    // OnEraseBackground.
    if (SkinData.BGChanged && !ComponentState().Contains(vcl::csDestroying)) win::InvalidateRect(h, nullptr, true);
    win::PAINTSTRUCT ps;
    const gfx::HDC dc = win::BeginPaint(h, ps);
    form_->PaintControls(dc, nullptr);
    win::EndPaint(h, ps);
  }
  message.Result = 0;
  // The form's OnPaint handler runs after the skinned painting, in both ways of painting.
  if (form_->OnPaint) form_->OnPaint(form_);
}

}  // namespace velour
