/*
 * Renders a skinned form's whole non-client frame and its client background into one bitmap,
 * SkinData.CacheBitmap, and then copies pieces of that bitmap to the window. RebuildFrameCache
 * creates the cache and sizes it from FullWidth and CacheHeight. While BGChanged is set, it
 * renders the border or plain colour, the grip, the title bar with its icon and button strip, the
 * menu line and the caption, and then runs the form's OnPaint. PaintFrame first refreshes the
 * window region when RegionChanged is set, and CopyFrameToDC then blits the top band and three
 * borders. PaintClientBackground copies the client part of the cache around children that paint
 * themselves. Positions are in frame-cache coordinates, and ClientOffsetX/Y convert them to client
 * coordinates.
 */
#include "forms/sFramePaint.h"

#include <algorithm>
#include <string>

#include "forms/sFrameRegion.h"
#include "forms/sSkinMenus.h"
#include "forms/sTitleGlyphs.h"
#include "platform/gfx/Dc.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Win.h"
#include "controls/sControlPaint.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"
#include "render/sMessages.h"
#include "render/sSkinText.h"
#include "render/sStyleSimply.h"
#include "render/sTextGlow.h"

namespace velour {

namespace {

// Caption text is drawn on one vertically centred line. An '&' is shown as is rather than as a
// prefix, and text that does not fit ends in an ellipsis.
constexpr uint32_t kCaptionFlags = gfx::DT_END_ELLIPSIS | gfx::DT_NOPREFIX | gfx::DT_SINGLELINE | gfx::DT_VCENTER;

TsSkinManager* ManagerOf(const RoZiveZazududo& p) { return p.SkinData.SkinManager(); }

// Returns null when there is no manager or the index is invalid, so callers can use the result to
// test whether the skin defines the section.
const TsGeneralData* SectionAt(const RoZiveZazududo& p, int32_t index) {
  const TsSkinManager* m = ManagerOf(p);
  if (m == nullptr || !m->Skin().IsSectionIndexValid(index)) return nullptr;
  return &m->Skin().SectionArray[static_cast<size_t>(index)];
}

// An empty TitleSkin falls back to the section name FORMTITLE.
std::string TitleSectionName(const RoZiveZazududo& p) { return p.TitleSkin.empty() ? "FORMTITLE" : p.TitleSkin; }

// The frame cache's height.
int32_t CacheHeight(const RoZiveZazududo& p) {
  const TsMargins m = p.ExtMargins();
  const vcl::TCustomForm& form = *p.Form();
  // Without HasBorderForm the cache is just the form's height. Otherwise it also adds ExtOffsetX,
  // ExtOffsetY, the top and bottom margins, and one pixel when a menu line exists.
  if (!p.HasBorderForm()) return form.Height();
  return p.ExtOffsetX() + form.Height() + p.ExtOffsetY() + m.Top + m.Bottom + (p.MenuLineHeight() != 0 ? 1 : 0);
}

// The form's own frame inside the shadow margins.
TRect FrameRect(RoZiveZazududo& p, const TBitmap& cache) {
  const TsMargins m = p.ExtMargins();
  TRect f{m.Left, m.Top, cache.Width() - m.Right, cache.Height() - m.Bottom};
  // A minimized form's frame is cut to the title strip plus one pixel. For example, FrameTopWidth
  // 4 and a caption of 22 with zero margins give Bottom 27.
  if (p.Minimized()) f.Bottom = p.FrameTopWidth(false) + p.CaptionHeight(true) + m.Top - m.Bottom + 1;
  return f;
}

// The item offset of a rectangle of the frame cache against the background
// record of the frame's painters, whose origin is the client's: so the
// pixels behind an item are the cache's own pixels under it.
gfx::TPoint OffsetIn(const RoZiveZazududo& p, const TRect& r) {
  // For example, a rectangle at (0, 0) with client offsets 8 and 30 gives (-8, -30).
  return {r.Left - p.ClientOffsetX(), r.Top - p.ClientOffsetY()};
}

// The bottom of the title band.
int32_t TitleBottom(const RoZiveZazududo& p) {
  return p.FrameTopWidth(false) + p.CaptionHeight(true) + p.ExtMargins().Top;
}

void PaintMenuLine(RoZiveZazududo& p, TBitmap& cache, const TsParentBg& bg) {
  // The manager is used without a null check. RenderFrame is reached only after RebuildFrameCache
  // has checked that a manager exists.
  TsSkinManager* manager = ManagerOf(p);
  const TsMargins m = p.ExtMargins();
  const int32_t t = TitleBottom(p);
  const int32_t rows_h = p.MenuRowCount() * p.MenuLineHeight();
  std::string name = p.MenuLineSkin;
  int32_t index = name.empty() ? -1 : manager->Skin().SectionIndexOf(name);
  // An empty or unknown MenuLineSkin falls back to MENULINE. If that section is missing too, the
  // strip gets no background, but the backdrop copy and the bar items below still run.
  if (!manager->Skin().IsSectionIndexValid(index)) {
    name = "MENULINE";
    index = manager->Skin().SectionIndexOf(name);
  }
  const TRect f = FrameRect(p, cache);
  if (manager->Skin().IsSectionIndexValid(index)) {
    const TRect line{f.Left, t, f.Right, t + rows_h};
    PaintSectionItem(index, name, bg, -1, -1, manager, &cache, OffsetIn(p, line), line, p.FormActive ? 1 : 0, true);
  }
  // The menu painter repaints single bar items from this copy.
  const int32_t w = cache.Width() - m.Left - m.Right;
  if (w > 0 && rows_h > 0) {
    p.MenuLineBackdrop->SetSize(w, rows_h);
    const int32_t own = p.Form()->BorderWidth();
    // The strip lies directly above the client, so its top is the client offset minus the rows and
    // the own border, and one more pixel without HasBorderForm. For example, ClientOffsetY 60,
    // rows 19 and own 0 give y 40.
    const int32_t y = p.ClientOffsetY() - rows_h - own - (p.HasBorderForm() ? 0 : 1);
    gfx::BitBlt(p.MenuLineBackdrop->Canvas().Handle(), 0, 0, w, rows_h, cache.Canvas().Handle(),
                p.ClientOffsetX() - own, y, gfx::SRCCOPY);
    PaintMenuBarItems(p, cache);
  }
}

void RenderFrame(RoZiveZazududo& p, TBitmap& cache) {
  // Steps run in painting order, so each later step draws over the earlier ones: background or
  // border, grip, title bar, menu line, caption, and title glyphs last.
  vcl::TCustomForm& form = *p.Form();
  TsSkinManager* manager = ManagerOf(p);
  const TRect f = FrameRect(p, cache);
  const int32_t state = p.FormActive ? 1 : 0;
  if ((p.SkinData.BGFlags & TsCommonData::PlainBackground) != 0) {
    // The client is filled at erase time; the title band gets the colour
    // and the frame its borders mask. (The control border painter would
    // size the cache to the owner, which for a form is the provider.)
    const int32_t band = p.CaptionHeight(true) + p.FrameBorderWidth(true) + form.BorderWidth() +
                         p.MenuRowCount() * p.MenuLineHeight() + 1;
    FillDCRect(cache.Canvas().Handle(), TRect{0, 0, cache.Width(), band}, p.FormBackgroundColor());
    if (const TsMaskData* border = p.SkinData.BorderMask()) PaintMaskRect(&cache, f, false, NoParentBg, *border, state, false);
  } else if (p.HasBorder()) {
    PaintControlItem(p.SkinData, NoParentBg, false, false, &cache, {form.Left(), form.Top()}, f, state);
  } else {
    PaintSectionBg(p.SkinData.SkinIndex, p.SkinData.SkinSection(), NoParentBg, gfx::clFuchsia, -1, -1, manager,
                   &cache, {form.Left(), form.Top()}, f, p.FormActive);
  }
  if (GripShown(p) && p.SkinData.NeedsCachedPaint()) PaintGrip(cache.Canvas().Handle(), p);
  // The parent-background record is taken from the cache at the client offset, so the title and
  // menu items blend with what has already been painted.
  const TsParentBg bg = MakeParentBg(&cache, p.ClientOffsetX(), p.ClientOffsetY());
  PaintTitleBar(p, bg);
  // Needs both IsMenuVisible and a non-zero line height. MenuLineHeight alone is also non-zero for
  // a menu whose items are all hidden.
  if (form.Menu() != nullptr && p.IsMenuVisible() && p.MenuLineHeight() > 0) PaintMenuLine(p, cache, bg);
  PaintCaption(p);
  if (p.CaptionHeight(true) != 0 && p.DrawNonClientArea()) PaintTitleGlyphs(p);
}

void RunUserPaint(RoZiveZazududo& p, TBitmap& cache) {
  vcl::TCustomForm& form = *p.Form();
  // Lets OnPaint draw into the cache, and only while cached painting is needed.
  if (!form.OnPaint || !p.SkinData.NeedsCachedPaint()) return;
  const gfx::HDC dc = cache.Canvas().Handle();
  const int32_t saved = gfx::SaveDC(dc);
  // The negative client offset as window origin makes client (0, 0) land at (ClientOffsetX,
  // ClientOffsetY) in the cache. RestoreDC undoes the origin change.
  gfx::SetWindowOrgEx(dc, -p.ClientOffsetX(), -p.ClientOffsetY(), nullptr);
  form.Canvas().SetHandle(dc);
  form.OnPaint(&form);
  // The form canvas points at the cache only for the duration of the call.
  form.Canvas().SetHandle({});
  gfx::RestoreDC(dc, saved);
}

// The client part of the cache (from the client offset) copied to a context
// in client coordinates around the children that paint themselves (graphic,
// opaque or designed ones). The children lie in client coordinates, while
// the cache begins with the frame: so the common cache copy of the skin
// data, which takes the cache's origin for the client's, does not serve.
void CopyClientExceptChildren(RoZiveZazududo& p, gfx::HDC dc, const TRect& client) {
  vcl::TCustomForm& form = *p.Form();
  const int32_t saved = gfx::SaveDC(dc);
  gfx::IntersectClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
  for (int32_t i = 0; i < form.ControlCount(); ++i) {
    vcl::TControl* child = form.Controls(i);
    if (!child->Visible()) continue;
    // Windowed children that are neither opaque nor being designed stay inside the clip and are
    // painted over. Any other visible child is excluded, and its bounds are already in client
    // coordinates like dc.
    if (dynamic_cast<vcl::TWinControl*>(child) != nullptr && !child->ControlStyle().Contains(vcl::csOpaque) &&
        !child->ComponentState().Contains(vcl::csDesigning)) {
      continue;
    }
    const TRect r = child->BoundsRect();
    gfx::ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  }
  // The source is shifted by the client offset because the cache begins with the frame.
  gfx::BitBlt(dc, client.Left, client.Top, client.Width(), client.Height(), p.SkinData.CacheBitmap->Canvas().Handle(),
              p.ClientOffsetX() + client.Left, p.ClientOffsetY() + client.Top, gfx::SRCCOPY);
  gfx::RestoreDC(dc, saved);
}

}  // namespace

void RebuildFrameCache(RoZiveZazududo& p) {
  vcl::TCustomForm& form = *p.Form();
  // Resets Updating on every return path, including the early ones.
  struct LeaveUpdating {
    TsCommonData& data;
    ~LeaveUpdating() { data.Updating = false; }
  } leave{p.SkinData};
  if (form.ControlState().Contains(vcl::csCreating) || ManagerOf(p) == nullptr) return;
  const int32_t w = p.FullWidth();
  const int32_t h = CacheHeight(p);
  std::unique_ptr<TBitmap>& cache = p.SkinData.CacheBitmap;
  if (!cache || cache->Empty()) {
    // A missing or empty cache is created 32-bit for HasBorderForm and 24-bit otherwise. Its
    // background flags are then recomputed, and unless the form is loading, the children are asked
    // to refresh theirs.
    cache = p.HasBorderForm() ? NewBitmap32(w, h) : NewBitmap24(w, h);
    p.SkinData.UpdateBGFlags(false);
    if (!form.ComponentState().Contains(vcl::csLoading)) {
      RelayToChildren(&form, SkinCmdMessage(VC_GET_BGFLAGS, 1));
    }
  }
  if (!p.SkinData.BGChanged) return;
  // Marks the region for PaintFrame to recompute, even when the size is not positive and nothing
  // is rendered.
  p.RegionChanged = true;
  if (w <= 0 || h <= 0) return;
  cache->SetSize(w, h);
  // With an invalid SkinIndex the cache keeps its previous pixels but is still marked valid, and
  // OnPaint still runs.
  if (ManagerOf(p)->Skin().IsSectionIndexValid(p.SkinData.SkinIndex)) RenderFrame(p, *cache);
  p.MenuLineChanged = false;
  p.SkinData.BGChanged = false;
  RunUserPaint(p, *cache);
  p.CacheBuiltOnce = true;
}

namespace {

// The skin's "TITLEBAR" strip under the system buttons.
void PaintButtonsStrip(RoZiveZazududo& p, TBitmap& cache) {
  // Runs only when the close button is visible. The strip is the buttons' width plus two extra
  // cells: two ninths of the image width when the mask has an image, otherwise twice the per-image
  // source width. Dividing by at least 1 avoids a zero image count. For example, a 90-pixel source
  // with 3 images gives cells of 30, and 100 pixels of buttons then give a 160-pixel strip ending
  // at FullWidth.
  if (!VisibleButtons(p).Close) return;
  TsSkinModel& skin = ManagerOf(p)->Skin();
  const int32_t index = skin.MaskIndexOf(p.SkinData.SkinIndex, p.SkinData.SkinSection(), "TITLEBAR");
  if (!skin.IsMaskIndexValid(index)) return;
  const TsMaskData& mask = skin.MaskArray[static_cast<size_t>(index)];
  const int32_t cell = mask.SourceRect.Width() / std::max<int32_t>(1, mask.ImageCount);
  const int32_t strip = ButtonsWidth(p) + (mask.Image ? 2 * (mask.Image->Width() / 9) : 2 * cell);
  const TRect r{p.FullWidth() - strip, 0, cache.Width(), p.CaptionHeight(true) + p.FrameTopWidth(false)};
  PaintMaskRect(&cache, r, true, NoParentBg, mask, p.FormActive ? 1 : 0, false);
}

}  // namespace

void PaintTitleBar(RoZiveZazududo& p, const TsParentBg& bg) {
  // Nothing is drawn without a caption or when the non-client area is not drawn.
  if (p.CaptionHeight(true) == 0 || !p.DrawNonClientArea()) return;
  TBitmap& cache = *p.SkinData.CacheBitmap;
  if (SectionAt(p, p.TitleSectionIndex) != nullptr) {
    TRect r = FrameRect(p, cache);
    // The section spans the frame down to TitleBottom. When minimized, FrameRect is already just
    // the title strip.
    if (!p.Minimized()) r.Bottom = TitleBottom(p);
    PaintSectionItem(p.TitleSectionIndex, TitleSectionName(p), bg, -1, -1, ManagerOf(p), &cache, OffsetIn(p, r), r,
                     p.FormActive ? 1 : 0, true);
  }
  // The icon and button strip are painted even when the skin has no title section.
  PaintIcon(p);
  PaintButtonsStrip(p, cache);
}

bool IconVisible(const RoZiveZazududo& p) {
  const vcl::TCustomForm& form = *p.Form();
  const bool big = form.BorderStyle() == vcl::bsSingle || form.BorderStyle() == vcl::bsSizeable;
  // Needs a bsSingle or bsSizeable border, ShowAppIcon, a window handle and a system menu.
  return big && p.ShowAppIcon && form.HandleAllocated() && win::GetSystemMenu(form.HandleOrZero(), false);
}

namespace {
int32_t IconSizeFor(int32_t caption) {
  // Picks a size step from the available height: up to 8 gives 1, 9 to 16 gives 8, and anything
  // above gives 16. For example, a caption of 22 gives 16.
  if (caption <= 8) return 1;
  if (caption <= 16) return 8;
  return 16;
}
}  // namespace

int32_t IconWidth(const RoZiveZazududo& p) {
  if (!IconVisible(p)) return 0;
  // An explicit TitleIcon width or height wins over the derived size.
  return p.TitleIcon.Width != 0 ? p.TitleIcon.Width : IconSizeFor(p.CaptionHeight(true));
}

int32_t IconHeight(const RoZiveZazududo& p) {
  if (!IconVisible(p)) return 0;
  return p.TitleIcon.Height != 0 ? p.TitleIcon.Height : IconSizeFor(p.CaptionHeight(true));
}

TRect IconRect(const RoZiveZazududo& p) {
  const TsSkinManager* manager = ManagerOf(p);
  const TsSkinData* g = manager != nullptr ? &manager->GlobalMetrics() : nullptr;
  const TsMargins m = p.ExtMargins();
  TRect r;
  // Horizontally, the icon starts after the skin border, the skin's TitleButtonsLeft and the left
  // margin.
  r.Left = p.FrameBorderWidth(true) + (g != nullptr ? g->TitleButtonsLeft : 0) + m.Left;
  r.Right = r.Left + IconWidth(p);
  r.Top = p.FrameBorderWidth(false) / 2 + m.Top - 1;
  // Vertically, it is centred in the strip below half the system border. For example, border 4,
  // caption 22, top frame 4, zero margins and a 16-pixel icon give Top 1 + 4 = 5 and Bottom 21.
  r.Top += (p.FrameTopWidth(false) + p.CaptionHeight(true) + m.Top - r.Top - IconHeight(p)) / 2;
  r.Bottom = r.Top + IconHeight(p);
  if (p.HasBorderForm() && g != nullptr) {
    int32_t dy = g->CenterOffset;
    // When maximized, if the skin's maximized title height differs, the icon also moves by half
    // the difference less 2.
    if (p.Maximized() && g->TitleHeight != g->MaxTitleHeight) dy += (g->TitleHeight - g->MaxTitleHeight) / 2 - 2;
    r = r.Offset(0, dy);
  }
  return r;
}

void PaintIcon(RoZiveZazududo& p) {
  if (!IconVisible(p)) return;
  TBitmap& cache = *p.SkinData.CacheBitmap;
  const TRect r = IconRect(p);
  if (!p.TitleIcon.Glyph.Empty()) {
    // A glyph is sized from the title area; a width without a height keeps
    // the derived height.
    const int32_t s = IconSizeFor(p.TitleAreaHeight() - 2);
    const int32_t w = p.TitleIcon.Width != 0 ? p.TitleIcon.Width : s;
    const int32_t h = p.TitleIcon.Height != 0 ? p.TitleIcon.Height : s;
    p.TitleIcon.Glyph.SetTransparent(true);
    p.TitleIcon.Glyph.SetTransparentColor(gfx::clFuchsia);
    cache.Canvas().StretchDraw(TRect{r.Left, r.Top, r.Left + w, r.Top + h}, p.TitleIcon.Glyph);
    return;
  }
  vcl::TIcon* icon = &p.Form()->Icon();
  vcl::TIcon fallback;
  // Otherwise the form's icon is used, then the application's, then the platform's default
  // application icon. The fallback icon lives only for this call.
  if (icon->Empty()) icon = &vcl::Application().Icon();
  if (icon->Empty()) {
    fallback.SetHandle(win::LoadIcon(0, win::IDI_APPLICATION));
    icon = &fallback;
  }
  icon->Draw(cache.Canvas(), r);
}

namespace {

void UseCaptionFont(vcl::TCanvas& canvas) {
  win::NONCLIENTMETRICS metrics;
  win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, 0, &metrics, 0);
  vcl::TFont& font = canvas.Font();
  font.SetName(metrics.lfCaptionFont.FaceName);
  font.SetHeight(metrics.lfCaptionFont.Height);
  // Only boldness is carried over: a weight of FW_BOLD or more gives bold, and every other style
  // is dropped. The charset comes from the screen's menu font.
  font.SetStyle(metrics.lfCaptionFont.Weight >= gfx::FW_BOLD ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{});
  font.SetCharset(vcl::Screen().MenuFont().Charset());
}

// Glow and text of the caption in r with a section's colours.
void PaintCaptionText(RoZiveZazududo& p, const TsGeneralData& d, int32_t section, const TRect& r) {
  TBitmap& cache = *p.SkinData.CacheBitmap;
  const std::string caption = p.Form()->Caption();
  const int32_t glow = p.FormActive ? d.HotGlowSize : d.GlowSize;
  // A zero glow size skips the glow. Each state has its own glow bitmap, and the glow goes down
  // before the text so the text sits on top of it.
  if (glow != 0) {
    std::unique_ptr<TBitmap>& mask = p.FormActive ? p.CaptionGlowActive : p.CaptionGlowInactive;
    PaintTextGlow(&cache, caption, r, mask, p.FormActive ? d.HotGlowColor : d.GlowColor, glow, kGlowAllSides,
                  kCaptionFlags);
  }
  PaintSectionText(cache.Canvas(), caption, p.Form()->Enabled(), ManagerOf(p), p.FormActive, section, kCaptionFlags,
                   r);
}

void PaintAddedTitle(RoZiveZazududo& p, TRect r, int32_t added) {
  // r is the space after the caption. The added title starts 4 pixels in and is limited to its
  // measured width plus 4, and widths of 4 or less are not drawn.
  r.Left += 4;
  r.Right = r.Left + added + 4;
  if (added <= 4) return;
  const TsGeneralData* title = SectionAt(p, p.TitleSectionIndex);
  vcl::TCanvas& canvas = p.SkinData.CacheBitmap->Canvas();
  canvas.Font().Assign(p.AddedTitle.Font);
  const TColor own = p.AddedTitle.Font.Color();
  TColor color = own;
  if (title != nullptr) {
    // A font colour of clNone or clWindowText follows the title section's colour for the current
    // state. Any other colour is used as is when active, and mixed half and half with the
    // section's inactive colour when inactive.
    if (own == gfx::clNone || own == gfx::clWindowText) {
      color = p.FormActive ? title->HotFontColor[0] : title->FontColor[0];
    } else if (!p.FormActive) {
      color = MixColors(title->FontColor[0], gfx::ColorToRGB(own), 0.5);
    }
  }
  canvas.Font().SetColor(color);
  const gfx::HDC dc = canvas.Handle();
  gfx::SetBkMode(dc, gfx::TRANSPARENT);
  DrawTextPlain(dc, p.AddedTitle.Text, r, kCaptionFlags);
}

}  // namespace

