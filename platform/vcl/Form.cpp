// TCustomForm: construction from the stored description, window styles,
// showing, activation and focus, closing, releasing and modal showing.
#include <algorithm>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Win.h"

namespace vcl {


// Each of these functions builds its table on the first call, as a function-local static, and
// returns the same reference afterwards.
const TEnumInfo& BorderIconInfo() {
  static const TEnumInfo info{"TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}};
  return info;
}
const TEnumInfo& FormStyleInfo() {
  static const TEnumInfo info{"TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
  return info;
}
const TEnumInfo& WindowStateInfo() {
  static const TEnumInfo info{"TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"}};
  return info;
}
const TEnumInfo& PositionInfo() {
  static const TEnumInfo info{"TPosition",
                              {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                               "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"}};
  return info;
}

VCL_IMPLEMENT_CLASS(TCustomForm)

void TCustomForm::DescribeClass(TClassBuilder<TCustomForm>& b) {
  // Each entry names a stored property and binds its getter and setter. ClientHeight and
  // ClientWidth are read through StoredClientHeight and StoredClientWidth rather than through
  // ClientRect.
  b.Component<TWinControl>("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  b.Set<TBorderIcon>("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons, BorderIconInfo(),
                     TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  b.Enumeration<TFormBorderStyle>("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle,
                                  FormBorderStyleInfo(), bsSizeable);
  b.Integer("ClientHeight", &TCustomForm::StoredClientHeight, &TCustomForm::SetClientHeight);
  b.Integer("ClientWidth", &TCustomForm::StoredClientWidth, &TCustomForm::SetClientWidth);
  b.Enumeration<TFormStyle>("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, FormStyleInfo(),
                            fsNormal);
  b.Object<TIcon>("Icon", &TCustomForm::Icon);
  b.Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false);
  b.Component<TMainMenu>("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu);
  b.Boolean("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder);
  b.Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
  b.Enumeration<TPosition>("Position", &TCustomForm::Position, &TCustomForm::SetPosition, PositionInfo(),
                           poDesigned);
  b.Boolean("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled, true);
  b.Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight);
  // Forms start hidden.
  b.Boolean("Visible", &TCustomForm::Visible, &TCustomForm::SetVisible, false);
  b.Enumeration<TWindowState>("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState,
                              WindowStateInfo(), wsNormal);
  b.Event("OnActivate", &TCustomForm::OnActivate);
  b.Event("OnClose", &TCustomForm::OnClose);
  b.Event("OnCloseQuery", &TCustomForm::OnCloseQuery);
  b.Event("OnCreate", &TCustomForm::OnCreate);
  b.Event("OnDeactivate", &TCustomForm::OnDeactivate);
  b.Event("OnDestroy", &TCustomForm::OnDestroy);
  b.Event("OnHide", &TCustomForm::OnHide);
  b.Event("OnPaint", &TCustomForm::OnPaint);
  b.Event("OnShow", &TCustomForm::OnShow);
}

TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner) { Init(); }

TCustomForm::TCustomForm(TComponent* owner, TCreateNew) : TScrollingWinControl(owner) {
  // Set before Init so that AfterConstruction skips reading a stored description for a form made
  // this way.
  create_new_ = true;
  Init();
}

void TCustomForm::Init() {
  canvas_ = std::make_unique<TControlCanvas>();
  canvas_->SetControl(this);
  // fsCreating stays set until AfterConstruction. Meanwhile ShowsWithoutParent is false, so a
  // Visible value read from the description cannot show the window halfway through loading.
  form_state_.Include(fsCreating);
  SetVisible(false);
  SetColor(gfx::clBtnFace);
  SetParentFont(false);
  ControlStyle() = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // The default size of 320 by 240 holds until the description or the caller sets bounds.
  UpdateBoundsRect(TRect{0, 0, 320, 240});
  // The destructor undoes this registration with RemoveForm.
  Screen().AddForm(*this);
}

TCustomForm::~TCustomForm() {
  Destroying();
  // Owned components are freed while the form is still registered. The active-form pointer is
  // cleared before removal so that Screen keeps no pointer to a destroyed form.
  DestroyComponents();
  if (Screen().ActiveForm() == this) Screen().SetActiveForm(nullptr);
  Screen().RemoveForm(*this);
  canvas_->FreeHandle();
}

void TCustomForm::AfterConstruction() {
  TScrollingWinControl::AfterConstruction();
  // The library's own form classes have no description; classes derived
  // from them do.
  if (!create_new_ && &ClassType() != &TForm::StaticClass() && &ClassType() != &TCustomForm::StaticClass()) {
    // The resource is found by the upper-cased class name: a class named TMainWin reads
    // "TMAINWIN".
    ReadComponentResource(UpperCase(ClassType().Name()), *this);
  }
  // Cleared before DoCreate, so OnCreate runs with ShowsWithoutParent already true.
  form_state_.Exclude(fsCreating);
  DoCreate();
  // Visible from the description, or set before now: show at last.
  UpdateControlState();
}

bool TCustomForm::ShowsWithoutParent() const { return !form_state_.Contains(fsCreating); }

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TScrollingWinControl::Notification(component, operation);
  if (operation != opRemove) return;
  // Cached pointers to a component being removed are cleared so that none of them is left
  // dangling.
  if (component == active_control_) active_control_ = nullptr;
  if (component == focused_control_) focused_control_ = nullptr;
  if (component == last_active_control_) last_active_control_ = nullptr;
  if (component == menu_) menu_ = nullptr;
}

// ---- properties ----

void TCustomForm::SetBorderStyle(TFormBorderStyle s) {
  if (border_style_ == s) return;
  border_style_ = s;
  // Style bits are only chosen in CreateParams, so a change needs a new window.
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  if (border_icons_ == icons) return;
  border_icons_ = icons;
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle s) {
  if (form_style_ == s) return;
  form_style_ = s;
  // An existing window is restacked in place, without moving, sizing or activating it. Otherwise
  // CreateParams adds WS_EX_TOPMOST when the window is made.
  if (HandleAllocated()) {
    win::SetWindowPos(HandleOrZero(), s == fsStayOnTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
  }
}

TWindowState TCustomForm::WindowState() const {
  const HWND h = HandleOrZero();
  // While the window is visible, the live window state is reported. Otherwise the stored value is
  // reported, and CMShowingChanged applies it on showing.
  if (h && win::IsWindowVisible(h)) {
    if (win::IsIconic(h)) return wsMinimized;
    if (win::IsZoomed(h)) return wsMaximized;
    return wsNormal;
  }
  return window_state_;
}

void TCustomForm::SetWindowState(TWindowState s) {
  window_state_ = s;
  const HWND h = HandleOrZero();
  // Without a showing window, only the stored value changes; it takes effect when the form is
  // shown.
  if (!h || !Showing()) return;
  const int cmd = s == wsMinimized ? win::SW_SHOWMINIMIZED : s == wsMaximized ? win::SW_SHOWMAXIMIZED : win::SW_RESTORE;
  win::ShowWindow(h, cmd);
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu_ == menu) return;
  if (menu_) {
    menu_->RemoveFreeNotification(this);
    // The menu is detached only if it is still bound to this form's window, so a menu already
    // moved to another form keeps its window.
    if (menu_->WindowHandle() == HandleOrZero()) menu_->SetWindowHandle({});
  }
  menu_ = menu;
  // With free notification in place, Notification clears menu_ if the menu is freed first.
  if (menu_) menu_->FreeNotification(this);
  ApplyMenu();
}

void TCustomForm::ApplyMenu() {
  if (HandleAllocated() && menu_) menu_->SetWindowHandle(HandleOrZero());
}

TRect TCustomForm::ClientRect() const {
  // Before the window exists, the pending client size is reported, so reading ClientWidth just
  // after setting it gives the value that was set.
  if (!HandleAllocated() && has_pending_client_) return RectOfSize(pending_client_.cx, pending_client_.cy);
  return TScrollingWinControl::ClientRect();
}

void TCustomForm::SetClientSize(int32_t width, int32_t height) {
  if (!HandleAllocated()) {
    // The size is held until CreateWnd, because the client size of a real window depends on its
    // frame.
    pending_client_ = {width, height};
    has_pending_client_ = true;
    return;
  }
  TScrollingWinControl::SetClientSize(width, height);
}

// ---- the window ----

void TCustomForm::CreateParams(TCreateParams& params) {
  TScrollingWinControl::CreateParams(params);
  // A form inside another window is a child window like any control.
  if (Parent() || ParentWindow()) return;
  // A top-level form replaces the inherited style bits entirely rather than adding to them.
  params.Style = win::WS_CLIPCHILDREN | win::WS_CLIPSIBLINGS;
  params.ExStyle = 0;
  params.WndParent = Application().Handle();
  switch (border_style_) {
    case bsNone: params.Style |= win::WS_POPUP; break;
    case bsSingle: params.Style |= win::WS_CAPTION | win::WS_BORDER; break;
    case bsSizeable: params.Style |= win::WS_CAPTION | win::WS_THICKFRAME; break;
    case bsDialog:
      params.Style |= win::WS_POPUP | win::WS_CAPTION;
      params.ExStyle |= win::WS_EX_DLGMODALFRAME | win::WS_EX_WINDOWEDGE;
      break;
    case bsToolWindow:
      params.Style |= win::WS_CAPTION;
      params.ExStyle |= win::WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      params.Style |= win::WS_CAPTION | win::WS_THICKFRAME;
      params.ExStyle |= win::WS_EX_TOOLWINDOW;
      break;
  }
  // The help button is added only when there is no minimize or maximize box. For example, bsDialog
  // with biSystemMenu and biHelp gets WS_SYSMENU and WS_EX_CONTEXTHELP, because dialogs never get
  // those boxes. bsSizeable with the default icons gets both boxes and no help button.
  if (border_style_ != bsNone && border_icons_.Contains(biSystemMenu)) {
    params.Style |= win::WS_SYSMENU;
    if (border_style_ == bsSingle || border_style_ == bsSizeable) {
      if (border_icons_.Contains(biMinimize)) params.Style |= win::WS_MINIMIZEBOX;
      if (border_icons_.Contains(biMaximize)) params.Style |= win::WS_MAXIMIZEBOX;
    }
    if (border_icons_.Contains(biHelp) && !(params.Style & (win::WS_MINIMIZEBOX | win::WS_MAXIMIZEBOX))) {
      params.ExStyle |= win::WS_EX_CONTEXTHELP;
    }
  }
  if (form_style_ == fsStayOnTop) params.ExStyle |= win::WS_EX_TOPMOST;
  if (!Enabled()) params.Style |= win::WS_DISABLED;
  params.WindowClass.style = win::CS_DBLCLKS;
}

void TCustomForm::CreateWnd() {
  // The stored client size is applied before the bars are worked out.
  TWinControl::CreateWnd();
  if (has_pending_client_) {
    // The flag is cleared first, so the base SetClientSize below runs once on the real window.
    has_pending_client_ = false;
    TScrollingWinControl::SetClientSize(pending_client_.cx, pending_client_.cy);
  }
  ApplyMenu();
  // Scroll bars are worked out only after the stored client size has been applied.
  UpdateScrollBars();
}

void TCustomForm::PlaceForShow() {
  // Placement happens once per form, so later shows keep wherever the user moved it.
  if (placed_) return;
  placed_ = true;
  const TSize screen = win::ScreenSize();
  switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
    case poOwnerFormCenter: {
      TRect area{0, 0, screen.cx, screen.cy};
      TCustomForm* main = Application().MainForm();
      // poMainFormCenter and poOwnerFormCenter both centre on the main form's window when that is
      // another form with a window. Otherwise they centre on the screen, as poScreenCenter and
      // poDesktopCenter do.
      if (position_ != poScreenCenter && position_ != poDesktopCenter && main && main != this &&
          main->HandleAllocated()) {
        win::GetWindowRect(main->HandleOrZero(), area);
      }
      // For example, on a 1920 by 1080 screen a 320 by 240 form goes to left 800, top 420.
      SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(),
                Height());
      break;
    }
    case poDefault:
    case poDefaultPosOnly: {
      // Each default-placed form a step further down and right.
      static int32_t cascade = 0;
      const int32_t step = 26 * (cascade++ % 8);
      SetBounds(40 + step, 40 + step, Width(), Height());
      break;
    }
    default: break;
  }
}

