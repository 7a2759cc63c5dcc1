// The skinned window menu of a form (TsSystemMenu): the platform's window
// menu rebuilt as a pop-up menu whose items follow the form's state and
// border icons, painted by the menu painter, with an optional sub-menu of
// the manager's skins. The six queries also decide which title buttons show
// and which of them work.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

namespace velour {

class RoZiveZazududo;

class TsCustomSysMenu : public vcl::TPopupMenu {
  VCL_CLASS(TsCustomSysMenu, vcl::TPopupMenu)
  using vcl::TPopupMenu::TPopupMenu;
  virtual bool VisibleClose() const = 0;
  virtual bool VisibleMax() const = 0;
  virtual bool VisibleMin() const = 0;
  virtual bool EnabledMax() const = 0;
  virtual bool EnabledMin() const = 0;
  virtual bool EnabledRestore() const = 0;
};

class TsSystemMenu : public TsCustomSysMenu {
  VCL_CLASS(TsSystemMenu, TsCustomSysMenu)
  // Named "SysMenu"; its items are built at once.
  explicit TsSystemMenu(RoZiveZazududo* provider);

  bool VisibleClose() const override;
  bool VisibleMax() const override;
  bool VisibleMin() const override;
  bool EnabledMax() const override;
  bool EnabledMin() const override;
  bool EnabledRestore() const override;
  // The restore and size items.
  bool VisibleRestore() const;
  bool VisibleSize() const;
  bool EnabledMove() const;
  bool EnabledSize() const;

  // Rebuilds the items from the platform's window menu.
  void BuildItems();
  // Visibility and enabled state of the items; rebuilds first when asked or
  // when the close item is missing.
  void UpdateItems(bool rebuild);
  // The "Available skins" sub-menu (and the separator behind it) replaced
  // by one for the manager's skins now; removed when there are none.
  void UpdateSkinItems();

  int32_t CopiedCount() const { return copied_; }
  // The standard items by name ("vlIR", "vlIM", "vlIS", "vlIN", "vlIX",
  // "vlIC"), nullptr when not built.
  vcl::TMenuItem* ItemNamed(const std::string& name) const;

  RoZiveZazududo* const Provider;
  vcl::TCustomForm* const Form;

 private:
  void RestoreClick(vcl::TObject* sender);
  void MoveClick(vcl::TObject* sender);
  void SizeClick(vcl::TObject* sender);
  void MinimizeClick(vcl::TObject* sender);
  void MaximizeClick(vcl::TObject* sender);
  void CloseClick(vcl::TObject* sender);
  void CopiedClick(vcl::TObject* sender);
  void SkinClick(vcl::TObject* sender);
  void SendCommand(win::UINT command);
  bool BoxedStyle() const;
  bool MdiChild() const;

  int32_t copied_ = 0;
};

// The provider's window menu, made when it has none yet.
TsSystemMenu& SystemMenuOf(RoZiveZazududo& p);

// Opens the provider's skinned window menu at a screen point (the
// platform's window menu when skinned pop-ups are off).
void ShowSystemMenu(RoZiveZazududo& p, int32_t x, int32_t y);

}  // namespace velour
