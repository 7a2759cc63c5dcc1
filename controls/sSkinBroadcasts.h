// What the skin manager's announcements do in the controls library: the skin
// command relayed to every form and control (VC_SKIN_SET, VC_SKIN_REMOVE,
// VC_STOP_ANIMATION, VC_SKIN_REFRESH), glow windows closed, the skinned forms
// frozen for the change and released, the hover tracker's enter and leave
// notices, and the repaint of every form when the application is activated.
//
// Every manager takes these broadcasts when it is made: they are installed as
// the default (SetDefaultSkinBroadcasts) by a static initialiser in
// sCommonData.cpp, the object file that holds TsCommonData. Any program with
// a skinned object links that file, so the linker cannot drop the install
// while there is anything to broadcast to; a program without one has nobody
// to tell.
#pragma once

#include "skin/sSkinManager.h"

namespace velour {

class TsControlsSkinBroadcasts final : public TsSkinBroadcasts {
 public:
  void SkinSet(TsSkinManager& manager, bool animate) override;
  void SkinRemoved(TsSkinManager& manager) override;
  void Repaint(TsSkinManager& manager) override;
  void HoverChanged(TsSkinManager& manager, win::HWND left, win::HWND entered) override;
  void ApplicationActivated(TsSkinManager& manager) override;
};

// The process's one instance.
TsControlsSkinBroadcasts& ControlsSkinBroadcasts();

// Stops painting of the registered skinned forms whose provider uses the
// manager (and marks the forms frozen for the primary manager when skin
// changes are animated); Release lets them paint again and, with animate,
// redraws them whole.
void FreezeSkinnedForms(TsSkinManager& manager);
void ReleaseSkinnedForms(TsSkinManager& manager, bool animate);

}  // namespace velour
