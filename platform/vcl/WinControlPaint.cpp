// TWinControl painting: the paint handler, the graphic children painted by
// their parent, and painting a control tree into any DC.
#include <algorithm>

#include "platform/gfx/SysColors.h"
#include "platform/vcl/Controls.h"
#include "platform/win/Win.h"

namespace vcl {

namespace {
// Keeps a DC's state for the length of a scope.
class SavedDC {
 public:
  // SaveDC returns the new save level and the destructor restores exactly that level, so every
  // clip and viewport change made inside the scope is undone, nested saves included.
  explicit SavedDC(gfx::HDC dc) : dc_(dc), level_(gfx::SaveDC(dc)) {}
  ~SavedDC() { gfx::RestoreDC(dc_, level_); }
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  gfx::HDC dc_;
  int32_t level_;
};

// The WPARAM of WM_PAINT and WM_ERASEBKGND carries a DC value here; zero means no DC was passed.
gfx::HDC DcFromWParam(WPARAM wp) { return gfx::HDC{static_cast<uint32_t>(wp)}; }
}  // namespace

void TWinControl::WMPaint(TMessage& m) { PaintHandler(m); }

void TWinControl::PaintHandler(TMessage& m) {
  gfx::HDC dc = DcFromWParam(m.WParam);
  win::PAINTSTRUCT ps;
  // A zero wParam is a real paint request, so the handler opens BeginPaint itself; a passed DC
  // (from PaintControls or PaintTo) is drawn on as it is, and EndPaint is not called for it.
  const bool own_dc = !dc;
  if (own_dc) {
    // With no window handle there is nothing to begin painting on, so nothing is drawn.
    if (!handle_) return;
    dc = win::BeginPaint(handle_, ps);
  }
  // The guard lives to the end of the function, so EndPaint runs only after the graphic children
  // have been painted as well.
  struct EndPaintGuard {
    HWND h;
    const win::PAINTSTRUCT* ps;
    ~EndPaintGuard() {
      if (ps) win::EndPaint(h, *ps);
    }
  } guard{handle_, own_dc ? &ps : nullptr};
  {
    // Opaque graphic children cover their part: the control does not paint
    // under them.
    SavedDC saved(dc);
    for (TControl* c : controls_) {
      // Windowed children paint themselves and are skipped; only visible graphic children marked
      // csOpaque are cut out of the clip.
      if (dynamic_cast<TWinControl*>(c) || !c->Visible() || !c->ControlStyle().Contains(csOpaque)) continue;
      const TRect r = c->BoundsRect();
      gfx::ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
    }
    // The exclusions apply only here: the end of the scope restores the clip, so PaintControls can
    // still draw into the excluded rectangles.
    PaintWindow(dc);
  }
  PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(gfx::HDC dc) {
  TMessage m{win::WM_PAINT, dc.value, 0, 0};
  DefaultHandler(m);
}

void TWinControl::PaintControls(gfx::HDC dc, TControl* first) {
  // The loop runs over a copy, so a child whose paint changes controls_ does not break the
  // iteration.
  const std::vector<TControl*> children = controls_;
  auto it = children.begin();
  // If first is not among the children, find returns end and no child is painted.
  if (first) it = std::find(children.begin(), children.end(), first);
  for (; it != children.end(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
    const TRect r = c->BoundsRect();
    // A child whose bounds lie wholly outside the DC's clip is not painted at all.
    if (!gfx::RectVisible(dc, r)) continue;
    // A copy being painted (PaintTo) is a copy for the children too.
    const bool copy = control_state_.Contains(csPaintCopy);
    if (copy) c->ControlState().Include(csPaintCopy);
    SavedDC saved(dc);
    // For a child at (10,20) sized 30x15, the origin moves by 10,20 and the clip becomes 0..30 by
    // 0..15, so the child paints in its own coordinates.
    gfx::OffsetViewportOrgEx(dc, r.Left, r.Top);
    gfx::IntersectClipRect(dc, 0, 0, r.Width(), r.Height());
    c->Perform(win::WM_PAINT, dc.value, 0);
    if (copy) c->ControlState().Exclude(csPaintCopy);
  }
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
  const gfx::HDC dc = DcFromWParam(m.WParam);
  // Result 1 reports the background as erased even when no DC came with the message.
  if (dc) gfx::FillSolidRect(dc, ClientRect(), gfx::ColorToRGB(Color()));
  m.Result = 1;
}

void TWinControl::PaintTo(gfx::HDC dc, int32_t x, int32_t y) {
  // csPaintCopy stays set for the whole tree painted below, and PaintControls passes it on to the
  // graphic children.
  control_state_.Include(csPaintCopy);
  {
    SavedDC saved(dc);
    gfx::OffsetViewportOrgEx(dc, x, y);
    gfx::IntersectClipRect(dc, 0, 0, Width(), Height());
    // The frame of a windowed control with a border, then its client area.
    TRect client = RectOfSize(Width(), Height());
    if (handle_) {
      TRect window;
      win::GetWindowRect(handle_, window);
      TPoint origin{0, 0};
      win::ClientToScreen(handle_, origin);
      const TRect inner = ClientRect();
      // Client rectangle in window coordinates: a window at screen (100,50) whose client origin is
      // at (102,52) and whose client area is 80x40 gives (2,2,82,42).
      client = TRect{origin.X - window.Left, origin.Y - window.Top, origin.X - window.Left + inner.Width(),
                     origin.Y - window.Top + inner.Height()};
      const auto ex = static_cast<win::DWORD>(win::GetWindowLong(handle_, win::GWL_EXSTYLE));
      if (ex & win::WS_EX_CLIENTEDGE) {
        TRect edge = RectOfSize(Width(), Height());
        // The sunken edge covers the whole window rectangle, and it is drawn before the origin
        // moves into the client area.
        gfx::DrawEdge(dc, edge, gfx::EDGE_SUNKEN, gfx::BF_RECT);
      }
      gfx::OffsetViewportOrgEx(dc, client.Left, client.Top);
      gfx::IntersectClipRect(dc, 0, 0, client.Width(), client.Height());
    }
    // Both messages carry a non-zero DC, so PaintHandler draws on it directly instead of calling
    // BeginPaint.
    Perform(win::WM_ERASEBKGND, dc.value, 0);
    Perform(win::WM_PAINT, dc.value, 0);
    for (TControl* c : controls_) {
      auto* w = dynamic_cast<TWinControl*>(c);
      // Windowed children are placed at their Left and Top relative to the current origin, which
      // is this control's client origin when it has a handle.
      if (w && w->Visible()) w->PaintTo(dc, w->Left(), w->Top());
    }
  }
  control_state_.Exclude(csPaintCopy);
}

}  // namespace vcl
