// The manager's ties to the application: the default broadcasts every new
// manager takes, the hover tracker and the hook on the application window.
#include "platform/vcl/Application.h"
#include "platform/win/Messages.h"
#include "skin/sSkinManager.h"

namespace velour {

namespace {
// The broadcasts each new manager takes. This stays null until SetDefaultSkinBroadcasts installs
// one, so a manager made earlier has no broadcasts.
TsSkinBroadcasts* g_default_broadcasts = nullptr;
// A function-local static is built on its first call, so the factory exists whichever unit asks
// for it first during start-up.
TsMenuPainterFactory& MenuPainterFactory() {
  static TsMenuPainterFactory factory;
  return factory;
}
}  // namespace

TsSkinBroadcasts* DefaultSkinBroadcasts() { return g_default_broadcasts; }

void SetDefaultSkinBroadcasts(TsSkinBroadcasts* broadcasts) { g_default_broadcasts = broadcasts; }

const TsMenuPainterFactory& DefaultMenuPainterFactory() { return MenuPainterFactory(); }

void SetDefaultMenuPainterFactory(TsMenuPainterFactory factory) { MenuPainterFactory() = std::move(factory); }

// Setting the same window again does nothing, so HoverChanged fires only on a real change. The old
// target is saved before it is overwritten so the broadcast receives both windows.
void TsSkinManager::SetHoverTarget(win::HWND window) {
  if (window == hover_target_) return;
  const win::HWND left = hover_target_;
  hover_target_ = window;
  if (Broadcasts) Broadcasts->HoverChanged(*this, left, window);
}

// With SkinnedPopups off, every message passes on. WM_THEMECHANGED ends here. Activation is
// broadcast but still passes on. The two menu-border messages go to MenuBorderHandler and pass on
// when no handler is set.
bool TsSkinManager::MainWindowHook(vcl::TMessage& message) {
  if (!SkinnedPopups) return false;
  switch (message.Msg) {
    case win::WM_THEMECHANGED:
      return true;
    case vcl::CM_ACTIVATE:
      if (Broadcasts) Broadcasts->ApplicationActivated(*this);
      return false;
    case kMenuItemBorderMessage:
    case kMenuWindowBorderMessage:
      return MenuBorderHandler ? MenuBorderHandler(message) : false;
    default:
      return false;
  }
}

// The hook is keyed by this manager so UnhookMainWindow(this) can find it. FreeNotification makes
// the application's destruction arrive through Notification.
void TsSkinManager::HookApplicationWindow() {
  vcl::TApplication& application = vcl::Application();
  application.HookMainWindow([this](vcl::TMessage& message) { return MainWindowHook(message); }, this);
  hooked_application_ = &application;
  FreeNotification(&application);
}

// The pointer is cleared before unhooking, so a second call, or a call after the application is
// gone, returns at once.
void TsSkinManager::UnhookApplicationWindow() {
  auto* application = static_cast<vcl::TApplication*>(hooked_application_);
  if (!application) return;
  hooked_application_ = nullptr;
  application->UnhookMainWindow(this);
  RemoveFreeNotification(application);
}

void TsSkinManager::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TComponent::Notification(component, operation);
  // The application goes first (tests reset it): its hooks go with it.
  if (operation == vcl::opRemove && component == hooked_application_) hooked_application_ = nullptr;
}

}  // namespace velour