void PaintCaption(RoZiveZazududo& p) {
  if (p.CaptionHeight(true) == 0 || !p.DrawNonClientArea()) return;
  TBitmap& cache = *p.SkinData.CacheBitmap;
  TsSkinManager* manager = ManagerOf(p);
  const TsSkinData& g = manager->GlobalMetrics();
  const TsMargins m = p.ExtMargins();
  const TRect f = FrameRect(p, cache);
  const TsGeneralData* caption_section = SectionAt(p, p.CaptionSectionIndex);
  TRect r;
  // The text area runs from after the border, icon, TitleButtonsLeft, margin and 4 pixels (2 more
  // with a caption section) to 12 pixels before the buttons. It ends at TitleBottom, and an empty
  // rectangle skips the caption.
  r.Left = p.FrameBorderWidth(true) + (IconVisible(p) ? IconRect(p).Width() : 0) + g.TitleButtonsLeft + m.Left + 4 +
           (caption_section != nullptr ? 2 : 0);
  r.Right = f.Right - ButtonsWidth(p) - m.Right - 12;
  r.Bottom = TitleBottom(p);
  r.Top = p.Maximized() ? p.FrameBorderWidth(false) / 2 + m.Top + 1 : m.Top + 2;
  if (r.IsEmpty()) return;

  // Measured with the added title's own font, before the canvas switches to the caption font.
  const int32_t added = p.AddedTitle.Text.empty() ? 0 : FontTextExtent(p.AddedTitle.Font.Handle(), p.AddedTitle.Text).cx;
  vcl::TCanvas& canvas = cache.Canvas();
  UseCaptionFont(canvas);
  const std::string text = p.Form()->Caption();
  const gfx::TSize extent = canvas.TextExtent(text);
  const int32_t w = extent.cx;
  // Narrows r to the text height, centred within the title area.
  r.Top += (r.Height() - extent.cy) / 2;
  r.Bottom = r.Top + extent.cy;
  switch (p.CaptionAlignment) {
    case vcl::taRightJustify:
      // Right alignment moves the text only when the caption, the added title and the 4-pixel gap
      // all fit. Otherwise the text stays left-aligned.
      if (w + added + 4 < r.Width()) r.Left = r.Right - w - added - 4;
      break;
    case vcl::taCenter: {
      // The left edge moves by half the spare width but never before its start. For example, width
      // 200, caption 80 and no added title give a gap of 116, Left + 58 and Right at Left + 80.
      const int32_t gap = r.Width() - (w + added + 4);
      r.Left = std::max(r.Left, r.Left + gap / 2);
      r.Right = std::min(r.Left + w, r.Right);
      break;
    }
    default: break;
  }
  if (caption_section == nullptr) {
    if (const TsGeneralData* title = SectionAt(p, p.TitleSectionIndex)) {
      PaintCaptionText(p, *title, p.TitleSectionIndex, r);
    }
    // Moves past the text so the added title follows it.
    r.Left += w;
  } else {
    TRect measured = r;
    // DT_CALCRECT measures the text's real extent, which is then grown 4 by 2 into a pill. The
    // band copy gives the pill's background painter a parent background holding the pixels already
    // drawn.
    DrawTextPlain(canvas.Handle(), text, measured, kCaptionFlags | gfx::DT_CALCRECT);
    const TRect pill = measured.Inflate(4, 2);
    auto band = NewBitmap32(cache.Width(), TitleBottom(p));
    gfx::BitBlt(band->Canvas().Handle(), 0, 0, band->Width(), band->Height(), canvas.Handle(), 0, 0, gfx::SRCCOPY);
    PaintSectionBg(p.CaptionSectionIndex, "CAPTION", MakeParentBg(band.get(), 0, 0), gfx::clFuchsia, -1, -1, manager,
                   &cache, {pill.Left, pill.Top}, pill, p.FormActive);
    UseCaptionFont(canvas);
    PaintCaptionText(p, *caption_section, p.CaptionSectionIndex, r);
    // The added title starts after the pill instead of after the text.
    r.Left = pill.Right;
  }
  if (!p.AddedTitle.Text.empty()) PaintAddedTitle(p, r, added);
}

