// Menus of the class library: trees of TMenuItem components over the window
// system's menus. TMainMenu is a window's menu bar, TPopupMenu a context
// menu shown through TrackPopupMenu.
//
// Every item has a command identifier unique in the program (1 .. 0xEFFF,
// below the window menu's commands), which its WM_COMMAND, WM_MEASUREITEM
// and WM_DRAWITEM carry. An item with sub-items owns a pop-up menu handle
// (Handle), made on demand and filled with its visible sub-items; any change
// of an item rebuilds the menu handle that shows it, and a menu bar on a
// window is then measured and drawn again. Menu handles the window system
// destroyed (with their window) are made again on the next use.
//
// Items are components: owned by the form in descriptions (nested in their
// menu or parent item), or held by their parent item when added without
// owner. A parent item frees its sub-items when it is destroyed or cleared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Component.h"
#include "platform/vcl/Exceptions.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImageList.h"
#include "platform/win/Menus.h"

namespace vcl {

class TMenu;

// "Menu inserted twice", "Menu index out of range", ...
class EMenuError : public Exception {
 public:
  using Exception::Exception;
};

// A key with its modifiers: the virtual key in the low byte.
using TShortCut = uint16_t;
enum : TShortCut { scNone = 0, scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };
constexpr TShortCut ShortCut(uint16_t key, TShortCut modifiers) {
  return static_cast<TShortCut>((key & 0xFF) | (modifiers & (scShift | scCtrl | scAlt)));
}
// "Shift+", "Ctrl+", "Alt+" in that order, then the key's name ("S", "F4",
// "Del", "Enter", "PgUp", ...); empty for no shortcut or an unnamed key.
std::string ShortCutToText(TShortCut shortcut);
// The reverse, modifiers in any order and letter case ignored; 0 for text
// that names no shortcut.
TShortCut TextToShortCut(std::string_view text);
// The shortcut of a key going down now, with the modifier keys held.
TShortCut ShortCutFromKeyDown(uint16_t key);

// What WM_DRAWITEM's ODS_ bits say, in their order. odReserved1 is never
// set from a message: the engine uses it as a marker of its own.
enum TOwnerDrawStateItem {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odHotLight,
  odInactive,
  odNoAccel,
  odNoFocusRect,
  odReserved1,
  odReserved2,
  odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
TOwnerDrawState OwnerDrawState(win::UINT ods_bits);

enum TMenuBreak { mbNone, mbBreak, mbBarBreak };
enum TFindItemKind { fkCommand, fkHandle, fkShortCut };
enum TPopupAlignment { paLeft, paRight, paCenter };
enum TMenuAnimationItem { maLeftToRight, maRightToLeft, maTopToBottom, maBottomToTop, maNone };
using TMenuAnimation = TSet<TMenuAnimationItem>;

using TMenuMeasureItemEvent = TEvent<void(TObject* Sender, TCanvas& ACanvas, int32_t& Width, int32_t& Height)>;
using TMenuDrawItemEvent = TEvent<void(TObject* Sender, TCanvas& ACanvas, TRect ARect, bool Selected)>;
using TAdvancedMenuDrawItemEvent =
    TEvent<void(TObject* Sender, TCanvas& ACanvas, TRect ARect, TOwnerDrawState State)>;

class TMenuItem : public TComponent {
  VCL_CLASS(TMenuItem, TComponent)
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  // "-" makes a separator; "&" marks the mnemonic.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool IsLine() const { return caption_ == "-"; }
  TShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(TShortCut shortcut);
  bool Checked() const { return checked_; }
  // Checking a radio item unchecks the radio items of its group beside it.
  void SetChecked(bool checked);
  bool RadioItem() const { return radio_; }
  void SetRadioItem(bool radio);
  uint8_t GroupIndex() const { return group_; }
  void SetGroupIndex(uint8_t group);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Default() const { return default_; }
  void SetDefault(bool is_default);
  TMenuBreak Break() const { return break_; }
  void SetBreak(TMenuBreak value);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  int32_t ImageIndex() const { return image_index_; }
  void SetImageIndex(int32_t index);
  // The glyph; made empty on first use. Call BitmapChanged after drawing
  // into it so the menu shows the change.
  TBitmap& Bitmap();
  bool HasBitmap() const { return bitmap_ && !bitmap_->Empty(); }
  void BitmapChanged() { MenuChanged(true); }

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TMenuItem& Items(int32_t index) const;
  int32_t IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return parent_; }
  // Position among the parent's sub-items (-1 without parent); setting it
  // moves the item.
  int32_t MenuIndex() const;
  void SetMenuIndex(int32_t index);
  win::UINT Command() const { return command_; }
  // The pop-up menu of the sub-items, made (and filled) on demand.
  win::HMENU Handle();
  bool HandleAllocated() const { return win::IsMenu(handle_); }
  // The menu at the top of the item's tree, nullptr when none.
  TMenu* GetParentMenu() const;

