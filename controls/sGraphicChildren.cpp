// Painting the windowless children of skinned containers.
#include "controls/sGraphicChildren.h"

#include <memory>
#include <vector>

#include "image/sPixelView.h"
#include "platform/gfx/Dc.h"
#include "platform/win/Messages.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"
#include "render/sParentBg.h"

namespace velour {
namespace {

bool IsGraphic(const vcl::TControl* c) { return dynamic_cast<const vcl::TWinControl*>(c) == nullptr; }

bool Designing(const vcl::TControl* c) { return c->ComponentState().Contains(vcl::csDesigning); }

gfx::HDC DcOf(TBitmap& bmp) { return bmp.Canvas().Handle(); }

}  // namespace

void ExcludeGraphicChildren(gfx::HDC dc, vcl::TWinControl& container, gfx::TPoint offset) {
  for (int32_t i = 0; i < container.ControlCount(); ++i) {
    const vcl::TControl* child = container.Controls(i);
    if (!IsGraphic(child) || !child->Visible()) continue;
    const TRect r = child->BoundsRect().Offset(offset.X, offset.Y);
    gfx::ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  }
}

void PaintGraphicChildren(gfx::HDC dc, vcl::TWinControl& container, gfx::TPoint offset) {
  if (!(container.Visible() || Designing(&container)) || container.ControlCount() == 0) return;
  TRect box;
  gfx::GetClipBox(dc, box);
  if (box.IsEmpty()) {
    SendSkinCmdToControl(&container, VC_SET_HALFVISIBLE);
    return;
  }
  TsBgRequest request;
  RequestParentBg(request, container, false);

  std::vector<vcl::TControl*> children;
  for (int32_t i = 0; i < container.ControlCount(); ++i) {
    vcl::TControl* child = container.Controls(i);
    if (!IsGraphic(child) || !(child->Visible() || Designing(child)) || child->Width() <= 0 || child->Height() <= 0 ||
        child->ControlStyle().Contains(vcl::csNoDesignVisible) ||
        child->ComponentState().Contains(vcl::csDestroying) ||
        !gfx::RectVisible(dc, child->BoundsRect().Offset(offset.X, offset.Y))) {
      continue;
    }
    children.push_back(child);
  }
  if (children.empty()) return;

  const auto image = NewBitmap24(container.Width(), container.Height());
  const gfx::HDC mem = DcOf(*image);
  for (vcl::TControl* child : children) {
    const TRect r = child->BoundsRect();
    if (child->ControlStyle().Contains(vcl::csOpaque)) {
      FillDCRect(mem, r, ColorOfControl(child));
    } else if (request.Kind == kBgCachedBitmap && request.Bmp != nullptr) {
      gfx::BitBlt(mem, r.Left, r.Top, r.Width(), r.Height(), DcOf(*request.Bmp), r.Left + request.X,
                  r.Top + request.Y, gfx::SRCCOPY);
    } else {
      FillDCRect(mem, r, request.Color);
    }
  }
  const bool paint_copy = container.ControlState().Contains(vcl::csPaintCopy);
  for (vcl::TControl* child : children) {
    const TsSavedDC saved(mem);
    gfx::OffsetViewportOrgEx(mem, child->Left(), child->Top());
    gfx::IntersectClipRect(mem, 0, 0, child->Width(), child->Height());
    const bool had_copy = child->ControlState().Contains(vcl::csPaintCopy);
    if (paint_copy) child->ControlState().Include(vcl::csPaintCopy);
    child->Perform(win::WM_PAINT, mem.value, 0);
    if (paint_copy && !had_copy) child->ControlState().Exclude(vcl::csPaintCopy);
  }
  // The key test reads the pixel where the child was painted, whatever the
  // offset at which it is copied.
  const TsPixelView view(image.get());
  for (vcl::TControl* child : children) {
    if (view.Contains(child->Left(), child->Top()) && IsKeyColor(view.Get(child->Left(), child->Top()))) continue;
    gfx::BitBlt(dc, child->Left() + offset.X, child->Top() + offset.Y, child->Width(), child->Height(), mem,
                child->Left(), child->Top(), gfx::SRCCOPY);
  }
}

}  // namespace velour
