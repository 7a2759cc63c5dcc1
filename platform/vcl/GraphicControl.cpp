// TControlCanvas, TGraphicControl and TCustomControl: controls that paint
// on a canvas.
#include "platform/vcl/Controls.h"
#include "platform/win/Win.h"

namespace vcl {

// ---- TControlCanvas ----

TControlCanvas::~TControlCanvas() { FreeHandle(); }

// Moving the canvas to another control first releases any DC taken for the old one; setting the
// same control again keeps the current handle.
void TControlCanvas::SetControl(TControl* control) {
  if (control_ == control) return;
  FreeHandle();
  control_ = control;
}

// A windowed control gives its own window's DC. A graphic control has no window, so it borrows its
// parent's DC, moves the origin to the control's Left/Top and clips to its Width x Height; drawing
// at 0,0 then lands in the control's corner. With no control, or no parent, nothing is taken and
// no handle is adopted.
void TControlCanvas::CreateHandle() {
  if (!control_) return;
  if (auto* w = dynamic_cast<TWinControl*>(control_)) {
    window_ = w->Handle();
    owned_dc_ = win::GetDC(window_);
  } else {
    TWinControl* parent = control_->Parent();
    if (!parent) return;
    window_ = parent->Handle();
    owned_dc_ = win::GetDC(window_);
    if (owned_dc_) {
      gfx::SetViewportOrgEx(owned_dc_, control_->Left(), control_->Top());
      gfx::IntersectClipRect(owned_dc_, 0, 0, control_->Width(), control_->Height());
    }
  }
  AdoptHandle(owned_dc_);
}

// Only a DC this canvas took itself is released; a DC bound by a paint binding belongs to the
// painter and is left alone.
void TControlCanvas::FreeHandle() {
  if (!owned_dc_) return;
  const gfx::HDC dc = owned_dc_;
  // The handle is cleared only if it is still the owned DC, and before the release, so the canvas
  // never keeps a released DC.
  if (RawHandle() == dc) SetHandle({});
  owned_dc_ = {};
  win::ReleaseDC(window_, dc);
  window_ = {};
}

// Any owned DC is freed first so the canvas holds just the painting DC; the canvas stays locked
// for the binding's lifetime.
TCanvasPaintBinding::TCanvasPaintBinding(TControlCanvas& canvas, gfx::HDC dc) : canvas_(canvas) {
  canvas_.FreeHandle();
  canvas_.Lock();
  canvas_.SetHandle(dc);
}

TCanvasPaintBinding::~TCanvasPaintBinding() {
  // The DC is detached, not released, because the code that handed it over owns it.
  canvas_.SetHandle({});
  canvas_.Unlock();
}

// ---- TGraphicControl ----

VCL_IMPLEMENT_CLASS(TGraphicControl)

void TGraphicControl::DescribeClass(TClassBuilder<TGraphicControl>&) {}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
}

TGraphicControl::~TGraphicControl() = default;

// Only WM_PAINT is handled here; every other message goes to TControl.
void TGraphicControl::Dispatch(TMessage& m) {
  if (m.Msg == win::WM_PAINT) {
    WMPaint(m);
    return;
  }
  TControl::Dispatch(m);
}

// The parent hands over its DC moved to this control's corner and clipped.
void TGraphicControl::WMPaint(TMessage& m) {
  // A zero WParam carries no DC, so nothing is painted.
  if (m.WParam == 0) return;
  // The binding lasts until Paint returns, then the canvas drops the DC.
  const TCanvasPaintBinding binding(*canvas_, gfx::HDC{static_cast<uint32_t>(m.WParam)});
  Paint();
}

// ---- TCustomControl ----

VCL_IMPLEMENT_CLASS(TCustomControl)

void TCustomControl::DescribeClass(TClassBuilder<TCustomControl>&) {}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
}

TCustomControl::~TCustomControl() { canvas_->FreeHandle(); }

void TCustomControl::PaintWindow(gfx::HDC dc) {
  const TCanvasPaintBinding binding(*canvas_, dc);
  Paint();
}

}  // namespace vcl
