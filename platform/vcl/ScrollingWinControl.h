// TScrollingWinControl: a windowed control whose client area scrolls over
// its children, with the window's own scroll bars (TControlScrollBar).
//
// With AutoScroll the ranges follow the children's extents: a bar shows when
// its range passes the client area, and since a bar takes client area from
// the other direction the two are settled together until they agree.
#pragma once

#include "platform/vcl/Controls.h"

namespace vcl {

class TScrollingWinControl;

enum TScrollBarKind { sbHorizontal, sbVertical };

class TControlScrollBar : public TPersistent {
  VCL_CLASS(TControlScrollBar, TPersistent)
  TControlScrollBar(TScrollingWinControl& control, TScrollBarKind kind) : control_(&control), kind_(kind) {}

  TScrollBarKind Kind() const { return kind_; }
  int32_t Range() const { return range_; }
  void SetRange(int32_t range);
  int32_t Position() const { return position_; }
  // Scrolls the control's children to the new position (clamped to the
  // range minus the page).
  void SetPosition(int32_t position);
  int32_t Increment() const { return increment_; }
  void SetIncrement(int32_t increment) { increment_ = increment > 0 ? increment : 1; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Tracking() const { return tracking_; }
  void SetTracking(bool tracking) { tracking_ = tracking; }
  int32_t Margin() const { return margin_; }
  void SetMargin(int32_t margin);
  // Whether the window shows the bar now.
  bool IsScrollBarVisible() const;
  // The client extent in the bar's direction.
  int32_t ControlSize() const;
  // The largest position: range minus page, at least 0.
  int32_t MaxPosition() const;

  // Handles a WM_HSCROLL / WM_VSCROLL code.
  void ScrollMessage(WPARAM wp);

 protected:
  void AssignFrom(const TPersistent& source) override;

 private:
  friend class TScrollingWinControl;
  // The range a scrolled control's children need.
  void SetAutoRange(int32_t range) { range_ = range; }
  bool RangeIsAuto() const;

  TScrollingWinControl* control_ = nullptr;
  TScrollBarKind kind_ = sbHorizontal;
  int32_t range_ = 0;
  int32_t position_ = 0;
  int32_t increment_ = 8;
  int32_t margin_ = 0;
  bool visible_ = true;
  bool tracking_ = false;
};

class TScrollingWinControl : public TWinControl {
  VCL_CLASS(TScrollingWinControl, TWinControl)
  explicit TScrollingWinControl(TComponent* owner);
  ~TScrollingWinControl() override;

  bool AutoScroll() const { return auto_scroll_; }
  void SetAutoScroll(bool v);
  TControlScrollBar& HorzScrollBar() { return horz_; }
  TControlScrollBar& VertScrollBar() { return vert_; }
  // Scrolls so the control (a descendant) shows whole, or as much of it as
  // fits from its top-left corner.
  void ScrollInView(TControl* control);
  // Sets the ranges (AutoScroll) and both bars until they agree.
  void UpdateScrollBars();
  void AdjustClientRect(TRect& rect) const override;
  void AlignControls(TControl* control, TRect& rect) override;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateWnd() override;
  virtual void WMHScroll(TMessage& m);
  virtual void WMVScroll(TMessage& m);

 private:
  friend class TControlScrollBar;
  void CalcAutoRange();
  // Puts one bar's range, page and position into the window.
  void ApplyScrollInfo(TControlScrollBar& bar);

  TControlScrollBar horz_;
  TControlScrollBar vert_;
  bool auto_scroll_ = true;
  bool updating_ = false;
};

}  // namespace vcl
