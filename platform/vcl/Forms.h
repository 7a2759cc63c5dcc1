// Forms: top-level windows made of controls, read from their stored
// descriptions, with focus handling inside the form, closing, releasing and
// modal showing.
//
// Construction. CreateComponent<TForm1>(owner) (or MakeComponent) makes the
// form and then, once the whole object exists, reads the RCDATA resource
// named after its class in capitals ("TFORM1" for TForm1) into it, so the
// published fields and methods of TForm1 are bound; a plain TForm reads
// nothing. Passing kCreateNew as the constructor's second argument makes a
// form without a description. OnCreate runs after the reading; a form whose
// description says Visible = True is shown after that.
#pragma once

#include <functional>

#include "platform/vcl/Icon.h"
#include "platform/vcl/ScrollingWinControl.h"

namespace vcl {

class TMainMenu;

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TFormStateItem { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateItem>;
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

const TEnumInfo& BorderIconInfo();
const TEnumInfo& FormStyleInfo();
const TEnumInfo& WindowStateInfo();
const TEnumInfo& PositionInfo();

// Makes a form without its stored description.
struct TCreateNew {};
inline constexpr TCreateNew kCreateNew{};


class TCustomForm : public TScrollingWinControl {
  VCL_CLASS(TCustomForm, TScrollingWinControl)
  explicit TCustomForm(TComponent* owner);
  TCustomForm(TComponent* owner, TCreateNew);
  ~TCustomForm() override;

  void AfterConstruction() override;

  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle s);
  TBorderIcons BorderIcons() const { return border_icons_; }
  void SetBorderIcons(TBorderIcons icons);
  TFormStyle FormStyle() const { return form_style_; }
  void SetFormStyle(TFormStyle s);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState s);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  TFormState FormState() const { return form_state_; }
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool v) { key_preview_ = v; }
  // The form's icon, answered to WM_GETICON (the application's when empty).
  TIcon& Icon() { return icon_; }
  // The main menu whose bar the window shows; the form hands the menu its
  // WM_COMMAND, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUCHAR and the ODT_MENU
  // WM_MEASUREITEM / WM_DRAWITEM.
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  bool OldCreateOrder() const { return old_create_order_; }
  void SetOldCreateOrder(bool v) { old_create_order_ = v; }
  int32_t PixelsPerInch() const { return pixels_per_inch_; }
  void SetPixelsPerInch(int32_t v) { pixels_per_inch_ = v; }
  int32_t TextHeight() const { return text_height_; }
  void SetTextHeight(int32_t v) { text_height_ = v; }
  bool Scaled() const { return scaled_; }
  void SetScaled(bool v) { scaled_ = v; }
  int32_t StoredClientWidth() const { return ClientWidth(); }
  int32_t StoredClientHeight() const { return ClientHeight(); }
  TRect ClientRect() const override;
  void SetClientSize(int32_t width, int32_t height) override;
  TCanvas& Canvas() { return *canvas_; }

  // The control with the focus inside the form (kept while the form is
  // inactive and given the focus back when it is activated).
  TWinControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TWinControl* control);
  // Called by a control getting the focus, before it takes it: CM_EXIT and
  // CM_ENTER along the way, CM_FOCUSCHANGED to every control, the control
  // scrolled into view. False refuses the focus.
  bool SetFocusedControl(TWinControl* control);
  // Gives the focus to a control of the form.
  void FocusControl(TWinControl* control);
  // A windowed control is leaving the form.
  void ControlRemoved(TWinControl& control);
  bool Active() const { return active_; }

  void Show();
  void Hide() { SetVisible(false); }
  // Asks OnCloseQuery, then OnClose decides: hide (the default), free
  // (Release), minimize or nothing. A modal form ends with mrCancel; closing
  // the main form ends the application.
  void Close();
  virtual bool CloseQuery();
  // Frees the form once the messages already queued for it are handled
  // (posts CM_RELEASE to itself). The form must be owned (or unheld).
  void Release();
  // Shows the form modally: other windows are disabled and a message loop
  // (timers and posts keep flowing) runs until ModalResult is set.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult r) { modal_result_ = r; }
  void BringToFront();

  TNotifyEvent OnCreate;
  // Read and written with descriptions; not raised (the derived form that
  // would handle it is gone when the form's destructor runs).
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  void Dispatch(TMessage& message) override;
  void PaintWindow(gfx::HDC dc) override;
  virtual void Paint();

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  bool ShowsWithoutParent() const override;
  void Notification(TComponent* component, TOperation operation) override;
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  void CMShowingChanged(TMessage& m) override;
  void CMDialogKey(TMessage& m) override;
  void WMSetFocus(TMessage& m) override;
  virtual void WMActivate(TMessage& m);
  virtual void WMClose(TMessage& m);
  virtual void CMRelease(TMessage& m);
  virtual void WMGetIcon(TMessage& m);
  virtual void WMMenuMessage(TMessage& m);

 private:
  void Init();
  void PlaceForShow();
  void SetActive(bool active);
  void ApplyMenu();

  std::unique_ptr<TControlCanvas> canvas_;
  bool create_new_ = false;
  TFormBorderStyle border_style_ = bsSizeable;
  TBorderIcons border_icons_{biSystemMenu, biMinimize, biMaximize};
  TFormStyle form_style_ = fsNormal;
  TWindowState window_state_ = wsNormal;
  TPosition position_ = poDesigned;
  TFormState form_state_;
  bool key_preview_ = false;
  TIcon icon_;
  TMainMenu* menu_ = nullptr;
  bool old_create_order_ = false;
  int32_t pixels_per_inch_ = 96;
  int32_t text_height_ = 13;
  bool scaled_ = true;
  TSize pending_client_{};
  bool has_pending_client_ = false;
  bool placed_ = false;
  bool active_ = false;
  TWinControl* active_control_ = nullptr;
  TWinControl* focused_control_ = nullptr;
  // The innermost control CM_ENTER last reached.
  TWinControl* last_active_control_ = nullptr;
  TModalResult modal_result_ = mrNone;
};

class TForm : public TCustomForm {
  VCL_CLASS(TForm, TCustomForm)
  explicit TForm(TComponent* owner) : TCustomForm(owner) {}
  TForm(TComponent* owner, TCreateNew tag) : TCustomForm(owner, tag) {}
};

}  // namespace vcl
