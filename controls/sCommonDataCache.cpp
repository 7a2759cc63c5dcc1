// TsCommonData: the cache copied to the screen around the children that
// paint themselves.
#include "controls/sCommonData.h"
#include "controls/sControlPaint.h"
#include "platform/gfx/Dc.h"
#include "platform/vcl/AnsiStrings.h"
#include "platform/win/Codes.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"
#include "platform/win/controls/Controls.h"

namespace velour {

namespace {

// Takes r out of the DC's clip region so later drawing leaves it untouched.
void ExcludeRect(gfx::HDC dc, const TRect& r) { gfx::ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom); }

// Strict comparisons: rectangles that only share an edge do not intersect, and an empty rectangle
// never intersects anything.
bool Intersects(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// A group box of the button class, whose inside shows its parent: only its
// frame is painted by itself.
bool IsGroupBox(win::HWND wnd) {
  // The class name is compared after upper-casing, so any casing of the button class matches.
  if (vcl::UpperCase(win::GetClassName(wnd)) != "BUTTON") return false;
  const auto style = static_cast<uint32_t>(win::GetWindowLong(wnd, win::GWL_STYLE));
  const auto ex_style = static_cast<uint32_t>(win::GetWindowLong(wnd, win::GWL_EXSTYLE));
  // The low four style bits hold the button type; a group box with a client edge is treated like
  // any other child window.
  return (style & 0xF) == win::BS_GROUPBOX && (ex_style & win::WS_EX_CLIENTEDGE) == 0;
}

// Copies the cache from src to dest_rect of dest, clipped to dest_rect and
// without the rectangles `exclude` takes out, given where the owner's client
// point (0, 0) lands in dest.
template <class Exclude>
void CopyCacheExcept(TBitmap& cache, gfx::HDC dest, const TRect& dest_rect, gfx::TPoint src, Exclude exclude) {
  // The clip changes made below are undone by RestoreDC, so the caller's DC keeps its clipping.
  const int32_t saved = gfx::SaveDC(dest);
  gfx::IntersectClipRect(dest, dest_rect.Left, dest_rect.Top, dest_rect.Right, dest_rect.Bottom);
  // The origin maps owner client coordinates into dest: dest_rect.Left 5 and src.X 2 give 3, so a
  // child at client x 10 is excluded at 13.
  exclude(gfx::TPoint{dest_rect.Left - src.X, dest_rect.Top - src.Y});
  gfx::BitBlt(dest, dest_rect.Left, dest_rect.Top, dest_rect.Width(), dest_rect.Height(), cache.Canvas().Handle(),
              src.X, src.Y, gfx::SRCCOPY);
  gfx::RestoreDC(dest, saved);
}

}  // namespace

// Copies the cache while leaving holes for visible children that draw over it: non-windowed
// controls, opaque windowed ones, and any child at design time. Other windowed children stay in
// the copy.
void TsCommonData::CopyCacheExceptChildren(vcl::TWinControl& container, gfx::HDC dest, const TRect& dest_rect,
                                           gfx::TPoint src, bool fix_corners) {
  // Without a cache nothing is drawn.
  if (!CacheBitmap) return;
  if (fix_corners) RefreshBorderCorners(*this, 0);
  CopyCacheExcept(*CacheBitmap, dest, dest_rect, src, [&](gfx::TPoint origin) {
    for (int32_t i = 0; i < container.ControlCount(); ++i) {
      vcl::TControl* child = container.Controls(i);
      if (!child->Visible()) continue;
      const bool paints_itself = !dynamic_cast<vcl::TWinControl*>(child) ||
                                 child->ControlStyle().Contains(vcl::csOpaque) ||
                                 child->ComponentState().Contains(vcl::csDesigning);
      const TRect r = child->BoundsRect().Offset(origin.X, origin.Y);
      if (paints_itself && Intersects(r, dest_rect)) ExcludeRect(dest, r);
    }
  });
}

// Like CopyCacheExceptChildren, but walks real child windows in z-order. Every visible child is
// cut out whole except a group box, where only its frame is cut out so the cache shows inside it.
void TsCommonData::CopyCacheExceptChildWindows(win::HWND window, gfx::HDC dest, const TRect& dest_rect,
                                               gfx::TPoint src, bool fix_corners) {
  if (!CacheBitmap) return;
  if (fix_corners) RefreshBorderCorners(*this, 0);
  // The default manager's group-box borders.
  int32_t wl = 0, wr = 0, wb = 0;
  // With no primary manager or no valid GROUPBOX mask the three widths stay 0, so only the caption
  // band of a group box is cut out.
  if (const TsSkinManager* manager = TsSkinManager::PrimaryManager()) {
    const TsSkinModel& skin = manager->Skin();
    const int32_t m = skin.MaskIndexOf(skin.SectionIndexOf("GROUPBOX"), "GROUPBOX", "BORDERSMASK");
    if (skin.IsMaskIndexValid(m)) {
      const TsMaskData& mask = skin.MaskArray[static_cast<size_t>(m)];
      wl = mask.WL;
      wr = mask.WR;
      wb = mask.WB;
    }
  }
  CopyCacheExcept(*CacheBitmap, dest, dest_rect, src, [&](gfx::TPoint origin) {
    for (win::HWND child = win::GetWindow(window, win::GW_CHILD); child;
         child = win::GetWindow(child, win::GW_HWNDNEXT)) {
      if (!win::IsWindowVisible(child)) continue;
      TRect screen;
      // The child's screen rectangle is turned into the container's client coordinates through its
      // top-left corner and then shifted into dest by the origin.
      win::GetWindowRect(child, screen);
      gfx::TPoint top_left{screen.Left, screen.Top};
      win::ScreenToClient(window, top_left);
      const TRect r = gfx::RectOfSize(screen.Width(), screen.Height()).Offset(top_left.X + origin.X,
                                                                               top_left.Y + origin.Y);
      if (!IsGroupBox(child)) {
        ExcludeRect(dest, r);
        continue;
      }
      // Only the frame: the caption band and the mask's borders.
      const auto caption = static_cast<int32_t>(SendSkinCmd(child, VC_GET_CAPTION_HEIGHT));
      ExcludeRect(dest, TRect{r.Left, r.Top, r.Right, r.Top + caption});
      ExcludeRect(dest, TRect{r.Left, r.Top, r.Left + wl, r.Bottom});
      ExcludeRect(dest, TRect{r.Right - wr, r.Top, r.Right, r.Bottom});
      ExcludeRect(dest, TRect{r.Left, r.Bottom - wb, r.Right, r.Bottom});
    }
  });
}

}  // namespace velour