void TCustomForm::CMShowingChanged(TMessage&) {
  const HWND h = HandleOrZero();
  if (!h) return;
  // fsShowing is set for the duration of this handler. The Clear guard's destructor removes it
  // even if a handler throws.
  form_state_.Include(fsShowing);
  struct Clear {
    TFormState& state;
    ~Clear() { state.Exclude(fsShowing); }
  } clear{form_state_};
  if (Showing()) {
    // OnShow runs before placement and ShowWindow, so a handler can resize the form before it is
    // centred.
    DoShow();
    PlaceForShow();
    if (!active_control_) {
      // With no active control yet, the first control in tab order is chosen.
      active_control_ = FindNextControl(nullptr, true, true, false);
    }
    const int cmd = window_state_ == wsMinimized   ? win::SW_SHOWMINIMIZED
                    : window_state_ == wsMaximized ? win::SW_SHOWMAXIMIZED
                                                   : win::SW_SHOWNORMAL;
    win::ShowWindow(h, cmd);
  } else {
    DoHide();
    win::ShowWindow(h, win::SW_HIDE);
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TCustomForm::BringToFront() {
  // The window is only activated when it already exists and is showing.
  if (HandleAllocated() && Showing()) win::SetActiveWindow(HandleOrZero());
}

void TCustomForm::PaintWindow(gfx::HDC dc) {
  // The binding ties the canvas to the paint DC for as long as Paint runs.
  const TCanvasPaintBinding binding(*canvas_, dc);
  Paint();
}

void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

// ---- focus ----

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (active_control_ == control) return;
  // The control must be the form itself or a control inside it. Passing nullptr clears the active
  // control.
  if (control && control != this && !ContainsControl(control)) {
    throw EInvalidOperation("Invalid active control");
  }
  active_control_ = control;
  // Focus moves only while the form is active. Otherwise the control is just remembered, and
  // WMSetFocus gives it focus later.
  if (control && active_ && control->HandleAllocated() == false) control->HandleNeeded();
  if (control && active_ && control->CanFocus()) FocusControl(control);
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
  // The return value is false if an exit or enter handler moved the focus elsewhere partway
  // through.
  if (control == focused_control_ && control == last_active_control_) return true;
  if (control != this) active_control_ = control;
  focused_control_ = control;
  Screen().SetActiveForm(this);
  // Leave the controls that do not hold the new one, then enter those
  // between the form and it.
  while (last_active_control_ && !last_active_control_->ContainsControl(control)) {
    TWinControl* leaving = last_active_control_;
    last_active_control_ = leaving->Parent();
    leaving->Perform(CM_EXIT, 0, 0);
    // This is checked after every message, because a handler may have focused some other control.
    if (focused_control_ != control) return false;
  }
  while (last_active_control_ != control) {
    TWinControl* next = control;
    // Climbs from the target to the child of last_active_control_ on its path. When nothing is
    // active yet, it stops at the form's direct child.
    while (next->Parent() && next->Parent() != last_active_control_ &&
           !(last_active_control_ == nullptr && next->Parent() == this)) {
      next = next->Parent();
    }
    last_active_control_ = next;
    if (next != this) next->Perform(CM_ENTER, 0, 0);
    if (focused_control_ != control) return false;
  }
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
  // Scrolled containers bring the control into view.
  for (TWinControl* p = control->Parent(); p; p = p->Parent()) {
    if (auto* s = dynamic_cast<TScrollingWinControl*>(p); s && s->AutoScroll()) s->ScrollInView(control);
  }
  return true;
}

void TCustomForm::FocusControl(TWinControl* control) {
  if (!control) return;
  // The form itself is recorded as having no active control.
  active_control_ = control == this ? nullptr : control;
  if (!Showing()) return;
  win::SetFocus(control->Handle());
}

void TCustomForm::ControlRemoved(TWinControl& control) {
  // If the removed control holds a tracked control, that pointer is cleared. The last-active
  // pointer instead moves to the removed control's parent, so the next exit walk starts from
  // there.
  if (active_control_ && control.ContainsControl(active_control_)) active_control_ = nullptr;
  if (focused_control_ && control.ContainsControl(focused_control_)) focused_control_ = nullptr;
  if (last_active_control_ && control.ContainsControl(last_active_control_)) last_active_control_ = control.Parent();
}

// Tab and Shift+Tab walk the tab order, arrows the controls of the active
// control's parent; anything else goes to the children (default and cancel
// buttons answer Enter and Esc).
void TCustomForm::CMDialogKey(TMessage& m) {
  // GetKeyState is negative while a key is down. Navigation is skipped while Alt is held, and
  // Ctrl+Tab also falls through to the base handler.
  if (win::GetKeyState(win::VK_MENU) >= 0) {
    const auto key = static_cast<uint16_t>(m.WParam);
    if (key == win::VK_TAB && win::GetKeyState(win::VK_CONTROL) >= 0) {
      // Moves forward unless Shift is held.
      SelectNext(active_control_, win::GetKeyState(win::VK_SHIFT) >= 0, true);
      m.Result = 1;
      return;
    }
    if ((key == win::VK_LEFT || key == win::VK_RIGHT || key == win::VK_UP || key == win::VK_DOWN) &&
        active_control_ && active_control_->Parent()) {
      // Arrow keys step among the children of the active control's parent: Right and Down move
      // forward, Left and Up move back.
      const bool forward = key == win::VK_RIGHT || key == win::VK_DOWN;
      active_control_->Parent()->SelectNext(active_control_, forward, false);
      m.Result = 1;
      return;
    }
  }
  TScrollingWinControl::CMDialogKey(m);
}

// The focus coming to the form itself goes on to the active control.
void TCustomForm::WMSetFocus(TMessage& m) {
  TWinControl* target = active_control_;
  // If the remembered control cannot take focus, the first control in tab order is tried instead.
  if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true, false);
  if (target && target != this && target->CanFocus()) {
    active_control_ = target;
    win::SetFocus(target->Handle());
    return;
  }
  // With no focusable child, the form takes focus itself.
  SetFocusedControl(this);
  TScrollingWinControl::WMSetFocus(m);
}

