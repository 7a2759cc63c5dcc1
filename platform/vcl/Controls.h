// Controls: TControl (position, state, messages, painting requests, mouse and
// keyboard events), TWinControl (a control with a window of its own, made
// when first needed), TGraphicControl (painted by its parent into the
// parent's window), TCustomControl (a windowed control that paints itself)
// and TControlCanvas (a canvas on a control's device context).
//
// Message flow. Every message for a control goes to its WindowProc, which is
// replaceable and by default calls the virtual WndProc; WndProc (after the
// class's own preprocessing) calls Dispatch, which hands the message to the
// class's handler for it (each class overrides Dispatch for the messages it
// handles and passes the rest on to its parent class), ending in
// DefaultHandler (for a windowed control with a window: the procedure of
// the native class it subclasses). Perform sends a message through
// WindowProc without a window, so graphic controls and windowed controls
// without a window get messages too; neither Perform nor Broadcast ever
// makes a window. Window messages arrive through MainWndProc, which hands an
// exception escaping a handler to the exception handler (the application's
// HandleException) and answers 0.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/ControlMessages.h"
#include "platform/vcl/Exceptions.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/win/Window.h"

namespace vcl {

using gfx::RectOfSize;
using win::HWND;

class TWinControl;
class TCustomForm;

// An operation the control's state does not allow.
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TControlStyleItem {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents
};
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking
};
using TControlState = TSet<TControlStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

// Form and control border styles; controls use bsNone and bsSingle only.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
enum TBevelEdge { beLeft, beTop, beRight, beBottom };
using TBevelEdges = TSet<TBevelEdge>;
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };

// Cursors by their class-library numbers (0 = the class's own).
using TCursor = int32_t;
enum : TCursor {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crNo = -18,
  crHandPoint = -21,
  crSizeAll = -22
};

// What a modal form answers (ShowModal) and a button gives its form.
using TModalResult = int32_t;
enum : TModalResult {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10
};

// Names of the enumerations above as descriptions write them.
const TEnumInfo& AlignInfo();
const TEnumInfo& AnchorInfo();
const TEnumInfo& BorderStyleInfo();  // bsNone, bsSingle
const TEnumInfo& FormBorderStyleInfo();
const TEnumInfo& BevelCutInfo();
const TEnumInfo& BevelKindInfo();
const TEnumInfo& BevelEdgeInfo();
const TEnumInfo& BiDiModeInfo();
const TEnumInfo& DragModeInfo();
const TEnumInfo& DragKindInfo();
const TIdentMap& CursorIdents();

using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TKeyEvent = TEvent<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;

// Minimum and maximum sizes of a control (0 = no limit).
class TSizeConstraints : public TPersistent {
  VCL_CLASS(TSizeConstraints, TPersistent)
  int32_t MinWidth() const { return min_width_; }
  int32_t MinHeight() const { return min_height_; }
  int32_t MaxWidth() const { return max_width_; }
  int32_t MaxHeight() const { return max_height_; }
  void SetMinWidth(int32_t v) { Set(min_width_, v); }
  void SetMinHeight(int32_t v) { Set(min_height_, v); }
  void SetMaxWidth(int32_t v) { Set(max_width_, v); }
  void SetMaxHeight(int32_t v) { Set(max_height_, v); }
  // Keeps a width and a height within the limits.
  void Apply(int32_t& width, int32_t& height) const;
  std::function<void()> OnChange;

 protected:
  void AssignFrom(const TPersistent& source) override;

 private:
  void Set(int32_t& field, int32_t value);
  int32_t min_width_ = 0;
  int32_t min_height_ = 0;
  int32_t max_width_ = 0;
  int32_t max_height_ = 0;
};

// Called with the exception that escaped a control's window procedure;
// the application installs its HandleException. Without one the message is
// written to stderr.
using TControlExceptionHandler = std::function<void(TObject* sender, std::exception_ptr error)>;
void SetControlExceptionHandler(TControlExceptionHandler handler);

void HandleControlException(TObject* sender, std::exception_ptr error);

