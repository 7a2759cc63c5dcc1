// TControl: the parts every control has, windowed or not.
#include <cstdio>

#include "platform/vcl/ColorNames.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Exceptions.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Win.h"

namespace vcl {

namespace {
// Function-local statics are made on first use; the handler stays empty until
// SetControlExceptionHandler fills it.
TControlExceptionHandler& ExceptionHandler() {
  static TControlExceptionHandler handler;
  return handler;
}
// One slot for the whole process, read and written by reference through GetCaptureControl and
// SetCaptureControl.
TControl*& CaptureControlSlot() {
  static TControl* control = nullptr;
  return control;
}
}  // namespace

void SetControlExceptionHandler(TControlExceptionHandler handler) { ExceptionHandler() = std::move(handler); }

// An installed handler takes every exception; without one the message goes to stderr and the
// exception goes no further.
void HandleControlException(TObject* sender, std::exception_ptr error) {
  if (ExceptionHandler()) {
    ExceptionHandler()(sender, error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Unknown exception\n");
  }
}

TControl* GetCaptureControl() { return CaptureControlSlot(); }
void SetCaptureControl(TControl* control) { CaptureControlSlot() = control; }

// ---- enumeration names ----

const TEnumInfo& AlignInfo() {
  static const TEnumInfo info{"TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
  return info;
}
const TEnumInfo& AnchorInfo() {
  static const TEnumInfo info{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
  return info;
}
const TEnumInfo& BorderStyleInfo() {
  static const TEnumInfo info{"TBorderStyle", {"bsNone", "bsSingle"}};
  return info;
}
const TEnumInfo& FormBorderStyleInfo() {
  static const TEnumInfo info{"TFormBorderStyle",
                              {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
  return info;
}
const TEnumInfo& BevelCutInfo() {
  static const TEnumInfo info{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
  return info;
}
const TEnumInfo& BevelKindInfo() {
  static const TEnumInfo info{"TBevelKind", {"bkNone", "bkTile", "bkSoft", "bkFlat"}};
  return info;
}
const TEnumInfo& BevelEdgeInfo() {
  static const TEnumInfo info{"TBevelEdge", {"beLeft", "beTop", "beRight", "beBottom"}};
  return info;
}
const TEnumInfo& BiDiModeInfo() {
  static const TEnumInfo info{
      "TBiDiMode", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"}};
  return info;
}
const TEnumInfo& DragModeInfo() {
  static const TEnumInfo info{"TDragMode", {"dmManual", "dmAutomatic"}};
  return info;
}
const TEnumInfo& DragKindInfo() {
  static const TEnumInfo info{"TDragKind", {"dkDrag", "dkDock"}};
  return info;
}
const TIdentMap& CursorIdents() {
  // An identifier map, like ColorIdents, pairing each stored name with its TCursor constant.
  static const TIdentMap map{"TCursor",
                             {{"crDefault", crDefault},
                              {"crNone", crNone},
                              {"crArrow", crArrow},
                              {"crCross", crCross},
                              {"crIBeam", crIBeam},
                              {"crSizeNESW", crSizeNESW},
                              {"crSizeNS", crSizeNS},
                              {"crSizeNWSE", crSizeNWSE},
                              {"crSizeWE", crSizeWE},
                              {"crUpArrow", crUpArrow},
                              {"crHourGlass", crHourGlass},
                              {"crNo", crNo},
                              {"crHandPoint", crHandPoint},
                              {"crSizeAll", crSizeAll}}};
  return map;
}

// ---- TSizeConstraints ----

VCL_IMPLEMENT_CLASS(TSizeConstraints)

void TSizeConstraints::DescribeClass(TClassBuilder<TSizeConstraints>& b) {
  // A limit of 0 means none: Apply only clamps a maximum above 0, and a minimum of 0 never raises
  // a size.
  b.Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0);
  b.Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0);
  b.Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0);
  b.Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);
}

void TSizeConstraints::Set(int32_t& field, int32_t value) {
  // Negative limits become 0: Set(field, -5) stores 0. OnChange fires only when the stored value
  // actually changes.
  if (value < 0) value = 0;
  if (field == value) return;
  field = value;
  if (OnChange) OnChange();
}

void TSizeConstraints::Apply(int32_t& width, int32_t& height) const {
  // Maxima are applied before minima, so a minimum wins a conflict: max width 50, min width 80 and
  // width 100 give 50, then 80.
  if (max_width_ > 0 && width > max_width_) width = max_width_;
  if (max_height_ > 0 && height > max_height_) height = max_height_;
  if (width < min_width_) width = min_width_;
  if (height < min_height_) height = min_height_;
}

void TSizeConstraints::AssignFrom(const TPersistent& source) {
  const auto* other = dynamic_cast<const TSizeConstraints*>(&source);
  // Sources of another class fall back to the base assignment.
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  min_width_ = other->min_width_;
  min_height_ = other->min_height_;
  max_width_ = other->max_width_;
  max_height_ = other->max_height_;
  // Fires once for all four values, even if none changed.
  if (OnChange) OnChange();
}

// ---- TControl ----

VCL_IMPLEMENT_CLASS(TControl)

void TControl::DescribeClass(TClassBuilder<TControl>& b) {
  b.Integer("Left", &TControl::Left, &TControl::SetLeft);
  b.Integer("Top", &TControl::Top, &TControl::SetTop);
  b.Integer("Width", &TControl::Width, &TControl::SetWidth);
  b.Integer("Height", &TControl::Height, &TControl::SetHeight);
  b.Enumeration<TAlign>("Align", &TControl::Align, &TControl::SetAlign, AlignInfo(), alNone);
  b.Set<TAnchorKind>("Anchors", &TControl::Anchors, &TControl::SetAnchors, AnchorInfo(), TAnchors{akLeft, akTop});
  b.Enumeration<TBiDiMode>("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, BiDiModeInfo(), bdLeftToRight);
  b.Boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, false);
  b.String("Caption", &TControl::Caption, &TControl::SetCaption).Stored(&TControl::IsCaptionStored);
  // No default value is given; IsColorStored alone decides whether Color is written, and
  // ColorIdents lets it be written and read as a name.
  b.Integer("Color", &TControl::Color, &TControl::SetColor, std::nullopt, &ColorIdents())
      .Stored(&TControl::IsColorStored);
  b.Object<TSizeConstraints>("Constraints", &TControl::Constraints);
  b.Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault, &CursorIdents());
  b.Enumeration<TDragKind>("DragKind", &TControl::DragKind, &TControl::SetDragKind, DragKindInfo(), dkDrag);
  b.Enumeration<TDragMode>("DragMode", &TControl::DragMode, &TControl::SetDragMode, DragModeInfo(), dmManual);
  b.Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true);
  b.Object<TFont>("Font", &TControl::Font).Stored(&TControl::IsFontStored);
  b.String("Hint", &TControl::Hint, &TControl::SetHint);
  b.Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true);
  b.Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true);
  b.Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true);
  b.Component<TComponent>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  b.Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false).Stored(&TControl::IsShowHintStored);
  b.String("Text", &TControl::Text, &TControl::SetText).Stored(&TControl::IsTextStored);
  b.Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true);
  b.Event("OnClick", &TControl::OnClick);
  b.Event("OnDblClick", &TControl::OnDblClick);
  b.Event("OnMouseDown", &TControl::OnMouseDown);
  b.Event("OnMouseEnter", &TControl::OnMouseEnter);
  b.Event("OnMouseLeave", &TControl::OnMouseLeave);
  b.Event("OnMouseMove", &TControl::OnMouseMove);
  b.Event("OnMouseUp", &TControl::OnMouseUp);
  b.Event("OnResize", &TControl::OnResize);
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // Perform sends every message through window_proc_, so replacing it hooks all messages to this
  // control.
  window_proc_ = TWndMethod::Of<&TControl::WndProc>(this);
  font_.OnChange = [this] { FontChanged(); };
  // A constraint change reapplies the current bounds, clamping them to the new limits.
  constraints_.OnChange = [this] { SetBounds(left_, top_, width_, height_); };
}