bool GripShown(const RoZiveZazududo& p) {
  return p.GripMode == gmRightBottom && !p.Maximized() && (p.WindowStyle() & win::WS_THICKFRAME) != 0;
}

namespace {
int32_t GripMaskIndex(const RoZiveZazududo& p) {
  const TsSkinManager* m = ManagerOf(p);
  return m != nullptr ? m->Skin().MaskIndexByName("GLOBALINFO", "GRIPIMAGE") : -1;
}
}  // namespace

gfx::TPoint GripPosition(const RoZiveZazududo& p) {
  TsSkinManager* m = ManagerOf(p);
  const int32_t index = GripMaskIndex(p);
  const TBitmap* cache = p.SkinData.CacheBitmap.get();
  if (m == nullptr || !m->Skin().IsMaskIndexValid(index) || cache == nullptr) return {};
  const gfx::TSize cell = m->Skin().MaskCellSize(index);
  const TsMargins margins = p.ExtMargins();
  // The grip sits in the cache's bottom-right corner, inset by the skin border, the margins and
  // one pixel. For example, a 400 x 300 cache, a 12 x 12 cell and border 4 give (383, 283).
  // Without a manager, grip mask or cache the position is (0, 0).
  return {cache->Width() - cell.cx - p.FrameBorderWidth(true) - margins.Right - 1,
          cache->Height() - cell.cy - p.FrameBorderWidth(true) - margins.Bottom - 1};
}