class TControl : public TComponent {
  VCL_CLASS(TControl, TComponent)
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // Parent. Setting it inserts the control at the top of the new parent's
  // z-order and tells that parent (CM_CONTROLLISTCHANGE, lParam 1); the old
  // parent hears the removal (lParam 0) first.
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  bool HasParent() const override { return true; }

  // Geometry, relative to the parent's client area.
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetLeft(int32_t v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int32_t v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int32_t v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int32_t v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  TRect BoundsRect() const { return TRect{left_, top_, left_ + width_, top_ + height_}; }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRect ClientRect() const;
  int32_t ClientWidth() const { return ClientRect().Width(); }
  int32_t ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int32_t v) { SetClientSize(v, ClientHeight()); }
  void SetClientHeight(int32_t v) { SetClientSize(ClientWidth(), v); }
  virtual void SetClientSize(int32_t width, int32_t height);
  // The client origin in screen coordinates.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors a);
  TSizeConstraints& Constraints() { return constraints_; }
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool v);
  TFont& Font() { return font_; }
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool v);
  // Caption and Text are one string.
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& s) { SetText(s); }
  std::string Text() const { return GetText(); }
  void SetText(const std::string& s);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& h) { hint_ = h; }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool v);
  bool ParentShowHint() const { return parent_show_hint_; }
  void SetParentShowHint(bool v);
  bool AutoSize() const { return auto_size_; }
  virtual void SetAutoSize(bool v);
  TBiDiMode BiDiMode() const { return bidi_mode_; }
  void SetBiDiMode(TBiDiMode m);
  bool UseRightToLeftAlignment() const { return false; }
  uint32_t DrawTextBiDiModeFlags(uint32_t flags) const { return flags; }
  TDragMode DragMode() const { return drag_mode_; }
  void SetDragMode(TDragMode m) { drag_mode_ = m; }
  TDragKind DragKind() const { return drag_kind_; }
  void SetDragKind(TDragKind k) { drag_kind_ = k; }
  // The pop-up menu shown on a right click: a TPopupMenu, held as a
  // component reference (the menus unit shows it: ShowPopupMenu).
  TComponent* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(TComponent* menu);

  TControlStyle& ControlStyle() { return control_style_; }
  const TControlStyle& ControlStyle() const { return control_style_; }
  void SetControlStyle(TControlStyle s) { control_style_ = s; }
  TControlState& ControlState() { return control_state_; }
  const TControlState& ControlState() const { return control_state_; }
  void SetControlState(TControlState s) { control_state_ = s; }

  // The message path (see the top of this file).
  const TWndMethod& WindowProc() const { return window_proc_; }
  void SetWindowProc(TWndMethod m) { window_proc_ = std::move(m); }
  virtual void WndProc(TMessage& message);
  virtual void Dispatch(TMessage& message);
  virtual void DefaultHandler(TMessage& message);
  LRESULT Perform(UINT msg, WPARAM wp, LPARAM lp);

  // Painting requests.
  virtual void Invalidate();
  virtual void Repaint();
  virtual void Update();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  bool MouseCapture() const;
  void SetMouseCapture(bool capture);
  // Sends CM_CHANGED (wParam 0, lParam = this control).
  void Changed();
  // Asks CanAutoSize and applies the answer (AutoSize on).
  void AdjustSize();
  // The form the control lies on (nullptr when none).
  TCustomForm* GetParentForm() const;

  // Events.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;

  virtual void Click();
  virtual void DblClick();

  // Overridable steps (public so that engine code and tests can reach them,
  // as the original's protected members were by class cracking).
  virtual void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  virtual void MouseMove(TShiftState shift, int32_t x, int32_t y);
  // A proposed new size; answer false to refuse.
  virtual bool CanAutoSize(int32_t& width, int32_t& height);
  virtual bool CanResize(int32_t& width, int32_t& height);
  // Text storage; windowed controls with a window read the window's text.
  virtual std::string GetText() const;
  virtual void SetTextBuf(const std::string& text);
  // Whether the control shows at a client point of its own (graphic controls
  // under the mouse); answers CM_HITTEST.
  virtual bool HitTest(TPoint client_point);
  void Loaded() override;

  // Which of Caption and Text a description stores (a control publishes its
  // text under one of the two names).
  virtual bool IsCaptionStored() const { return true; }
  virtual bool IsTextStored() const { return false; }
  bool IsColorStored() const { return !parent_color_; }
  bool IsFontStored() const { return !parent_font_; }
  bool IsShowHintStored() const { return !parent_show_hint_; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // Default handlers; a derived class overrides one and calls the inherited
  // one where the original class did.
  virtual void WMLButtonDown(TMessage& m);
  virtual void WMLButtonUp(TMessage& m);
  virtual void WMRButtonDown(TMessage& m);
  virtual void WMRButtonUp(TMessage& m);
  virtual void WMMButtonDown(TMessage& m);
  virtual void WMMButtonUp(TMessage& m);
  virtual void WMLButtonDblClk(TMessage& m);
  virtual void WMMouseMove(TMessage& m);
  virtual void WMCancelMode(TMessage& m);
  virtual void WMContextMenu(TMessage& m);
  virtual void CMVisibleChanged(TMessage& m);
  virtual void CMEnabledChanged(TMessage& m);
  virtual void CMFontChanged(TMessage& m);
  virtual void CMColorChanged(TMessage& m);
  virtual void CMParentFontChanged(TMessage& m);
  virtual void CMParentColorChanged(TMessage& m);
  virtual void CMParentShowHintChanged(TMessage& m);
  virtual void CMTextChanged(TMessage& m);
  virtual void CMHitTest(TMessage& m);
  virtual void CMMouseEnter(TMessage& m);
  virtual void CMMouseLeave(TMessage& m);

  // Called when the bounds changed (after the window moved, or directly).
  virtual void Resize();
  // Asks the parent to lay out its aligned children again.
  void RequestAlign();
  // Invalidates the part of the parent the control covers.
  void InvalidateControl(bool is_visible, bool is_opaque);
  // Whether the control and its parents are showing (graphic controls).
  virtual bool IsControlVisible() const;
  // Stores new bounds without moving any window (the window moved itself).
  void UpdateBoundsRect(const TRect& r);
  void SetZOrder(bool top_most);
  // The mouse messages' shift state from wParam.
  static TShiftState KeysToShiftState(WPARAM keys);
  // Copies the parent's font and colour when the control follows them.
  void AdoptParentFont();
  void AdoptParentColor();

 private:
  friend class TWinControl;
  void DoMouseDown(TMessage& m, TMouseButton button, TShiftState extra);
  void DoMouseUp(TMessage& m, TMouseButton button);
  void FontChanged();
  // The parent's client size the anchors measure from from now on.
  void RememberAnchorOrigin();

  TWinControl* parent_ = nullptr;
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TAlign align_ = alNone;
  TAnchors anchors_{akLeft, akTop};
  // The parent's client size the anchors last measured against.
  TSize anchor_origin_{};
  bool anchor_origin_set_ = false;
  TSizeConstraints constraints_;
  TColor color_ = gfx::clWindow;
  bool parent_color_ = true;
  TFont font_;
  bool parent_font_ = true;
  std::string text_;
  TCursor cursor_ = crDefault;
  std::string hint_;
  bool show_hint_ = false;
  bool parent_show_hint_ = true;
  bool auto_size_ = false;
  TBiDiMode bidi_mode_ = bdLeftToRight;
  TDragMode drag_mode_ = dmManual;
  TDragKind drag_kind_ = dkDrag;
  TComponent* popup_menu_ = nullptr;
  TControlStyle control_style_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState control_state_;
  TWndMethod window_proc_;
  bool resizing_ = false;

};

