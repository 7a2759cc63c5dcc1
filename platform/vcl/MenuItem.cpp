// TMenuItem: the item tree, its commands and the menu handles it fills.
#include <algorithm>

#include "platform/vcl/Menus.h"

namespace vcl {
namespace {

// Commands in use; the lowest free one goes to the next item.
constexpr win::UINT kLastCommand = 0xEFFF;
// One flag per command identifier, sized kLastCommand + 1 so that index kLastCommand is valid;
// slot 0 is never handed out, so 0 can mean "no command".
std::vector<bool>& CommandsInUse() {
  static std::vector<bool> used(kLastCommand + 1, false);
  return used;
}

// Scans upward from 1, so a released identifier is reused first: with 1, 2 and 3 taken and 2
// released, the next item gets 2. Raises EMenuError once all 0xEFFF are taken.
win::UINT UniqueCommand() {
  std::vector<bool>& used = CommandsInUse();
  for (win::UINT c = 1; c <= kLastCommand; ++c) {
    if (!used[c]) {
      used[c] = true;
      return c;
    }
  }
  throw EMenuError("Too many menu items");
}

void ReleaseCommand(win::UINT command) {
  if (command != 0) CommandsInUse()[command] = false;
}

const TEnumInfo kMenuBreakInfo{"TMenuBreak", {"mbNone", "mbBreak", "mbBarBreak"}};

}  // namespace

VCL_IMPLEMENT_CLASS(TMenuItem)

void TMenuItem::DescribeClass(TClassBuilder<TMenuItem>& b) {
  // The trailing values match the fields' initial values in the header (mbNone, Enabled true,
  // ImageIndex -1).
  b.Enumeration<TMenuBreak>("Break", &TMenuItem::Break, &TMenuItem::SetBreak, kMenuBreakInfo, mbNone);
  b.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  b.Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false);
  b.Boolean("Default", &TMenuItem::Default, &TMenuItem::SetDefault, false);
  b.Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true);
  // The stored integer is narrowed to uint8_t, so 300 becomes group 44.
  b.Integer("GroupIndex", &TMenuItem::GroupIndex, [](TMenuItem& i, int32_t v) { i.SetGroupIndex(static_cast<uint8_t>(v)); }, 0);
  b.String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  b.Integer("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex, -1);
  b.Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false);
  b.Integer("ShortCut", &TMenuItem::ShortCut, [](TMenuItem& i, int32_t v) { i.SetShortCut(static_cast<TShortCut>(v)); }, 0);
  b.Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true);
  b.Event("OnClick", &TMenuItem::OnClick);
  b.Event("OnDrawItem", &TMenuItem::OnDrawItem);
  b.Event("OnAdvancedDrawItem", &TMenuItem::OnAdvancedDrawItem);
  b.Event("OnMeasureItem", &TMenuItem::OnMeasureItem);
}

// The command is taken before the body runs, so construction raises EMenuError when none is free.
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(UniqueCommand()) {}

TMenuItem::~TMenuItem() {
  // Set first so that Clear's Unlink calls and any MenuChanged skip rebuilding this item's own
  // menu while it is torn down.
  destroying_ = true;
  Clear();
  if (parent_) parent_->Unlink(*this);
  if (handle_) win::DestroyMenu(handle_);
  // Last, after the handle is gone, so the identifier can go to a new item.
  ReleaseCommand(command_);
}

// ---- properties ----

void TMenuItem::SetCaption(const std::string& caption) { Change(caption_, caption); }

void TMenuItem::SetShortCut(TShortCut shortcut) { Change(shortcut_, shortcut); }

void TMenuItem::SetChecked(bool checked) {
  // The sibling check runs even when Change found no difference.
  Change(checked_, checked);
  if (checked_ && radio_) TurnSiblingsOff();
}

// Writes checked_ directly rather than through SetChecked, so unchecking a sibling never starts
// another sweep. Only radio items with the same group index are touched: with checked radio items
// A and B in group 1, checking C in group 1 unchecks both, while a checked radio item in group 2
// stays checked.
void TMenuItem::TurnSiblingsOff() {
  if (!parent_) return;
  for (TMenuItem* other : parent_->items_) {
    if (other != this && other->radio_ && other->group_ == group_ && other->checked_) {
      other->checked_ = false;
      other->MenuChanged(true);
    }
  }
}

