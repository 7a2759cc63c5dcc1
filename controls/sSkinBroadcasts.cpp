/*
 * Relays the skin manager's changes to the program's forms and controls as skin commands whose
 * LParam carries the manager, so each control can tell whether a change is its own. Skin set and
 * removal close glow windows first, and an animated set also stops the manager's registered forms
 * from redrawing. Repaint keeps a fixed order: cut every animation short, freeze the manager's
 * forms, send the refresh, then let them redraw whole; the freeze and release are skipped while
 * the manager loads, and in the designer the refresh goes to the screen's forms alone.
 */
#include "controls/sSkinBroadcasts.h"

#include "controls/sCommonData.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Codes.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "render/sGlow.h"
#include "render/sMessages.h"

namespace velour {

namespace {

vcl::TMessage ManagerCmd(win::WORD cmd, TsSkinManager& manager) {
  return SkinCmdMessage(cmd, win::PtrToLParam(&manager));
}

// With a designer the forms of the screen get the command (their controls and
// the registered forms); at run time the application's forms.
void RelayToForms(TsSkinManager& manager, const vcl::TMessage& message) {
  if (!manager.Designing) {
    RelayToApplicationForms(message);
    return;
  }
  for (int32_t i = 0; i < vcl::Screen().FormCount(); ++i) RelayToChildren(vcl::Screen().Forms(i), message);
  RelayToRegisteredForms(message);
}

bool Loading(const TsSkinManager& manager) {
  return manager.ComponentState().Contains(vcl::csLoading) || manager.ComponentState().Contains(vcl::csReading);
}

// The registered forms a skin change of the manager freezes: shown, not
// minimized, top-level, not MDI children, and skinned by a provider that
// uses this manager.
std::vector<vcl::TCustomForm*> FormsOf(TsSkinManager& manager) {
  std::vector<vcl::TCustomForm*> forms;
  const vcl::TApplication* application = vcl::ExistingApplication();
  if (!application || application->Minimized()) return forms;
  for (vcl::TWinControl* entry : SkinnedForms()) {
    auto* form = dynamic_cast<vcl::TCustomForm*>(entry);
    if (!form || IsBeingDestroyed(*form) || !form->HandleAllocated() || !win::IsWindowVisible(form->Handle()) ||
        form->WindowState() == vcl::wsMinimized || form->Parent() || form->FormStyle() == vcl::fsMDIChild) {
      continue;
    }
    // The form answers VC_GET_PROVIDER with its provider's address as the result; forms whose
    // provider has no skin data or uses another manager are left out.
    auto* provider = win::LParamToPtr<vcl::TObject>(DeliverToControl(*form, SkinCmdMessage(VC_GET_PROVIDER)));
    const TsCommonData* data = SkinDataOf(provider);
    if (data && data->SkinManager() == &manager) forms.push_back(form);
  }
  return forms;
}

}  // namespace

TsControlsSkinBroadcasts& ControlsSkinBroadcasts() {
  static TsControlsSkinBroadcasts broadcasts;
  return broadcasts;
}

void FreezeSkinnedForms(TsSkinManager& manager) {
  const vcl::TApplication* application = vcl::ExistingApplication();
  if (!application || application->Minimized()) return;
  // FormsFrozen stops PaintButton on every form, so only the primary manager sets it, and only
  // with its skin-change animation on; Release clears it for the primary manager whether or not it
  // was set.
  if (TsSkinManager::PrimaryManager() == &manager && manager.AnimEffects.SkinChanging.Active) FormsFrozen = true;
  for (vcl::TCustomForm* form : FormsOf(manager)) win::SendMessage(form->Handle(), win::WM_SETREDRAW, 0, 0);
}

void ReleaseSkinnedForms(TsSkinManager& manager, bool animate) {
  if (TsSkinManager::PrimaryManager() == &manager) FormsFrozen = false;
  for (vcl::TCustomForm* form : FormsOf(manager)) {
    win::SendMessage(form->Handle(), win::WM_SETREDRAW, 1, 0);
    if (animate) {
      win::RedrawWindow(form->Handle(), nullptr, {},
                        win::RDW_FRAME | win::RDW_UPDATENOW | win::RDW_ALLCHILDREN | win::RDW_ERASE |
                            win::RDW_INVALIDATE);
    }
  }
}

void TsControlsSkinBroadcasts::SkinSet(TsSkinManager& manager, bool animate) {
  HideAllGlowEffects();
  if (!manager.Designing && animate) FreezeSkinnedForms(manager);
  RelayToForms(manager, ManagerCmd(VC_SKIN_SET, manager));
}

void TsControlsSkinBroadcasts::SkinRemoved(TsSkinManager& manager) {
  HideAllGlowEffects();
  RelayToForms(manager, ManagerCmd(VC_SKIN_REMOVE, manager));
}

void TsControlsSkinBroadcasts::Repaint(TsSkinManager& manager) {
  // Running fades are cut short first so no blended frame survives the refresh.
  if (!manager.Designing) RelayToApplicationForms(ManagerCmd(VC_STOP_ANIMATION, manager));
  const vcl::TMessage refresh = ManagerCmd(VC_SKIN_REFRESH, manager);
  if (manager.Designing) {
    RelayToForms(manager, refresh);
    return;
  }
  // While the manager is loading, forms are neither frozen nor redrawn; the refresh goes out
  // alone.
  const bool loading = Loading(manager);
  if (!loading) FreezeSkinnedForms(manager);
  RelayToApplicationForms(refresh);
  if (!loading) ReleaseSkinnedForms(manager, true);
}

void TsControlsSkinBroadcasts::HoverChanged(TsSkinManager& manager, win::HWND left, win::HWND entered) {
  // The leave notice goes before the enter notice, so the control being left drops its hover
  // first.
  if (left) SendSkinCmd(left, VC_HOVER_LEAVE, win::PtrToLParam(&manager));
  if (entered) SendSkinCmd(entered, VC_HOVER_ENTER, win::PtrToLParam(&manager));
}

void TsControlsSkinBroadcasts::ApplicationActivated(TsSkinManager& manager) {
  (void)manager;
  // Walked from the last form down and rechecked against the count each step, because handling
  // VC_REPAINT_NOW may change the form list.
  for (int32_t i = vcl::Screen().FormCount() - 1; i >= 0; --i) {
    if (i < vcl::Screen().FormCount()) SendSkinCmdToControl(vcl::Screen().Forms(i), VC_REPAINT_NOW);
  }
}

}  // namespace velour