void PaintGrip(gfx::HDC dc, RoZiveZazududo& p) {
  TsSkinManager* m = ManagerOf(p);
  const int32_t index = GripMaskIndex(p);
  TBitmap* cache = p.SkinData.CacheBitmap.get();
  if (m == nullptr || !m->Skin().IsMaskIndexValid(index) || cache == nullptr) return;
  const gfx::TSize cell = m->Skin().MaskCellSize(index);
  const gfx::TPoint at = GripPosition(p);
  auto grip = NewBitmap24(cell.cx, cell.cy);
  if (!grip || grip->Empty()) return;
  // The cache pixels under the grip become its parent background, so the mask blends with them.
  // The result is blitted back at the same spot, so dc must use frame-cache coordinates.
  gfx::BitBlt(grip->Canvas().Handle(), 0, 0, cell.cx, cell.cy, cache->Canvas().Handle(), at.X, at.Y, gfx::SRCCOPY);
  PaintMaskState(grip.get(), {0, 0}, 0, 1, m->Skin().MaskArray[static_cast<size_t>(index)],
                 MakeParentBg(grip.get(), 0, 0));
  gfx::BitBlt(dc, at.X, at.Y, cell.cx, cell.cy, grip->Canvas().Handle(), 0, 0, gfx::SRCCOPY);
}

