// Composing item backgrounds and painting items of skin sections.
#include "render/sStyleSimply.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/Dc.h"
#include "render/sColorEffects.h"
#include "render/sGradientPaint.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"
#include "render/sPieceClip.h"
#include "render/sTexture.h"
#include "render/vlFast.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinModel.h"

namespace velour {
namespace {

// Clamps a skin percentage into 0..100, so 130 becomes 100 and -5 becomes 0.
int32_t Percent(int32_t p) { return std::clamp(p, 0, 100); }

// The result can still be null when no primary manager exists, so every caller tests it before
// use.
TsSkinManager* ManagerOr(TsSkinManager* manager) {
  return manager != nullptr ? manager : TsSkinManager::PrimaryManager();
}

// An empty rectangle paints nothing; 32-bit bitmaps are filled through FillRect32, all other
// formats through the canvas's device context.
void FillColor(TBitmap* dst, const TRect& r, TColor color) {
  if (r.IsEmpty()) return;
  if (dst->PixelFormat() == vcl::pf32bit) {
    FillRect32(*dst, r, color);
  } else {
    FillDCRect(dst->Canvas().Handle(), r, color);
  }
}

// The parent background (or its fill colour) put into the rectangle; `at`
// is the background as ParentBgAtBitmap gives it for the rectangle.
void PutParentBg(TBitmap* bmp, const TRect& r, const TsParentBg& at) {
  // A ready background is copied from its bitmap at the rectangle moved by X and Y, saturated so a
  // far offset cannot overflow; when that bitmap is the destination itself nothing is copied,
  // because its pixels are already in place.
  if (at.Ready) {
    if (at.Bmp != nullptr && at.Bmp != bmp) {
      gfx::BitBlt(bmp->Canvas().Handle(), r.Left, r.Top, r.Width(), r.Height(), at.Bmp->Canvas().Handle(),
                  Saturate32(int64_t{r.Left} + at.X), Saturate32(int64_t{r.Top} + at.Y), gfx::SRCCOPY);
    }
  } else {
    FillColor(bmp, r, at.FillColor);
  }
}

// A layer bitmap of the rectangle's size in the destination's format.
std::unique_ptr<TBitmap> NewLayer(const TBitmap& dst, const TRect& r) {
  // The layer matches the destination's pixel format, so the later blend and any colour fills take
  // the same format path.
  return dst.PixelFormat() == vcl::pf32bit ? NewBitmap32(r.Width(), r.Height()) : NewBitmap24(r.Width(), r.Height());
}

// An index that is not a valid mask gives false; masked asks for MaskType above 0, unmasked for
// MaskType exactly 0.
bool IsTextureMask(const TsSkinModel& skin, int32_t i, bool masked) {
  if (!skin.IsMaskIndexValid(i)) return false;
  const TsMaskData& m = skin.MaskArray[static_cast<size_t>(i)];
  return masked ? m.MaskType > 0 : m.MaskType == 0;
}

}  // namespace

// Right and Bottom are exclusive, so a rectangle ending exactly at the bitmap's width or height
// still fits.
bool ItemRectFits(const TRect& r, const TBitmap* bmp) {
  return bmp != nullptr && !r.IsEmpty() && r.Left >= 0 && r.Top >= 0 && r.Right <= bmp->Width() &&
         r.Bottom <= bmp->Height();
}

void PaintCornerImages(TsSkinModel& skin, int32_t section, TBitmap* bmp, const TRect& r, int32_t state) {
  if (!skin.IsSectionIndexValid(section) || bmp == nullptr) return;
  const TsGeneralData& data = skin.SectionArray[static_cast<size_t>(section)];
  // The hole background is the bitmap itself at offset 0, so each corner's holes keep the pixels
  // already painted beneath it.
  const TsParentBg painted = MakeParentBg(bmp, 0, 0);
  const auto corner = [&](int32_t index, bool right, bool bottom) {
    if (!skin.IsMaskIndexValid(index)) return;
    const TsMaskData& m = skin.MaskArray[static_cast<size_t>(index)];
    // Right and bottom corners are anchored by their cell size: in a rectangle 0..100 wide with an
    // 8-pixel cell, the top-right image starts at x = 92.
    const gfx::TPoint at{right ? r.Right - MaskCellWidth(m) : r.Left, bottom ? r.Bottom - MaskCellHeight(m) : r.Top};
    PaintMaskState(bmp, at, state, 1, m, painted);
  };
  // Corners whose index is not a valid mask are skipped; in a rectangle smaller than two cells,
  // later corners overlap earlier ones.
  corner(data.CornerTopLeft, false, false);
  corner(data.CornerTopRight, true, false);
  corner(data.CornerBottomLeft, false, true);
  corner(data.CornerBottomRight, true, true);
}

void PaintBgLayers(TBitmap* dst, const TRect& r, const TsBgLayers& layers, TsSkinModel& skin) {
  if (dst == nullptr || r.IsEmpty()) return;
  const int32_t image = Percent(layers.ImagePercent);
  const int32_t gradient = Percent(layers.GradientPercent);
  // A gradient pointer with no items counts as no gradient, and the colour stands in for it.
  const bool has_gradient = layers.Gradient != nullptr && !layers.Gradient->empty();

  bool image_painted = false;
  if (image > 0) {
    // PaintTexture shrinks `left` to the part it did not cover, so a changed rectangle means some
    // texture was painted; a pattern wins over a mask.
    TRect left = r;
    if (layers.PatternIndex >= 0 && static_cast<size_t>(layers.PatternIndex) < skin.PatternArray.size()) {
      PaintTexture(dst, left, skin.PatternArray[static_cast<size_t>(layers.PatternIndex)].Image.get(), kTexTile,
                   nullptr);
      image_painted = left != r;
    } else if (skin.IsMaskIndexValid(layers.MaskIndex)) {
      const TsMaskData& m = skin.MaskArray[static_cast<size_t>(layers.MaskIndex)];
      if (m.MaskType != 0) {
        PaintMaskedTexture(dst, left, layers.Bg, m.StretchMode, m);
      } else {
        PaintTexture(dst, left, m.Image.get(), m.StretchMode, &m);
      }
      image_painted = left != r;
    }
    // The uncovered strip takes the plain colour, cut to r because a texture mode may report an
    // area outside it.
    if (left != kNothingLeft) FillColor(dst, gfx::Intersect(left, r), layers.Color);
  }

  if (gradient > 0) {
    // Over a painted texture the gradient goes into its own layer and is blended in with the image
    // percentage as weight, so both stay visible; without a texture it is painted directly.
    if (image_painted) {
      auto layer = NewLayer(*dst, r);
      if (has_gradient) {
        PaintGradient(layer.get(), gfx::RectOfSize(r.Width(), r.Height()), *layers.Gradient);
      } else {
        FillColor(layer.get(), gfx::RectOfSize(r.Width(), r.Height()), layers.Color);
      }
      BlendBitmaps(*dst, *layer, WeightOfPercent(image), {r.Left, r.Top}, gfx::RectOfSize(r.Width(), r.Height()));
    } else if (has_gradient) {
      PaintGradient(dst, r, *layers.Gradient);
    } else {
      FillColor(dst, r, layers.Color);
    }
  }

  // The sum of both percentages decides the colour wash: 0 gives a solid fill, 30 + 50 = 80 washes
  // with weight 80, and 60 + 60 = 120 gives no wash at all.
  const int32_t kept = image + gradient;
  if (kept == 0) {
    // clFuchsia is no colour at all: the section colour stands in for it.
    const bool behind = !layers.Bg.Ready && layers.Transparency != 0 && !IsNoColor(layers.Bg.FillColor);
    FillColor(dst, r, behind ? layers.Bg.FillColor : layers.Color);
  } else if (kept < 100) {
    // The wash includes its right column and bottom row; r's are exclusive.
    BlendRectColor(dst, {r.Left, r.Top, r.Right - 1, r.Bottom - 1}, kept, layers.Color);
  }
}

void PaintSectionBg(int32_t section, std::string_view section_name, const TsParentBg& bg, TColor custom_color,
                    int32_t hot_texture, int32_t texture, TsSkinManager* manager, TBitmap* bmp, gfx::TPoint offset,
                    const TRect& r, bool hot) {
  manager = ManagerOr(manager);
  if (manager == nullptr || !ItemRectFits(r, bmp)) return;
  TsSkinModel& skin = manager->Skin();
  if (!skin.IsSectionIndexValid(section)) return;
  const TsGeneralData& data = skin.SectionArray[static_cast<size_t>(section)];

  // The defaults keep every percentage and the transparency at 0, so a custom colour reaches
  // PaintBgLayers as a plain solid fill.
  TsBgLayers layers;
  if (!IsNoColor(custom_color)) {
    layers.Color = custom_color;
  } else {
    layers.Color = hot ? data.HotColor : data.Color;
    layers.Transparency = Percent(hot ? data.HotTransparency : data.Transparency);
    // A fully transparent section keeps image and gradient at 0, since the parent background
    // replaces it entirely.
    if (layers.Transparency != 100) {
      layers.ImagePercent = Percent(hot ? data.HotImagePercent : data.ImagePercent);
      layers.GradientPercent = Percent(hot ? data.HotGradientPercent : data.GradientPercent);
    }
    // A given texture is used only when it is an unmasked mask; -1 looks the texture up by
    // property; when no mask results, a pattern is looked up under the same property.
    if (layers.ImagePercent > 0) {
      const int32_t given = hot ? hot_texture : texture;
      const std::string_view property = hot ? "HOTPATTERN" : "PATTERN";
      if (given != -1) {
        if (IsTextureMask(skin, given, false)) layers.MaskIndex = given;
      } else {
        const int32_t found = skin.MaskIndexOf(section, section_name, property);
        if (skin.IsMaskIndexValid(found)) layers.MaskIndex = found;
      }
      if (layers.MaskIndex < 0) layers.PatternIndex = skin.PatternIndexOf(section, section_name, property);
    }
    if (layers.GradientPercent != 0) {
      const std::string& text = hot ? data.HotGradientData : data.GradientData;
      // The items are used only when the gradient text is non-empty; the pointer refers into the
      // section data, which must outlive this call.
      if (!text.empty()) layers.Gradient = hot ? &data.HotGradientItems : &data.GradientItems;
    }
  }

  const TsParentBg at_item = ParentBgAtBitmap(bg, offset, r);
  layers.Bg = at_item;
  // Transparency only matters when something lies behind the item; without a ready bitmap or a
  // real fill colour the layers are painted opaque.
  if (bg.Ready || !IsNoColor(bg.FillColor)) {
    if (layers.Transparency == 0) {
      PaintBgLayers(bmp, r, layers, skin);
    } else if (layers.Transparency == 100) {
      PutParentBg(bmp, r, at_item);
    } else {
      // Partial transparency: the layers are painted at the origin of their own bitmap, so the
      // background is recomputed for that rectangle, then the parent is laid down and the layer
      // blended over it by the transparency.
      auto layer = NewLayer(*bmp, r);
      const TRect layer_rect = gfx::RectOfSize(r.Width(), r.Height());
      layers.Bg = ParentBgAtBitmap(bg, offset, layer_rect);
      PaintBgLayers(layer.get(), layer_rect, layers, skin);
      PutParentBg(bmp, r, at_item);
      BlendBitmaps(*bmp, *layer, WeightOfPercent(layers.Transparency), {r.Left, r.Top},
                   gfx::RectOfSize(r.Width(), r.Height()));
    }
  } else {
    PaintBgLayers(bmp, r, layers, skin);
  }

  // A masked rows-from-top texture is drawn over the normal state; the hot texture is taken only
  // when the normal one is -1 or not masked at all.
  if (!hot) {
    const auto masked_rows = [&](int32_t i) {
      return IsTextureMask(skin, i, true) && skin.MaskArray[static_cast<size_t>(i)].StretchMode == kTexRowsFromTop;
    };
    int32_t last = -1;
    if (masked_rows(texture)) {
      last = texture;
    } else if ((texture == -1 || !IsTextureMask(skin, texture, true)) && masked_rows(hot_texture)) {
      last = hot_texture;
    }
    if (last >= 0) {
      TRect area = r;
      // PaintMaskedTexture overwrites its rectangle, hence the copy.
      PaintMaskedTexture(bmp, area, at_item, kTexRowsFromTop, skin.MaskArray[static_cast<size_t>(last)]);
    }
  }
}

void PaintSectionItem(int32_t section, std::string_view section_name, const TsParentBg& bg, int32_t hot_texture,
                      int32_t texture, TsSkinManager* manager, TBitmap* bmp, gfx::TPoint offset, const TRect& r,
                      int32_t state, bool fill_centre) {
  manager = ManagerOr(manager);
  if (manager == nullptr || !ItemRectFits(r, bmp)) return;
  TsSkinModel& skin = manager->Skin();
  if (!skin.IsSectionIndexValid(section)) return;
  // Any state other than 0 paints the hot background.
  PaintSectionBg(section, section_name, bg, gfx::clFuchsia, hot_texture, texture, manager, bmp, offset, r,
                 state != 0);

  // Corners come after the background because their holes read the bitmap's current pixels.
  PaintCornerImages(skin, section, bmp, r, state);
  const TsGeneralData& data = skin.SectionArray[static_cast<size_t>(section)];

  if (skin.IsMaskIndexValid(data.BordersMask)) {
    // The borders mask is painted last, over the background and corners; fill_centre is passed
    // through unchanged.
    PaintMaskRect(bmp, r, fill_centre, ParentBgAtBitmap(bg, offset, r),
                  skin.MaskArray[static_cast<size_t>(data.BordersMask)], state, true);
  }
}

void PaintSectionItemDC(int32_t section, std::string_view section_name, const TsParentBg& bg, int32_t hot_texture,
                        int32_t texture, TsSkinManager* manager, gfx::HDC dc, gfx::TPoint offset, const TRect& r,
                        int32_t state, bool fill_centre) {
  if (!dc || r.IsEmpty()) return;
  // The context's state is saved before painting and restored after, even when making the bitmap
  // throws.
  const int32_t saved = gfx::SaveDC(dc);
  try {
    auto item = NewBitmap24(r.Width(), r.Height());
    // The item is painted at the origin of its own bitmap while the offset into the parent
    // background stays unchanged.
    PaintSectionItem(section, section_name, bg, hot_texture, texture, manager, item.get(), offset,
                     gfx::RectOfSize(r.Width(), r.Height()), state, fill_centre);
    gfx::BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), item->Canvas().Handle(), 0, 0, gfx::SRCCOPY);
  } catch (...) {
    // A rectangle too large for a bitmap paints nothing; painters never throw.
  }
  gfx::RestoreDC(dc, saved);
}

