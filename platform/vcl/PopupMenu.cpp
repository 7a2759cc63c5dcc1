// TPopupMenu and the pop-up list: the hidden window that owns pop-up menus
// while they are shown and hands their messages to them.
#include <algorithm>

#include "platform/vcl/Menus.h"
#include "platform/win/Messages.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"

namespace vcl {
namespace {

constexpr const char* kPopupListClass = "TPUtilWindow";

const TEnumInfo kAlignmentInfo{"TPopupAlignment", {"paLeft", "paRight", "paCenter"}};
const TEnumInfo kAnimationInfo{"TMenuAnimations",
                               {"maLeftToRight", "maRightToLeft", "maTopToBottom", "maBottomToTop", "maNone"}};

}  // namespace

VCL_IMPLEMENT_CLASS(TPopupMenu)

void TPopupMenu::DescribeClass(TClassBuilder<TPopupMenu>& b) {
  b.Enumeration<TPopupAlignment>("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment, kAlignmentInfo,
                                 paLeft);
  b.Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true);
  b.Set<TMenuAnimationItem>("MenuAnimation", &TPopupMenu::MenuAnimation, &TPopupMenu::SetMenuAnimation,
                            kAnimationInfo, TMenuAnimation{});
  b.Event("OnPopup", &TPopupMenu::OnPopup);
}

// Each popup menu joins the shared list when built and leaves it when destroyed, so the list's
// window procedure only reaches live menus.
TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) { PopupList().Add(this); }

TPopupMenu::~TPopupMenu() { PopupList().Remove(this); }

void TPopupMenu::SetPopupComponent(TComponent* component) {
  // The old component's free notification is dropped before switching, so only the current one
  // reports its destruction, and Notification then clears the pointer.
  if (popup_component_) popup_component_->RemoveFreeNotification(this);
  popup_component_ = component;
  if (component) component->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TMenu::Notification(component, operation);
  if (operation == opRemove && component == popup_component_) popup_component_ = nullptr;
}

win::UINT TPopupMenu::TrackFlags() const {
  win::UINT flags = win::TPM_RIGHTBUTTON;
  if (alignment_ == paRight) flags |= win::TPM_RIGHTALIGN;
  if (alignment_ == paCenter) flags |= win::TPM_CENTERALIGN;
  // Only maNone changes the flags; the other animation values add nothing here.
  if (animation_.Contains(maNone)) flags |= win::TPM_NOANIMATION;
  return flags;
}

void TPopupMenu::Popup(int32_t x, int32_t y) {
  popup_point_ = {x, y};
  // OnPopup runs before tracking starts, so a handler can still change the items shown.
  if (OnPopup) OnPopup(this);
  const win::HWND window = PopupList().Window();
  SetWindowHandle(window);
  // While the menu tracks, its messages go to the list's hidden window, whose WndProc hands them
  // to the menus.
  win::TrackPopupMenu(Handle(), TrackFlags(), x, y, 0, window);
}

// ---- the pop-up list ----

TPopupList& PopupList() {
  static TPopupList list;
  return list;
}

win::HWND TPopupList::Window() {
  // A reset window system may have given the old handle to another window.
  if (win::IsWindow(window_) && win::GetClassName(window_) == kPopupListClass) return window_;
  win::WNDCLASS wc;
  if (!win::GetClassInfo(kPopupListClass, wc)) {
    wc.lpfnWndProc = &TPopupList::WndProc;
    wc.lpszClassName = kPopupListClass;
    win::RegisterClass(wc);
  }
  window_ = win::CreateWindowEx(0, kPopupListClass, "", win::WS_POPUP, 0, 0, 0, 0, {});
  return window_;
}

void TPopupList::Remove(TPopupMenu* menu) { std::erase(menus_, menu); }

win::LRESULT TPopupList::WndProc(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
  // A handler may free menus: walk a copy and skip the ones gone since.
  const std::vector<TPopupMenu*> menus = PopupList().menus_;
  for (TPopupMenu* menu : menus) {
    const auto& now = PopupList().menus_;
    if (std::find(now.begin(), now.end(), menu) == now.end()) continue;
    win::LRESULT result = 0;
    // The first menu that handles the message ends the walk with its result; messages no menu
    // takes go to DefWindowProc.
    if (menu->DispatchMessage(msg, wp, lp, result)) return result;
  }
  return win::DefWindowProc(h, msg, wp, lp);
}

}  // namespace vcl
