// TsSkinableMenus, the menu painter a skin manager owns: it takes the
// program's menus over through the platform's owner drawing (its own
// measure and draw handlers in the items' OnMeasureItem and
// OnAdvancedDrawItem) and paints them in the skin: pop-up items on the
// menu's background with the icon column and the optional extra line,
// dividers, caption items, check marks, glyphs, shortcuts, the bar items on
// the provider's menu line, and the pop-up windows' border and outline.
//
// Each painter keeps its own cache of menu backgrounds, one entry per open
// pop-up menu, dropped at every skin change and when a hooked menu window is
// destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdText.h"
#include "skin/sMenuPainterSeam.h"
#include "skin/sSkinManager.h"

namespace velour {

class RoZiveZazududo;

enum TsMenuItemType { smCaption, smDivider, smNormal, smTopLine };

using TsMenuManagerDrawItemEvent = vcl::TEvent<void(vcl::TObject* Sender, vcl::TCanvas& ACanvas, gfx::TRect ARect,
                                                    vcl::TOwnerDrawState State, TsMenuItemType ItemType)>;

class TsSkinableMenus : public TsMenuPainterLink {
 public:
  explicit TsSkinableMenus(TsSkinManager& owner);
  ~TsSkinableMenus() override;
  TsSkinableMenus(const TsSkinableMenus&) = delete;
  TsSkinableMenus& operator=(const TsSkinableMenus&) = delete;

  // Makes every manager created from now on own a painter (the form layer
  // calls this once; tests may call it again).
  static void Install();

  vcl::TAlignment Alignment = vcl::taLeftJustify;
  int32_t BevelWidth = 0;
  int32_t BorderWidth = 3;
  vcl::TFont CaptionFont;
  int32_t Margin = 2;
  int32_t Spacing = 6;
  TsMenuManagerDrawItemEvent OnDrawItem;
  // The border width of the skin's menu frame: the MAINMENU BORDERSMASK's
  // BorderWidth (3 when not positive, 0 without the mask) until written;
  // negative means "derive it again".
  int32_t SkinBorderWidth();
  void SetSkinBorderWidth(int32_t value) { skin_border_width_ = value; }

  TsSkinManager& Owner() const { return owner_; }
  bool Active() const { return active_; }
  void SetActive(bool active);
  void Refresh();
  void SkinChanged(bool active) override;

  // Taking menus over (skinned) and giving them back (not skinned).
  void ApplyToApplication();
  void TakeOverMainMenu(vcl::TMainMenu& menu, bool skinned);
  void TakeOverPopup(vcl::TPopupMenu& popup, bool skinned);
  void HookItems(vcl::TMenuItem& item, bool skinned);
  void PrepareItem(vcl::TMenuItem& item, bool skinned);
  // The menus of the components a form owns (its provider's menus).
  void UpdateFormMenus(vcl::TComponent& form, bool skinned, bool draw_non_client);

  // Pop-up item handlers.
  void MeasureItem(vcl::TObject* sender, vcl::TCanvas& canvas, int32_t& width, int32_t& height);
  void DrawItem(vcl::TObject* sender, vcl::TCanvas& canvas, gfx::TRect rect, vcl::TOwnerDrawState state);
  // Menu-bar item handlers.
  void MeasureMenuBarItem(vcl::TObject* sender, vcl::TCanvas& canvas, int32_t& width, int32_t& height);
  void DrawMenuBarItem(vcl::TObject* sender, vcl::TCanvas& canvas, gfx::TRect rect, vcl::TOwnerDrawState state);

  // Geometry.
  int32_t ItemHeight(vcl::TMenuItem& item);
  int32_t MenuContentHeight(vcl::TMenuItem& item);
  int32_t MenuContentWidth(vcl::TMenuItem& item);
  // An item's glyph size: its bitmap, else its parent's or its menu's image
  // size, else 16 x 16.
  static gfx::TSize GlyphSizeOf(const vcl::TMenuItem& item);