  // An item owned by a component (the form, the menu). Raises EMenuError
  // "Menu inserted twice" when it has a parent already.
  void Insert(int32_t index, TMenuItem& item);
  void Add(TMenuItem& item) { Insert(Count(), item); }
  // An item without owner: this item keeps it from now on.
  void Insert(int32_t index, std::unique_ptr<TMenuItem> item);
  void Add(std::unique_ptr<TMenuItem> item) { Insert(Count(), std::move(item)); }
  // Take a sub-item out without freeing it; the caller gets it back when
  // this item kept it (owned items stay with their owner: nullptr).
  std::unique_ptr<TMenuItem> Delete(int32_t index);
  std::unique_ptr<TMenuItem> Remove(TMenuItem& item);
  // Frees every sub-item.
  void Clear();

  // OnClick, when the item is enabled.
  virtual void Click();
  // Announces a change: with rebuild the menu handle that shows this item
  // is filled again; then the menu is told (a menu bar is measured and
  // drawn again).
  void MenuChanged(bool rebuild);

  // Owner drawing, with a canvas on the message's device context. The size
  // starts as the class library's own measure; OnMeasureItem may change it.
  virtual void MeasureItem(TCanvas& canvas, int32_t& width, int32_t& height);
  // OnAdvancedDrawItem, else OnDrawItem, else the class library's own look.
  virtual void AdvancedDrawItem(TCanvas& canvas, const TRect& rect, TOwnerDrawState state);
  // A top item of a menu bar.
  bool IsTopLevelBarItem() const;
  // Whether the window system draws this item through its owner.
  bool IsOwnerDraw() const;
  // The item's bitmap size, else its menu's image size when it shows an
  // image of the menu's list, else 0 x 0.
  TSize GlyphSize() const;

  TNotifyEvent OnClick;
  TMenuMeasureItemEvent OnMeasureItem;
  TMenuDrawItemEvent OnDrawItem;
  TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;

  // The stored description nests an item in its menu (top items) or its
  // parent item.
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  bool HasParent() const override { return true; }

  // The menu's window system item for this item (type, state, command,
  // sub-menu, caption with the shortcut after a tab).
  win::MENUITEMINFO ItemInfo();

 private:
  friend class TMenu;
  // Raises "Menu inserted twice" for an item that is in a menu already or
  // would contain this one.
  void CheckInsert(const TMenuItem& item) const;
  void Link(int32_t index, TMenuItem& item);
  void Unlink(TMenuItem& item);
  // Fills the menu handle again from the visible sub-items.
  void RebuildHandle();
  void TurnSiblingsOff();
  // Sets a property and shows the change.
  template <class V>
  void Change(V& field, const V& value) {
    if (field == value) return;
    field = value;
    MenuChanged(true);
  }

  TMenu* menu_ = nullptr;  // set on the root item of a menu
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  std::vector<std::unique_ptr<TMenuItem>> kept_;  // sub-items added without owner
  win::HMENU handle_;
  win::UINT command_ = 0;
  bool destroying_ = false;
  std::string caption_;
  std::string hint_;
  TShortCut shortcut_ = 0;
  bool checked_ = false;
  bool radio_ = false;
  uint8_t group_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  bool default_ = false;
  TMenuBreak break_ = mbNone;
  int32_t image_index_ = -1;
  std::unique_ptr<TBitmap> bitmap_;
};

class TMenu : public TComponent {
  VCL_CLASS(TMenu, TComponent)
  explicit TMenu(TComponent* owner);
  ~TMenu() override;

