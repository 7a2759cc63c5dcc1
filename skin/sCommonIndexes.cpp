/*
 * Resolves the indexes of commonly used skin sections, masks and textures into CommonIndexes, then
 * prepares the shadow images and margins of extended borders. ResolveCommonIndexes resets every
 * index before looking up each one by section and property name. It calls PrepareExtBorderImages
 * last because that step reads ExtBorderMask. The shadows come either from the mask's image cells,
 * cut out by Piece, or from copies of the shadow templates in the settings, made by CopyOf. Both
 * paths yield 32-bit bitmaps.
 */
#include <algorithm>

#include "image/vlPNG.h"
#include "skin/sSkinLoad.h"

namespace velour {
namespace {

// A w x h piece of a 32-bit image at (x, 0), clipped to the image.
std::unique_ptr<TBitmap> Piece(const TBitmap& image, int32_t x, int32_t w, int32_t h) {
  // The image is copied, because it is const and may need converting to 32-bit before its rows are
  // read.
  TBitmap source;
  source.Assign(image);
  if (source.PixelFormat() != vcl::pf32bit) source.SetPixelFormat(vcl::pf32bit);
  // Negative sizes count as 0, and the piece is clipped to the image. Example: a 30-wide image, x
  // 20 and w 15 give columns 20..30, a width of 10.
  const gfx::TRect r = gfx::Intersect({x, 0, x + std::max(w, 0), std::max(h, 0)}, source.Image().Bounds());
  // The piece may be 0 x 0 when the clip leaves nothing, and then no rows are copied.
  auto out = std::make_unique<TBitmap>(r.Width(), r.Height(), vcl::pf32bit);
  for (int32_t y = 0; y < r.Height(); ++y) {
    std::copy_n(source.ScanLine(y) + static_cast<size_t>(r.Left) * 4, static_cast<size_t>(r.Width()) * 4,
                out->ScanLine(y));
  }
  return out;
}

std::unique_ptr<TBitmap> CopyOf(const TBitmap& image) {
  auto out = std::make_unique<TBitmap>();
  out->Assign(image);
  if (out->PixelFormat() != vcl::pf32bit) out->SetPixelFormat(vcl::pf32bit);
  return out;
}

// Keeps each margin within 0..kMaxExtMargin.
int32_t ClampMargin(int32_t v) { return std::clamp(v, 0, kMaxExtMargin); }

}  // namespace

void PrepareExtBorderImages(TsSkinModel& skin, const TsLoadSettings& settings) {
  // The margins are cleared here, but the shadow images are left as they were.
  if (!settings.ExtendedBorders) {
    skin.ExtMargins = {};
    return;
  }
  // Both images start as empty 32-bit bitmaps, so the clearing at the end always has objects to
  // work on, even when neither branch below fills them.
  skin.ActiveShadowImage = std::make_unique<TBitmap>(0, 0, vcl::pf32bit);
  skin.InactiveShadowImage = std::make_unique<TBitmap>(0, 0, vcl::pf32bit);
  const int32_t ext = skin.CommonIndexes.ExtBorderMask;
  if (skin.IsMaskIndexValid(ext)) {
    const TsMaskData& m = skin.MaskArray[static_cast<size_t>(ext)];
    const TsSkinData& g = skin.GlobalMetrics;
    // A nonzero border mode uses FormOffset on all four sides. Otherwise each side is the mask
    // width minus FormOffset. Example: WL 20 and FormOffset 6 give 14, while WL 3 gives -3,
    // clamped to 0.
    if (g.BorderMode != 0) {
      skin.ExtMargins = {ClampMargin(g.FormOffset), ClampMargin(g.FormOffset), ClampMargin(g.FormOffset),
                         ClampMargin(g.FormOffset)};
    } else {
      // Margins below 0 would place the frame outside its own cache.
      skin.ExtMargins = {ClampMargin(m.WL - g.FormOffset), ClampMargin(m.WT - g.FormOffset),
                         ClampMargin(m.WR - g.FormOffset), ClampMargin(m.WB - g.FormOffset)};
    }
    if (m.Image) {
      // Cell sizes come from SourceRect divided by the image count and by the row count, but the
      // pieces are cut from the image's own column 0.
      const int32_t w = MaskCellWidth(m);
      const int32_t h = MaskCellHeight(m);
      skin.InactiveShadowImage = Piece(*m.Image, 0, w, h);
      // The inactive shadow is the first cell. The active shadow is the second cell, unless the
      // mask has one image only. Example: a cell width of 40 gives x 0..40 for inactive and 40..80
      // for active.
      skin.ActiveShadowImage = m.ImageCount == 1 ? Piece(*m.Image, 0, w, h) : Piece(*m.Image, w, w, h);
    }
  } else if (settings.ActiveShadowTemplate && settings.InactiveShadowTemplate) {
    const int32_t grow = settings.DesktopComposition ? 1 : 0;
    skin.ExtMargins = {11 + grow, 7 + grow, 11 + grow, 11 + grow};
    skin.ActiveShadowImage = CopyOf(*settings.ActiveShadowTemplate);
    skin.InactiveShadowImage = CopyOf(*settings.InactiveShadowTemplate);
  }
  // Runs on whichever images the branches above left.
  ClearTransparentWhite(*skin.ActiveShadowImage);
  ClearTransparentWhite(*skin.InactiveShadowImage);
}

void ResolveCommonIndexes(TsSkinModel& skin, const TsLoadSettings& settings) {
  TsCommonIndexes& ci = skin.CommonIndexes;
  // Reset, so indexes from an earlier skin cannot remain when a lookup is skipped.
  ci = TsCommonIndexes{};
  ci.GlobalInfoSection = skin.SectionIndexOf("GLOBALINFO");
  // The check masks and the extended-border mask are looked up only when a GLOBALINFO section
  // exists.
  if (ci.GlobalInfoSection >= 0) {
    for (int i = 0; i < 9; ++i) ci.CheckMasks[i] = skin.MaskIndexOf(ci.GlobalInfoSection, "GLOBALINFO", kCheckMaskNames[i]);
    ci.ExtBorderMask = skin.MaskIndexOf(ci.GlobalInfoSection, "GLOBALINFO", "EXBORDER");
  }
  ci.ComboButtonSection = skin.SectionIndexOf("COMBOBTN");
  ci.ComboButtonBorders = skin.MaskIndexByName("COMBOBTN", "BORDERSMASK");
  ci.ComboButtonTexture = skin.TextureIndexOf(ci.ComboButtonSection, "COMBOBTN", "PATTERN");
  ci.ComboButtonHotTexture = skin.TextureIndexOf(ci.ComboButtonSection, "COMBOBTN", "HOTPATTERN");
  ci.ComboBoxGlyph = skin.MaskIndexByName("COMBOBOX", "GLYPHMASK");
  for (int i = 0; i < 4; ++i) {
    ci.TabSections[i] = skin.SectionIndexOf(kTabSectionNames[i]);
    ci.TabBorders[i] = skin.MaskIndexOf(ci.TabSections[i], kTabSectionNames[i], "BORDERSMASK");
  }
  for (int i = 0; i < 4; ++i) {
    const char* name = kScrollButtonSectionNames[i];
    // The section index is stored and also used at once to look up that section's masks.
    const int32_t s = ci.ScrollButtonSections[i] = skin.SectionIndexOf(name);
    ci.ScrollButtonBorders[i] = skin.MaskIndexOf(s, name, "BORDERSMASK");
    ci.ScrollButtonGlyphs[i] = skin.MaskIndexOf(s, name, "GLYPHMASK");
    ci.ScrollButtonTextures[i] = skin.MaskIndexOf(s, name, "PATTERN");
    ci.ScrollButtonHotTextures[i] = skin.MaskIndexOf(s, name, "HOTPATTERN");
  }
  for (int i = 0; i < 2; ++i) {
    const char* name = kScrollSliderSectionNames[i];
    const int32_t s = ci.ScrollSliderSections[i] = skin.SectionIndexOf(name);
    ci.ScrollSliderBorders[i] = skin.MaskIndexOf(s, name, "BORDERSMASK");
    ci.ScrollSliderGlyphs[i] = skin.MaskIndexOf(s, name, "GLYPHMASK");
    // Slider 0 fills the vertical texture fields and slider 1 the horizontal ones.
    const int32_t texture = skin.MaskIndexOf(s, name, "PATTERN");
    const int32_t hot = skin.MaskIndexOf(s, name, "HOTPATTERN");
    (i == 0 ? ci.VSliderTexture : ci.HSliderTexture) = texture;
    (i == 0 ? ci.VSliderHotTexture : ci.HSliderHotTexture) = hot;
  }
  for (int i = 0; i < 4; ++i) {
    const char* name = kScrollBarSectionNames[i];
    const int32_t s = ci.ScrollBarSections[i] = skin.SectionIndexOf(name);
    ci.ScrollBarBorders[i] = skin.MaskIndexOf(s, name, "BORDERSMASK");
    ci.ScrollBarTextures[i] = skin.MaskIndexOf(s, name, "PATTERN");
    ci.ScrollBarHotTextures[i] = skin.MaskIndexOf(s, name, "HOTPATTERN");
  }
  // Must follow the lookups above, since it reads ExtBorderMask.
  PrepareExtBorderImages(skin, settings);
}

}  // namespace velour