void CopyFrameToDC(RoZiveZazududo& p, gfx::HDC dc) {
  // Rebuilds when the cache is invalid or not in cached-paint mode, then clears BGChanged and
  // Updating in every case.
  if (p.SkinData.BGChanged || !p.SkinData.NeedsCachedPaint()) RebuildFrameCache(p);
  p.SkinData.BGChanged = false;
  p.SkinData.Updating = false;
  TBitmap* cache = p.SkinData.CacheBitmap.get();
  if (cache == nullptr || cache->Empty()) return;
  const vcl::TCustomForm& form = *p.Form();
  const gfx::HDC src = cache->Canvas().Handle();
  const int32_t own = form.BorderWidth();
  const int32_t a = p.TitleAreaHeight();
  const int32_t b = p.FrameBorderWidth(true) + own;
  const int32_t t = p.FrameTopWidth(true) + own;
  // y0 is the cache row where the side borders continue below the title. For example, top frame 4,
  // caption 22 and one visible 19-pixel menu row give 4 + 22 + 19 + 1 = 46.
  int32_t y0 = (p.Minimized() ? 1 : 0) + p.FrameTopWidth(true) + p.CaptionHeight(true);
  if (p.IsMenuVisible()) y0 += p.MenuRowCount() * p.MenuLineHeight() + 1;
  const int32_t cw = cache->Width();
  const int32_t ch = cache->Height();
  // The bands are blit arguments (x, y, width, height); the blits clip.
  gfx::BitBlt(dc, 0, 0, form.Width(), a, src, 0, 0, gfx::SRCCOPY);
  // The title band spans the full width with height TitleAreaHeight. The left, bottom and right
  // borders follow, with the side borders taken from y0 plus the own border.
  gfx::BitBlt(dc, 0, a, b, ch - a, src, 0, y0 + own, gfx::SRCCOPY);
  gfx::BitBlt(dc, b, form.Height() - t, form.Width() - b, t, src, p.FrameBorderWidth(true) + own,
              form.Height() - p.FrameTopWidth(true) - own, gfx::SRCCOPY);
  gfx::BitBlt(dc, cw - b, a, b, ch - t, src, cw - b, y0 + own, gfx::SRCCOPY);
}