TControl::~TControl() {
  // Cleared so GetCaptureControl never answers a freed control.
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  ForgetMouseControl(this);
  // The handlers capture this; clearing them keeps font or constraint changes during teardown from
  // calling back into a half-destroyed control.
  font_.OnChange = nullptr;
  constraints_.OnChange = nullptr;
  if (parent_) parent_->RemoveControl(*this);
}

// ---- parent ----

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  // parent_ is never assigned here: the old parent's RemoveControl runs before the new parent's
  // InsertControl.
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (parent_) parent_->RemoveControl(*this);
  if (parent) parent->InsertControl(*this);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* parent) {
  // A parent that is not a TWinControl, or nullptr, is ignored.
  if (auto* p = dynamic_cast<TWinControl*>(parent)) SetParent(p);
}

// ---- geometry ----

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // A refused resize keeps the old size, but the new position still applies.
  if (!CanResize(width, height)) {
    width = width_;
    height = height_;
  }
  constraints_.Apply(width, height);
  // Nothing is repainted or announced when nothing changed, including after clamping.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // The old rectangle is invalidated before the fields change and the new one after, so both areas
  // repaint.
  InvalidateControl(visible_, false);
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // While resizing_ is set the recorded anchor origin stays as it is.
  if (!resizing_) RememberAnchorOrigin();
  Invalidate();
  RequestAlign();
  // OnResize is not raised while a description is loading.
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TControl::UpdateBoundsRect(const TRect& r) {
  // Sets the fields directly: no constraints, repaint, alignment or OnResize.
  left_ = r.Left;
  top_ = r.Top;
  width_ = r.Width();
  height_ = r.Height();
}

