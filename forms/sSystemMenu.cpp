/*
 * Builds a pop-up copy of a form's window menu for a skinned frame provider, and decides from the
 * form's border style, border icons and window state which entries and title buttons are shown and
 * usable. BuildItems reads the platform window menu in a fixed order: five standard entries, a
 * separator, any other entries the window menu holds, a second separator when there were any, and
 * Close last, with each item's Tag holding its command. UpdateItems then sets visibility and
 * enabled state by item name, and UpdateSkinItems puts a skins sub-menu at the top. ShowSystemMenu
 * either pops up this menu when the manager skins pop-ups, or greys the platform's own menu with
 * the same rules and tracks it directly.
 */
#include "forms/sSystemMenu.h"

#include <algorithm>
#include <array>

#include "forms/sSkinMenus.h"
#include "forms/sSkinProvider.h"
#include "platform/vcl/Application.h"
#include "platform/win/Win.h"

namespace velour {

namespace {

// Name of the skins sub-menu and prefix of its children's names, which become "SkinSelectItem1",
// "SkinSelectItem2" and so on; UpdateSkinItems recognises an existing sub-menu only by this name
// at index 0.
constexpr char kSkinItemName[] = "SkinSelectItem";
constexpr char kAvailableSkins[] = "Available skins";
// SkinClick keeps a caption only up to the end of this mark.
constexpr char kInternalMark[] = "(internal)";
// A new column after every 20 skins.
constexpr int32_t kSkinsPerColumn = 20;

// Name is the key ItemNamed and UpdateItems look items up by; Command is both read from the
// platform menu and stored as the item's Tag; Fallback is the caption used when the platform menu
// gives no text for Command.
struct StandardItem {
  const char* Name;
  win::UINT Command;
  const char* Fallback;
};
constexpr std::array<StandardItem, 5> kStandardItems{{
    {"vlIR", win::SC_RESTORE, "Restore"},
    {"vlIM", win::SC_MOVE, "Move"},
    {"vlIS", win::SC_SIZE, "Size"},
    {"vlIN", win::SC_MINIMIZE, "Minimize"},
    {"vlIX", win::SC_MAXIMIZE, "Maximize"},
}};
// Kept apart from the other five because BuildItems adds Close last, after the entries it copies.
constexpr StandardItem kCloseItem{"vlIC", win::SC_CLOSE, "Close"};

// The caption and the shortcut text of a window-menu entry ("&Close\tAlt+F4").
struct SplitText {
  std::string Caption;
  std::string ShortCut;
};
// Only the first tab splits: "&Close\tAlt+F4" gives Caption "&Close" and ShortCut "Alt+F4"; text
// with no tab is all caption with an empty shortcut, which callers take as no shortcut.
SplitText Split(const std::string& text) {
  const size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

// Made with no owner; the returned unique_ptr passes ownership to whichever menu item it is added
// or inserted into.
std::unique_ptr<vcl::TMenuItem> NewItem(const std::string& name, const std::string& caption) {
  auto item = std::make_unique<vcl::TMenuItem>(nullptr);
  item->SetName(name);
  item->SetCaption(caption);
  return item;
}

// Removes every '&', so an escaped "&&" is dropped as well: "A&&B" becomes "AB".
std::string StripAmpersands(std::string s) {
  std::erase(s, '&');
  return s;
}

}  // namespace

VCL_IMPLEMENT_CLASS(TsCustomSysMenu)
VCL_IMPLEMENT_CLASS(TsSystemMenu)

void TsCustomSysMenu::DescribeClass(vcl::TClassBuilder<TsCustomSysMenu>&) {}
void TsSystemMenu::DescribeClass(vcl::TClassBuilder<TsSystemMenu>&) {}

// Provider must be non-null, since Form is read from it here. When the form has no handle yet,
// BuildItems leaves the menu empty, and the next UpdateItems rebuilds because the close item is
// missing.
TsSystemMenu::TsSystemMenu(RoZiveZazududo* provider)
    : TsCustomSysMenu(nullptr), Provider(provider), Form(provider->Form()) {
  SetName("SysMenu");
  BuildItems();
}

bool TsSystemMenu::BoxedStyle() const {
  return Form->BorderStyle() == vcl::bsSingle || Form->BorderStyle() == vcl::bsSizeable;
}

bool TsSystemMenu::MdiChild() const { return Form->FormStyle() == vcl::fsMDIChild; }

// Close is visible exactly when the provider's SysMenuStyleRemoved flag is set, and VisibleMax,
// VisibleMin and VisibleRestore all require it too.
bool TsSystemMenu::VisibleClose() const { return Provider->SysMenuStyleRemoved; }

// Minimized and MDI-child forms always show Max; other forms need a single or sizeable border plus
// biMaximize, so a bsDialog form stays hidden even with the icon.
bool TsSystemMenu::VisibleMax() const {
  return VisibleClose() &&
         (Provider->Minimized() || MdiChild() || (BoxedStyle() && Form->BorderIcons().Contains(vcl::biMaximize)));
}

bool TsSystemMenu::VisibleMin() const {
  return VisibleClose() &&
         (Provider->Minimized() || MdiChild() || (BoxedStyle() && Form->BorderIcons().Contains(vcl::biMinimize)));
}

// An MDI child with biMaximize keeps Max enabled while maximized; any other form needs a boxed
// border and must not already be maximized.
bool TsSystemMenu::EnabledMax() const {
  return Form->BorderIcons().Contains(vcl::biMaximize) && (MdiChild() || (!Provider->Maximized() && BoxedStyle()));
}

bool TsSystemMenu::EnabledMin() const {
  return Form->BorderIcons().Contains(vcl::biMinimize) && !Provider->Minimized();
}

// A minimized form can always restore, with or without biMaximize; a maximized form can restore
// only when it has biMaximize.
bool TsSystemMenu::EnabledRestore() const {
  const bool not_normal = Provider->Maximized() || Provider->Minimized();
  return (Form->BorderIcons().Contains(vcl::biMaximize) && not_normal) || Provider->Minimized();
}

bool TsSystemMenu::VisibleRestore() const { return VisibleClose() && (MdiChild() || BoxedStyle()); }

// Unlike the other visibility queries, this one does not depend on VisibleClose.
bool TsSystemMenu::VisibleSize() const {
  const vcl::TFormBorderStyle s = Form->BorderStyle();
  return MdiChild() || (s != vcl::bsNone && s != vcl::bsDialog && s != vcl::bsToolWindow);
}

bool TsSystemMenu::EnabledMove() const { return !Provider->Maximized(); }

bool TsSystemMenu::EnabledSize() const { return Form->BorderStyle() != vcl::bsSingle && !Provider->Minimized(); }

// Searches only the top level and returns the first match, so children of the skins sub-menu are
// never found.
vcl::TMenuItem* TsSystemMenu::ItemNamed(const std::string& name) const {
  vcl::TMenuItem& root = Items();
  for (int32_t i = 0; i < root.Count(); ++i) {
    if (root.Items(i).Name() == name) return &root.Items(i);
  }
  return nullptr;
}

void TsSystemMenu::BuildItems() {
  // Clearing first keeps repeated builds from duplicating items, and copied_ is reset so
  // CopiedCount always describes the latest build.
  Items().Clear();
  copied_ = 0;
  // Either early return leaves the menu empty; UpdateItems treats this as a missing close item and
  // tries again.
  if (!Form->HandleAllocated()) return;
  const win::HMENU menu = win::GetSystemMenu(Form->HandleOrZero(), false);
  if (!menu) return;
  auto standard = [&](const StandardItem& s, vcl::TNotifyEvent click) {
    const std::string text = win::GetMenuString(menu, s.Command, win::MF_BYCOMMAND);
    // A command the platform menu lacks reads as empty text, so the fallback caption stands in and
    // the item still exists for UpdateItems to hide.
    const SplitText parts = Split(text.empty() ? std::string(s.Fallback) : text);
    auto item = NewItem(s.Name, parts.Caption);
    item->SetTag(static_cast<int32_t>(s.Command));
    if (!parts.ShortCut.empty()) item->SetShortCut(vcl::TextToShortCut(parts.ShortCut));
    item->OnClick = click;
    Items().Add(std::move(item));
  };
  standard(kStandardItems[0], vcl::TNotifyEvent::Of(this, &TsSystemMenu::RestoreClick));
  standard(kStandardItems[1], vcl::TNotifyEvent::Of(this, &TsSystemMenu::MoveClick));
  standard(kStandardItems[2], vcl::TNotifyEvent::Of(this, &TsSystemMenu::SizeClick));
  standard(kStandardItems[3], vcl::TNotifyEvent::Of(this, &TsSystemMenu::MinimizeClick));
  standard(kStandardItems[4], vcl::TNotifyEvent::Of(this, &TsSystemMenu::MaximizeClick));
  Items().Add(NewItem("", "-"));
  const int count = win::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const win::UINT command = win::GetMenuItemID(menu, i);
    // Skips GetMenuItemID's 0xFFFFFFFF (sub-menus), 0 (separators) and the system-command range
    // from 0xF000, so only the remaining application entries are copied, reading their text by
    // position since i is a position.
    if (command == 0xFFFFFFFF || command == 0 || command >= 0xF000) continue;
    const SplitText parts = Split(win::GetMenuString(menu, static_cast<win::UINT>(i), win::MF_BYPOSITION));
    auto item = NewItem("", parts.Caption);
    item->SetTag(static_cast<int32_t>(command));
    if (!parts.ShortCut.empty()) item->SetShortCut(vcl::TextToShortCut(parts.ShortCut));
    // CopiedClick posts the command kept in the Tag, so copied entries need no handler of their
    // own.
    item->OnClick = vcl::TNotifyEvent::Of(this, &TsSystemMenu::CopiedClick);
    Items().Add(std::move(item));
    ++copied_;
  }
  if (copied_ > 0) Items().Add(NewItem("", "-"));
  standard(kCloseItem, vcl::TNotifyEvent::Of(this, &TsSystemMenu::CloseClick));
}

void TsSystemMenu::UpdateItems(bool rebuild) {
  // Items are found by name, so any standard item that is missing is skipped; Move is always
  // visible and only its enabled state changes.
  if (rebuild || ItemNamed(kCloseItem.Name) == nullptr) BuildItems();
  auto set = [&](const char* name, bool visible, bool enabled) {
    if (vcl::TMenuItem* item = ItemNamed(name)) {
      item->SetVisible(visible);
      item->SetEnabled(enabled);
    }
  };
  set("vlIR", VisibleRestore(), EnabledRestore());
  set("vlIM", true, EnabledMove());
  set("vlIS", VisibleSize(), EnabledSize());
  set("vlIN", VisibleMin(), EnabledMin());
  set("vlIX", VisibleMax(), EnabledMax());
  set(kCloseItem.Name, VisibleClose(), true);
}

// Only a sub-menu already at index 0 is replaced. The new sub-menu is built from the manager's
// de-duplicated skin list, and nothing is inserted when that list is empty or the manager is
// missing.
void TsSystemMenu::UpdateSkinItems() {
  vcl::TMenuItem& root = Items();
  if (root.Count() > 0 && root.Items(0).Name() == kSkinItemName) {
    // The old sub-menu goes with its items, and the separator behind it.
    root.Delete(0);
    if (root.Count() > 0 && root.Items(0).IsLine()) root.Delete(0);
  }
  TsSkinManager* manager = Provider->SkinData.SkinManager();
  if (manager == nullptr) return;
  // A skin that is both a folder and a package is one choice.
  std::vector<std::string> names;
  for (std::string& name : manager->ListSkins(TsListKind::Both)) {
    // A name is kept only the first time it appears, so list order is preserved and a skin present
    // both as a folder and as a package shows once.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  if (names.empty()) return;
  auto sub = NewItem(kSkinItemName, kAvailableSkins);
  for (size_t i = 0; i < names.size(); ++i) {
    auto item = NewItem(kSkinItemName + std::to_string(i + 1), names[i]);
    item->SetRadioItem(true);
    item->SetChecked(names[i] == manager->SkinName());
    // The 21st skin (i == 20) starts a second column and the 41st a third; the first item never
    // breaks.
    if (i > 0 && i % kSkinsPerColumn == 0) item->SetBreak(vcl::mbBarBreak);
    item->OnClick = vcl::TNotifyEvent::Of(this, &TsSystemMenu::SkinClick);
    sub->Add(std::move(item));
  }
  // Inserting the separator and then the sub-menu at 0 leaves the sub-menu first and the separator
  // second, which is the layout the removal step above expects.
  root.Insert(0, NewItem("", "-"));
  root.Insert(0, std::move(sub));
}

void TsSystemMenu::SendCommand(win::UINT command) {
  // SendMessage runs the command before returning, so callers that then call UpdateItems see the
  // form's new state.
  if (Form->HandleAllocated()) win::SendMessage(Form->HandleOrZero(), win::WM_SYSCOMMAND, command, 0);
}

void TsSystemMenu::RestoreClick(vcl::TObject*) {
  SendCommand(win::SC_RESTORE);
  UpdateItems(false);
}

void TsSystemMenu::MoveClick(vcl::TObject*) { SendCommand(win::SC_MOVE); }

void TsSystemMenu::SizeClick(vcl::TObject*) { SendCommand(win::SC_SIZE); }

void TsSystemMenu::MinimizeClick(vcl::TObject*) {
  // When this form is the application's main form, the whole application is minimized instead of
  // only this window.
  if (vcl::Application().MainForm() == Form) {
    vcl::Application().Minimize();
    UpdateItems(false);
  } else {
    SendCommand(win::SC_MINIMIZE);
  }
}

void TsSystemMenu::MaximizeClick(vcl::TObject*) {
  SendCommand(win::SC_MAXIMIZE);
  UpdateItems(false);
}

void TsSystemMenu::CloseClick(vcl::TObject*) { SendCommand(win::SC_CLOSE); }

void TsSystemMenu::CopiedClick(vcl::TObject* sender) {
  const auto* item = dynamic_cast<const vcl::TMenuItem*>(sender);
  if (item != nullptr && Form->HandleAllocated()) {
    // Posted rather than sent, so the command runs after the menu has closed; the Tag goes through
    // uint32_t so a command stored as a negative int32_t is not sign-extended.
    win::PostMessage(Form->HandleOrZero(), win::WM_SYSCOMMAND, static_cast<win::WPARAM>(static_cast<uint32_t>(item->Tag())), 0);
  }
}

void TsSystemMenu::SkinClick(vcl::TObject* sender) {
  const auto* item = dynamic_cast<const vcl::TMenuItem*>(sender);
  TsSkinManager* manager = Provider->SkinData.SkinManager();
  if (item == nullptr || manager == nullptr) return;
  std::string name = StripAmpersands(item->Caption());
  // "A (internal) extra" becomes "A (internal)"; a caption without the mark is used whole, with
  // its ampersands already removed.
  if (const size_t at = name.find(kInternalMark); at != std::string::npos) {
    name.resize(at + std::string(kInternalMark).size());
  }
  // The switch may rebuild this menu's items: nothing of this menu is used
  // after it.
  manager->SetSkinName(name);
}

TsSystemMenu& SystemMenuOf(RoZiveZazududo& p) {
  // Created on first request and then owned by the provider, so later calls return the same menu.
  if (!p.SystemMenu) p.SystemMenu = std::make_unique<TsSystemMenu>(&p);
  return *p.SystemMenu;
}

void ShowSystemMenu(RoZiveZazududo& p, int32_t x, int32_t y) {
  vcl::TCustomForm& form = *p.Form();
  if (!form.HandleAllocated()) return;
  TsSystemMenu& menu = SystemMenuOf(p);
  TsSkinManager* manager = p.SkinData.SkinManager();
  const win::HWND h = form.HandleOrZero();
  if (manager != nullptr && manager->SkinnedPopups) {
    // Rebuilds only when entries were copied last time, so the copies match the current platform
    // menu; otherwise UpdateItems rebuilds only if the close item is missing.
    menu.UpdateItems(menu.CopiedCount() > 0);
    // An empty menu means BuildItems found no handle or no window menu, and then no skins sub-menu
    // is added.
    if (p.MakeSkinMenu && menu.Items().Count() > 0) menu.UpdateSkinItems();
    if (TsSkinableMenus* painter = MenuPainterOf(manager)) painter->TakeOverPopup(menu, true);
    // The menu loop may free the form, the provider and this menu: nothing
    // of them is used after it.
    menu.Popup(x, y);
    return;
  }
  const win::HMENU own = win::GetSystemMenu(h, false);
  if (!own) return;
  auto grey = [&](win::UINT command, bool enabled) {
    win::EnableMenuItem(own, command, win::MF_BYCOMMAND | (enabled ? win::MF_ENABLED : win::MF_GRAYED));
  };
  const auto style = static_cast<win::DWORD>(win::GetWindowLong(h, win::GWL_STYLE));
  // WS_VISIBLE is off only while the entries are greyed; the saved style is written back unchanged
  // before the menu is tracked.
  win::SetWindowLong(h, win::GWL_STYLE, static_cast<win::LONG_PTR>(style & ~win::WS_VISIBLE));
  grey(win::SC_RESTORE, menu.VisibleRestore() && menu.EnabledRestore());
  // Move uses the provider's state rather than EnabledMove, so it is also greyed while minimized.
  grey(win::SC_MOVE, !p.Maximized() && !p.Minimized());
  grey(win::SC_SIZE, menu.VisibleSize() && menu.EnabledSize() && form.WindowState() == vcl::wsNormal);
  grey(win::SC_MINIMIZE, menu.VisibleMin() && menu.EnabledMin());
  grey(win::SC_MAXIMIZE, menu.VisibleMax() && menu.EnabledMax());
  grey(win::SC_CLOSE, menu.VisibleClose());
  win::SetWindowLong(h, win::GWL_STYLE, static_cast<win::LONG_PTR>(style));
  // TPM_RETURNCMD makes the call return the chosen command, with 0 for a dismissed menu. IsWindow
  // is checked because the window may have been destroyed during the menu loop.
  const win::UINT_PTR command =
      win::TrackPopupMenu(own, win::TPM_RETURNCMD | win::TPM_RIGHTBUTTON, x, y, 0, h);
  if (command != 0 && win::IsWindow(h)) win::PostMessage(h, win::WM_SYSCOMMAND, static_cast<win::WPARAM>(command), 0);
}

}  // namespace velour
