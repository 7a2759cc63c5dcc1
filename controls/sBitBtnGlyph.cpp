// A bit button's glyph in its cache.
#include "controls/sBitBtnGlyph.h"

#include <algorithm>

#include "image/sPixelView.h"
#include "render/sAlphaPaint.h"
#include "render/sColorEffects.h"
#include "render/sGlyphPaint.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"

namespace velour {

// True only for a non-null list with at least one image and an index in 0..Count()-1. With a null
// list, Count() is never called.
bool UsesImages(const vcl::TCustomImageList* images, int32_t index) {
  return images != nullptr && images->Count() > 0 && index >= 0 && index < images->Count();
}

namespace {

// Copies the list's image to the cache at r's top-left, leaving out one key colour. The key is the
// list's BkColor, or clFuchsia when that is clNone. Greying instead spares the colour of the
// image's own top-left pixel.
void DrawListImage(vcl::TBitmap* cache, const gfx::TRect& r, const TsBitBtnGlyph& g) {
  vcl::TBitmap image;
  g.Images->GetBitmap(g.ImageIndex, image);
  if (image.Width() <= 0 || image.Height() <= 0) return;
  image.SetPixelFormat(vcl::pf24bit);
  const gfx::TColor key = g.Images->BkColor() == gfx::clNone ? gfx::clFuchsia : g.Images->BkColor();
  const auto gray = [&] { GrayBitmapExceptKey(&image, ColorOf(TsPixelView(&image).Get(0, 0)) & 0xFFFFFF); };
  // Inclusive bounds of the whole image, given to the blending copy as its source.
  const gfx::TRect whole{0, 0, image.Width() - 1, image.Height() - 1};
  if (g.Enabled) {
    if (!g.ActiveLooking && g.Grayed) gray();
    // An active look, or a Blend below 1, copies plainly. Otherwise Blend is read as a percentage,
    // so 40 blends at 0.4.
    if (g.ActiveLooking || g.Blend < 1) {
      CopyKeyedBitmap(cache, &image, r.Left, r.Top, key);
    } else {
      BlendKeyedBitmap(cache, r.Left, r.Top, key, g.Blend / 100.0, whole, &image);
    }
    return;
  }
  // A disabled image follows the disabled kinds: dgGrayed greys it, and dgBlended blends it at
  // half strength instead of copying it.
  if (g.DisabledGrayed) gray();
  if (g.DisabledBlended) {
    BlendKeyedBitmap(cache, r.Left, r.Top, key, 0.5, whole, &image);
  } else {
    CopyKeyedBitmap(cache, &image, r.Left, r.Top, key);
  }
}

}  // namespace

void DrawBitBtnGlyph(vcl::TBitmap* cache, const gfx::TRect& r, const TsBitBtnGlyph& g) {
  if (cache == nullptr) return;
  const bool has_glyph = g.Glyph != nullptr && g.Glyph->Width() > 0 && g.Glyph->Height() > 0;
  // A NumGlyphs below 1 counts as one cell.
  const int32_t cells = std::max(1, g.NumGlyphs);
  if (has_glyph && g.Glyph->PixelFormat() == vcl::pf32bit) {
    const bool gray = (g.State == 0 && g.Grayed) || (!g.Enabled && g.DisabledGrayed);
    // A 32-bit glyph is a strip of r.Width()-wide cells picked by State, clamped to the strip.
    // With 2 cells and State 2, cell 1 is used, starting at x = r.Width().
    const int32_t cell = std::clamp(g.State, 0, cells - 1);
    const gfx::TRect source{cell * r.Width(), 0, cell * r.Width() + r.Width(), g.Glyph->Height()};
    // Blend applies only in state 0, and SectionColor tints only a greyed glyph.
    CopyAlphaBitmap(r, source, cache, g.Reflected, g.State == 0 ? g.Blend : 0, gray ? g.SectionColor : kNoTint, false,
                    NoParentBg, g.Glyph);
  } else if (has_glyph) {
    // The two disabled switches become one flag set for the strip painter.
    const TsDisabledGlyphKind kinds = static_cast<TsDisabledGlyphKind>((g.DisabledBlended ? dgBlended : 0) |
                                                                       (g.DisabledGrayed ? dgGrayed : 0));
    PaintGlyphBitmap(g.Glyph, cache, r, cells, g.Enabled, kinds, g.State, g.Blend, g.Down);
  } else if (UsesImages(g.Images, g.ImageIndex)) {
    DrawListImage(cache, r, g);
  }
}

}  // namespace velour