void TMenuItem::SetRadioItem(bool radio) {
  Change(radio_, radio);
  if (checked_ && radio_) TurnSiblingsOff();
}

void TMenuItem::SetGroupIndex(uint8_t group) {
  if (group == group_) return;
  group_ = group;
  // A checked radio item moved into a group unchecks the checked radio items already in it. The
  // group change alone calls no MenuChanged.
  if (checked_ && radio_) TurnSiblingsOff();
}

void TMenuItem::SetEnabled(bool enabled) { Change(enabled_, enabled); }

void TMenuItem::SetVisible(bool visible) { Change(visible_, visible); }

void TMenuItem::SetDefault(bool is_default) { Change(default_, is_default); }

void TMenuItem::SetBreak(TMenuBreak value) { Change(break_, value); }

void TMenuItem::SetImageIndex(int32_t index) { Change(image_index_, index); }

TBitmap& TMenuItem::Bitmap() {
  if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
  return *bitmap_;
}

// ---- the tree ----

TMenuItem& TMenuItem::Items(int32_t index) const {
  if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range");
  return *items_[static_cast<size_t>(index)];
}

int32_t TMenuItem::IndexOf(const TMenuItem* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}

int32_t TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

void TMenuItem::SetMenuIndex(int32_t index) {
  if (!parent_) return;
  TMenuItem& parent = *parent_;
  // The parent holds at least this item, so the range is never empty. With 3 sub-items, 7 becomes
  // 2 and -1 becomes 0. After the erase there are 2 items, so inserting at 2 puts the item last.
  index = std::clamp(index, 0, parent.Count() - 1);
  if (index == MenuIndex()) return;
  std::erase(parent.items_, this);
  parent.items_.insert(parent.items_.begin() + index, this);
  // The parent's entry in its own parent's menu is rebuilt, then the parent's own pop-up is
  // refilled in the new order.
  parent.MenuChanged(true);
  parent.RebuildHandle();
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* top = this;
  while (top->parent_) top = top->parent_;
  // Only a root item has menu_ set, so an item outside any menu tree gives nullptr.
  return top->menu_;
}

bool TMenuItem::IsTopLevelBarItem() const {
  const TMenu* menu = parent_ ? parent_->menu_ : nullptr;
  return menu && menu->IsMenuBar();
}

bool TMenuItem::IsOwnerDraw() const {
  const TMenu* menu = GetParentMenu();
  return (menu && (menu->OwnerDraw() || menu->Images())) || HasBitmap();
}

void TMenuItem::CheckInsert(const TMenuItem& item) const {
  if (item.parent_ || item.menu_) throw EMenuError("Menu inserted twice");
  // Walks from this item up to the root, so an item cannot be inserted into itself or below one of
  // its own sub-items.
  for (const TMenuItem* up = this; up; up = up->parent_) {
    if (up == &item) throw EMenuError("Menu inserted twice");
  }
}

void TMenuItem::Link(int32_t index, TMenuItem& item) {
  // The index may equal Count(), which appends; with 2 sub-items, 5 becomes 2.
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, &item);
  item.parent_ = this;
  if (item.checked_ && item.radio_) item.TurnSiblingsOff();
  // This item may have become a sub-menu: the menu above shows it anew.
  RebuildHandle();
  MenuChanged(true);
}

void TMenuItem::Insert(int32_t index, TMenuItem& item) {
  // The owner frees an owned item, so an item without owner must go through the unique_ptr
  // overload.
  if (!item.Owner()) throw EMenuError("Menu item without owner");
  CheckInsert(item);
  Link(index, item);
}

void TMenuItem::Insert(int32_t index, std::unique_ptr<TMenuItem> item) {
  if (!item) return;
  if (item->Owner()) throw EMenuError("Menu item has an owner");
  CheckInsert(*item);
  TMenuItem& linked = *item;
  // Ownership moves to kept_ before linking. If CheckInsert raises, the parameter still holds the
  // item and destroys it.
  kept_.push_back(std::move(item));
  Link(index, linked);
}

void TMenuItem::Unlink(TMenuItem& item) {
  std::erase(items_, &item);
  item.parent_ = nullptr;
  // During this item's destruction the rebuild is skipped.
  if (destroying_) return;
  RebuildHandle();
  MenuChanged(true);
}

