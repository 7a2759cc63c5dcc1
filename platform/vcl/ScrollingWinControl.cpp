/*
 * Each TControlScrollBar keeps its range, position and options and reports changes to its owning
 * control, which moves its children with ScrollBy and writes range, page and position into the
 * window's scroll bars. UpdateScrollBars is the central path: with AutoScroll it first computes
 * the ranges from the visible children, then sets both bars repeatedly until the client area stops
 * changing, then pulls positions back within their ends. It does nothing while loading,
 * destroying, without a handle or when re-entered, and runs after alignment and window creation.
 * Scroll messages from the window's own bars reach ScrollMessage; those from scroll-bar controls
 * go back to those controls.
 */
#include "platform/vcl/ScrollingWinControl.h"

#include <algorithm>

#include "platform/win/Win.h"

namespace vcl {

// ---- TControlScrollBar ----

VCL_IMPLEMENT_CLASS(TControlScrollBar)

void TControlScrollBar::DescribeClass(TClassBuilder<TControlScrollBar>& b) {
  b.Integer("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement, 8);
  b.Integer("Margin", &TControlScrollBar::Margin, &TControlScrollBar::SetMargin, 0);
  b.Integer("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition, 0);
  // Range is written only when there is no control or its AutoScroll is off, since an automatic
  // range is computed again anyway.
  b.Integer("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange, 0).Stored(&TControlScrollBar::RangeIsAuto);
  b.Boolean("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking, false);
  b.Boolean("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible, true);
}

bool TControlScrollBar::RangeIsAuto() const { return !control_ || !control_->AutoScroll(); }

void TControlScrollBar::AssignFrom(const TPersistent& source) {
  const auto* other = dynamic_cast<const TControlScrollBar*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  // Fields are copied directly without updating the window; only the position goes through
  // SetPosition, so the children actually scroll.
  range_ = other->range_;
  increment_ = other->increment_;
  margin_ = other->margin_;
  visible_ = other->visible_;
  tracking_ = other->tracking_;
  SetPosition(other->position_);
}

void TControlScrollBar::SetRange(int32_t range) {
  // Negative ranges become 0. A range set by hand clears auto_scroll_ directly, so CalcAutoRange
  // does not overwrite it in the update that follows.
  range_ = std::max(0, range);
  if (control_) {
    control_->auto_scroll_ = false;
    control_->UpdateScrollBars();
  }
}

void TControlScrollBar::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (control_) control_->UpdateScrollBars();
}

void TControlScrollBar::SetMargin(int32_t margin) {
  margin_ = std::max(0, margin);
  if (control_) control_->UpdateScrollBars();
}

int32_t TControlScrollBar::ControlSize() const {
  if (!control_) return 0;
  const TRect r = control_->ClientRect();
  return kind_ == sbHorizontal ? r.Width() : r.Height();
}

int32_t TControlScrollBar::MaxPosition() const {
  // A hidden bar cannot scroll. Otherwise, for example, range 500 and a client width of 300 give a
  // largest position of 200.
  if (!visible_) return 0;
  return std::max(0, range_ - ControlSize());
}

bool TControlScrollBar::IsScrollBarVisible() const {
  if (!control_ || !control_->HandleAllocated()) return false;
  // The window's style bits decide here, not visible_, since the window itself shows or hides the
  // bar.
  const auto style = static_cast<win::DWORD>(win::GetWindowLong(control_->HandleOrZero(), win::GWL_STYLE));
  return (style & (kind_ == sbHorizontal ? win::WS_HSCROLL : win::WS_VSCROLL)) != 0;
}

void TControlScrollBar::SetPosition(int32_t position) {
  if (!control_) {
    position_ = position;
    return;
  }
  // While a description is read the range is not known yet.
  if (!control_->ComponentState().Contains(csLoading)) position = std::clamp(position, 0, MaxPosition());
  // Delta is old minus new: going from 0 to 40 passes -40 to ScrollBy.
  const int32_t delta = position_ - position;
  position_ = position;
  // An unchanged position returns before scrolling the children or touching the window.
  if (delta == 0) return;
  if (kind_ == sbHorizontal) {
    control_->ScrollBy(delta, 0);
  } else {
    control_->ScrollBy(0, delta);
  }
  if (control_->HandleAllocated()) {
    win::SCROLLINFO si;
    si.fMask = win::SIF_POS;
    si.nPos = position_;
    win::SetScrollInfo(control_->HandleOrZero(), kind_ == sbHorizontal ? win::SB_HORZ : win::SB_VERT, si, true);
  }
}

void TControlScrollBar::ScrollMessage(WPARAM wp) {
  // A page step moves by the whole client extent in the bar's direction.
  const int32_t page = ControlSize();
  switch (win::LOWORD(wp)) {
    case win::SB_LINEUP: SetPosition(position_ - increment_); break;
    case win::SB_LINEDOWN: SetPosition(position_ + increment_); break;
    case win::SB_PAGEUP: SetPosition(position_ - page); break;
    case win::SB_PAGEDOWN: SetPosition(position_ + page); break;
    case win::SB_THUMBPOSITION: SetPosition(win::HIWORD(wp)); break;
    // Dragging the thumb scrolls live only with Tracking on; otherwise the final SB_THUMBPOSITION
    // sets the position.
    case win::SB_THUMBTRACK:
      if (tracking_) SetPosition(win::HIWORD(wp));
      break;
    case win::SB_TOP: SetPosition(0); break;
    case win::SB_BOTTOM: SetPosition(MaxPosition()); break;
    default: break;
  }
}

// ---- TScrollingWinControl ----

VCL_IMPLEMENT_CLASS(TScrollingWinControl)

void TScrollingWinControl::DescribeClass(TClassBuilder<TScrollingWinControl>& b) {
  b.Boolean("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll, true);
  b.Object<TControlScrollBar>("HorzScrollBar", &TScrollingWinControl::HorzScrollBar);
  b.Object<TControlScrollBar>("VertScrollBar", &TScrollingWinControl::VertScrollBar);
}

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner), horz_(*this, sbHorizontal), vert_(*this, sbVertical) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool v) {
  if (auto_scroll_ == v) return;
  auto_scroll_ = v;
  // Turning AutoScroll off sets both ranges to 0, and each SetRange runs UpdateScrollBars again.
  if (v) {
    UpdateScrollBars();
  } else {
    horz_.SetRange(0);
    vert_.SetRange(0);
  }
}

void TScrollingWinControl::AdjustClientRect(TRect& rect) const {
  // The client rect is shifted by the positions and widened to the range: horizontal position 30,
  // range 500 and width 300 give Left -30 and Right 470.
  rect = TRect{-horz_.position_, -vert_.position_, -horz_.position_ + std::max(horz_.range_, rect.Width()),
               -vert_.position_ + std::max(vert_.range_, rect.Height())};
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
  TWinControl::AlignControls(control, rect);
  UpdateScrollBars();
}

// The ranges: the farthest right and bottom edge of the children that keep
// their place from the left and top (positions added back), plus the room of
// the children aligned to the right and bottom.
void TScrollingWinControl::CalcAutoRange() {
  int32_t h = 0, v = 0, h_margin = 0, v_margin = 0;
  for (int32_t i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    const TAnchors a = c->Anchors();
    // Children stretched between left and right, or aligned in other ways, add nothing to the
    // horizontal range.
    if (c->Align() == alLeft || (c->Align() == alNone && a.Contains(akLeft) && !a.Contains(akRight))) {
      // Adding the position back turns a scrolled Left into a content coordinate: Left -30, width
      // 100 and position 30 give 100.
      h = std::max(h, horz_.position_ + c->Left() + c->Width());
    } else if (c->Align() == alRight) {
      h_margin += c->Width();
    }
    if (c->Align() == alTop || (c->Align() == alNone && a.Contains(akTop) && !a.Contains(akBottom))) {
      v = std::max(v, vert_.position_ + c->Top() + c->Height());
    } else if (c->Align() == alBottom) {
      v_margin += c->Height();
    }
  }
  // The margin adds room past the farthest child and the right-aligned children.
  horz_.SetAutoRange(h + h_margin + horz_.margin_);
  vert_.SetAutoRange(v + v_margin + vert_.margin_);
}

void TScrollingWinControl::ApplyScrollInfo(TControlScrollBar& bar) {
  const int bar_id = bar.kind_ == sbHorizontal ? win::SB_HORZ : win::SB_VERT;
  win::SCROLLINFO si;
  si.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
  si.nMin = 0;
  // The window shows the bar while the range passes the page.
  const int32_t page = bar.ControlSize();
  // For example, range 500 and a page of 300 give nMax 499 and nPage 300; when not needed, nMax 0
  // and a page of at least 1 leave nothing to scroll.
  const bool needed = bar.visible_ && bar.range_ > page;
  si.nMax = needed ? bar.range_ - 1 : 0;
  si.nPage = static_cast<win::UINT>(needed ? page : std::max(page, 1));
  si.nPos = needed ? bar.position_ : 0;
  win::SetScrollInfo(HandleOrZero(), bar_id, si, true);
}

void TScrollingWinControl::UpdateScrollBars() {
  // updating_ stops re-entry, for example from AlignControls when showing a bar realigns the
  // children.
  if (updating_ || !HandleAllocated() || ComponentState().Contains(csLoading) ||
      ComponentState().Contains(csDestroying)) {
    return;
  }
  updating_ = true;
  // The guard clears updating_ even if a step throws, so later updates are not blocked.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{updating_};
  if (auto_scroll_) CalcAutoRange();
  // Showing one bar narrows the client area for the other: go round until
  // the client area stays as it is (two rounds at most settle it; the
  // bound guards against a handler that keeps changing the frame).
  for (int round = 0; round < 4; ++round) {
    const TRect before = ClientRect();
    ApplyScrollInfo(horz_);
    ApplyScrollInfo(vert_);
    if (ClientRect() == before) break;
  }
  // A larger page may leave the positions past their end.
  for (TControlScrollBar* bar : {&horz_, &vert_}) {
    // SetPosition also scrolls the children back and updates the window's thumb.
    if (bar->position_ > bar->MaxPosition()) bar->SetPosition(bar->MaxPosition());
  }
}

void TScrollingWinControl::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateScrollBars();
}

void TScrollingWinControl::ScrollInView(TControl* control) {
  if (!control || !ContainsControl(control) || control == this) return;
  // The control's rectangle in this control's client coordinates.
  TRect r = control->BoundsRect();
  // Adds the offset of each parent between the control and this one, so r ends in this control's
  // client coordinates.
  for (TWinControl* p = control->Parent(); p && p != this; p = p->Parent()) r = r.Offset(p->Left(), p->Top());
  const TRect client = ClientRect();
  if (r.Left < 0) {
    horz_.SetPosition(horz_.position_ + r.Left);
  } else if (r.Right > client.Width()) {
    // Scrolls just far enough to show the right edge, but not past the left edge: r from 250 to
    // 450 in a client 300 wide gives min(150, 250) = 150.
    const int32_t by = std::min(r.Right - client.Width(), r.Left);
    horz_.SetPosition(horz_.position_ + by);
  }
  if (r.Top < 0) {
    vert_.SetPosition(vert_.position_ + r.Top);
  } else if (r.Bottom > client.Height()) {
    const int32_t by = std::min(r.Bottom - client.Height(), r.Top);
    vert_.SetPosition(vert_.position_ + by);
  }
}

void TScrollingWinControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case win::WM_HSCROLL: WMHScroll(m); break;
    case win::WM_VSCROLL: WMVScroll(m); break;
    default: TWinControl::Dispatch(m); break;
  }
}

// From the window's own bar (lParam 0) or a scroll-bar control, which hears
// it back as CN_HSCROLL / CN_VSCROLL.
void TScrollingWinControl::WMHScroll(TMessage& m) {
  if (m.LParam != 0) {
    // DoControlMsg passes the message to the scroll-bar control; if none takes it, the default
    // handler runs.
    if (!DoControlMsg(win::HwndFromLParam(m.LParam), m)) DefaultHandler(m);
    return;
  }
  horz_.ScrollMessage(m.WParam);
}

void TScrollingWinControl::WMVScroll(TMessage& m) {
  if (m.LParam != 0) {
    if (!DoControlMsg(win::HwndFromLParam(m.LParam), m)) DefaultHandler(m);
    return;
  }
  vert_.ScrollMessage(m.WParam);
}

}  // namespace vcl
