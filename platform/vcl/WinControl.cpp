// TWinControl: children, the window made on demand, the message path from
// the window, reflection, keyboard and focus steps.
#include <algorithm>

#include "platform/gfx/SysColors.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"

namespace vcl {

namespace {
// Name of the window property that holds the owning control's pointer; AttachWindow sets it,
// FindControl reads it, and WMNCDestroy and the destructor remove it.
constexpr const char* kControlProp = "VclControl";

// The control whose window is being made: its first messages arrive before
// CreateWindowEx answers the handle.
TWinControl*& CreationControl() {
  // CreateWindowHandle saves the previous value and restores it after CreateWindowEx, so a window
  // created while another is still being created hands the slot back to the outer control.
  static TWinControl* control = nullptr;
  return control;
}
}  // namespace

VCL_IMPLEMENT_CLASS(TWinControl)

void TWinControl::DescribeClass(TClassBuilder<TWinControl>& b) {
  // Registers each published property with its getter, setter and default value; TabOrder is
  // registered without a default, and the events are registered with their member only.
  b.Set<TBevelEdge>("BevelEdges", &TWinControl::BevelEdges, &TWinControl::SetBevelEdges, BevelEdgeInfo(),
                    TBevelEdges{beLeft, beTop, beRight, beBottom});
  b.Enumeration<TBevelCut>("BevelInner", &TWinControl::BevelInner, &TWinControl::SetBevelInner, BevelCutInfo(),
                           bvRaised);
  b.Enumeration<TBevelCut>("BevelOuter", &TWinControl::BevelOuter, &TWinControl::SetBevelOuter, BevelCutInfo(),
                           bvLowered);
  b.Enumeration<TBevelKind>("BevelKind", &TWinControl::BevelKind, &TWinControl::SetBevelKind, BevelKindInfo(),
                            bkNone);
  b.Integer("BevelWidth", &TWinControl::BevelWidth, &TWinControl::SetBevelWidth, 1);
  b.Integer("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth, 0);
  b.Boolean("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D, true);
  b.Boolean("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered, false);
  b.Boolean("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D, true);
  b.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
  b.Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false);
  b.Event("OnEnter", &TWinControl::OnEnter);
  b.Event("OnExit", &TWinControl::OnExit);
  b.Event("OnKeyDown", &TWinControl::OnKeyDown);
  b.Event("OnKeyPress", &TWinControl::OnKeyPress);
  b.Event("OnKeyUp", &TWinControl::OnKeyUp);
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Owned components are freed first, then any children still listed are only unlinked, and the
  // window is destroyed last.
  Destroying();
  DestroyComponents();
  // Children owned elsewhere stay alive without a parent; their windows go
  // with this one.
  while (!controls_.empty()) {
    TControl* child = controls_.back();
    controls_.pop_back();
    child->parent_ = nullptr;
  }
  tab_list_.clear();
  if (handle_) {
    const HWND h = handle_;
    win::DestroyWindow(h);
    // If the window still exists after DestroyWindow, its property is removed so ControlWndProc
    // can no longer map it to this object.
    if (win::IsWindow(h)) win::RemoveProp(h, kControlProp);
    handle_ = {};
  }
}

// ---- children ----

void TWinControl::InsertControl(TControl& control) {
  // The parent is told before the lists change; the last argument is 1 for an insertion and 0 for
  // a removal.
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(&control), 1);
  control.parent_ = this;
  controls_.push_back(&control);
  // The new child was appended, so repartitioning moves a graphic child ahead of the windowed
  // ones: [g1, w1] plus g2 becomes [g1, g2, w1].
  InsertOrdered(control);
  // Only windowed children take part in tab order, and insertion order becomes their default
  // TabOrder.
  if (auto* w = dynamic_cast<TWinControl*>(&control)) tab_list_.push_back(w);
  control.RememberAnchorOrigin();
  // While the child is being read from a stream, the parent-inherited colour, font and hint are
  // not pushed to it.
  if (!control.ComponentState().Contains(csReading)) {
    control.Perform(CM_PARENTCOLORCHANGED, 0, 0);
    control.Perform(CM_PARENTFONTCHANGED, 0, 0);
    control.Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  }
  // A windowed child may now need its own window created or shown; a graphic child only needs its
  // area repainted.
  if (auto* w = dynamic_cast<TWinControl*>(&control)) {
    w->UpdateControlState();
  } else {
    control.Invalidate();
  }
  // Layout is rerun only if the child takes part in it: it is aligned, or it is anchored other
  // than to the default left and top.
  if (control.align_ != alNone || !(control.anchors_ == TAnchors{akLeft, akTop})) Realign();
}

// Windowed children lie above every graphic child: keep the graphic ones
// first in the list, each kind in its own order.
void TWinControl::InsertOrdered(TControl&) {
  // The whole list is repartitioned on each call, so the argument is not needed; stable order
  // keeps each kind's insertion order.
  std::stable_partition(controls_.begin(), controls_.end(),
                        [](TControl* c) { return dynamic_cast<TWinControl*>(c) == nullptr; });
}

void TWinControl::RemoveControl(TControl& control) {
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(&control), 0);
  if (auto* w = dynamic_cast<TWinControl*>(&control)) {
    // The form is told before the child's window is destroyed; when this control is itself being
    // destroyed, the destructor handles the windows instead.
    if (TCustomForm* form = GetParentForm()) form->ControlRemoved(*w);
    if (w->handle_ && !ComponentState().Contains(csDestroying)) w->DestroyHandle();
    tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), w), tab_list_.end());
  } else {
    // A graphic child has no window, so the area it covered is repainted.
    control.InvalidateControl(control.visible_, false);
  }
  // Drops mouse capture held by the removed control, so mouse messages are no longer routed to a
  // control without a parent.
  if (GetCaptureControl() == &control) SetCaptureControl(nullptr);
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
  control.parent_ = nullptr;
  Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // Walks up the parent chain, so a control counts as containing itself and a null control gives
  // false.
  for (const TControl* c = control; c; c = c->parent_) {
    if (c == this) return true;
  }
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allow_disabled, bool allow_windowed) const {
  // Searches from the end of the list, where the windowed children sit, so the topmost child wins.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    const bool windowed = dynamic_cast<TWinControl*>(c) != nullptr;
    if (windowed && !allow_windowed) continue;
    if (!c->visible_ || (!c->enabled_ && !allow_disabled)) continue;
    if (!c->BoundsRect().Contains(p)) continue;
    // The hit test gets child-relative coordinates: point (50,40) over a child at left 30, top 20
    // becomes (20,20); a nonzero answer accepts the point.
    const TPoint local{p.X - c->left_, p.Y - c->top_};
    if (c->Perform(CM_HITTEST, 0, win::PointToLParam(local)) != 0) return c;
  }
  return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
  // Iterates a copy because a handler may add or remove children; children removed meanwhile are
  // skipped, and the first nonzero Result stops delivery.
  const std::vector<TControl*> children = controls_;
  for (TControl* c : children) {
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) continue;
    c->WindowProc()(message);
    if (message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT msg) {
  // Unlike Broadcast, every child receives the same message object, and Result never stops
  // delivery.
  TMessage m{msg, 0, 0, 0};
  const std::vector<TControl*> children = controls_;
  for (TControl* c : children) {
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) continue;
    c->WindowProc()(m);
  }
}