std::unique_ptr<TMenuItem> TMenuItem::Remove(TMenuItem& item) {
  if (item.parent_ != this) throw EMenuError("Menu item is not in this menu");
  Unlink(item);
  const auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return k.get() == &item; });
  // An owned item stays with its owner, so the caller gets nullptr.
  if (kept == kept_.end()) return nullptr;
  std::unique_ptr<TMenuItem> out = std::move(*kept);
  kept_.erase(kept);
  return out;
}

std::unique_ptr<TMenuItem> TMenuItem::Delete(int32_t index) { return Remove(Items(index)); }

void TMenuItem::Clear() {
  while (!items_.empty()) {
    TMenuItem& last = *items_.back();
    // Each Remove takes the last sub-item out of items_, so the loop ends. A kept item is
    // destroyed when kept leaves scope at continue; an owned one goes through Free.
    if (std::unique_ptr<TMenuItem> kept = Remove(last)) continue;  // freed here
    last.Free();
  }
}

// ---- the window system's menus ----

win::MENUITEMINFO TMenuItem::ItemInfo() {
  win::MENUITEMINFO info;
  info.fMask = win::MIIM_FTYPE | win::MIIM_STATE | win::MIIM_ID | win::MIIM_SUBMENU | win::MIIM_STRING;
  // A separator gets no caption.
  info.fType = IsLine() ? win::MFT_SEPARATOR : win::MFT_STRING;
  if (radio_) info.fType |= win::MFT_RADIOCHECK;
  if (break_ == mbBreak) info.fType |= win::MFT_MENUBREAK;
  if (break_ == mbBarBreak) info.fType |= win::MFT_MENUBARBREAK;
  if (IsOwnerDraw()) info.fType |= win::MFT_OWNERDRAW;
  if (checked_) info.fState |= win::MFS_CHECKED;
  if (!enabled_) info.fState |= win::MFS_GRAYED;
  if (default_) info.fState |= win::MFS_DEFAULT;
  info.wID = command_;
  // Asking for the sub-menu handle makes and fills it when needed, recursing down the tree.
  if (!items_.empty()) info.hSubMenu = Handle();
  if (!IsLine()) {
    info.dwTypeData = caption_;
    // With caption "&Save" and Ctrl+S this gives "&Save\tCtrl+S".
    if (shortcut_ != 0) info.dwTypeData += "\t" + ShortCutToText(shortcut_);
  }
  return info;
}

win::HMENU TMenuItem::Handle() {
  if (!win::IsMenu(handle_)) {
    // Only the root of a menu bar gets a bar; every sub-item gets a pop-up.
    handle_ = menu_ && menu_->IsMenuBar() ? win::CreateMenu() : win::CreatePopupMenu();
    RebuildHandle();
  }
  return handle_;
}

void TMenuItem::RebuildHandle() {
  // A handle not yet made is filled by Handle when it is made.
  if (destroying_ || !win::IsMenu(handle_)) return;  // filled when it is made
  while (win::GetMenuItemCount(handle_) > 0) win::RemoveMenu(handle_, 0, win::MF_BYPOSITION);
  // Hidden items take no position: with A visible, B hidden and C visible, A goes to 0 and C to 1.
  win::UINT position = 0;
  for (TMenuItem* item : items_) {
    if (!item->visible_) continue;
    win::InsertMenuItem(handle_, position++, true, item->ItemInfo());
  }
}

void TMenuItem::MenuChanged(bool rebuild) {
  if (destroying_ || ComponentState().Contains(csDestroying)) return;
  // The parent's menu is the one that shows this item's entry, so it is the one refilled.
  if (rebuild && parent_) parent_->RebuildHandle();
  if (TMenu* menu = GetParentMenu()) menu->MenuChanged(this, rebuild);
}

void TMenuItem::Click() {
  if (enabled_ && OnClick) OnClick(this);
}

// ---- the stored description ----

TComponent* TMenuItem::GetParentComponent() const {
  // Top items name the menu, not its hidden root item, as their parent in the description.
  if (parent_ && parent_->menu_) return parent_->menu_;
  return parent_;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  // Items without owner live in their parent item: Remove and Add move them.
  if (!Owner()) return;
  if (parent_) parent_->Remove(*this);
  if (auto* menu = dynamic_cast<TMenu*>(parent)) {
    menu->Items().Add(*this);
  } else if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
    item->Add(*this);
  }
}

}  // namespace vcl