// What a windowed control's window is made of (CreateParams fills it).
struct TCreateParams {
  std::string Caption;
  win::DWORD Style = 0;
  win::DWORD ExStyle = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  HWND WndParent;
  void* Param = nullptr;
  // The class registered for the control's windows (its procedure is the
  // class library's); the style, cursor and background of WindowClass go
  // into it.
  win::WNDCLASS WindowClass;
  std::string WinClassName;
};

// WM_CONTEXTMENU of a control: shows its PopupMenu at the message's point
// (the control's client origin for the keyboard's (-1, -1)) when the menu
// pops up by itself; true when it did. In the menus unit (ControlMenus.cpp).
bool ShowPopupMenu(TControl& control, TMessage& message);
// WM_KEYDOWN / WM_SYSKEYDOWN of a windowed control, before the control
// sees it: the key as a shortcut of the PopupMenu of the control or one of
// its parents, then of its form's main menu; true when an item took it.
bool IsMenuKey(TWinControl& control, TMessage& message);

class TWinControl : public TControl {
  VCL_CLASS(TWinControl, TControl)
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // The window, made on first use (with the parent's first).
  HWND Handle();
  HWND HandleOrZero() const { return handle_; }
  bool HandleAllocated() const { return static_cast<bool>(handle_); }
  void HandleNeeded();
  void DestroyHandle();
  // Destroys the window (when there is one) and makes it anew at once.
  void RecreateWnd();
  // The window a control without a parent control lives in.
  HWND ParentWindow() const { return parent_window_; }
  void SetParentWindow(HWND h);
  // Visible, with every parent showing, and (for forms) shown.
  bool Showing() const;
  void Loaded() override;