int32_t PaintItemByName(TBitmap* bmp, std::string_view name, std::string_view fallback, gfx::HDC dc,
                        TColor fill_color, const TRect& r, TsSkinManager* manager, int32_t state) {
  manager = ManagerOr(manager);
  if (manager == nullptr) return -1;
  TsSkinModel& skin = manager->Skin();
  std::string_view used = name;
  // The fallback name is tried only when the first name is not a valid section; the index is
  // returned even when nothing gets painted.
  int32_t section = skin.SectionIndexOf(name);
  if (!skin.IsSectionIndexValid(section)) {
    used = fallback;
    section = skin.SectionIndexOf(fallback);
  }
  if (!skin.IsSectionIndexValid(section) || bmp == nullptr || bmp->Empty()) return section;
  TsParentBg bg;
  if (dc) {
    // The context's pixels under r's top-left corner are copied in, and the bitmap then serves as
    // its own parent background at offset 0, so they show wherever the item is transparent.
    gfx::BitBlt(bmp->Canvas().Handle(), 0, 0, bmp->Width(), bmp->Height(), dc, r.Left, r.Top, gfx::SRCCOPY);
    bg = MakeParentBg(bmp, 0, 0);
  }
  bg.FillColor = fill_color;
  PaintSectionItem(section, used, bg, -1, -1, manager, bmp, {0, 0}, gfx::RectOfSize(bmp->Width(), bmp->Height()),
                   state, true);
  return section;
}

}  // namespace velour
