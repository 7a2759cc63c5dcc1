/*
 * Computes and applies the window region of a skinned form. UpdateCutRects fills the shared
 * CutRects list from the frame's border mask and the title section's border mask. BuildRegion
 * subtracts those rectangles from the whole window rectangle. UpdateRegion decides whether a
 * region is set at all, and for an unconstrained top-level maximized form it clips to the
 * monitor's work area instead. BuildRegion reads CutRects as it stands, so UpdateCutRects must run
 * first after a skin or size change.
 */
#include "forms/sFrameRegion.h"

#include <algorithm>

#include "platform/gfx/Region.h"
#include "platform/vcl/Application.h"
#include "platform/win/Win.h"
#include "render/sCornerHoles.h"

namespace velour {

void UpdateCutRects(RoZiveZazududo& p) {
  // Cleared first, so that a missing manager or an invalid title section leaves no holes from an
  // earlier skin.
  p.CutRects.clear();
  TsSkinManager* manager = p.SkinData.SkinManager();
  if (manager == nullptr) return;
  const int32_t width = p.FullWidth();
  if (const TsMaskData* border = p.SkinData.BorderMask()) {
    CornerHoleRects(p.CutRects, width, *border, false, 0);
    // The bottom corners are placed at the form height minus WB, e.g. height 400 and WB 4 put them
    // at offset 396.
    CornerHoleRects(p.CutRects, width, *border, true, p.Form()->Height() - border->WB);
  }
  TsSkinModel& skin = manager->Skin();
  if (!skin.IsSectionIndexValid(p.TitleSectionIndex)) return;
  // An empty TitleSkin falls back to the FORMTITLE section name.
  const std::string title = p.TitleSkin.empty() ? "FORMTITLE" : p.TitleSkin;
  const int32_t mask = skin.MaskIndexOf(p.TitleSectionIndex, title, "BORDERSMASK");
  if (skin.IsMaskIndexValid(mask)) CornerHoleRects(p.CutRects, width, skin.MaskArray[static_cast<size_t>(mask)], false, 0);
}

gfx::HRGN BuildRegion(RoZiveZazududo& p, int32_t x, int32_t y) {
  gfx::Region region(TRect{x, y, x + p.FullWidth(), y + p.Form()->Height()});
  for (const TRect& r : p.CutRects) {
    // Cut rectangles are stored relative to the form, so each is shifted by (x, y) before it is
    // subtracted.
    region = gfx::Region::Combine(region, gfx::Region(r.Offset(x, y)), gfx::RGN_DIFF);
  }
  return gfx::CreateRegionHandle(region);
}

void UpdateRegion(RoZiveZazududo& p, bool redraw) {
  vcl::TCustomForm& form = *p.Form();
  if (!p.DrawNonClientArea() || p.NoRegion || !form.HandleAllocated()) return;
  const win::HWND h = form.HandleOrZero();
  if (!p.HasBorder() && !p.Minimized()) return;
  // Before the first cache build, a window that echoes kOwnRegionAnswer back keeps its own region
  // and is left alone.
  if (!p.CacheBuiltOnce &&
      win::SendMessage(h, kOwnRegionQuery, kOwnRegionAnswer, 0) == static_cast<win::LRESULT>(kOwnRegionAnswer)) {
    return;
  }
  // While InRegionUpdate is set, HandleWindowPosChanging lets the position change caused by
  // SetWindowRgn pass without snapping.
  p.InRegionUpdate = true;
  gfx::HRGN region;
  const bool maximized = p.Maximized();
  if (!maximized || form.Constraints().MaxWidth() != 0 || form.Constraints().MaxHeight() != 0 ||
      form.FormStyle() == vcl::fsMDIChild) {
    region = BuildRegion(p, 0, 0);
  } else {
    // A maximized form shows exactly the work area: its frame beyond it is
    // cut away, whatever part of the frame the maximized place keeps on it.
    TRect window;
    win::GetWindowRect(h, window);
    const TRect work = vcl::Screen().MonitorWorkareaRect(h);
    const int32_t bx = p.FrameBorderWidth(false);
    const int32_t by = p.FrameTopWidth(false);
    // The left edge never reaches into the side border, e.g. window left -8, work left 0 and bx 8
    // give max(8, 8) = 8.
    region = gfx::CreateRectRgn(std::max(bx, work.Left - window.Left), std::max(0, work.Top - window.Top),
                                std::min(form.Width() - bx, work.Right - window.Left),
                                std::min(form.Height() - by, work.Bottom - window.Top));
  }
  p.RegionChanged = true;
  win::SetWindowRgn(h, region, redraw);
  p.InRegionUpdate = false;
}

}  // namespace velour
