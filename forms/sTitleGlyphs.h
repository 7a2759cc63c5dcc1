// The system title buttons of a skinned frame drawn as their glyphs (close,
// maximize or restore, minimize, help) at the right end of the title bar.
// Which buttons show follows the form's border icons, since the provider
// takes the window's own system-menu style away; pressing, hot states and
// the skinned system menu belong to the title-button behaviour.
#pragma once

#include <cstdint>

#include "forms/sSkinProvider.h"

namespace velour {

// The system buttons the form shows.
struct TsVisibleButtons {
  bool Close = false;
  bool Max = false;
  bool Min = false;
  bool Help = false;
  int32_t Count() const { return Close + Max + Min + Help; }
};
TsVisibleButtons VisibleButtons(const RoZiveZazududo& p);

// Width of the title buttons at the right end of the title bar, with the
// skin's right margin and spacing.
int32_t ButtonsWidth(const RoZiveZazududo& p);
// Places the system buttons from the right and paints their glyphs into
// the frame cache (faded while the form is inactive).
void PaintTitleGlyphs(RoZiveZazududo& p);

}  // namespace velour