  // Children, bottom of the z-order first: graphic and windowed alike.
  int32_t ControlCount() const { return static_cast<int32_t>(controls_.size()); }
  TControl* Controls(int32_t index) const { return controls_.at(static_cast<size_t>(index)); }
  // Graphic children lie below every windowed child; this order is the
  // order of each kind among itself.
  void InsertControl(TControl& control);
  void RemoveControl(TControl& control);
  bool ContainsControl(const TControl* control) const;
  // The child at a client point (visible and enabled unless asked; graphic
  // children only unless allow_windowed).
  TControl* ControlAtPos(TPoint client_point, bool allow_disabled, bool allow_windowed = false) const;
  // Sends a message to every child, stopping at the first non-zero answer;
  // never makes a window.
  void Broadcast(TMessage& message);
  // The same to every child without stopping.
  void NotifyControls(UINT msg);

  int32_t TabOrder() const;
  void SetTabOrder(int32_t order);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool v);
  // Windowed children in tab order.
  std::vector<TWinControl*> TabList() const;
  virtual bool CanFocus() const;
  virtual bool Focused() const;
  virtual void SetFocus();
  // Moves the focus to the next (or previous) tab stop after current among
  // this control's descendants; answers whether one took it.
  bool SelectNext(TWinControl* current, bool go_forward, bool check_tab_stop);
  TWinControl* FindNextControl(TWinControl* current, bool go_forward, bool check_tab_stop, bool check_parent) const;

  bool Ctl3D() const { return ctl3d_; }
  void SetCtl3D(bool v);
  bool ParentCtl3D() const { return parent_ctl3d_; }
  void SetParentCtl3D(bool v) { parent_ctl3d_ = v; }
  int32_t BorderWidth() const { return border_width_; }
  void SetBorderWidth(int32_t v);
  bool DoubleBuffered() const { return double_buffered_; }
  void SetDoubleBuffered(bool v) { double_buffered_ = v; }
  TBevelKind BevelKind() const { return bevel_kind_; }
  void SetBevelKind(TBevelKind k);
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut c);
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut c);
  TBevelEdges BevelEdges() const { return bevel_edges_; }
  void SetBevelEdges(TBevelEdges e);
  int32_t BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int32_t w);

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  TRect ClientRect() const override;
  void SetClientSize(int32_t width, int32_t height) override;
  TPoint ClientOrigin() const override;
  void WndProc(TMessage& message) override;
  void Dispatch(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  void Invalidate() override;
  void Repaint() override;
  void Update() override;
  std::string GetText() const override;
  void SetTextBuf(const std::string& text) override;

  // Entry from the window procedure; catches what escapes the handlers.
  void MainWndProc(TMessage& message);
  // The procedure of the native class this control subclasses.
  win::WNDPROC DefWndProc() const { return def_wnd_proc_; }

  virtual void KeyDown(uint16_t& key, TShiftState shift);
  virtual void KeyUp(uint16_t& key, TShiftState shift);
  virtual void KeyPress(char& key);

  // Painting: WM_PAINT with a DC in wParam paints into it, otherwise into a
  // BeginPaint DC; PaintWindow paints the control itself (by default the
  // native class does, through WM_PAINT with the DC), then PaintControls the
  // graphic children, each with the origin at its corner and clipped to it.
  void PaintHandler(TMessage& message);
  virtual void PaintWindow(gfx::HDC dc);
  void PaintControls(gfx::HDC dc, TControl* first);
  // Draws the control and its children into dc with its top-left at x, y.
  void PaintTo(gfx::HDC dc, int32_t x, int32_t y);

  // Lays out the aligned and anchored children in the client area.
  virtual void AlignControls(TControl* control, TRect& rect);
  // The area aligned children share (the client area; a scrolled control's
  // whole range).
  virtual void AdjustClientRect(TRect& rect) const { (void)rect; }
  // Moves every child by dx, dy: windows with the pixels (ScrollWindow),
  // graphic children by their bounds.
  void ScrollBy(int32_t dx, int32_t dy);
  void Realign();
  void DisableAlign() { ++align_disabled_; }
  void EnableAlign();

 protected:
  virtual void CreateParams(TCreateParams& params);
  // Makes the window from CreateParams; CreateHandle adds the children's
  // windows and the z-order.
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& params);
  virtual void DestroyWnd();
  virtual void CreateHandle();
  // Names a native class to subclass: its procedure becomes DefWndProc and
  // its class style, cursor and background go into the params.
  static void CreateSubClass(TCreateParams& params, std::string_view native_class);
  // Showing follows Visible and the parents; makes windows when showing.
  void UpdateShowing();
  void UpdateControlState();
  // A control with no parent control may show on its own (forms; controls
  // with a parent window).
  virtual bool ShowsWithoutParent() const { return static_cast<bool>(parent_window_); }
  // Whether the window takes the place of its bounds from the window (after
  // WM_WINDOWPOSCHANGED).
  void UpdateBounds();
  // Sends a reflected notification to the child control owning a window;
  // answers false when the window is not one of the class library's.
  bool DoControlMsg(HWND child, TMessage& message);
  bool IsControlMouseMsg(TMessage& message);
  // Focus steps, sent by the form.
  virtual void DoEnter();
  virtual void DoExit();
  // Keyboard preprocessing; true when the key was consumed.
  bool DoKeyDown(TMessage& message);
  bool DoKeyUp(TMessage& message);
  bool DoKeyPress(TMessage& message);

  virtual void WMPaint(TMessage& m);
  virtual void WMEraseBkgnd(TMessage& m);
  virtual void WMCommand(TMessage& m);
  virtual void WMNotify(TMessage& m);
  virtual void WMDrawItem(TMessage& m);
  virtual void WMMeasureItem(TMessage& m);
  virtual void WMCtlColor(TMessage& m);
  virtual void WMWindowPosChanged(TMessage& m);
  virtual void WMSize(TMessage& m);
  virtual void WMMove(TMessage& m);
  virtual void WMSetFocus(TMessage& m);
  virtual void WMKillFocus(TMessage& m);
  virtual void WMKeyDown(TMessage& m);
  virtual void WMKeyUp(TMessage& m);
  virtual void WMChar(TMessage& m);
  virtual void WMSetCursor(TMessage& m);
  virtual void WMNCDestroy(TMessage& m);
  virtual void CMShowingChanged(TMessage& m);
  virtual void CMInvalidate(TMessage& m);
  virtual void CMEnter(TMessage& m);
  virtual void CMExit(TMessage& m);
  virtual void CMDialogKey(TMessage& m);
  virtual void CMDialogChar(TMessage& m);
  virtual void CMFocusChanged(TMessage& m);
  void CMVisibleChanged(TMessage& m) override;
  void CMEnabledChanged(TMessage& m) override;
  void CMColorChanged(TMessage& m) override;
  void CMFontChanged(TMessage& m) override;
  void CMTextChanged(TMessage& m) override;

 private:
  friend class TControl;
  friend LRESULT ControlWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  void InsertOrdered(TControl& control);
  void AttachWindow(HWND h);

  HWND handle_;
  HWND parent_window_;
  win::WNDPROC def_wnd_proc_ = nullptr;
  bool showing_ = false;
  std::vector<TControl*> controls_;
  // Windowed children in tab order.
  std::vector<TWinControl*> tab_list_;
  bool tab_stop_ = false;
  bool ctl3d_ = true;
  bool parent_ctl3d_ = true;
  int32_t border_width_ = 0;
  bool double_buffered_ = false;
  TBevelKind bevel_kind_ = bkNone;
  TBevelCut bevel_inner_ = bvRaised;
  TBevelCut bevel_outer_ = bvLowered;
  TBevelEdges bevel_edges_{beLeft, beTop, beRight, beBottom};
  int32_t bevel_width_ = 1;
  int32_t align_disabled_ = 0;
  bool realign_pending_ = false;
};

