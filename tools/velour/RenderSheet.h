// Pictures of skin sections painted by the engine's item painters: one item
// of a section, and the preview sheet of every section in states 0, 1 and 2.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vcl/Graphics.h"

namespace velour {
class TsSkinManager;
}

namespace velour::tool {

// What lies behind the painted item.
struct Backdrop {
  enum class Kind { Checker, Color, None } Kind = Kind::Checker;
  gfx::TColor Color = 0;
};

// "checker", "none", "#RRGGBB" or a decimal TColor; false for anything else.
bool ParseBackdrop(const std::string& text, Backdrop& out);

// A 24-bit picture of the backdrop with one item of the section painted
// over it (background, corner images, borders mask with its centre), in the
// given state; hot states use the hot values. A caption that is not empty is
// painted over the item, centred on one line, in the section's text colours
// and over the section's glow of that state. Empty sizes give no picture.
// Raises std::runtime_error naming a section the skin does not have.
std::unique_ptr<vcl::TBitmap> RenderItem(TsSkinManager& manager, const std::string& section, int32_t state,
                                         int32_t width, int32_t height, const Backdrop& backdrop,
                                         const std::string& caption);

// Every section of the loaded skin, one row each: its name, then an item
// in states 0, 1 and 2 over a checkerboard, each with a sample caption.
std::unique_ptr<vcl::TBitmap> RenderPreviewSheet(TsSkinManager& manager);

}  // namespace velour::tool
