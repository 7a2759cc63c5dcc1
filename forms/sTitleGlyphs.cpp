/*
 * Lays out the title-bar buttons of a skinned frame and paints them into the frame's cache bitmap.
 * VisibleButtons decides which system buttons exist, and GlyphsOf picks each button's mask from
 * the skin's GLOBALINFO section, either big or small glyphs. ButtonsWidth uses those two results
 * to measure the strip. PaintTitleGlyphs first keeps a copy of the title strip under the buttons,
 * then places the buttons from right to left. PaintTitleButton puts that kept strip back under a
 * button before drawing its state, so one button can be repainted later without repainting the
 * frame. User buttons come after the system ones, past a gap, and take hit codes counted from
 * HTUSERBUTTON.
 */
#include "forms/sTitleGlyphs.h"

#include <algorithm>
#include <string_view>

#include "forms/sSystemMenu.h"
#include "platform/win/Win.h"
#include "render/sAlphaPaint.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"

namespace velour {

namespace {

// Width and height given to a glyph whose mask index is not valid in the skin.
constexpr int32_t kMissingGlyphSize = 21;
// Space between the system buttons and the user buttons.
constexpr int32_t kUserButtonsGap = 8;

// Mask indexes of the system-button glyphs. They stay -1 when there is no skin or no GLOBALINFO
// section. Big records that the big set was chosen, which changes the vertical placement in
// PaintTitleGlyphs.
struct Glyphs {
  int32_t Close = -1;
  int32_t Max = -1;
  int32_t Min = -1;
  int32_t Help = -1;
  int32_t Restore = -1;
  bool Big = false;
};

// nullptr when the provider has no skin manager, so every caller checks the result before reading
// masks.
const TsSkinModel* SkinOf(const RoZiveZazududo& p) {
  const TsSkinManager* m = p.SkinData.SkinManager();
  return m != nullptr ? &m->Skin() : nullptr;
}

// Looks the name up among the masks of the GLOBALINFO section; callers test the result with
// IsMaskIndexValid.
int32_t GlobalMask(const TsSkinModel& skin, std::string_view name) {
  return skin.MaskIndexOf(skin.SectionIndexOf("GLOBALINFO"), "GLOBALINFO", name);
}

// Small glyphs fall back one button at a time: help falls back to the big help glyph, and the
// whole set falls back to big glyphs when the small close glyph is missing. Restore comes from
// GLOBALINFO first, else from the form's own skin section.
Glyphs GlyphsOf(const RoZiveZazududo& p, const TsVisibleButtons& v) {
  Glyphs g;
  const TsSkinModel* skin = SkinOf(p);
  if (skin == nullptr || !skin->IsSectionIndexValid(skin->SectionIndexOf("GLOBALINFO"))) return g;
  // Fills the whole big set and overwrites any small indexes already read. The close glyph is
  // BICLOSEALONE only when neither max nor min shows and the skin has that mask.
  auto big = [&] {
    g.Min = GlobalMask(*skin, "BICONMIN");
    g.Max = GlobalMask(*skin, "BICONMAX");
    const int32_t alone = GlobalMask(*skin, "BICLOSEALONE");
    g.Close = !v.Max && !v.Min && skin->IsMaskIndexValid(alone) ? alone : GlobalMask(*skin, "BICONCLOSE");
    g.Help = GlobalMask(*skin, "BICONHELP");
    g.Big = true;
  };
  if (p.UseBigGlyphs()) {
    big();
  } else {
    g.Close = GlobalMask(*skin, "SICONCLOSE");
    g.Min = GlobalMask(*skin, "SICONMIN");
    g.Max = GlobalMask(*skin, "SICONMAX");
    g.Help = GlobalMask(*skin, "SICONHELP");
    if (!skin->IsMaskIndexValid(g.Help)) g.Help = GlobalMask(*skin, "BICONHELP");
    if (!skin->IsMaskIndexValid(g.Close)) big();
  }
  const int32_t restore = GlobalMask(*skin, "BICONNORM");
  g.Restore = skin->IsMaskIndexValid(restore)
                  ? restore
                  : skin->MaskIndexOf(p.SkinData.SkinIndex, p.SkinData.SkinSection(), "BICONNORM");
  return g;
}

// Cells of a glyph mask: an own image holds the cells side by side (two
// rows), else the mask's source rectangle holds ImageCount cells. Every
// divisor is kept at 1 or more.
int32_t GlyphWidth(const TsSkinModel& skin, int32_t index) {
  // For example, an own image 60 wide with ImageCount 3 gives cells 20 wide; a count of 0 is
  // treated as 1.
  if (!skin.IsMaskIndexValid(index)) return kMissingGlyphSize;
  const TsMaskData& m = skin.MaskArray[static_cast<size_t>(index)];
  const int32_t count = std::max<int32_t>(1, m.ImageCount);
  if (m.Image) return m.Image->Width() / count;
  return m.SourceRect.Width() / count;
}

// An own image holds two rows, so the cell is half its height. Otherwise the source rectangle
// holds MaskType + 1 rows; for example, 63 high with MaskType 2 gives 21.
int32_t GlyphHeight(const TsSkinModel& skin, int32_t index) {
  if (!skin.IsMaskIndexValid(index)) return kMissingGlyphSize;
  const TsMaskData& m = skin.MaskArray[static_cast<size_t>(index)];
  if (m.Image) return m.Image->Height() / 2;
  return m.SourceRect.Height() / std::max<int32_t>(1, m.MaskType + 1);
}

// Buttons are spaced only with big glyphs and a skin manager; small glyphs sit edge to edge.
int32_t Spacing(const RoZiveZazududo& p) {
  const TsSkinManager* m = p.SkinData.SkinManager();
  return m != nullptr && p.UseBigGlyphs() ? m->GlobalMetrics().TitleButtonSpacing : 0;
}

// As wide as the TITLEBUTTON cell, or as the user glyph plus 2 when that is wider; for example, a
// 30-wide glyph against a 21 cell gives 32.
int32_t UserButtonWidth(const TsSkinModel& skin, const TsTitleButton& item) {
  const int32_t index = GlobalMask(skin, "TITLEBUTTON");
  const int32_t cell = skin.IsMaskIndexValid(index) ? GlyphWidth(skin, index) : kMissingGlyphSize;
  return std::max(item.Glyph.Empty() ? 0 : item.Glyph.Width() + 2, cell);
}

// The kept title strip: the cache's top-right corner under the buttons.
void SaveTitleBackdrop(RoZiveZazududo& p, TBitmap& cache) {
  // The strip spans the buttons plus the border, the right margin and 10 more pixels across, and
  // runs from the top down through the caption, border and menu line.
  const TsMargins m = p.ExtMargins();
  const int32_t w = p.FrameBorderWidth(true) + ButtonsWidth(p) + m.Right + 10;
  const int32_t h = p.FrameTopWidth(true) + p.CaptionHeight(true) + p.FrameBorderWidth(false) + p.MenuLineHeight() + m.Top;
  if (w <= 0 || h <= 0) return;
  p.TitleBackdrop->SetPixelFormat(cache.PixelFormat());
  p.TitleBackdrop->SetSize(w, h);
  // Copied from FullWidth - w - 1, the same origin RestoreFromBackdrop uses to map frame
  // coordinates back into the strip.
  gfx::BitBlt(p.TitleBackdrop->Canvas().Handle(), 0, 0, w, h, cache.Canvas().Handle(), p.FullWidth() - w - 1, 0,
              gfx::SRCCOPY);
}

// Putting the strip back first stops a repainted button from blending over its previous state.
// Does nothing until a strip has been saved.
void RestoreFromBackdrop(RoZiveZazududo& p, TBitmap& cache, const TRect& r) {
  TBitmap& backdrop = *p.TitleBackdrop;
  if (backdrop.Empty()) return;
  // For example, FullWidth 500 and a strip 120 wide give x0 379, so a button at Left 420 reads the
  // strip from x 41.
  const int32_t x0 = p.FullWidth() - backdrop.Width() - 1;
  gfx::BitBlt(cache.Canvas().Handle(), r.Left, r.Top, r.Width(), r.Height(), backdrop.Canvas().Handle(),
              r.Left - x0, r.Top, gfx::SRCCOPY);
}

// Centres the glyph, one pixel down and right when pressed. 32-bit glyphs blend by their alpha;
// others become 24-bit, with the bottom-left pixel as the transparent key.
void DrawUserGlyph(TBitmap& cache, const TRect& r, const vcl::TBitmap& glyph, bool pressed) {
  if (glyph.Empty()) return;
  const int32_t shift = pressed ? 1 : 0;
  const int32_t x = r.Left + (r.Width() - glyph.Width()) / 2 + shift;
  const int32_t y = r.Top + (r.Height() - glyph.Height()) / 2 + shift;
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(glyph);
  if (glyph.PixelFormat() == vcl::pf32bit) {
    CopyAlphaBitmap(TRect{x, y, x + glyph.Width(), y + glyph.Height()}, TRect{0, 0, glyph.Width(), glyph.Height()},
                    &cache, false, 0, kNoTint, false, NoParentBg, copy.get());
    return;
  }
  copy->SetPixelFormat(vcl::pf24bit);
  const TColor key = copy->Canvas().Pixel(0, copy->Height() - 1);
  CopyKeyedBitmap(&cache, copy.get(), x, y, key);
}

}  // namespace

// Nothing shows unless the frame has a border, the provider removed the system-menu style and
// biSystemMenu is set. Minimized windows and MDI children always get max and min; other forms get
// them only with a single or sizeable border and the matching icon.
TsVisibleButtons VisibleButtons(const RoZiveZazududo& p) {
  TsVisibleButtons v;
  const vcl::TCustomForm& form = *p.Form();
  const vcl::TBorderIcons icons = form.BorderIcons();
  if (!p.HasBorder() || !p.SysMenuStyleRemoved || !icons.Contains(vcl::biSystemMenu)) return v;
  const bool boxes = form.BorderStyle() == vcl::bsSingle || form.BorderStyle() == vcl::bsSizeable;
  const bool special = p.Minimized() || form.FormStyle() == vcl::fsMDIChild;
  v.Close = true;
  v.Max = special || (boxes && icons.Contains(vcl::biMaximize));
  v.Min = special || (boxes && icons.Contains(vcl::biMinimize));
  v.Help = icons.Contains(vcl::biHelp);
  return v;
}

// Starts from the skin's right margin. Max, min and help count only when close shows, each with
// the spacing. For example, close, max and min 21 wide with spacing 2 and margin 4 give 4 + 21 +
// 23 + 23 = 71. User buttons add the gap once, then each item's width plus spacing.
int32_t ButtonsWidth(const RoZiveZazududo& p) {
  const TsSkinModel* skin = SkinOf(p);
  const TsSkinManager* manager = p.SkinData.SkinManager();
  if (skin == nullptr || manager == nullptr) return 0;
  const TsVisibleButtons v = VisibleButtons(p);
  const Glyphs g = GlyphsOf(p, v);
  const int32_t s = Spacing(p);
  int32_t w = manager->GlobalMetrics().TitleButtonsRight;
  if (v.Close) {
    w += GlyphWidth(*skin, g.Close);
    if (v.Max) w += GlyphWidth(*skin, g.Max) + s;
    if (v.Min) w += GlyphWidth(*skin, g.Min) + s;
    if (v.Help) w += GlyphWidth(*skin, g.Help) + s;
  }
  const int32_t users = p.TitleButtons.Count();
  if (users > 0) w += kUserButtonsGap;
  for (int32_t i = 0; i < users; ++i) w += UserButtonWidth(*skin, p.TitleButtons.Items(i)) + s;
  return w;
}

// Appends GLOW0 to the property name of the button's glyph mask and looks that name up in
// GLOBALINFO; -1 without a skin or a valid glyph.
int32_t TitleGlowMask(const RoZiveZazududo& p, const TitleButtonData& b) {
  const TsSkinModel* skin = SkinOf(p);
  if (skin == nullptr || !skin->IsMaskIndexValid(b.ImageIndex)) return -1;
  const std::string name = skin->MaskArray[static_cast<size_t>(b.ImageIndex)].PropertyName + "GLOW0";
  return skin->MaskIndexByName("GLOBALINFO", name);
}

// Skips a button that was never laid out (State below 0). Mode 2 is used when the button is
// disabled, or idle in an inactive form; otherwise mode 1. A user glyph goes over the mask and
// shifts when State is 2.
void PaintTitleButton(RoZiveZazududo& p, TitleButtonData& b, const TsTitleButton* user) {
  const TsSkinModel* skin = SkinOf(p);
  TBitmap* cache = p.SkinData.CacheBitmap.get();
  if (skin == nullptr || cache == nullptr || b.State < 0) return;
  RestoreFromBackdrop(p, *cache, b.Rect);
  if (skin->IsMaskIndexValid(b.ImageIndex) && (user == nullptr || user->UseSkinData)) {
    const int32_t mode = (b.State == 0 && !p.FormActive) || !b.Enabled ? 2 : 1;
    PaintMaskState(cache, {b.Rect.Left, b.Rect.Top}, b.State, mode, skin->MaskArray[static_cast<size_t>(b.ImageIndex)],
                   MakeParentBg(cache, 0, 0));
  }
  if (user != nullptr) DrawUserGlyph(*cache, b.Rect, user->Glyph, b.State == 2);
}

void PaintTitleGlyphs(RoZiveZazududo& p) {
  const TsSkinModel* skin = SkinOf(p);
  TBitmap* cache = p.SkinData.CacheBitmap.get();
  if (skin == nullptr || cache == nullptr || !p.HasBorder()) return;
  SaveTitleBackdrop(p, *cache);
  const TsVisibleButtons v = VisibleButtons(p);
  const Glyphs g = GlyphsOf(p, v);
  const TsSkinData& metrics = p.SkinData.SkinManager()->GlobalMetrics();
  const TsMargins margins = p.ExtMargins();
  // Every button takes the close glyph's height.
  const int32_t height = GlyphHeight(*skin, g.Close);
  const int32_t s = Spacing(p);
  // Each placed button moves this right edge left by its width plus the spacing.
  int32_t right = p.FullWidth() - metrics.TitleButtonsRight - margins.Right - p.FrameBorderWidth(true);
  auto place = [&](TitleButtonData& b, int32_t index, int32_t width, bool enabled, const TsTitleButton* user) {
    b.ImageIndex = index;
    // Centred in frame top plus caption, then moved down by the top margin; for example, frame top
    // 4, caption 22 and height 18 give 4.
    int32_t top = (p.FrameTopWidth(true) + p.CaptionHeight(true) - height) / 2 + margins.Top;
    // Big glyphs with TitleButtonVAlign 1 sit at the top margin instead, lowered by the border
    // width minus one when maximized.
    if (g.Big && metrics.TitleButtonVAlign == 1) {
      top = margins.Top + (p.Maximized() ? p.FrameBorderWidth(false) - 1 : 0);
    } else if (p.UseBigGlyphs() && height < 16) {
      top += 2;
    }
    b.Rect = TRect{right - width, top, right, top + height};
    b.BigGlyph = g.Big;
    b.Enabled = enabled;
    // A first placement moves State from -1 to 0 so PaintTitleButton draws it; a hot or pressed
    // state is kept.
    if (b.State < 0) b.State = 0;
    PaintTitleButton(p, b, user);
    right = b.Rect.Left - s;
  };
  TsSystemMenu& menu = SystemMenuOf(p);
  auto system = [&](TitleButtonData& b, int32_t index, bool enabled) {
    // A system button with no valid glyph is not placed: it keeps its old rectangle and state and
    // takes no room.
    if (skin->IsMaskIndexValid(index)) place(b, index, GlyphWidth(*skin, index), enabled, nullptr);
  };
  if (v.Close) {
    system(p.CloseButton, g.Close, true);
    if (v.Max) {
      // A maximized or minimized window shows the restore glyph, enabled as the window menu's
      // restore item is.
      system(p.MaxButton, p.Maximized() ? g.Restore : g.Max, p.Maximized() ? menu.EnabledRestore() : menu.EnabledMax());
    }
    if (v.Min) {
      system(p.MinButton, p.Minimized() ? g.Restore : g.Min, p.Minimized() ? menu.EnabledRestore() : menu.EnabledMin());
    }
    if (v.Help) system(p.HelpButton, g.Help, true);
  }
  if (p.TitleButtons.Count() == 0) return;
  right -= kUserButtonsGap;
  const int32_t background = GlobalMask(*skin, "TITLEBUTTON");
  for (int32_t i = 0; i < p.TitleButtons.Count(); ++i) {
    TsTitleButton& item = p.TitleButtons.Items(i);
    if (!item.Visible) continue;
    // The hit code comes from the item's index, so hidden items leave gaps in the numbering.
    item.Data.HitCode = HTUSERBUTTON + i;
    // -1 when the item does not use skin data or the skin lacks TITLEBUTTON; then only the user
    // glyph is painted over the restored strip.
    place(item.Data, item.UseSkinData && skin->IsMaskIndexValid(background) ? background : -1,
          UserButtonWidth(*skin, item), item.Enabled, &item);
  }
}

}  // namespace velour
