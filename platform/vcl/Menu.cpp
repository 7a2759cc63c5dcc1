// TMenu and TMainMenu: finding items, dispatching the window's menu
// messages to them, and keeping a window's menu bar up to date.
#include "platform/vcl/Menus.h"
#include "platform/win/Messages.h"
#include "platform/win/OwnerDraw.h"
#include "platform/win/Window.h"

namespace vcl {
namespace {

// A depth-first search in menu order: each item is tested before its own submenu, so the first
// match in that order wins.
TMenuItem* Find(TMenuItem& parent, uintptr_t value, TFindItemKind kind) {
  for (int32_t i = 0; i < parent.Count(); ++i) {
    TMenuItem& item = parent.Items(i);
    switch (kind) {
      case fkCommand:
        if (item.Command() == value) return &item;
        break;
      case fkHandle:
        // Items whose handle is not allocated are skipped, so a handle value cannot match an item
        // that was never built.
        if (item.HandleAllocated() && item.Handle().value == value) return &item;
        break;
      case fkShortCut:
        // An item without a shortcut (0) never matches, even when the value looked up is 0.
        if (item.ShortCut() != 0 && item.ShortCut() == value) return &item;
        break;
    }
    if (TMenuItem* found = Find(item, value, kind)) return found;
  }
  return nullptr;
}

// Children are rebuilt before their parent, so the parent's rebuild sees submenus already up to
// date.
void RebuildAll(TMenuItem& item) {
  for (int32_t i = 0; i < item.Count(); ++i) RebuildAll(item.Items(i));
  item.MenuChanged(true);
}

}  // namespace

VCL_IMPLEMENT_CLASS(TMenu)
VCL_IMPLEMENT_CLASS(TMainMenu)

void TMenu::DescribeClass(TClassBuilder<TMenu>& b) {
  b.Component<TCustomImageList>("Images", &TMenu::Images, &TMenu::SetImages);
  b.Boolean("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw, false);
}

void TMainMenu::DescribeClass(TClassBuilder<TMainMenu>&) {}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(MakeComponent<TMenuItem>()) { items_->menu_ = this; }

TMenu::~TMenu() { items_.reset(); }

void TMenu::SetOwnerDraw(bool on) {
  if (on == owner_draw_) return;
  owner_draw_ = on;
  // Every item is rebuilt, since the owner-draw setting changes how each one is built.
  RebuildAll(*items_);
}

void TMenu::SetImages(TCustomImageList* images) {
  if (images == images_) return;
  // The free notification moves from the old image list to the new one, so only the list in use
  // can clear this reference.
  if (images_) images_->RemoveFreeNotification(this);
  images_ = images;
  if (images_) images_->FreeNotification(this);
  if (items_) RebuildAll(*items_);
}

void TMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // When the image list is destroyed, the menu drops it and rebuilds its items without images.
  if (operation == opRemove && component == images_) SetImages(nullptr);
}

TMenuItem* TMenu::FindItem(uintptr_t value, TFindItemKind kind) const {
  // Find looks only at the children of an item, so the root's own handle has to be checked here.
  if (kind == fkHandle && items_->HandleAllocated() && items_->Handle().value == value) return items_.get();
  return Find(*items_, value, kind);
}

bool TMenu::DispatchCommand(win::UINT command) {
  TMenuItem* item = FindItem(command, fkCommand);
  if (!item) return false;
  item->Click();
  return true;
}

bool TMenu::DispatchPopup(win::HMENU menu) {
  TMenuItem* item = FindItem(menu.value, fkHandle);
  if (!item) return false;
  item->Click();
  return true;
}

bool TMenu::IsShortCut(TShortCut shortcut) {
  TMenuItem* item = FindItem(shortcut, fkShortCut);
  if (!item) return false;
  // A shortcut fires only when the item and every ancestor below the root are enabled; a disabled
  // submenu blocks all the shortcuts under it.
  for (const TMenuItem* up = item; up && up != items_.get(); up = up->Parent()) {
    if (!up->Enabled()) return false;
  }
  item->Click();
  return true;
}

void TMenu::MenuChanged(TMenuItem*, bool) {}

// ---- TMainMenu ----

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() {
  // The window keeps no bar of a menu that is gone.
  if (WindowHandle() && Items().HandleAllocated() && win::GetMenu(WindowHandle()) == Handle()) {
    win::SetMenu(WindowHandle(), {});
  }
}

void TMainMenu::SetWindowHandle(win::HWND h) {
  const win::HWND old = WindowHandle();
  // The old window loses its bar only when the bar it shows is this menu's.
  if (old && old != h && Items().HandleAllocated() && win::GetMenu(old) == Handle()) win::SetMenu(old, {});
  TMenu::SetWindowHandle(h);
  if (h) win::SetMenu(h, Handle());
}

// The bar is redrawn only while the window shows this menu's bar; DrawMenuBar makes the change
// visible.
void TMainMenu::MenuChanged(TMenuItem* source, bool rebuild) {
  TMenu::MenuChanged(source, rebuild);
  // Only while the window shows this menu's bar (a form may have another
  // menu, or none, by now).
  const win::HWND h = WindowHandle();
  if (h && Items().HandleAllocated() && win::GetMenu(h) == Handle()) win::DrawMenuBar(h);
}

}  // namespace vcl
