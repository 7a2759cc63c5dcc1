// Asking a parent for the background behind a control.
#include "render/sParentBg.h"

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinModel.h"
#include "render/sGraphUtils.h"
#include "render/sPieceClip.h"

namespace velour {

TsParentBg MakeParentBg(TBitmap* bmp, int32_t x, int32_t y) { return {bmp, x, y, gfx::clFuchsia, true}; }

TsParentBg ParentBgAtBitmap(const TsParentBg& bg, gfx::TPoint offset, const TRect& r) {
  TsParentBg at = bg;
  at.X = Saturate32(int64_t{bg.X} + offset.X - r.Left);
  at.Y = Saturate32(int64_t{bg.Y} + offset.Y - r.Top);
  return at;
}

namespace {

// A plain window asked with SendMessage; its fallback colour is the default
// manager's base colour.
class TsWindowBgSource final : public TsBgSource {
 public:
  explicit TsWindowBgSource(win::HWND wnd) : wnd_(wnd) {}
  void AskCacheInfo(TsBgRequest& request) override {
    // The request's address travels in lParam, so the window answers by writing into the request
    // itself; the send's return value is not read.
    win::SendMessage(wnd_, SM_VELOURCMD, win::MAKEWPARAM(0, VC_GET_CACHE_INFO), win::PtrToLParam(&request));
  }
  void PaintInto(gfx::HDC dc) override {
    win::SendMessage(wnd_, win::WM_ERASEBKGND, dc.value, 0);
    win::SendMessage(wnd_, win::WM_PAINT, dc.value, 0);
  }
  TColor FallbackColor() override {
    const TsSkinManager* manager = TsSkinManager::PrimaryManager();
    return manager != nullptr ? manager->Skin().BaseColor() : gfx::clBtnFace;
  }
  bool FillsWhenAskedToDraw() const override { return false; }

 private:
  win::HWND wnd_;
};

// A control of the class library: windowed controls with a handle are sent
// the messages, the others get them by direct dispatch.
class TsControlBgSource final : public TsBgSource {
 public:
  explicit TsControlBgSource(vcl::TControl& control) : control_(control) {}
  void AskCacheInfo(TsBgRequest& request) override {
    Deliver(SM_VELOURCMD, win::MAKEWPARAM(0, VC_GET_CACHE_INFO), win::PtrToLParam(&request));
  }
  void PaintInto(gfx::HDC dc) override {
    Deliver(win::WM_ERASEBKGND, dc.value, 0);
    Deliver(win::WM_PAINT, dc.value, 0);
  }
  TColor FallbackColor() override {
    const auto answer = static_cast<TColor>(Deliver(SM_VELOURCMD, win::MAKEWPARAM(0, VC_GET_COLOR), 0));
    // A zero answer counts as none, as receivers that do not know a command answer 0; the
    // control's own colour is converted to RGB so system colours come back resolved.
    return answer != 0 ? answer : gfx::ColorToRGB(control_.Color());
  }
  bool FillsWhenAskedToDraw() const override { return true; }

 private:
  // Graphic controls and windowed ones without an allocated handle get Perform, so asking a parent
  // never creates a handle for it.
  win::LRESULT Deliver(win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    auto* windowed = dynamic_cast<vcl::TWinControl*>(&control_);
    if (windowed != nullptr && windowed->HandleAllocated()) return win::SendMessage(windowed->HandleOrZero(), msg, wp, lp);
    return control_.Perform(msg, wp, lp);
  }

  vcl::TControl& control_;
};

}  // namespace

bool RequestParentBg(TsBgRequest& request, TsBgSource& parent, bool please_draw) {
  // Read before it is overwritten: the caller's PleaseDraw chooses the draw fallback below, while
  // please_draw is what the parent sees during the ask.
  const bool draw_fallback = request.PleaseDraw;
  // Reset so that any change of Kind after the ask proves the parent answered.
  request.Kind = kBgNoAnswer;
  request.PleaseDraw = please_draw;
  parent.AskCacheInfo(request);
  if (request.Kind != kBgNoAnswer) return true;

  if (draw_fallback) {
    // Without a DC nothing is drawn and the request stays at Kind 0.
    if (!request.DC) return false;
    const int32_t saved = gfx::SaveDC(request.DC);
    // Example: a control at (10, 20) in its parent asking for Rect (0, 0, 50, 30): the origin
    // moves to (-10, -20) and the clip becomes (10, 20, 60, 50), so parent pixel (10, 20) lands on
    // DC pixel (0, 0) and nothing outside the control's area is painted.
    gfx::OffsetViewportOrgEx(request.DC, -request.X, -request.Y);
    const TRect area = request.Rect.Offset(request.X, request.Y);
    gfx::IntersectClipRect(request.DC, area.Left, area.Top, area.Right, area.Bottom);
    parent.PaintInto(request.DC);
    gfx::RestoreDC(request.DC, saved);
    return false;
  }

  request.Kind = kBgPlainColor;
  request.Color = parent.FallbackColor();
  // The PleaseDraw tested here is the one the parent was handed; plain window sources never fill.
  if (parent.FillsWhenAskedToDraw() && request.PleaseDraw && request.Bmp != nullptr && request.DC) {
    FillDCRect(request.DC, request.Rect, request.Color);
  }
  return false;
}

bool RequestParentBgOfWindow(TsBgRequest& request, win::HWND wnd, bool please_draw) {
  TsWindowBgSource source(wnd);
  return RequestParentBg(request, source, please_draw);
}

bool RequestParentBg(TsBgRequest& request, vcl::TControl& control, bool please_draw) {
  TsControlBgSource source(control);
  return RequestParentBg(request, source, please_draw);
}

TsParentBg ParentBgFromRequest(const TsBgRequest& request) {
  // Any other kind keeps Bmp null, offset 0 and Ready false, carrying only the answered colour as
  // RGB.
  if (request.Kind == kBgCachedBitmap) return MakeParentBg(request.Bmp, request.X, request.Y);
  TsParentBg bg;
  bg.FillColor = gfx::ColorToRGB(request.Color);
  return bg;
}

}  // namespace velour