// LRESULT of the window procedure of every class-library window.
LRESULT ControlWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// The class-library control owning a window (through a window property),
// nullptr for other windows.
TWinControl* FindControl(HWND h);
// The control the mouse is captured by (graphic controls capture through
// their parent's window).
TControl* GetCaptureControl();
// Hover tracking, run when the message queue has emptied: the control under
// the cursor (a graphic child, or the windowed control whose client area the
// cursor is in) is compared with the last one; the old one gets
// CM_MOUSELEAVE and the new one CM_MOUSEENTER (each passes it on to its
// parents with lParam = the control). Over a frame, a window that is not
// the class library's, or no window, no control is under the cursor.
void UpdateMouseControl();
TControl* MouseControl();
// A control being destroyed stops being the one under the cursor.
void ForgetMouseControl(const TControl* control);
// The window system's cursor for a class-library cursor number.
win::HCURSOR CursorHandle(TCursor cursor);
void SetCaptureControl(TControl* control);

// A canvas on a control. For a windowed control: its client DC, obtained when
// the handle is first asked for; for a graphic control: the parent's client
// DC with the origin at the control's corner and clipped to it. FreeHandle
// gives the DC back (painting binds the canvas to the paint DC instead).
class TControlCanvas : public TCanvas {
 public:
  TControlCanvas() = default;
  ~TControlCanvas() override;
  TControl* Control() const { return control_; }
  void SetControl(TControl* control);
  void FreeHandle();

