// TApplication and TScreen.
#include "platform/vcl/Application.h"

#include <algorithm>
#include <cstdio>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FileUtils.h"
#include "platform/vcl/ParamStr.h"
#include "platform/win/Win.h"

namespace vcl {

namespace {
// Property name under which the application's this pointer is stored on its hidden window;
// ApplicationWndProc reads it back.
constexpr const char* kApplicationProp = "VclApplication";

std::unique_ptr<TApplication>& ApplicationSlot() {
  static std::unique_ptr<TApplication> application;
  return application;
}
std::unique_ptr<TScreen>& ScreenSlot() {
  static std::unique_ptr<TScreen> screen;
  return screen;
}
}  // namespace

TApplication& Application() {
  if (!ApplicationSlot()) ApplicationSlot() = MakeComponent<TApplication>();
  return *ApplicationSlot();
}

TApplication* ExistingApplication() { return ApplicationSlot().get(); }

TScreen& Screen() {
  if (!ScreenSlot()) ScreenSlot() = MakeComponent<TScreen>();
  return *ScreenSlot();
}

// unique_ptr::reset empties the slot before it deletes the old object. Because of that,
// ExistingApplication answers nullptr while the application's destructor runs. The application is
// freed while the screen still exists.
void ResetApplication() {
  ApplicationSlot().reset();
  ScreenSlot().reset();
}

// ---- TApplication ----

VCL_IMPLEMENT_CLASS(TApplication)

void TApplication::DescribeClass(TClassBuilder<TApplication>&) {}

// The title starts as the program's file name without its extension.
TApplication::TApplication(TComponent* owner)
    : TComponent(owner), title_(ChangeFileExt(ExtractFileName(ParamStr(0)), "")) {
  // The handler gets the error as an exception_ptr and rethrows it. This puts HandleException,
  // which relies on a current exception, inside a catch block.
  icon_.SetHandle(win::LoadIcon(0, win::IDI_APPLICATION));
  SetControlExceptionHandler([this](TObject* sender, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (...) {
      HandleException(sender);
    }
  });
}

// Owned components are destroyed while the exception handler is still set. The property is removed
// before DestroyWindow, so messages sent during destruction fall through to DefWindowProc.
TApplication::~TApplication() {
  Destroying();
  DestroyComponents();
  SetControlExceptionHandler(nullptr);
  if (handle_) {
    win::RemoveProp(handle_, kApplicationProp);
    win::DestroyWindow(handle_);
  }
}

void TApplication::Initialize() { Handle(); }

// Messages that arrive before SetProp (during CreateWindowEx) or after RemoveProp go straight to
// DefWindowProc. An exception from WndProc is reported and swallowed; the answer is then whatever
// m.Result held when it was thrown, 0 if nothing was set.
LRESULT ApplicationWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* app = reinterpret_cast<TApplication*>(win::GetProp(h, kApplicationProp));
  if (!app) return win::DefWindowProc(h, msg, wp, lp);
  TMessage m{msg, wp, lp, 0};
  try {
    app->WndProc(m);
  } catch (...) {
    app->HandleException(app);
  }
  return m.Result;
}

// Builds the window again if the stored handle was destroyed. The class is registered again when
// it is absent or its procedure is not ApplicationWndProc.
HWND TApplication::Handle() {
  if (handle_ && win::IsWindow(handle_)) return handle_;
  win::WNDCLASS wc;
  if (!win::GetClassInfo("TApplication", wc) || wc.lpfnWndProc != &ApplicationWndProc) {
    win::UnregisterClass("TApplication");
    wc = win::WNDCLASS{};
    wc.lpfnWndProc = &ApplicationWndProc;
    wc.lpszClassName = "TApplication";
    win::RegisterClass(wc);
  }
  // Hidden and never shown: a 0 x 0 pop-up with a caption of the title.
  handle_ = win::CreateWindowEx(win::WS_EX_TOOLWINDOW, "TApplication", title_,
                                win::WS_POPUP | win::WS_CAPTION | win::WS_CLIPSIBLINGS | win::WS_SYSMENU, 0, 0, 0, 0, {});
  // When creation fails, handle_ stays empty and is returned, and the next call tries again.
  if (handle_) win::SetProp(handle_, kApplicationProp, reinterpret_cast<uintptr_t>(this));
  return handle_;
}

// Keys may repeat; UnhookMainWindow removes every hook stored under the key.
void TApplication::HookMainWindow(const TWindowHook& hook, const void* key) {
  hooks_.emplace_back(key, hook);
}

void TApplication::UnhookMainWindow(const void* key) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [key](const auto& h) { return h.first == key; }),
               hooks_.end());
}

void TApplication::WndProc(TMessage& m) {
  // Hooks may unhook themselves (or others) while they run.
  const auto hooks = hooks_;
  // The first hook that answers true ends the message with the m.Result it set. The built-in cases
  // and DefWindowProc are then skipped.
  for (const auto& [key, hook] : hooks) {
    if (hook(m)) return;
  }
  switch (m.Msg) {
    case win::WM_ACTIVATEAPP:
      active_ = m.WParam != 0;
      // The events are posted rather than called, so OnActivate and OnDeactivate run later from
      // the queue, outside WM_ACTIVATEAPP.
      win::PostMessage(handle_, active_ ? CM_ACTIVATE : CM_DEACTIVATE, 0, 0);
      m.Result = 0;
      return;
    case CM_ACTIVATE:
      if (OnActivate) OnActivate(this);
      return;
    case CM_DEACTIVATE:
      if (OnDeactivate) OnDeactivate(this);
      return;
    case win::WM_CLOSE:
      if (main_form_) main_form_->Close();
      return;
    case win::WM_GETICON:
      m.Result = static_cast<LRESULT>(icon_.Handle().value);
      return;
    default: break;
  }
  m.Result = win::DefWindowProc(handle_, m.Msg, m.WParam, m.LParam);
}