void TCustomForm::SetActive(bool active) {
  active_ = active;
  if (active) {
    Screen().SetActiveForm(this);
    // fsActivated stays set once the form has been activated the first time.
    form_state_.Include(fsActivated);
    Perform(CM_ACTIVATE, 0, 0);
    if (OnActivate) OnActivate(this);
  } else {
    Perform(CM_DEACTIVATE, 0, 0);
    if (OnDeactivate) OnDeactivate(this);
  }
}

void TCustomForm::WMActivate(TMessage& m) {
  DefaultHandler(m);
  // Both WA_ACTIVE and WA_CLICKACTIVE count as activation; only WA_INACTIVE deactivates.
  SetActive(win::LOWORD(m.WParam) != win::WA_INACTIVE);
}

// ---- closing ----

bool TCustomForm::CloseQuery() {
  bool can_close = true;
  if (OnCloseQuery) OnCloseQuery(this, can_close);
  return can_close;
}

void TCustomForm::Close() {
  // On a modal form this only sets a result. The ShowModal loop then runs CloseQuery and OnClose
  // itself.
  if (form_state_.Contains(fsModal)) {
    modal_result_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  // Closing the main form ends the application whatever action was chosen, unless it was caNone.
  if (Application().MainForm() == this) {
    Application().Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    // Any action other than hide or minimize, such as caFree, frees the form.
    default: Release(); break;
  }
}

void TCustomForm::WMClose(TMessage&) { Close(); }

// Posting the message defers the Free until the current handler has returned, so the form is not
// destroyed while its own code is still on the stack.
void TCustomForm::Release() { win::PostMessage(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::CMRelease(TMessage&) { Free(); }

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || form_state_.Contains(fsModal)) {
    throw EInvalidOperation("Cannot make a visible window modal");
  }
  // Every other enabled top-level window of the program waits.
  std::vector<HWND> disabled;
  HandleNeeded();
  for (HWND h : win::TopLevelWindows()) {
    if (h == HandleOrZero() || !win::IsWindowVisible(h) || !win::IsWindowEnabled(h)) continue;
    if (!FindControl(h)) continue;
    disabled.push_back(h);
  }
  for (HWND h : disabled) win::EnableWindow(h, false);
  form_state_.Include(fsModal);
  modal_result_ = mrNone;
  const HWND previous_active = win::GetActiveWindow();
  // The destructor re-enables the windows, clears fsModal and reactivates the previously active
  // window. It runs even if a message handler throws.
  struct Restore {
    TCustomForm& form;
    std::vector<HWND>& windows;
    HWND active;
    ~Restore() {
      for (HWND h : windows) win::EnableWindow(h, true);
      form.form_state_.Exclude(fsModal);
      if (win::IsWindow(active)) win::SetActiveWindow(active);
    }
  } restore{*this, disabled, previous_active};
  Show();
  // Messages are handled one at a time until Close or other code sets a modal result.
  while (modal_result_ == mrNone) {
    Application().HandleMessage();
    if (Application().Terminated()) {
      // If the application is ending, the loop stops and returns mrCancel.
      modal_result_ = mrCancel;
      break;
    }
    if (modal_result_ != mrNone) {
      // Closing may be refused (OnCloseQuery) or turned into nothing.
      TModalResult result = modal_result_;
      if (!CloseQuery()) {
        modal_result_ = mrNone;
        continue;
      }
      TCloseAction action = caHide;
      DoClose(action);
      if (action == caNone) {
        modal_result_ = mrNone;
        continue;
      }
      modal_result_ = result;
    }
  }
  const TModalResult result = modal_result_;
  // The form is hidden before the Restore destructor runs, so the previous window is reactivated
  // only after this form has gone.
  Hide();
  return result;
}

// ---- messages ----

namespace {

// The form's size constraints limit what the window system lets the user
// drag or maximize it to.
void ApplyConstraints(const TSizeConstraints& c, TMessage& m) {
  auto* mmi = win::LParamToPtr<win::MINMAXINFO>(m.LParam);
  if (mmi == nullptr) return;
  // A limit of zero means no limit. ptMaxSize, the maximized size, is only ever reduced: a
  // MaxWidth of 800 on a 1920-wide screen maximizes to 800 wide.
  if (c.MinWidth() > 0) mmi->ptMinTrackSize.X = c.MinWidth();
  if (c.MinHeight() > 0) mmi->ptMinTrackSize.Y = c.MinHeight();
  if (c.MaxWidth() > 0) {
    mmi->ptMaxTrackSize.X = c.MaxWidth();
    mmi->ptMaxSize.X = std::min(mmi->ptMaxSize.X, c.MaxWidth());
  }
  if (c.MaxHeight() > 0) {
    mmi->ptMaxTrackSize.Y = c.MaxHeight();
    mmi->ptMaxSize.Y = std::min(mmi->ptMaxSize.Y, c.MaxHeight());
  }
}

}  // namespace

void TCustomForm::WMGetIcon(TMessage& m) {
  // The form's own icon is used first, then the application's. If neither has a handle, default
  // handling applies.
  const win::HICON icon = icon_.Handle() ? icon_.Handle() : Application().Icon().Handle();
  if (icon) {
    m.Result = static_cast<LRESULT>(icon.value);
    return;
  }
  DefaultHandler(m);
}

void TCustomForm::WMMenuMessage(TMessage& m) {
  LRESULT result = 0;
  // The menu gets the first chance at the message. Only if it does not handle it does the base
  // dispatch see it.
  if (menu_ && menu_->DispatchMessage(m.Msg, m.WParam, m.LParam, result)) {
    m.Result = result;
    return;
  }
  TScrollingWinControl::Dispatch(m);
}

void TCustomForm::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case win::WM_ACTIVATE: WMActivate(m); break;
    case win::WM_CLOSE: WMClose(m); break;
    case CM_RELEASE: CMRelease(m); break;
    case win::WM_GETICON: WMGetIcon(m); break;
    case win::WM_GETMINMAXINFO:
      // Base handling runs first, so the constraints applied next override what it filled in.
      TScrollingWinControl::Dispatch(m);
      ApplyConstraints(Constraints(), m);
      break;
    case win::WM_COMMAND:
      // Menu commands (no control window in lParam) go to the menu.
      if (m.LParam == 0) {
        WMMenuMessage(m);
      } else {
        TScrollingWinControl::Dispatch(m);
      }
      break;
    case win::WM_INITMENUPOPUP:
    case win::WM_MENUSELECT:
    case win::WM_MENUCHAR: WMMenuMessage(m); break;
    case win::WM_DRAWITEM:
    case win::WM_MEASUREITEM: {
      // Both records start with the control type.
      const auto* type = win::LParamToPtr<const UINT>(m.LParam);
      // Owner-drawn menu items go to the menu; owner-drawn controls go to the base dispatch.
      if (type && *type == win::ODT_MENU) {
        WMMenuMessage(m);
      } else {
        TScrollingWinControl::Dispatch(m);
      }
      break;
    }
    default: TScrollingWinControl::Dispatch(m); break;
  }
}

}  // namespace vcl

namespace vcl {

VCL_IMPLEMENT_CLASS(TForm)

void TForm::DescribeClass(TClassBuilder<TForm>&) {}

}  // namespace vcl
