// The title buttons of a skinned frame: the system buttons (close,
// maximize or restore, minimize, help) and the user buttons, their glyphs,
// their places at the right end of the title bar and their painting into
// the frame cache. Which system buttons show follows the window menu's
// queries, since the provider takes the window's own system-menu style
// away.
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
};
TsVisibleButtons VisibleButtons(const RoZiveZazududo& p);

// Width of the title buttons at the right end of the title bar, with the
// skin's right margin and spacing.
int32_t ButtonsWidth(const RoZiveZazududo& p);
// Places every title button from the right and paints it into the frame
// cache in its state; keeps the title strip under them first.
void PaintTitleGlyphs(RoZiveZazududo& p);
// Paints one laid-out button into the frame cache over the kept strip (the
// user item for user buttons, else nullptr).
void PaintTitleButton(RoZiveZazududo& p, TitleButtonData& b, const TsTitleButton* user);
// The glyph mask index of a system button's glow ("<glyph>GLOW0"), -1 none.
int32_t TitleGlowMask(const RoZiveZazududo& p, const TitleButtonData& b);

}  // namespace velour