void TApplication::DispatchOne(const win::MSG& msg) {
  win::TranslateMessage(msg);
  win::DispatchMessage(msg);
}

// Returns true whenever a message was taken, WM_QUIT included; WM_QUIT only sets terminated_ and
// is not dispatched.
bool TApplication::ProcessMessage(win::MSG& msg) {
  if (!win::PeekMessage(msg, {}, 0, 0, win::PM_REMOVE)) return false;
  if (msg.message == win::WM_QUIT) {
    terminated_ = true;
  } else {
    DispatchOne(msg);
  }
  return true;
}

void TApplication::ProcessMessages() {
  win::MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::Idle() {
  UpdateMouseControl();
  bool done = true;
  if (OnIdle) {
    try {
      OnIdle(this, done);
    } catch (...) {
      HandleException(this);
    }
  }
}

// Idle runs only when nothing was waiting. It is followed by a blocking GetMessage, whose false
// answer ends the loop.
void TApplication::HandleMessage() {
  win::MSG msg;
  if (ProcessMessage(msg)) return;
  Idle();
  if (terminated_) return;
  if (!win::GetMessage(msg, {}, 0, 0)) {
    terminated_ = true;
    return;
  }
  DispatchOne(msg);
}

// Without a main form, nothing is shown and Run returns at once.
void TApplication::Run() {
  if (!main_form_) return;
  main_form_->Show();
  while (!terminated_) HandleMessage();
}

// The guard means repeated calls post a single quit message.
void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  win::PostQuitMessage(0);
}

// Only forms with a window that are visible now are remembered, so Restore shows exactly those and
// leaves already hidden forms hidden.
void TApplication::Minimize() {
  if (minimized_) return;
  minimized_ = true;
  minimized_forms_.clear();
  for (int32_t i = 0; i < Screen().FormCount(); ++i) {
    TCustomForm* form = Screen().Forms(i);
    if (form->HandleAllocated() && win::IsWindowVisible(form->HandleOrZero())) minimized_forms_.push_back(form);
  }
  for (TCustomForm* form : minimized_forms_) win::ShowWindow(form->HandleOrZero(), win::SW_HIDE);
}

void TApplication::Restore() {
  if (!minimized_) return;
  minimized_ = false;
  // A remembered form is shown only if it is still in the screen's list; the equality test runs
  // before form is dereferenced. A form freed while minimized is therefore never touched.
  for (TCustomForm* form : minimized_forms_) {
    for (int32_t i = 0; i < Screen().FormCount(); ++i) {
      if (Screen().Forms(i) == form && form->HandleAllocated()) win::ShowWindow(form->HandleOrZero(), win::SW_SHOW);
    }
  }
  minimized_forms_.clear();
}

// Must run while an exception is being handled, because the bare throw rethrows it. EAbort is
// dropped. Exceptions not derived from std::exception bypass OnException and get a generic
// message.
void TApplication::HandleException(TObject* sender) {
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    if (OnException) {
      OnException(sender, e);
    } else {
      ShowException(e);
    }
  } catch (...) {
    ShowException(Exception("Unknown exception"));
  }
}

void TApplication::ShowException(const std::exception& e) {
  std::string text = e.what();
  // Example: "File not found" becomes "File not found."; an empty text stays empty.
  if (!text.empty() && text.back() != '.') text += '.';
  // Order of choice: a set reporter first, then a message form when enabled, otherwise stderr.
  if (reporter_) {
    reporter_(text);
  } else if (exceptions_in_form_) {
    ShowMessage(text);
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

// ---- TScreen ----

VCL_IMPLEMENT_CLASS(TScreen)

void TScreen::DescribeClass(TClassBuilder<TScreen>&) {}

TScreen::TScreen(TComponent* owner) : TComponent(owner) {
  menu_font_.SetName("Tahoma");
  menu_font_.SetHeight(-11);
}

void TScreen::AddForm(TCustomForm& form) { forms_.push_back(&form); }

// Removes every occurrence and clears the active form when it is this one, so ActiveForm does not
// keep pointing at it.
void TScreen::RemoveForm(TCustomForm& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
  if (active_form_ == &form) active_form_ = nullptr;
}

int32_t TScreen::Width() const { return win::ScreenSize().cx; }
int32_t TScreen::Height() const { return win::ScreenSize().cy; }

TRect TScreen::WorkAreaRect() const {
  TRect r;
  win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

// The window is ignored; every window gets the one work area.
TRect TScreen::MonitorWorkareaRect(HWND) const { return WorkAreaRect(); }

void TScreen::SetCursor(TCursor c) {
  cursor_ = c;
  // crDefault shows the arrow cursor, while cursor_ still answers crDefault.
  win::SetCursor(CursorHandle(c == crDefault ? crArrow : c));
}

}  // namespace vcl
