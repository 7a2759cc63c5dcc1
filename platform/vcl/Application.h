// The application and the screen: the program's message loop with its idle
// step, the hidden application window that owns the top-level forms, the
// main form, exception reporting; the list of forms and the screen's
// measures.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"

namespace vcl {

using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = TEvent<void(TObject* Sender, const std::exception& E)>;
// A hook on the application window's messages: answering true ends the
// message there.
using TWindowHook = std::function<bool(TMessage& message)>;
// Shows an exception's message to the user (headless: stderr).
using TExceptionReporter = std::function<void(const std::string& message)>;

class TApplication : public TComponent {
  VCL_CLASS(TApplication, TComponent)
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  void Initialize();
  // Makes a form owned by the application; the first becomes the main form.
  template <class T>
  void CreateForm(T*& ref) {
    T& form = CreateComponent<T>(*this);
    ref = &form;
    if (!main_form_) main_form_ = &form;
  }
  // Shows the main form and handles messages until it closes (or
  // Terminate), with the idle step whenever the queue is empty.
  void Run();
  // Handles every message that is ready now (no waiting, no idle step).
  void ProcessMessages();
  // Handles one message, waiting for it after an idle step when none is
  // ready. A headless queue that can never get another message terminates.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Whether a window of the program is active (WM_ACTIVATEAPP).
  bool Active() const { return active_; }
  // The idle step: hover tracking (CM_MOUSEENTER / CM_MOUSELEAVE), OnIdle.
  void Idle();

  TCustomForm* MainForm() const { return main_form_; }
  // The hidden window of class "TApplication", owner of the top-level forms.
  HWND Handle();
  bool HandleAllocated() const { return static_cast<bool>(handle_); }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  // The built-in application icon unless replaced; answers WM_GETICON of
  // the application window and of forms without an icon of their own.
  TIcon& Icon() { return icon_; }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool v) { show_hint_ = v; }
  // Hides every form (there is no task bar to minimize to); Restore shows
  // them again.
  void Minimize();
  void Restore();
  bool Minimized() const { return minimized_; }

  void HookMainWindow(const TWindowHook& hook, const void* key);
  void UnhookMainWindow(const void* key);

  // Reports the exception being handled (call it from a catch block), or
  // lets OnException decide, and goes on; EAbort is silent.
  void HandleException(TObject* sender);
  void ShowException(const std::exception& e);
  // Where ShowException writes when there is no screen to show a box on;
  // tests catch the reports through it.
  void SetExceptionReporter(TExceptionReporter reporter) { reporter_ = std::move(reporter); }
  // Whether exceptions are shown in a message form (false headless).
  void SetShowExceptionsInForm(bool v) { exceptions_in_form_ = v; }

  TIdleEvent OnIdle;
  TExceptionEvent OnException;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;

 private:
  friend LRESULT ApplicationWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  void WndProc(TMessage& m);
  bool ProcessMessage(win::MSG& msg);
  void DispatchOne(const win::MSG& msg);

  HWND handle_;
  TCustomForm* main_form_ = nullptr;
  std::string title_;
  TIcon icon_;
  bool show_hint_ = true;
  bool terminated_ = false;
  bool minimized_ = false;
  bool active_ = false;
  bool exceptions_in_form_ = false;
  std::vector<std::pair<const void*, TWindowHook>> hooks_;
  std::vector<TCustomForm*> minimized_forms_;
  TExceptionReporter reporter_;
};

class TScreen : public TComponent {
  VCL_CLASS(TScreen, TComponent)
  explicit TScreen(TComponent* owner);

  // Every form, owned or not, in creation order.
  int32_t FormCount() const { return static_cast<int32_t>(forms_.size()); }
  TCustomForm* Forms(int32_t index) const { return forms_.at(static_cast<size_t>(index)); }
  TCustomForm* ActiveForm() const { return active_form_; }
  TFont& MenuFont() { return menu_font_; }
  int32_t Width() const;
  int32_t Height() const;
  int32_t PixelsPerInch() const { return 96; }
  TRect WorkAreaRect() const;
  TRect MonitorWorkareaRect(HWND window) const;
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);

 private:
  friend class TCustomForm;
  void AddForm(TCustomForm& form);
  void RemoveForm(TCustomForm& form);
  void SetActiveForm(TCustomForm* form) { active_form_ = form; }

  std::vector<TCustomForm*> forms_;
  TCustomForm* active_form_ = nullptr;
  TFont menu_font_;
  TCursor cursor_ = crDefault;
};

// The program's application and screen, made on first use. ResetApplication
// frees both (and every form the application owns), for tests.
TApplication& Application();
TScreen& Screen();
void ResetApplication();
// The application when there is one, without making one: nullptr before the
// first Application() and while ResetApplication frees it (code run by the
// freeing of its forms must not make a new one).
TApplication* ExistingApplication();

}  // namespace vcl