TRect TControl::ClientRect() const { return RectOfSize(width_, height_); }

void TControl::SetClientSize(int32_t width, int32_t height) {
  const TRect client = ClientRect();
  // Keeps the difference between outer and client size: width 100 with client width 90 and a
  // wanted client width of 200 gives 100 + 200 - 90 = 210.
  SetBounds(left_, top_, width_ + width - client.Width(), height_ + height - client.Height());
}

TPoint TControl::ClientOrigin() const {
  // Sums positions up the parent chain: a parent whose client origin is (10, 20) and this at (5,
  // 5) give (15, 25); a control without a parent answers its own left and top.
  if (!parent_) return {left_, top_};
  const TPoint p = parent_->ClientOrigin();
  return {p.X + left_, p.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

bool TControl::CanResize(int32_t&, int32_t&) { return true; }

bool TControl::CanAutoSize(int32_t&, int32_t&) { return true; }

void TControl::SetAutoSize(bool v) {
  if (auto_size_ == v) return;
  auto_size_ = v;
  // Switching AutoSize off keeps the current size.
  if (v) AdjustSize();
}

void TControl::AdjustSize() {
  // While loading it waits: Loaded calls AdjustSize once csLoading is clear.
  if (!auto_size_ || ComponentState().Contains(csLoading)) return;
  int32_t w = width_;
  int32_t h = height_;
  // CanAutoSize may change w and h; SetBounds still applies CanResize and the constraints.
  if (CanAutoSize(w, h)) SetBounds(left_, top_, w, h);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::RequestAlign() {
  if (parent_) parent_->Realign();
}

void TControl::SetAlign(TAlign a) {
  if (align_ == a) return;
  align_ = a;
  RequestAlign();
}

void TControl::SetAnchors(TAnchors a) {
  if (anchors_ == a) return;
  anchors_ = a;
  // A change of anchors records the parent's current client size as the reference.
  RememberAnchorOrigin();
}

void TControl::RememberAnchorOrigin() {
  if (!parent_) return;
  const TRect client = parent_->ClientRect();
  // Only the parent's client width and height are kept, not its position.
  anchor_origin_ = {client.Width(), client.Height()};
  anchor_origin_set_ = true;
}

void TControl::BringToFront() { SetZOrder(true); }
void TControl::SendToBack() { SetZOrder(false); }

void TControl::SetZOrder(bool top_most) {
  if (!parent_) return;
  auto& list = parent_->controls_;
  // controls_ runs from back to front, so the front is the end of the list.
  list.erase(std::find(list.begin(), list.end(), this));
  if (top_most) {
    list.push_back(this);
  } else {
    list.insert(list.begin(), this);
  }
  parent_->InsertOrdered(*this);
  // A windowed control with a handle is reordered natively; otherwise its own rectangle is
  // repainted in the parent.
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated()) {
    win::SetWindowPos(w->handle_, top_most ? win::HWND_TOP : win::HWND_BOTTOM, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
  } else {
    InvalidateControl(visible_, true);
  }
}

// ---- state ----

void TControl::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  // wParam carries the new visibility as 1 or 0.
  Perform(CM_VISIBLECHANGED, v ? 1 : 0, 0);
  RequestAlign();
}

void TControl::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor c) {
  // An equal colour still goes on while ParentColor is on, so setting Color explicitly always
  // turns ParentColor off.
  if (color_ == c && !parent_color_) return;
  color_ = c;
  parent_color_ = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool v) {
  if (parent_color_ == v) return;
  parent_color_ = v;
  // Turning ParentColor off keeps the current colour.
  if (v) AdoptParentColor();
}

void TControl::AdoptParentColor() {
  if (!parent_color_ || !parent_) return;
  if (color_ == parent_->color_) return;
  color_ = parent_->color_;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::FontChanged() {
  // Outside reading, any font change turns ParentFont off; while reading, a ParentFont already
  // true stays true, so the order of stored properties does not matter.
  if (!ComponentState().Contains(csReading) || !parent_font_) parent_font_ = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool v) {
  if (parent_font_ == v) return;
  parent_font_ = v;
  if (v) AdoptParentFont();
}

void TControl::AdoptParentFont() {
  if (!parent_font_ || !parent_) return;
  // The handler is parked so Assign does not reach FontChanged, which would turn ParentFont off
  // again.
  auto handler = std::move(font_.OnChange);
  font_.OnChange = nullptr;
  font_.Assign(parent_->font_);
  font_.OnChange = std::move(handler);
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetText(const std::string& s) {
  // Compares against GetText, so a derived text source is what is checked.
  if (GetText() == s) return;
  SetTextBuf(s);
  Perform(CM_TEXTCHANGED, 0, 0);
}

std::string TControl::GetText() const { return text_; }
void TControl::SetTextBuf(const std::string& text) { text_ = text; }

void TControl::SetCursor(TCursor c) {
  if (cursor_ == c) return;
  cursor_ = c;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool v) {
  // Any explicit ShowHint turns ParentShowHint off, even when the value is unchanged.
  parent_show_hint_ = false;
  if (show_hint_ == v) return;
  show_hint_ = v;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool v) {
  if (parent_show_hint_ == v) return;
  parent_show_hint_ = v;
  // Turning ParentShowHint on copies the parent's value; turning it off keeps the current one.
  if (v && parent_) {
    show_hint_ = parent_->show_hint_;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
  }
}

void TControl::SetBiDiMode(TBiDiMode m) {
  if (bidi_mode_ == m) return;
  bidi_mode_ = m;
  Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetPopupMenu(TComponent* menu) {
  if (popup_menu_ == menu) return;
  // The old menu is unlinked and the new one linked on both sides, so Notification hears when the
  // menu is freed.
  if (popup_menu_) popup_menu_->RemoveFreeNotification(this);
  popup_menu_ = menu;
  if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == popup_menu_) popup_menu_ = nullptr;
}

void TControl::Loaded() {
  // csLoading is cleared first, because AdjustSize does nothing while it is set.
  TComponent::Loaded();
  if (parent_) {
    AdoptParentColor();
    AdoptParentFont();
  }
  AdjustSize();
}

// ---- messages ----

LRESULT TControl::Perform(UINT msg, WPARAM wp, LPARAM lp) {
  TMessage m{msg, wp, lp, 0};
  // A copy: the control (and its window method) may be freed by the handler.
  const TWndMethod proc = window_proc_;
  proc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& m) {
  if (m.Msg >= win::WM_MOUSEFIRST && m.Msg <= win::WM_MOUSELAST) {
    // Without double clicks a second press is a press.
    if (!control_style_.Contains(csDoubleClicks) &&
        (m.Msg == win::WM_LBUTTONDBLCLK || m.Msg == win::WM_RBUTTONDBLCLK || m.Msg == win::WM_MBUTTONDBLCLK)) {
      // Win32 numbers each button's double-click two above its press, so one offset turns any of
      // the three into its press.
      m.Msg -= win::WM_LBUTTONDBLCLK - win::WM_LBUTTONDOWN;
    }
    // csLButtonDown is tracked before dispatch, so every handler already sees it.
    if (m.Msg == win::WM_LBUTTONDOWN || m.Msg == win::WM_LBUTTONDBLCLK) {
      control_state_.Include(csLButtonDown);
    } else if (m.Msg == win::WM_LBUTTONUP) {
      control_state_.Exclude(csLButtonDown);
    }
  }
  Dispatch(m);
}

void TControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case win::WM_LBUTTONDOWN: WMLButtonDown(m); break;
    case win::WM_LBUTTONUP: WMLButtonUp(m); break;
    case win::WM_LBUTTONDBLCLK: WMLButtonDblClk(m); break;
    case win::WM_RBUTTONDOWN: WMRButtonDown(m); break;
    case win::WM_RBUTTONUP: WMRButtonUp(m); break;
    case win::WM_MBUTTONDOWN: WMMButtonDown(m); break;
    case win::WM_MBUTTONUP: WMMButtonUp(m); break;
    case win::WM_MOUSEMOVE: WMMouseMove(m); break;
    case win::WM_CANCELMODE: WMCancelMode(m); break;
    case win::WM_CONTEXTMENU: WMContextMenu(m); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(m); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); break;
    case CM_FONTCHANGED: CMFontChanged(m); break;
    case CM_COLORCHANGED: CMColorChanged(m); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(m); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(m); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(m); break;
    case CM_TEXTCHANGED: CMTextChanged(m); break;
    case CM_HITTEST: CMHitTest(m); break;
    case CM_MOUSEENTER: CMMouseEnter(m); break;
    case CM_MOUSELEAVE: CMMouseLeave(m); break;
    default: DefaultHandler(m); break;
  }
}

