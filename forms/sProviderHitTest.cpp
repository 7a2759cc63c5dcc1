// Hit testing of the skinned frame. The platform keeps the non-client
// layout, so the client, the caption and the menu bar are left to its own
// answer; the provider decides the sizing zones (which follow the skin's
// frame width), the icon and the size grip.
#include "forms/sFramePaint.h"
#include "forms/sSkinProvider.h"
#include "forms/sTitleButtonsState.h"
#include "platform/win/Win.h"

namespace velour {

// This is the screen origin that all hit tests measure from; without a handle the rectangle stays
// as constructed.
gfx::TPoint RoZiveZazududo::TitleOrigin() const {
  TRect r;
  if (form_->HandleAllocated()) win::GetWindowRect(form_->HandleOrZero(), r);
  return {r.Left, r.Top};
}

// The checks run in order (title buttons, sizing edges, title band, client), and the first match
// wins.
win::LRESULT RoZiveZazududo::NCHitTest(gfx::TPoint screen_point) {
  const gfx::TPoint origin = TitleOrigin();
  const gfx::TPoint p{screen_point.X - origin.X, screen_point.Y - origin.Y};
  const win::HWND h = form_->HandleOrZero();
  TRect window;
  win::GetWindowRect(h, window);
  const int32_t width = window.Width();
  const int32_t height = window.Height();
  const win::DWORD style = WindowStyle();
  // Title buttons win over the edges, so a button in a corner is never a resize zone.
  if (const int32_t button = TitleButtonHit(*this, p); button != 0 && button != win::HTCLIENT) return button;

  // Edges apply only to a sizable form that is not maximized. The top zone uses the top width and
  // the others use the border width, e.g. width 800 and b 4 make X > 796 the right edge.
  if (!Maximized() && (style & win::WS_THICKFRAME) != 0 && !HasBorderForm()) {
    const int32_t b = FrameBorderWidth(true);
    const int32_t t = FrameTopWidth(false);
    const bool top = p.Y < t;
    const bool bottom = p.Y > height - b;
    const bool left = p.X < b;
    const bool right = p.X > width - b;
    if (top) return left ? win::HTTOPLEFT : right ? win::HTTOPRIGHT : win::HTTOP;
    if (bottom) return left ? win::HTBOTTOMLEFT : right ? win::HTBOTTOMRIGHT : win::HTBOTTOM;
    if (left) return win::HTLEFT;
    if (right) return win::HTRIGHT;
  }

  const int32_t title_bottom = CaptionHeight(false) + FrameTopWidth(true);
  if (p.Y >= 0 && p.Y <= title_bottom) {
    const int32_t menu_top = FrameTopWidth(false) + CaptionHeight(false);
    // The menu band starts under the caption, so a press there reports HTMENU before the icon is
    // checked.
    if (p.Y >= menu_top && p.Y <= menu_top + MenuLineHeight()) return win::HTMENU;
    const TRect icon = IconRect(*this);
    if (IconVisible(*this) && p.X >= icon.Left && p.X < icon.Right && p.Y >= icon.Top && p.Y < icon.Bottom) {
      return win::HTSYSMENU;
    }
    return win::HTCAPTION;
  }
  // Below the title and menu lies the client; a grip zone exists there only when the skin defines
  // GRIPIMAGE.
  if (p.Y > title_bottom + MenuLineHeight()) {
    if (GripShown(*this)) {
      TsSkinManager* manager = SkinData.SkinManager();
      const int32_t grip = manager != nullptr ? manager->Skin().MaskIndexByName("GLOBALINFO", "GRIPIMAGE") : -1;
      if (manager != nullptr && manager->Skin().IsMaskIndexValid(grip)) {
        const gfx::TPoint at = GripPosition(*this);
        if (p.X > at.X && p.Y > at.Y) return win::HTBOTTOMRIGHT;
      }
    }
    return win::HTCLIENT;
  }
  // What is left, between title_bottom and the end of the menu line, is the menu bar.
  return win::HTMENU;
}

void RoZiveZazududo::OnNcHitTest(vcl::TMessage& message) {
  // Without a caption or without a skinned frame, the platform's hit test is used unchanged.
  if (CaptionHeight(true) == 0 || !draw_non_client_area_) {
    CallOld(message);
    return;
  }
  const win::LRESULT code = NCHitTest(win::PointFromLParam(message.LParam));
  // Tracking runs for every code, including those the platform then answers, so the hot title
  // button follows the cursor.
  TrackHotButton(*this, code);
  switch (code) {
    case win::HTNOWHERE:
    case win::HTCLIENT:
    case win::HTCAPTION:
    case win::HTMENU:
      // The platform's own answer stands for these.
      CallOld(message);
      return;
    default: message.Result = code; return;
  }
}

}  // namespace velour
