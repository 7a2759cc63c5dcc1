// Where a form's provider meets the menu painter: menus prepared just in
// time for the platform, and the bar items painted into the frame cache.
#include "forms/sSkinMenus.h"
#include "forms/sSkinProvider.h"
#include "platform/win/Win.h"

namespace velour {

namespace {

TsSkinableMenus* PainterOf(const RoZiveZazududo& p) { return MenuPainterOf(p.SkinData.SkinManager()); }

}  // namespace

// Runs only when both the menu painter and the form exist. For WM_MEASUREITEM on an owner-drawn
// main-menu item of a form that is not an MDI child, it finds the item by command id and prepares
// it with the painter's current state before the platform measures it. For WM_CONTEXTMENU it takes
// over the form's popup menu as skinned.
void PrepareMenus(RoZiveZazududo& p, const vcl::TMessage& message) {
  TsSkinableMenus* menus = PainterOf(p);
  vcl::TCustomForm* form = p.Form();
  if (menus == nullptr || form == nullptr) return;
  if (message.Msg == win::WM_MEASUREITEM) {
    const auto* mis = win::LParamToPtr<win::MEASUREITEMSTRUCT>(message.LParam);
    if (mis == nullptr || mis->CtlType != win::ODT_MENU || form->FormStyle() == vcl::fsMDIChild) return;
    if (form->Menu() == nullptr) return;
    if (vcl::TMenuItem* item = form->Menu()->FindItem(mis->itemID, vcl::fkCommand)) {
      menus->PrepareItem(*item, menus->Active());
    }
  } else if (message.Msg == win::WM_CONTEXTMENU) {
    if (auto* popup = dynamic_cast<vcl::TPopupMenu*>(form->PopupMenu())) menus->TakeOverPopup(*popup, true);
  }
}

void PaintMenuBarItems(RoZiveZazududo& p, vcl::TBitmap& cache) {
  vcl::TCustomForm* form = p.Form();
  if (form == nullptr || form->Menu() == nullptr || !form->HandleAllocated()) return;
  const win::HWND h = form->HandleOrZero();
  vcl::TMainMenu& menu = *form->Menu();
  gfx::TRect window;
  win::GetWindowRect(h, window);
  // Counts visible items only, because GetMenuItemRect indexes the platform menu, which holds no
  // hidden items. The count advances before the handler check, so items without a draw handler
  // still keep their slot. For example, with items [A hidden, B, C], B is at 0 and C is at 1.
  int32_t position = 0;
  for (int32_t i = 0; i < menu.Items().Count(); ++i) {
    vcl::TMenuItem& item = menu.Items().Items(i);
    if (!item.Visible()) continue;
    const auto at = static_cast<win::UINT>(position++);
    if (!item.OnAdvancedDrawItem) continue;
    gfx::TRect r;
    if (!win::GetMenuItemRect(h, menu.Handle(), at, r)) continue;
    // GetMenuItemRect gives screen coordinates, and the cache is window-relative. With the window
    // at (100,50) and the item at (108,80), the item is drawn at (8,30).
    const gfx::TRect in_cache = r.Offset(-window.Left, -window.Top);
    vcl::TOwnerDrawState state{vcl::odNoAccel, vcl::odReserved1};
    if (!item.Enabled()) state.Include(vcl::odDisabled);
    item.AdvancedDrawItem(cache.Canvas(), in_cache, state);
  }
}

}  // namespace velour
