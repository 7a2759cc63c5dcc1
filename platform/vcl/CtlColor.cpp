/*
 * Prepares a native control's DC to draw in its font colour on its own colour, and answers the
 * brush that paints that background.
 */
#include "platform/vcl/CtlColor.h"

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"

namespace vcl {

LRESULT AnswerCtlColor(TControl& control, TBrush& brush, WPARAM dc) {
  const gfx::HDC target(static_cast<uint32_t>(dc));
  gfx::SetTextColor(target, gfx::ColorToRGB(control.Font().Color()));
  gfx::SetBkColor(target, gfx::ColorToRGB(control.Color()));
  brush.SetColor(control.Color());
  return static_cast<LRESULT>(brush.Handle().value);
}

}  // namespace vcl