void PaintFrame(RoZiveZazududo& p) {
  if (!p.DrawNonClientArea()) return;
  vcl::TCustomForm& form = *p.Form();
  const win::HWND h = form.HandleOrZero();
  // Runs only when a region change is pending and no region update is in progress. Forms without a
  // border, sizing frame or minimized state drop their window region.
  if (!p.InRegionUpdate && p.RegionChanged) {
    if (p.HasBorder() || (p.WindowStyle() & win::WS_THICKFRAME) != 0 || p.Minimized()) {
      UpdateCutRects(p);
      p.RegionChanged = false;
      if (!form.FormState().Contains(vcl::fsShowing) || form.Position() == vcl::poDefault || p.Maximized()) {
        // The region change repaints the frame.
        UpdateRegion(p, true);
        return;
      }
      UpdateRegion(p, false);
    } else {
      win::SetWindowRgn(h, {}, false);
    }
  }
  p.SkinData.Updating = false;
  // A zero-width cache is marked invalid so that CopyFrameToDC rebuilds it.
  if (p.SkinData.CacheBitmap && p.SkinData.CacheBitmap->Width() == 0) p.SkinData.BGChanged = true;
  const gfx::HDC dc = win::GetWindowDC(h);
  const int32_t saved = gfx::SaveDC(dc);
  CopyFrameToDC(p, dc);
  gfx::RestoreDC(dc, saved);
  // Until the scroll-bar adapter skins them, the platform's own bars.
  if ((p.WindowStyle() & (win::WS_HSCROLL | win::WS_VSCROLL)) != 0) win::PaintScrollBars(h, dc);
  win::ReleaseDC(h, dc);
  p.InRegionUpdate = false;
}

void PaintClientBackground(RoZiveZazududo& p, gfx::HDC dc, bool notify) {
  vcl::TCustomForm& form = *p.Form();
  const TRect client = form.ClientRect();
  // A plain background is filled with the form colour. Otherwise the cache is rebuilt unless
  // CacheFrozen is set, and its client part is copied around self-painting children.
  if ((p.SkinData.BGFlags & TsCommonData::PlainBackground) != 0) {
    FillDCRect(dc, client, p.FormBackgroundColor());
  } else {
    if (!p.SkinData.CacheFrozen) RebuildFrameCache(p);
    if (p.SkinData.CacheBitmap && !p.SkinData.CacheBitmap->Empty()) CopyClientExceptChildren(p, dc, client);
  }
  if (notify) NotifyChildrenParentReady(&form);
}

}  // namespace velour