void TWinControl::SetParentWindow(HWND h) {
  // Applies only to a control without a parent control; a live window is reparented, or destroyed
  // when the new parent window is null, and UpdateControlState may then recreate it.
  if (Parent() || parent_window_ == h) return;
  if (handle_ && h) {
    win::SetParent(handle_, h);
  } else if (handle_) {
    DestroyHandle();
  }
  parent_window_ = h;
  UpdateControlState();
}

// ---- tab order and focus ----

int32_t TWinControl::TabOrder() const {
  // The index in the parent's tab list, or -1 when there is no parent or the control is not
  // listed.
  if (!Parent()) return -1;
  const auto& list = Parent()->tab_list_;
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

void TWinControl::SetTabOrder(int32_t order) {
  if (!Parent()) return;
  auto& list = Parent()->tab_list_;
  const auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  const int32_t count = static_cast<int32_t>(list.size());
  // Out-of-range values move the control to the end: with three other entries, both 7 and -2
  // become 3.
  if (order < 0 || order > count) order = count;
  list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool v) {
  if (tab_stop_ == v) return;
  tab_stop_ = v;
  // Keeps WS_TABSTOP on a live window in step; CreateParams adds it to windows created later.
  if (handle_) {
    const auto style = static_cast<win::DWORD>(win::GetWindowLong(handle_, win::GWL_STYLE));
    win::SetWindowLong(handle_, win::GWL_STYLE, v ? (style | win::WS_TABSTOP) : (style & ~win::WS_TABSTOP));
  }
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

std::vector<TWinControl*> TWinControl::TabList() const { return tab_list_; }

bool TWinControl::CanFocus() const {
  // Needs a parent form, and this control and every ancestor must be visible and enabled.
  if (!GetParentForm()) return false;
  for (const TControl* c = this; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

// Checks only an existing window, so asking never creates one.
bool TWinControl::Focused() const { return handle_ && win::GetFocus() == handle_; }

// Focus goes through the parent form when there is one; without it the request climbs to the top
// control, which focuses its own window and creates it if needed.
void TWinControl::SetFocus() {
  if (TCustomForm* form = GetParentForm()) {
    form->FocusControl(this);
  } else if (Parent()) {
    Parent()->SetFocus();
  } else {
    win::SetFocus(Handle());
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool go_forward, bool check_tab_stop,
                                          bool check_parent) const {
  // Every focusable descendant in tab order, depth first.
  std::vector<TWinControl*> order;
  // Flattens the tab lists depth first, each container before its children: tab list [A, B] with A
  // holding [A1] gives [A, A1, B].
  std::function<void(const TWinControl&)> collect = [&](const TWinControl& w) {
    for (TWinControl* c : w.tab_list_) {
      order.push_back(c);
      collect(*c);
    }
  };
  collect(*this);
  if (order.empty()) return nullptr;
  const int32_t n = static_cast<int32_t>(order.size());
  int32_t start = static_cast<int32_t>(std::find(order.begin(), order.end(), current) - order.begin());
  // When current is not in the list, forward starts at n-1 so the first step wraps to index 0, and
  // backward starts at 0 so the first step wraps to n-1.
  if (start == n) start = go_forward ? n - 1 : 0;
  int32_t i = start;
  for (int32_t step = 0; step < n; ++step) {
    i = go_forward ? (i + 1) % n : (i + n - 1) % n;
    TWinControl* c = order[static_cast<size_t>(i)];
    // Reaching current again means the whole ring was visited without a match.
    if (c == current) break;
    if (check_tab_stop && !c->TabStop()) continue;
    if (check_parent && c->Parent() != this) continue;
    // Containers that only hold other controls pass the focus on.
    if (!c->CanFocus()) continue;
    // A container with children and no TabStop is skipped; its children come after it in the
    // order, so the focus lands on one of them.
    if (!c->tab_list_.empty() && !c->TabStop()) continue;
    return c;
  }
  return nullptr;
}

bool TWinControl::SelectNext(TWinControl* current, bool go_forward, bool check_tab_stop) {
  // Searches all levels of descendants, since check_parent is false.
  TWinControl* next = FindNextControl(current, go_forward, check_tab_stop, false);
  if (!next) return false;
  next->SetFocus();
  return true;
}

void TWinControl::DoEnter() {
  // Reached through CM_ENTER and CM_EXIT, which CMEnter and CMExit forward.
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }

// Passes the focus change to each child until one sets a nonzero Result.
void TWinControl::CMFocusChanged(TMessage& m) { Broadcast(m); }

// ---- appearance properties ----

void TWinControl::SetCtl3D(bool v) {
  if (ctl3d_ == v) return;
  ctl3d_ = v;
  // An explicit value stops following the parent's Ctl3D.
  parent_ctl3d_ = false;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetBorderWidth(int32_t v) {
  if (border_width_ == v) return;
  border_width_ = v;
  Perform(CM_BORDERCHANGED, 0, 0);
  // The border shrinks the area AlignControls lays children out in, so children are realigned.
  Realign();
}

void TWinControl::SetBevelKind(TBevelKind k) {
  if (bevel_kind_ == k) return;
  bevel_kind_ = k;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelInner(TBevelCut c) {
  if (bevel_inner_ == c) return;
  bevel_inner_ = c;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelOuter(TBevelCut c) {
  if (bevel_outer_ == c) return;
  bevel_outer_ = c;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelEdges(TBevelEdges e) {
  if (bevel_edges_ == e) return;
  bevel_edges_ = e;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelWidth(int32_t w) {
  // Widths below 1 are ignored without notice.
  if (bevel_width_ == w || w < 1) return;
  bevel_width_ = w;
  Perform(CM_BORDERCHANGED, 0, 0);
}

// ---- geometry ----

void TWinControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // When the control refuses the new size, it keeps its current size but may still move; the
  // constraints are applied after.
  if (!CanResize(width, height)) {
    width = Width();
    height = Height();
  }
  Constraints().Apply(width, height);
  if (left == Left() && top == Top() && width == Width() && height == Height()) return;
  if (handle_) {
    // The window's placement answer (WM_WINDOWPOSCHANGED) stores the bounds.
    win::SetWindowPos(handle_, {}, left, top, width, height, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // The realign and Resize below happen later, in WMSize and WMWindowPosChanged, once the window
    // reports its new placement.
    return;
  }
  UpdateBoundsRect(TRect{left, top, left + width, top + height});
  // resizing_ is set while the parent's AlignControls places this control, so a move caused by
  // layout keeps the remembered anchor origin.
  if (!resizing_) RememberAnchorOrigin();
  RequestAlign();
  Realign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

TRect TWinControl::ClientRect() const {
  // With a window, the client area comes from the window and excludes its borders; without one, it
  // is the whole size at the origin.
  if (handle_) {
    TRect r;
    win::GetClientRect(handle_, r);
    return r;
  }
  return RectOfSize(Width(), Height());
}

void TWinControl::SetClientSize(int32_t width, int32_t height) {
  const TRect client = ClientRect();
  // Adds the border and frame difference: width 200 with client width 196 and a wanted client
  // width of 300 gives 304.
  SetBounds(Left(), Top(), Width() + width - client.Width(), Height() + height - client.Height());
}

TPoint TWinControl::ClientOrigin() const {
  if (handle_) {
    TPoint p{0, 0};
    // Gives the client origin in screen coordinates.
    win::ClientToScreen(handle_, p);
    return p;
  }
  return TControl::ClientOrigin();
}

void TWinControl::UpdateBounds() {
  // Copies the window's current placement into the stored bounds; without a window it does
  // nothing.
  if (!handle_) return;
  TRect r;
  win::GetWindowPlacementRect(handle_, r);
  UpdateBoundsRect(r);
}

void TWinControl::WMWindowPosChanged(TMessage& m) {
  const TRect before = BoundsRect();
  DefaultHandler(m);
  UpdateBounds();
  // A placement change that leaves the bounds unchanged, such as a z-order change, requests no
  // alignment.
  if (BoundsRect() == before) return;
  if (!resizing_) RememberAnchorOrigin();
  RequestAlign();
}

void TWinControl::WMSize(TMessage& m) {
  DefaultHandler(m);
  UpdateBounds();
  // Children are laid out in the new client area, and Resize fires unless the control is loading.
  Realign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMMove(TMessage& m) {
  DefaultHandler(m);
  UpdateBounds();
}

// ---- alignment ----

void TWinControl::EnableAlign() {
  // align_disabled_ counts nested disables and never drops below zero; the last enable runs a
  // realign deferred meanwhile.
  if (align_disabled_ > 0) --align_disabled_;
  if (align_disabled_ == 0 && realign_pending_) Realign();
}

void TWinControl::Realign() {
  // While alignment is disabled, or the control is loading or being destroyed, Realign only marks
  // realign_pending_ for EnableAlign or Loaded to run.
  if (align_disabled_ > 0 || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) {
    realign_pending_ = true;
    return;
  }
  realign_pending_ = false;
  TRect rect = ClientRect();
  AdjustClientRect(rect);
  AlignControls(nullptr, rect);
}

void TWinControl::ScrollBy(int32_t dx, int32_t dy) {
  // A visible window has its pixels scrolled by the system, and child windows move with them;
  // otherwise each child window is moved by SetWindowPos.
  const bool scroll_pixels = handle_ && win::IsWindowVisible(handle_);
  if (scroll_pixels) win::ScrollWindow(handle_, dx, dy, nullptr, nullptr);
  for (TControl* c : std::vector<TControl*>(controls_)) {
    auto* w = dynamic_cast<TWinControl*>(c);
    if (!w || !w->handle_) {
      // Graphic children and children without a window only have their stored position shifted.
      c->left_ += dx;
      c->top_ += dy;
    } else if (!scroll_pixels) {
      win::SetWindowPos(w->handle_, {}, w->Left() + dx, w->Top() + dy, w->Width(), w->Height(),
                        win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    }
  }
  Realign();
}

void TWinControl::AlignControls(TControl*, TRect& rect) {
  // Raising the counter makes any Realign of this control, reached while children are placed, only
  // set realign_pending_ instead of recursing.
  ++align_disabled_;
  // Insets by the border width on every side: rect (0,0,200,100) with border 5 becomes
  // (5,5,195,95).
  rect = TRect{rect.Left + border_width_, rect.Top + border_width_, rect.Right - border_width_,
               rect.Bottom - border_width_};
  const TRect client = ClientRect();
  const std::vector<TControl*> children = controls_;
  // Anchored children keep their distance to the anchored sides.
  for (TControl* c : children) {
    if (c->align_ != alNone || !c->anchor_origin_set_) continue;
    // The change in client size since the anchor origin was stored: origin width 300 and client
    // width 340 give dx 40.
    const int32_t dx = client.Width() - c->anchor_origin_.cx;
    const int32_t dy = client.Height() - c->anchor_origin_.cy;
    if (dx == 0 && dy == 0) continue;
    int32_t l = c->left_, t = c->top_, w = c->width_, h = c->height_;
    // Anchored left and right, the child grows by dx; anchored right only, it moves by dx. The
    // bottom and top anchors act the same way on dy.
    if (c->anchors_.Contains(akRight)) {
      if (c->anchors_.Contains(akLeft)) w += dx; else l += dx;
    }
    if (c->anchors_.Contains(akBottom)) {
      if (c->anchors_.Contains(akTop)) h += dy; else t += dy;
    }
    c->resizing_ = true;
    c->SetBounds(l, t, std::max(0, w), std::max(0, h));
    c->resizing_ = false;
    // The new client size becomes the origin, so the next pass shifts only by later changes.
    c->anchor_origin_ = {client.Width(), client.Height()};
  }
  // Passes run top, bottom, left, right, then client, each taking a strip off the remaining rect,
  // and children of the same alignment go in list order; hidden children are skipped.
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : children) {
      if (c->align_ != a || !c->visible_) continue;
      TRect r;
      switch (a) {
        case alTop:
          // With rect (5,5,195,95), a top child 20 high gets (5,5,195,25) and the rect's top moves
          // to 25.
          r = {rect.Left, rect.Top, rect.Right, rect.Top + c->height_};
          rect.Top = r.Bottom;
          break;
        case alBottom:
          r = {rect.Left, rect.Bottom - c->height_, rect.Right, rect.Bottom};
          rect.Bottom = r.Top;
          break;
        case alLeft:
          r = {rect.Left, rect.Top, rect.Left + c->width_, rect.Bottom};
          rect.Left = r.Right;
          break;
        case alRight:
          r = {rect.Right - c->width_, rect.Top, rect.Right, rect.Bottom};
          rect.Right = r.Left;
          break;
        default:
          // Every client-aligned child gets the whole remaining rect; sizes that go negative are
          // clamped to 0.
          r = rect;
          break;
      }
      c->resizing_ = true;
      c->SetBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
      c->resizing_ = false;
    }
  }
  --align_disabled_;
}

// ---- the window ----

HWND TWinControl::Handle() {
  // Creates the window on demand, which may also create ancestor windows.
  HandleNeeded();
  return handle_;
}

void TWinControl::HandleNeeded() {
  if (handle_) return;
  // Ancestors come first because CreateParams asks the parent for its window.
  if (Parent()) Parent()->HandleNeeded();
  CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& params) {
  // The caption comes from the stored text, not from a window.
  params.Caption = TControl::GetText();
  params.Style = win::WS_CHILD | win::WS_CLIPSIBLINGS;
  if (control_style_.Contains(csAcceptsControls)) params.Style |= win::WS_CLIPCHILDREN;
  if (!Enabled()) params.Style |= win::WS_DISABLED;
  if (tab_stop_) params.Style |= win::WS_TABSTOP;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  if (Parent()) {
    params.WndParent = Parent()->Handle();
  } else {
    params.WndParent = parent_window_;
  }
  params.WindowClass.style = win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS;
  params.WindowClass.hCursor = win::LoadCursor(0, win::IDC_ARROW);
  params.WindowClass.hbrBackground = gfx::clNone;
  params.WindowClass.lpfnWndProc = &win::DefWindowProc;
  // The window class is named after the control's class, so each control class registers its own
  // window class.
  params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& params, std::string_view native_class) {
  win::WNDCLASS native;
  // Copies the native class's settings, its window procedure included, but keeps the control's own
  // class name; if the native class is unknown, the parameters stay unchanged.
  if (!win::GetClassInfo(native_class, native)) return;
  const std::string name = params.WinClassName;
  params.WindowClass = native;
  params.WinClassName = name;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // A child window cannot be made without a parent window.
  if ((params.Style & win::WS_CHILD) && !params.WndParent) {
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  }
  // The class's procedure, such as a native one taken over by CreateSubClass, becomes what
  // DefaultHandler calls.
  def_wnd_proc_ = params.WindowClass.lpfnWndProc ? params.WindowClass.lpfnWndProc : &win::DefWindowProc;
  win::WNDCLASS existing;
  // The class is registered only once with ControlWndProc; a class of that name with another
  // procedure is unregistered and replaced.
  if (!win::GetClassInfo(params.WinClassName, existing) || existing.lpfnWndProc != &ControlWndProc) {
    win::UnregisterClass(params.WinClassName);
    win::WNDCLASS wc = params.WindowClass;
    wc.lpfnWndProc = &ControlWndProc;
    wc.lpszClassName = params.WinClassName;
    win::RegisterClass(wc);
  }
  CreateWindowHandle(params);
  // Creation failure is raised as an exception.
  if (!handle_) throw EInvalidOperation("Error creating window for '" + Name() + "'");
  // Native controls draw their text in the font they are given.
  Perform(win::WM_SETFONT, Font().Handle().value, 1);
}

void TWinControl::CreateWindowHandle(const TCreateParams& params) {
  TWinControl* previous = CreationControl();
  // ControlWndProc reads this slot for the window's first messages and attaches the window to this
  // control then.
  CreationControl() = this;
  const HWND h = win::CreateWindowEx(params.ExStyle, params.WinClassName, params.Caption, params.Style, params.X,
                                     params.Y, params.Width, params.Height, params.WndParent, 0, params.Param);
  CreationControl() = previous;
  // AttachWindow is normally already done by the first message, so the check keeps it from running
  // twice.
  if (h && !handle_) AttachWindow(h);
}

void TWinControl::AttachWindow(HWND h) {
  handle_ = h;
  // The pointer stored here lets ControlWndProc route every later message of the window to this
  // control.
  win::SetProp(h, kControlProp, reinterpret_cast<uintptr_t>(this));
}

void TWinControl::CreateHandle() {
  if (handle_) return;
  // csCreating is set only while the window is made and is cleared on failure too before the
  // exception propagates.
  control_state_.Include(csCreating);
  try {
    CreateWnd();
  } catch (...) {
    control_state_.Exclude(csCreating);
    throw;
  }
  control_state_.Exclude(csCreating);
  if (Parent()) {
    // Above the windowed siblings that lie below it in the list.
    HWND above = win::HWND_TOP;
    // The first later windowed sibling that already has a window is passed as the insert-after
    // handle; with none, HWND_TOP is used.
    const auto& list = Parent()->controls_;
    auto it = std::find(list.begin(), list.end(), this);
    for (++it; it != list.end(); ++it) {
      auto* w = dynamic_cast<TWinControl*>(*it);
      if (w && w->handle_) {
        above = w->handle_;
        break;
      }
    }
    win::SetWindowPos(handle_, above, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
  }
  // Stored bounds are read back from the new window before the children are laid out in its client
  // area.
  UpdateBounds();
  Realign();
}

void TWinControl::DestroyWnd() {
  // The window text is saved into the stored text, so a recreated window keeps it.
  const std::string text = GetText();
  TControl::SetTextBuf(text);
  win::DestroyWindow(handle_);
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  control_state_.Include(csDestroyingHandle);
  // Child windows are destroyed first, while csDestroyingHandle is set.
  for (TWinControl* child : tab_list_) child->DestroyHandle();
  DestroyWnd();
  control_state_.Exclude(csDestroyingHandle);
  // The handle may already have been cleared by WMNCDestroy during DestroyWindow; both fields are
  // reset either way.
  handle_ = {};
  showing_ = false;
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  // The window is recreated only if UpdateControlState finds the control should be showing.
  DestroyHandle();
  UpdateControlState();
}

void TWinControl::WMNCDestroy(TMessage& m) {
  DefaultHandler(m);
  // WM_NCDESTROY is the window's last message, so the link from the window to this control goes
  // here.
  win::RemoveProp(handle_, kControlProp);
  handle_ = {};
  showing_ = false;
}

// ---- showing ----

void TWinControl::UpdateControlState() {
  // Nothing happens unless every ancestor is showing; the root of the chain then decides through
  // ShowsWithoutParent.
  for (const TWinControl* p = Parent(); p; p = p->Parent()) {
    if (!p->showing_) return;
  }
  const TWinControl* top = this;
  while (top->Parent()) top = top->Parent();
  if (top->ShowsWithoutParent()) UpdateShowing();
}

// A control is showing only if it and every ancestor are marked showing.
bool TWinControl::Showing() const { return showing_ && (!Parent() || Parent()->Showing()); }

void TWinControl::Loaded() {
  TControl::Loaded();
  // Runs the alignment deferred while loading, then shows the control.
  if (realign_pending_) Realign();
  UpdateControlState();
}

void TWinControl::UpdateShowing() {
  // A control shows only when visible and not loading, reading state or being destroyed.
  const bool show = Visible() && !ComponentState().Contains(csLoading) &&
                    !control_state_.Contains(csReadingState) && !ComponentState().Contains(csDestroying);
  if (show) {
    if (!handle_) CreateHandle();
    // The window is created and visible windowed children are updated before this control's own
    // flag changes; when hiding, children are left as they are, and Showing reports them hidden
    // through this control.
    for (TWinControl* child : std::vector<TWinControl*>(tab_list_)) {
      if (child->Visible()) child->UpdateShowing();
    }
  }
  if (showing_ != show) {
    showing_ = show;
    try {
      Perform(CM_SHOWINGCHANGED, 0, 0);
    } catch (...) {
      // If the change handler throws, the flag is set back, so it still matches the window.
      showing_ = !show;
      throw;
    }
  }
}

void TWinControl::CMShowingChanged(TMessage&) {
  if (!handle_) return;
  // Shows or hides the window without moving, sizing, reordering or activating it.
  const win::UINT flags = win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE |
                          (showing_ ? win::SWP_SHOWWINDOW : win::SWP_HIDEWINDOW);
  win::SetWindowPos(handle_, {}, 0, 0, 0, 0, flags);
}

void TWinControl::CMVisibleChanged(TMessage& m) {
  TControl::CMVisibleChanged(m);
  UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage& m) {
  // The window's enabled state is set before the base handler runs.
  if (handle_) win::EnableWindow(handle_, Enabled());
  TControl::CMEnabledChanged(m);
}

void TWinControl::CMColorChanged(TMessage& m) {
  TControl::CMColorChanged(m);
  // Each child is told of the colour change.
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& m) {
  TControl::CMFontChanged(m);
  // A live window gets the new font before the children are told.
  if (handle_) Perform(win::WM_SETFONT, Font().Handle().value, 1);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMTextChanged(TMessage& m) {
  TControl::CMTextChanged(m);
}

std::string TWinControl::GetText() const {
  // A live window's text is read from the window.
  if (handle_) return win::GetWindowText(handle_);
  return TControl::GetText();
}

void TWinControl::SetTextBuf(const std::string& text) {
  TControl::SetTextBuf(text);
  // Text is both stored and set on a live window, so the two stay in step.
  if (handle_) win::SetWindowText(handle_, text);
}

// ---- message path ----

LRESULT ControlWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Looks the control up by window property; during creation there is none yet, so the creating
  // control is attached; other windows of the class go to DefWindowProc.
  TWinControl* control = FindControl(h);
  if (!control) {
    control = CreationControl();
    if (!control) return win::DefWindowProc(h, msg, wp, lp);
    control->AttachWindow(h);
  }
  TMessage m{msg, wp, lp, 0};
  control->MainWndProc(m);
  // The control's handlers leave their answer in m.Result.
  return m.Result;
}

TWinControl* FindControl(HWND h) {
  if (!h) return nullptr;
  // A window without the property yields null.
  return reinterpret_cast<TWinControl*>(win::GetProp(h, kControlProp));
}

void TWinControl::MainWndProc(TMessage& m) {
  try {
    // A copy: the handler may free the control (Release, Free).
    const TWndMethod proc = WindowProc();
    proc(m);
  } catch (...) {
    // Exceptions never leave the window procedure: the result is 0 and the exception goes to
    // HandleControlException.
    m.Result = 0;
    HandleControlException(this, std::current_exception());
  }
}

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case win::WM_SETFOCUS:
      // The form may refuse the focus; then the message is dropped before reaching any handler.
      if (TCustomForm* form = GetParentForm(); form && form != this && !form->SetFocusedControl(this)) return;
      break;
    case win::WM_KILLFOCUS:
      // Focus loss is dropped while csFocusing is set.
      if (control_state_.Contains(csFocusing)) return;
      break;
    case win::WM_CAPTURECHANGED:
      // When the window loses capture, a capture control that is this control or one of its
      // children is cleared, unless this window holds the capture again.
      if (TControl* c = GetCaptureControl(); c && (c == this || c->Parent() == this)) {
        if (win::GetCapture() != handle_) SetCaptureControl(nullptr);
      }
      break;
    default:
      // Mouse messages over a graphic child are handled by that child and stop here; wheel
      // messages keep the normal path.
      if (m.Msg >= win::WM_MOUSEFIRST && m.Msg <= win::WM_MOUSELAST && m.Msg != win::WM_MOUSEWHEEL &&
          IsControlMouseMsg(m)) {
        return;
      }
      break;
  }
  TControl::WndProc(m);
}

// A mouse message over a graphic child (or for the graphic child holding the
// capture) goes to that child in its own coordinates.
bool TWinControl::IsControlMouseMsg(TMessage& m) {
  TControl* target = GetCaptureControl();
  // Only a direct child's capture redirects messages; otherwise the child under the point is used.
  if (target && target->Parent() != this) target = nullptr;
  const TPoint p = win::PointFromLParam(m.LParam);
  if (!target) target = ControlAtPos(p, false);
  if (!target) return false;
  // Coordinates are made child-relative: (50,40) for a child at left 30, top 20 becomes (20,20).
  const TPoint local{p.X - target->Left(), p.Y - target->Top()};
  m.Result = target->Perform(m.Msg, m.WParam, win::PointToLParam(local));
  return true;
}

void TWinControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    // Maps system and control messages to their handlers; all others go to TControl::Dispatch.
    case win::WM_PAINT: WMPaint(m); break;
    case win::WM_ERASEBKGND: WMEraseBkgnd(m); break;
    case win::WM_COMMAND: WMCommand(m); break;
    case win::WM_NOTIFY: WMNotify(m); break;
    case win::WM_DRAWITEM: WMDrawItem(m); break;
    case win::WM_MEASUREITEM: WMMeasureItem(m); break;
    case win::WM_CTLCOLORMSGBOX:
    case win::WM_CTLCOLOREDIT:
    case win::WM_CTLCOLORLISTBOX:
    case win::WM_CTLCOLORBTN:
    case win::WM_CTLCOLORDLG:
    case win::WM_CTLCOLORSCROLLBAR:
    case win::WM_CTLCOLORSTATIC: WMCtlColor(m); break;
    case win::WM_WINDOWPOSCHANGED: WMWindowPosChanged(m); break;
    case win::WM_SIZE: WMSize(m); break;
    case win::WM_MOVE: WMMove(m); break;
    case win::WM_SETFOCUS: WMSetFocus(m); break;
    case win::WM_KILLFOCUS: WMKillFocus(m); break;
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN: WMKeyDown(m); break;
    case win::WM_KEYUP:
    case win::WM_SYSKEYUP: WMKeyUp(m); break;
    case win::WM_CHAR: WMChar(m); break;
    case win::WM_SETCURSOR: WMSetCursor(m); break;
    case win::WM_NCDESTROY: WMNCDestroy(m); break;
    case CM_SHOWINGCHANGED: CMShowingChanged(m); break;
    case CM_INVALIDATE: CMInvalidate(m); break;
    case CM_ENTER: CMEnter(m); break;
    case CM_EXIT: CMExit(m); break;
    case CM_DIALOGKEY: CMDialogKey(m); break;
    case CM_DIALOGCHAR: CMDialogChar(m); break;
    case CM_FOCUSCHANGED: CMFocusChanged(m); break;
    default: TControl::Dispatch(m); break;
  }
}

void TWinControl::DefaultHandler(TMessage& m) {
  if (!handle_) {
    TControl::DefaultHandler(m);
    return;
  }
  // Calls the class's original procedure stored by CreateWnd; without a window the base handler
  // answers.
  m.Result = win::CallWindowProc(def_wnd_proc_, handle_, m.Msg, m.WParam, m.LParam);
}

// ---- reflection ----

bool TWinControl::DoControlMsg(HWND child, TMessage& m) {
  // Messages a child window sends its parent are reflected to the child control as CN_BASE plus
  // the message; unknown windows and this control itself return false so the caller uses the
  // default.
  TWinControl* control = FindControl(child);
  if (!control || control == this) return false;
  m.Result = control->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
  return true;
}

void TWinControl::WMCommand(TMessage& m) {
  if (!DoControlMsg(win::HwndFromLParam(m.LParam), m)) DefaultHandler(m);
}

void TWinControl::WMNotify(TMessage& m) {
  // The notification record starts with the sender's window.
  const auto* sender = win::LParamToPtr<const HWND>(m.LParam);
  // A null record skips reflection.
  if (!sender || !DoControlMsg(*sender, m)) DefaultHandler(m);
}

void TWinControl::WMDrawItem(TMessage& m) {
  const auto* dis = win::LParamToPtr<const win::DRAWITEMSTRUCT>(m.LParam);
  // Menu items are not reflected; they go to the default handler.
  if (!dis || dis->CtlType == win::ODT_MENU || !DoControlMsg(dis->hwndItem, m)) DefaultHandler(m);
}

void TWinControl::WMMeasureItem(TMessage& m) {
  const auto* mis = win::LParamToPtr<const win::MEASUREITEMSTRUCT>(m.LParam);
  // The record names no window, so the child is found by matching its control identifier to wParam
  // among the windowed children.
  if (mis && mis->CtlType != win::ODT_MENU && handle_) {
    // The item belongs to the child whose identifier wParam names.
    for (TWinControl* child : tab_list_) {
      if (child->handle_ && static_cast<WPARAM>(win::GetWindowLong(child->handle_, win::GWL_ID)) == m.WParam) {
        m.Result = child->Perform(CN_MEASUREITEM, m.WParam, m.LParam);
        return;
      }
    }
  }
  DefaultHandler(m);
}

void TWinControl::WMCtlColor(TMessage& m) {
  // A child that returns 0 gets the default handling.
  if (DoControlMsg(win::HwndFromLParam(m.LParam), m) && m.Result != 0) return;
  DefaultHandler(m);
}

// ---- keyboard ----

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

namespace {
TShiftState KeyShiftState() {
  TShiftState s;
  // A negative GetKeyState value means the key is down.
  if (win::GetKeyState(win::VK_SHIFT) < 0) s.Include(ssShift);
  if (win::GetKeyState(win::VK_CONTROL) < 0) s.Include(ssCtrl);
  if (win::GetKeyState(win::VK_MENU) < 0) s.Include(ssAlt);
  return s;
}
}  // namespace

bool TWinControl::DoKeyDown(TMessage& m) {
  // The handler may change the key; the result is written back so later handling sees it, and 0
  // means consumed.
  uint16_t key = static_cast<uint16_t>(m.WParam);
  KeyDown(key, KeyShiftState());
  m.WParam = key;
  return key == 0;
}

bool TWinControl::DoKeyUp(TMessage& m) {
  uint16_t key = static_cast<uint16_t>(m.WParam);
  KeyUp(key, KeyShiftState());
  m.WParam = key;
  return key == 0;
}

bool TWinControl::DoKeyPress(TMessage& m) {
  char c = static_cast<char>(m.WParam);
  KeyPress(c);
  // The cast through unsigned char keeps characters above 127 from being sign-extended into
  // WParam.
  m.WParam = static_cast<unsigned char>(c);
  return c == 0;
}

// Keys the focus control does not want (Tab, arrows, Enter, Esc) are offered
// to the form first as CM_DIALOGKEY.
void TWinControl::WMKeyDown(TMessage& m) {
  // Menu keys and keys consumed by OnKeyDown go no further.
  if (IsMenuKey(*this, m) || DoKeyDown(m)) return;
  const auto key = static_cast<uint16_t>(m.WParam);
  const bool dialog_key = key == win::VK_TAB || key == win::VK_RETURN || key == win::VK_ESCAPE ||
                          key == win::VK_LEFT || key == win::VK_RIGHT || key == win::VK_UP || key == win::VK_DOWN;
  // Only WM_KEYDOWN is checked, not WM_SYSKEYDOWN; the window says which keys it wants through
  // WM_GETDLGCODE.
  if (dialog_key && m.Msg == win::WM_KEYDOWN) {
    const LRESULT wants = handle_ ? win::SendMessage(handle_, win::WM_GETDLGCODE, 0, 0) : 0;
    // Enter and Escape count as wanted only with DLGC_WANTALLKEYS; DLGC_WANTARROWS covers the
    // arrows only. An edit that wants arrows still offers Tab to the form.
    const bool wanted = (wants & win::DLGC_WANTALLKEYS) != 0 ||
                        (key == win::VK_TAB && (wants & win::DLGC_WANTTAB)) ||
                        (key != win::VK_TAB && key != win::VK_RETURN && key != win::VK_ESCAPE &&
                         (wants & win::DLGC_WANTARROWS));
    if (!wanted) {
      // A nonzero answer from the form consumes the key.
      if (TCustomForm* form = GetParentForm(); form && form->Perform(CM_DIALOGKEY, key, m.LParam) != 0) return;
    }
  }
  DefaultHandler(m);
}

void TWinControl::WMKeyUp(TMessage& m) {
  // The default handler runs only if the key was not set to 0.
  if (!DoKeyUp(m)) DefaultHandler(m);
}

void TWinControl::WMChar(TMessage& m) {
  if (!DoKeyPress(m)) DefaultHandler(m);
}

// Dialog keys and characters go to each child until one sets a nonzero Result.
void TWinControl::CMDialogKey(TMessage& m) { Broadcast(m); }

void TWinControl::CMDialogChar(TMessage& m) { Broadcast(m); }

void TWinControl::WMSetFocus(TMessage& m) { DefaultHandler(m); }

void TWinControl::WMKillFocus(TMessage& m) { DefaultHandler(m); }

void TWinControl::WMSetCursor(TMessage& m) {
  // A graphic child under the mouse may name its own cursor.
  if (win::HwndFromWParam(m.WParam) == handle_ && win::LOWORD(static_cast<uintptr_t>(m.LParam)) == win::HTCLIENT) {
    TPoint p;
    win::GetCursorPos(p);
    win::ScreenToClient(handle_, p);
    TControl* c = ControlAtPos(p, false);
    // A child's own cursor wins over this control's; crDefault in both leaves it to the default
    // handler.
    const TCursor cursor = c && c->Cursor() != crDefault ? c->Cursor() : Cursor();
    if (cursor != crDefault) {
      win::SetCursor(CursorHandle(cursor));
      // A result of 1 stops further cursor handling.
      m.Result = 1;
      return;
    }
  }
  DefaultHandler(m);
}

win::HCURSOR CursorHandle(TCursor cursor) {
  // Unlisted cursors fall back to the arrow; crNone yields a null handle, so no cursor shows.
  uintptr_t id = win::IDC_ARROW;
  switch (cursor) {
    case crCross: id = win::IDC_CROSS; break;
    case crIBeam: id = win::IDC_IBEAM; break;
    case crSizeNESW: id = win::IDC_SIZENESW; break;
    case crSizeNS: id = win::IDC_SIZENS; break;
    case crSizeNWSE: id = win::IDC_SIZENWSE; break;
    case crSizeWE: id = win::IDC_SIZEWE; break;
    case crUpArrow: id = win::IDC_UPARROW; break;
    case crHourGlass: id = win::IDC_WAIT; break;
    case crNo: id = win::IDC_NO; break;
    case crHandPoint: id = win::IDC_HAND; break;
    case crSizeAll: id = win::IDC_SIZEALL; break;
    case crNone: return {};
    default: break;
  }
  return win::LoadCursor(0, id);
}

// ---- painting requests ----

void TWinControl::Invalidate() { Perform(CM_INVALIDATE, 0, 0); }

void TWinControl::CMInvalidate(TMessage&) {
  // The background is erased unless the control is opaque.
  if (handle_) win::InvalidateRect(handle_, nullptr, !control_style_.Contains(csOpaque));
}

void TWinControl::Update() {
  // Paints any pending invalid area at once; nothing happens without a window.
  if (handle_) win::UpdateWindow(handle_);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

}  // namespace vcl
