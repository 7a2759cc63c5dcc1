// Asking a control of the class library for the background behind a child.
#include "render/sParentBgControl.h"

#include "platform/win/Messages.h"
#include "render/sMessages.h"

namespace velour {

namespace {

class TsControlBgSource final : public TsBgSource {
 public:
  explicit TsControlBgSource(vcl::TControl& control) : control_(control) {}
  void AskCacheInfo(TsBgRequest& request) override {
    // SendSkinCmdToControl gives no answer for a windowed control with no window or one being
    // destroyed, so such a parent leaves the request at Kind 0.
    SendSkinCmdToControl(&control_, VC_GET_CACHE_INFO, win::PtrToLParam(&request));
  }
  void PaintInto(gfx::HDC dc) override {
    // Painting always goes by Perform, whether or not the control has a window.
    control_.Perform(win::WM_ERASEBKGND, dc.value, 0);
    control_.Perform(win::WM_PAINT, dc.value, 0);
  }
  TColor FallbackColor() override {
    const auto answer = static_cast<TColor>(SendSkinCmdToControl(&control_, VC_GET_COLOR, 0));
    // A zero answer counts as none; the control's own Color is then passed back as the control
    // gives it.
    return answer != 0 ? answer : control_.Color();
  }
  bool FillsWhenAskedToDraw() const override { return true; }

 private:
  vcl::TControl& control_;
};

}  // namespace

bool RequestParentBgOfControl(TsBgRequest& request, vcl::TControl& parent, bool please_draw) {
  TsControlBgSource source(parent);
  return RequestParentBg(request, source, please_draw);
}

}  // namespace velour
