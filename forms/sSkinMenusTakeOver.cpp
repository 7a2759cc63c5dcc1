// Taking menus over and giving them back: the painter's handlers go only
// into empty item events and leave only when they are still the painter's,
// so handlers a program assigned itself are never replaced.
#include "forms/sSkinMenus.h"
#include "platform/vcl/Application.h"
#include "render/sMessages.h"

namespace velour {

namespace {

// True only for a top-level item of a menu bar, that is, a direct child of the bar's root Items.
// Items deeper in a bar menu count as popup items.
bool IsBarItem(const vcl::TMenuItem& item) {
  const vcl::TMenu* menu = item.GetParentMenu();
  return menu != nullptr && menu->IsMenuBar() && item.Parent() == &menu->Items();
}

bool Destroying(const vcl::TComponent& c) { return c.ComponentState().Contains(vcl::csDestroying); }

// Every manager made takes a painter once the form layer is linked in.
[[maybe_unused]] const bool g_installed = [] {
  TsSkinableMenus::Install();
  return true;
}();

// Installs the painter's handler only into an empty event, so a handler the program assigned
// itself is kept.
template <class Event>
void InstallIfEmpty(Event& event, const Event& own) {
  if (!event) event = own;
}

// Clears the event only when it equals a freshly built delegate for the same painter and method,
// so a handler that replaced the painter's survives removal.
template <class Event>
void RemoveIfOwn(Event& event, const Event& own) {
  if (event && event == own) event = Event{};
}

}  // namespace

void TsSkinableMenus::InstallPopupHandlers(vcl::TMenuItem& item) {
  InstallIfEmpty(item.OnAdvancedDrawItem, vcl::TAdvancedMenuDrawItemEvent::Of(this, &TsSkinableMenus::DrawItem));
  InstallIfEmpty(item.OnMeasureItem, vcl::TMenuMeasureItemEvent::Of(this, &TsSkinableMenus::MeasureItem));
}

void TsSkinableMenus::RemovePopupHandlers(vcl::TMenuItem& item) {
  RemoveIfOwn(item.OnAdvancedDrawItem, vcl::TAdvancedMenuDrawItemEvent::Of(this, &TsSkinableMenus::DrawItem));
  RemoveIfOwn(item.OnMeasureItem, vcl::TMenuMeasureItemEvent::Of(this, &TsSkinableMenus::MeasureItem));
}

void TsSkinableMenus::InstallBarHandlers(vcl::TMenuItem& item) {
  InstallIfEmpty(item.OnAdvancedDrawItem,
                 vcl::TAdvancedMenuDrawItemEvent::Of(this, &TsSkinableMenus::DrawMenuBarItem));
  InstallIfEmpty(item.OnMeasureItem, vcl::TMenuMeasureItemEvent::Of(this, &TsSkinableMenus::MeasureMenuBarItem));
}

void TsSkinableMenus::RemoveBarHandlers(vcl::TMenuItem& item) {
  RemoveIfOwn(item.OnAdvancedDrawItem, vcl::TAdvancedMenuDrawItemEvent::Of(this, &TsSkinableMenus::DrawMenuBarItem));
  RemoveIfOwn(item.OnMeasureItem, vcl::TMenuMeasureItemEvent::Of(this, &TsSkinableMenus::MeasureMenuBarItem));
}

// Returns early on an unchanged value, so the whole-application walk runs only when the state
// really flips.
void TsSkinableMenus::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  ApplyToApplication();
}

// The painter is active while its owner is active, but never while RemovingSkin is set.
void TsSkinableMenus::Refresh() { SetActive(owner_.Active() && !RemovingSkin); }

// Drops the menu cache before anything else, so the next paint measures with the new skin.
// ApplyToApplication then runs only if the resulting active state differs from the current one.
void TsSkinableMenus::SkinChanged(bool active) {
  ClearMenuCache();
  skin_border_width_ = -1;
  SetActive(active && owner_.Active());
}

// Does nothing at design time. Popups are skinned only when the painter is active and the owner
// has SkinnedPopups set. Main menus get bar handling from active_, and their item subtrees get
// popup hooking. Standalone menu items are hooked unless they belong to a menu bar.
void TsSkinableMenus::ApplyToApplication() {
  if (owner_.Designing) return;
  const bool popups = active_ && owner_.SkinnedPopups;
  auto walk = [&](auto& self, vcl::TComponent& parent) -> void {
    for (int32_t i = 0; i < parent.ComponentCount(); ++i) {
      vcl::TComponent* c = parent.Components(i);
      if (auto* main = dynamic_cast<vcl::TMainMenu*>(c)) {
        TakeOverMainMenu(*main, active_);
        for (int32_t k = 0; k < main->Items().Count(); ++k) HookItems(main->Items().Items(k), popups);
      } else if (auto* popup = dynamic_cast<vcl::TPopupMenu*>(c)) {
        TakeOverPopup(*popup, popups);
      } else if (auto* item = dynamic_cast<vcl::TMenuItem*>(c)) {
        const vcl::TMenu* menu = item->GetParentMenu();
        if (menu == nullptr || !menu->IsMenuBar()) HookItems(*item, popups);
      }
      // Recurses into every component, so menus owned by forms that the application owns are
      // reached as well.
      self(self, *c);
    }
  };
  walk(walk, vcl::Application());
  // Forms made without owner are not the application's components; the
  // skinned ones are found through their registry.
  for (vcl::TWinControl* form : SkinnedForms()) {
    // Forms the application owns were already covered by the first walk, and skipping them here
    // keeps them from being walked twice.
    if (form->Owner() != &vcl::Application()) walk(walk, *form);
  }
}