 protected:
  void CreateHandle() override;

 private:
  TControl* control_ = nullptr;
  HWND window_;
  gfx::HDC owned_dc_{};
};

// Binds a control canvas to a paint DC for a scope, locked meanwhile; the
// canvas lets go of any DC of its own first.
class TCanvasPaintBinding {
 public:
  TCanvasPaintBinding(TControlCanvas& canvas, gfx::HDC dc);
  ~TCanvasPaintBinding();
  TCanvasPaintBinding(const TCanvasPaintBinding&) = delete;
  TCanvasPaintBinding& operator=(const TCanvasPaintBinding&) = delete;

 private:
  TControlCanvas& canvas_;
};

// Painted by its parent: Paint draws on Canvas, which WM_PAINT binds to the
// message's DC (already moved to the control's corner and clipped).
class TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl, TControl)
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas& Canvas() { return *canvas_; }
  virtual void Paint() {}
  void Dispatch(TMessage& message) override;

 protected:
  virtual void WMPaint(TMessage& m);

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

// A windowed control that paints itself: PaintWindow binds Canvas to the
// DC and calls Paint.
class TCustomControl : public TWinControl {
  VCL_CLASS(TCustomControl, TWinControl)
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas& Canvas() { return *canvas_; }
  virtual void Paint() {}
  void PaintWindow(gfx::HDC dc) override;

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

}  // namespace vcl
