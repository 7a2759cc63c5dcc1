#include "forms/sProviderPrint.h"

#include "forms/sFramePaint.h"
#include "platform/gfx/Dc.h"
#include "platform/win/Win.h"

namespace velour {

namespace {

// Every visible child window prints itself at its place, then the graphic
// children are drawn; the context's origin is the client's.
void PrintChildren(vcl::TCustomForm& form, gfx::HDC dc) {
  constexpr win::LPARAM kAll = win::PRF_NONCLIENT | win::PRF_ERASEBKGND | win::PRF_CLIENT | win::PRF_CHILDREN;
  for (int32_t i = form.ControlCount() - 1; i >= 0; --i) {
    auto* child = dynamic_cast<vcl::TWinControl*>(form.Controls(i));
    if (child == nullptr || !child->Visible() || !child->HandleAllocated()) continue;
    const int32_t saved = gfx::SaveDC(dc);
    gfx::OffsetViewportOrgEx(dc, child->Left(), child->Top());
    gfx::IntersectClipRect(dc, 0, 0, child->Width(), child->Height());
    win::SendMessage(child->HandleOrZero(), win::WM_PRINT, dc.value, kAll);
    gfx::RestoreDC(dc, saved);
  }
  form.PaintControls(dc, nullptr);
}

}  // namespace

void HandlePrint(RoZiveZazududo& p, vcl::TMessage& message) {
  vcl::TCustomForm& form = *p.Form();
  if (!p.DrawNonClientArea()) {
    p.OldWindowProc()(message);
    return;
  }
  const gfx::HDC dc{static_cast<uint32_t>(message.WParam)};
  if (!dc || !form.Visible() || p.ComponentState().Contains(vcl::csLoading) ||
      form.ControlState().Contains(vcl::csCreating) || form.ComponentState().Contains(vcl::csDestroying)) {
    return;
  }
  p.SkinData.Updating = false;
  CopyFrameToDC(p, dc);
  const int32_t saved = gfx::SaveDC(dc);
  gfx::OffsetViewportOrgEx(dc, p.ClientOffsetX(), p.ClientOffsetY());
  const TRect client = form.ClientRect();
  gfx::IntersectClipRect(dc, 0, 0, client.Width(), client.Height());
  PaintClientBackground(p, dc, true);
  // The cached client leaves the children out, so they are drawn in either
  // way of painting the background.
  PrintChildren(form, dc);
  gfx::RestoreDC(dc, saved);
}

}  // namespace velour