// There are three cases. When skinned and active, it installs bar handlers and turns owner draw
// on, but only with SkinnedPopups. When skinned but inactive, it changes nothing. When not
// skinned, it removes only the painter's bar handlers, and it resets owner draw unless the menu is
// being destroyed.
void TsSkinableMenus::TakeOverMainMenu(vcl::TMainMenu& menu, bool skinned) {
  if (skinned && active_) {
    if (!owner_.SkinnedPopups) return;
    for (int32_t i = 0; i < menu.Items().Count(); ++i) InstallBarHandlers(menu.Items().Items(i));
    menu.SetOwnerDraw(true);
  } else if (!skinned) {
    for (int32_t i = 0; i < menu.Items().Count(); ++i) RemoveBarHandlers(menu.Items().Items(i));
    if (!Destroying(menu)) menu.SetOwnerDraw(false);
  }
}

// Owner draw and maNone follow the same flag: skinned popups get maNone included, and unskinned
// ones get it excluded. The item tree is then hooked or unhooked to match.
void TsSkinableMenus::TakeOverPopup(vcl::TPopupMenu& popup, bool skinned) {
  const bool on = skinned && owner_.SkinnedPopups;
  popup.SetOwnerDraw(on);
  vcl::TMenuAnimation animation = popup.MenuAnimation();
  if (on) {
    animation.Include(vcl::maNone);
  } else {
    animation.Exclude(vcl::maNone);
  }
  popup.SetMenuAnimation(animation);
  HookItems(popup.Items(), on);
}

// Visits every descendant of item depth-first, but not item itself. Install skips bar items, while
// removal applies to all of them.
void TsSkinableMenus::HookItems(vcl::TMenuItem& item, bool skinned) {
  for (int32_t i = 0; i < item.Count(); ++i) {
    vcl::TMenuItem& sub = item.Items(i);
    if (skinned) {
      if (!IsBarItem(sub)) InstallPopupHandlers(sub);
    } else {
      RemovePopupHandlers(sub);
    }
    HookItems(sub, skinned);
  }
}

// Called from PrepareMenus just before an item is measured. It sets owner draw on the item's menu
// unless that menu is being destroyed, then removes both handler kinds or installs the kind that
// fits the item.
void TsSkinableMenus::PrepareItem(vcl::TMenuItem& item, bool skinned) {
  if (vcl::TMenu* menu = item.GetParentMenu(); menu != nullptr && !Destroying(*menu)) menu->SetOwnerDraw(skinned);
  if (!skinned) {
    RemovePopupHandlers(item);
    RemoveBarHandlers(item);
  } else if (IsBarItem(item)) {
    InstallBarHandlers(item);
  } else if (owner_.SkinnedPopups) {
    InstallPopupHandlers(item);
  }
}

// Acts only for the default manager and never at design time. The bar is skinned only when the
// frame is drawn too. The walk covers the form's direct components and descends only into
// components owned by bar menu items.
void TsSkinableMenus::UpdateFormMenus(vcl::TComponent& form, bool skinned, bool draw_non_client) {
  if (owner_.Designing || !owner_.IsDefault()) return;
  const bool popups = skinned && owner_.SkinnedPopups;
  auto walk = [&](auto& self, vcl::TComponent& parent) -> void {
    for (int32_t i = 0; i < parent.ComponentCount(); ++i) {
      vcl::TComponent* c = parent.Components(i);
      if (auto* main = dynamic_cast<vcl::TMainMenu*>(c)) {
        TakeOverMainMenu(*main, skinned && draw_non_client);
        for (int32_t k = 0; k < main->Items().Count(); ++k) HookItems(main->Items().Items(k), popups);
      } else if (auto* popup = dynamic_cast<vcl::TPopupMenu*>(c)) {
        TakeOverPopup(*popup, popups);
      } else if (auto* item = dynamic_cast<vcl::TMenuItem*>(c)) {
        const vcl::TMenu* menu = item->GetParentMenu();
        if (menu != nullptr && menu->IsMenuBar()) {
          self(self, *item);
        } else {
          HookItems(*item, popups);
        }
      }
    }
  };
  walk(walk, form);
}

}  // namespace velour