  // The root item; its sub-items are the menu's items.
  TMenuItem& Items() const { return *items_; }
  win::HMENU Handle() const { return items_->Handle(); }
  // Every item owner-drawn (WM_MEASUREITEM / WM_DRAWITEM to the window).
  bool OwnerDraw() const { return owner_draw_; }
  void SetOwnerDraw(bool on);
  // Images the items show by ImageIndex; a menu with images is owner-drawn.
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* images);
  // The window whose menu this is (a main menu's form, the pop-up list).
  win::HWND WindowHandle() const { return window_; }
  virtual void SetWindowHandle(win::HWND h) { window_ = h; }

  // Searches every item below the root; nullptr when none has it.
  TMenuItem* FindItem(uintptr_t value, TFindItemKind kind) const;
  // The item of a WM_COMMAND: clicked; false when none has the command.
  bool DispatchCommand(win::UINT command);
  // The item whose pop-up is about to open (WM_INITMENUPOPUP): clicked, so
  // that its OnClick can adjust the sub-items.
  bool DispatchPopup(win::HMENU menu);
  // Clicks the enabled item with the shortcut, when it and every item above
  // it are enabled; true when one was clicked.
  bool IsShortCut(TShortCut shortcut);
  // The menu messages of the window that shows this menu: WM_COMMAND of an
  // item, WM_INITMENUPOPUP, WM_MEASUREITEM and WM_DRAWITEM of ODT_MENU items.
  // True when one of this menu's items took it.
  bool DispatchMessage(win::UINT msg, win::WPARAM wp, win::LPARAM lp, win::LRESULT& result);

  // Called after an item changed (source; the root for the menu itself).
  virtual void MenuChanged(TMenuItem* source, bool rebuild);
  // A menu bar shows its items in a row (CreateMenu), others in a pop-up.
  virtual bool IsMenuBar() const { return false; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  std::unique_ptr<TMenuItem> items_;
  TCustomImageList* images_ = nullptr;
  win::HWND window_;
  bool owner_draw_ = false;
};

// The menu bar of a form. Setting the window handle puts the bar on the
// window (SetMenu) and takes it off the previous one; while the window
// shows the bar, every change is measured and drawn again (DrawMenuBar).
class TMainMenu : public TMenu {
  VCL_CLASS(TMainMenu, TMenu)
  explicit TMainMenu(TComponent* owner);
  ~TMainMenu() override;
  void SetWindowHandle(win::HWND h) override;
  void MenuChanged(TMenuItem* source, bool rebuild) override;
  bool IsMenuBar() const override { return true; }
};

class TPopupMenu : public TMenu {
  VCL_CLASS(TPopupMenu, TMenu)
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  // OnPopup, then the menu loop at a screen point, owned by the pop-up
  // list's window; a chosen item's command is posted to that window, whose
  // dispatch clicks the item.
  virtual void Popup(int32_t x, int32_t y);
  TPoint PopupPoint() const { return popup_point_; }
  // The control the menu was opened for (set by the control).
  TComponent* PopupComponent() const { return popup_component_; }
  void SetPopupComponent(TComponent* component);
  TPopupAlignment Alignment() const { return alignment_; }
  void SetAlignment(TPopupAlignment a) { alignment_ = a; }
  // Controls open the menu by themselves on WM_CONTEXTMENU.
  bool AutoPopup() const { return auto_popup_; }
  void SetAutoPopup(bool on) { auto_popup_ = on; }
  TMenuAnimation MenuAnimation() const { return animation_; }
  void SetMenuAnimation(TMenuAnimation a) { animation_ = a; }
  // The TrackPopupMenu flags of the properties.
  win::UINT TrackFlags() const;

  TNotifyEvent OnPopup;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TPoint popup_point_;
  TComponent* popup_component_ = nullptr;
  TPopupAlignment alignment_ = paLeft;
  bool auto_popup_ = true;
  TMenuAnimation animation_;
};

// The class library's hidden window that owns every pop-up menu while it is
// shown, and hands their WM_COMMAND, WM_INITMENUPOPUP, WM_MEASUREITEM and
// WM_DRAWITEM to the pop-up menu the item belongs to.
class TPopupList {
 public:
  // Made on first use (and again after the window system was reset).
  win::HWND Window();
  const std::vector<TPopupMenu*>& Menus() const { return menus_; }

 private:
  friend class TPopupMenu;
  static win::LRESULT WndProc(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp);
  void Add(TPopupMenu* menu) { menus_.push_back(menu); }
  void Remove(TPopupMenu* menu);
  std::vector<TPopupMenu*> menus_;
  win::HWND window_;
};
TPopupList& PopupList();

}  // namespace vcl
