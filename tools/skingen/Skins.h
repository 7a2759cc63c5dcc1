// Our skins, each drawn by its own file, and the window-shadow templates.
#pragma once

#include <vector>

#include "tools/skingen/SkinBuilder.h"

namespace skingen {

Skin MakeBirch();
Skin MakeCobalt();
Skin MakeDune();
Skin MakeGarnet();

// "VLSHDA" (active, 32 x 32) and "VLSHDI" (inactive, 31 x 31), as PNG files.
std::vector<Member> MakeShadowTemplates();

// Colour from the decimal 0x00BBGGRR value the options text uses.
inline Color C(int tcolor) { return FromTColor(tcolor); }

}  // namespace skingen