void TControl::DefaultHandler(TMessage& m) {
  switch (m.Msg) {
    // WM_GETTEXTLENGTH answers the byte count of text_; every other unhandled message answers 0.
    case win::WM_GETTEXTLENGTH: m.Result = static_cast<LRESULT>(text_.size()); break;
    default: m.Result = 0; break;
  }
}

TShiftState TControl::KeysToShiftState(WPARAM keys) {
  TShiftState s;
  if (keys & win::MK_SHIFT) s.Include(ssShift);
  if (keys & win::MK_CONTROL) s.Include(ssCtrl);
  if (keys & win::MK_LBUTTON) s.Include(ssLeft);
  if (keys & win::MK_RBUTTON) s.Include(ssRight);
  if (keys & win::MK_MBUTTON) s.Include(ssMiddle);
  // The mouse key flags carry no Alt, so it is read from the keyboard; a negative GetKeyState
  // means the key is down.
  if (win::GetKeyState(win::VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

void TControl::DoMouseDown(TMessage& m, TMouseButton button, TShiftState extra) {
  const TPoint p = win::PointFromLParam(m.LParam);
  // extra is merged into the shift state, as ssDouble for a double-click.
  MouseDown(button, KeysToShiftState(m.WParam) | extra, p.X, p.Y);
}

void TControl::DoMouseUp(TMessage& m, TMouseButton button) {
  const TPoint p = win::PointFromLParam(m.LParam);
  MouseUp(button, KeysToShiftState(m.WParam), p.X, p.Y);
}

void TControl::WMLButtonDown(TMessage& m) {
  // The press reaches the default handling (a native control's) first, then
  // the capture and the class library's MouseDown.
  DefaultHandler(m);
  if (control_style_.Contains(csCaptureMouse)) SetMouseCapture(true);
  // csClicked marks a press so the matching release can raise Click.
  if (control_style_.Contains(csClickEvents)) control_state_.Include(csClicked);
  DoMouseDown(m, mbLeft, {});
}

void TControl::WMLButtonDblClk(TMessage& m) {
  DefaultHandler(m);
  if (control_style_.Contains(csCaptureMouse)) SetMouseCapture(true);
  // DblClick comes before the MouseDown that carries ssDouble.
  if (control_style_.Contains(csClickEvents)) DblClick();
  DoMouseDown(m, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TMessage& m) {
  DefaultHandler(m);
  if (control_style_.Contains(csCaptureMouse)) SetMouseCapture(false);
  if (control_state_.Contains(csClicked)) {
    control_state_.Exclude(csClicked);
    // Click needs the release inside the client rectangle: pressing, dragging out and releasing
    // raises no Click.
    if (ClientRect().Contains(win::PointFromLParam(m.LParam))) Click();
  }
  DoMouseUp(m, mbLeft);
}

void TControl::WMRButtonDown(TMessage& m) {
  DefaultHandler(m);
  DoMouseDown(m, mbRight, {});
}

void TControl::WMRButtonUp(TMessage& m) {
  DefaultHandler(m);
  DoMouseUp(m, mbRight);
}

void TControl::WMMButtonDown(TMessage& m) {
  DefaultHandler(m);
  DoMouseDown(m, mbMiddle, {});
}

void TControl::WMMButtonUp(TMessage& m) {
  DefaultHandler(m);
  DoMouseUp(m, mbMiddle);
}

void TControl::WMMouseMove(TMessage& m) {
  DefaultHandler(m);
  const TPoint p = win::PointFromLParam(m.LParam);
  MouseMove(KeysToShiftState(m.WParam), p.X, p.Y);
}

void TControl::WMCancelMode(TMessage& m) {
  DefaultHandler(m);
  // Losing capture also drops a pending click.
  if (MouseCapture()) {
    SetMouseCapture(false);
    control_state_.Exclude(csClicked);
  }
}

void TControl::WMContextMenu(TMessage& m) {
  // DefaultHandler runs only when ShowPopupMenu did not handle the message.
  if (!ShowPopupMenu(*this, m)) DefaultHandler(m);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

// lParam carries the control that changed.
void TControl::Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this)); }

// Invalidated as visible in both directions, so hiding erases the old area; the area is treated as
// opaque only when the control becomes visible.
void TControl::CMVisibleChanged(TMessage&) { InvalidateControl(true, visible_ && control_style_.Contains(csOpaque)); }

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }

void TControl::CMFontChanged(TMessage&) { Invalidate(); }

void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMParentFontChanged(TMessage&) { AdoptParentFont(); }

void TControl::CMParentColorChanged(TMessage&) { AdoptParentColor(); }

void TControl::CMParentShowHintChanged(TMessage&) {
  if (parent_show_hint_ && parent_) {
    // Unlike SetParentShowHint, this sends no CM_SHOWHINTCHANGED.
    show_hint_ = parent_->show_hint_;
  }
}

void TControl::CMTextChanged(TMessage&) { Invalidate(); }

bool TControl::HitTest(TPoint client_point) { return ClientRect().Contains(client_point); }

// The point comes in lParam; Result is 1 for a hit and 0 otherwise.
void TControl::CMHitTest(TMessage& m) { m.Result = HitTest(win::PointFromLParam(m.LParam)) ? 1 : 0; }

// Enter and leave are passed on to the parent with the control in lParam, so
// a container (and whatever hooks its window method) hears about its
// children.
void TControl::CMMouseEnter(TMessage& m) {
  // lParam 0 means the control itself was entered; otherwise it is a child passing on. A button in
  // a panel on a form raises only the button's OnMouseEnter, while the panel and the form each
  // receive the button's pointer.
  if (m.LParam == 0 && OnMouseEnter) OnMouseEnter(this);
  if (parent_) parent_->Perform(CM_MOUSEENTER, 0, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMMouseLeave(TMessage& m) {
  if (m.LParam == 0 && OnMouseLeave) OnMouseLeave(this);
  if (parent_) parent_->Perform(CM_MOUSELEAVE, 0, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
}

// ---- painting requests ----

bool TControl::IsControlVisible() const {
  // Visible only if every control up the parent chain is visible.
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::InvalidateControl(bool is_visible, bool is_opaque) {
  // Painting goes through the parent's window; the background is erased when the control is not
  // opaque.
  if (!is_visible || !parent_ || !parent_->HandleAllocated()) return;
  const TRect r = BoundsRect();
  win::InvalidateRect(parent_->handle_, &r, !is_opaque);
}

void TControl::Invalidate() { InvalidateControl(visible_, control_style_.Contains(csOpaque)); }

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  if (!visible_ || !parent_ || !parent_->HandleAllocated()) return;
  Invalidate();
  parent_->Update();
}

// ---- mouse capture ----

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool capture) {
  if (MouseCapture() == capture) return;
  // Releasing clears both the slot and the native capture.
  if (!capture) {
    SetCaptureControl(nullptr);
    win::ReleaseCapture();
    return;
  }
  HWND h;
  // A windowed control captures with its own handle, any other with its parent's.
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    h = w->HandleOrZero();
  } else if (parent_) {
    h = parent_->HandleOrZero();
  }
  // Without a window no capture is taken and the slot is left alone.
  if (!h) return;
  SetCaptureControl(this);
  win::SetCapture(h);
}

TCustomForm* TControl::GetParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  // Walks to the topmost parent; nullptr when that is not a TCustomForm.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

}  // namespace vcl
