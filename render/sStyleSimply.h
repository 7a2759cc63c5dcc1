// Item backgrounds: a section's texture, gradient and colour layers composed
// over what lies behind the item with the section's transparency, and the
// item painters that add the corner images and the borders mask.
//
// Every painter paints nothing when the bitmap or the manager (the given one,
// else the primary manager) is missing, the section index is not valid, or
// the rectangle is empty, negative at its left or top, or not inside the
// bitmap. Percentages from the skin are clamped to 0..100.
#pragma once

#include <cstdint>
#include <string_view>

#include "image/sGradient.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Types.h"
#include "render/sParentBg.h"

namespace velour {

class TsSkinManager;
class TsSkinModel;

// What PaintSectionBg hands to PaintBgLayers: the chosen values of one state.
struct TsBgLayers {
  TColor Color = 0;
  int32_t Transparency = 0;
  int32_t ImagePercent = 0;
  int32_t GradientPercent = 0;
  int32_t MaskIndex = -1;     // the texture when it is a mask
  int32_t PatternIndex = -1;  // the texture when it is a pattern
  const TsGradArray* Gradient = nullptr;  // none: no gradient given
  TsParentBg Bg;  // as ParentBgAtBitmap gives it for the rectangle painted
};

// Paints the texture, gradient and colour layers into the rectangle.
void PaintBgLayers(TBitmap* dst, const TRect& r, const TsBgLayers& layers, TsSkinModel& skin);

// Paints a section's background into the rectangle over the parent
// background, which keeps the section's transparency. A custom colour other
// than clFuchsia replaces the section's layers and turns transparency off.
// Texture indexes of -1 are looked up under "PATTERN" and "HOTPATTERN".
void PaintSectionBg(int32_t section, std::string_view section_name, const TsParentBg& bg, TColor custom_color,
                    int32_t hot_texture, int32_t texture, TsSkinManager* manager, TBitmap* bmp, gfx::TPoint offset,
                    const TRect& r, bool hot);

// True when the rectangle is not empty, not negative at its left or top and
// inside the bitmap: the condition every item painter checks first.
bool ItemRectFits(const TRect& r, const TBitmap* bmp);

// Paints the section's corner images (each one that is a mask) at the four
// corners of the rectangle in the state; their holes show what the bitmap
// already holds.
void PaintCornerImages(TsSkinModel& skin, int32_t section, TBitmap* bmp, const TRect& r, int32_t state);

// Background, corner images and borders mask of an item in a state.
void PaintSectionItem(int32_t section, std::string_view section_name, const TsParentBg& bg, int32_t hot_texture,
                      int32_t texture, TsSkinManager* manager, TBitmap* bmp, gfx::TPoint offset, const TRect& r,
                      int32_t state, bool fill_centre);

// PaintSectionItem into a device context, through a 24-bit bitmap of the
// rectangle's size; the context's state is kept.
void PaintSectionItemDC(int32_t section, std::string_view section_name, const TsParentBg& bg, int32_t hot_texture,
                        int32_t texture, TsSkinManager* manager, gfx::HDC dc, gfx::TPoint offset, const TRect& r,
                        int32_t state, bool fill_centre);

// Paints the whole bitmap as an item of the named section (or the fallback
// section). With a device context the bitmap first receives the context's
// pixels under the rectangle and they are the parent background. Returns the
// section index looked up, -1 when neither name is a section.
int32_t PaintItemByName(TBitmap* bmp, std::string_view name, std::string_view fallback, gfx::HDC dc,
                        TColor fill_color, const TRect& r, TsSkinManager* manager, int32_t state);

}  // namespace velour