  // One open pop-up menu's background.
  struct MenuCacheEntry {
    const vcl::TMenuItem* FirstItem = nullptr;  // compared only, never followed
    win::HMENU Menu;
    std::unique_ptr<vcl::TBitmap> Bitmap;
    win::HWND Window;
    bool ExtraLineShown = false;
  };
  // The entry of the item's menu (or of the menu window), built when missing
  // and a size is known (menu_window given or the content size); nullptr
  // when there is none.
  MenuCacheEntry* FindMenuCache(vcl::TMenuItem& item, win::HWND menu_window, bool build);
  MenuCacheEntry* FindMenuCacheByWindow(win::HWND window);
  void BuildMenuBackground(vcl::TMenuItem& item, win::HWND menu_window, gfx::TSize size);
  void HookMenuWindow(win::HWND window, vcl::TBitmap& bitmap);
  void ClearMenuCache();
  size_t MenuCacheSize() const { return cache_.size(); }
  const std::vector<gfx::TRect>& MenuCutRects() const { return cut_rects_; }

  // The application-window messages that find a menu window later.
  bool HandleBorderMessage(vcl::TMessage& message);

  // The extra-line width of an entry (0 when its line is not shown).
  int32_t ExtraLineWidth(const MenuCacheEntry* entry) const;

 private:
  struct ExtraLineRequest {
    std::string Section = "EXTRALINE";
    std::string Caption = "Use OnGetExtraLineData event";
    std::unique_ptr<vcl::TBitmap> Glyph;
    bool Visible = true;
  };
  ExtraLineRequest AskExtraLine(vcl::TMenuItem& first_item);
  void SetMenuFont(vcl::TCanvas& canvas, const vcl::TMenuItem& item, bool bold) const;
  void InstallPopupHandlers(vcl::TMenuItem& item);
  void RemovePopupHandlers(vcl::TMenuItem& item);
  void InstallBarHandlers(vcl::TMenuItem& item);
  void RemoveBarHandlers(vcl::TMenuItem& item);
  void PaintBorderBands(vcl::TMenuItem& item, win::HWND window, vcl::TBitmap& background, const gfx::TRect& rect,
                        bool first_column, int32_t extra);
  void PostBorderRequest(vcl::TMenuItem& item);
  void DrawDivider(vcl::TCanvas& canvas, const gfx::TRect& rect, vcl::TBitmap* background, int32_t extra);
  void DrawCaptionItem(vcl::TMenuItem& item, vcl::TCanvas& canvas, const gfx::TRect& rect,
                       vcl::TBitmap* background, int32_t extra);
  void DrawNormalItem(vcl::TMenuItem& item, vcl::TCanvas& canvas, const gfx::TRect& rect,
                      vcl::TOwnerDrawState state, vcl::TBitmap* background, int32_t extra, bool first_column);
  RoZiveZazududo* ProviderOfMenu(const vcl::TMenuItem& item) const;

  TsSkinManager& owner_;
  bool active_ = false;
  bool border_drawing_ = false;
  int32_t skin_border_width_ = -1;
  int32_t icon_column_width_ = 0;
  std::vector<gfx::TRect> cut_rects_;
  std::vector<MenuCacheEntry> cache_;
};

// The painter of a manager, when it has one.
TsSkinableMenus* MenuPainterOf(const TsSkinManager* manager);

// The provider's part: an item of the form's main menu being measured
// (WM_MEASUREITEM) and the form's pop-up menu about to open
// (WM_CONTEXTMENU) are prepared by the manager's painter.
void PrepareMenus(RoZiveZazududo& provider, const vcl::TMessage& message);
// The bar items of the form's main menu painted into the frame cache at
// the platform's item rectangles, keyboard cues hidden.
void PaintMenuBarItems(RoZiveZazududo& provider, vcl::TBitmap& cache);

}  // namespace velour
