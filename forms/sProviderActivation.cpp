/*
 * Handles WM_ACTIVATE: the form's procedure runs first, then a showing form's menu rows are marked
 * for recounting.
 */
#include "forms/sProviderActivation.h"

namespace velour {

void HandleActivate(RoZiveZazududo& p, vcl::TMessage& message) {
  p.OldWindowProc()(message);
  const vcl::TCustomForm& form = *p.Form();
  if (!form.HandleAllocated() || !form.Showing() || form.ControlState().Contains(vcl::csCreating)) return;
  p.MenuRows = -1;
}

}  // namespace velour
