/*
 * Keeps each window's horizontal and vertical SCROLLINFO and its arrow switches, and normalizes
 * every update so the position stays within what the page allows. Changing the range or page shows
 * or hides the bar by toggling its style bit through a frame change. During that change the window
 * may receive messages and may even be destroyed, so later steps look the window up again.
 */
#include "platform/win/ScrollBars.h"

#include <algorithm>

#include "platform/win/Codes.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollBarParts.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {

using detail::Find;
using detail::Window;

namespace {

DWORD StyleBit(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// Sets or clears the bar's style bits inside a frame change (after
// WM_WINDOWPOSCHANGING, before WM_NCCALCSIZE); the WM_SIZE that ends it
// lets the caller re-evaluate its range.
void ShowBars(HWND h, DWORD bits, bool show) {
  const Window* w = Find(h);
  if (!w) return;
  // When the bits already match, nothing happens and no frame change is sent.
  const DWORD style = show ? (w->style | bits) : (w->style & ~bits);
  if (style == w->style) return;
  detail::PlaceWindow(h, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED,
                      [h, bits, show] {
                        const Window* now = Find(h);
                        if (!now) return;
                        // Recomputed from the style as it stands inside the frame change, so style
                        // edits made since the first check are kept.
                        const DWORD wanted = show ? (now->style | bits) : (now->style & ~bits);
                        SetWindowLong(h, GWL_STYLE, static_cast<LONG_PTR>(static_cast<int32_t>(wanted)));
                      });
}

}  // namespace

int32_t SetScrollInfo(HWND h, int bar, const SCROLLINFO& si, bool redraw) {
  Window* w = Find(h);
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  SCROLLINFO& s = w->scroll[bar];
  if (si.fMask & SIF_RANGE) {
    s.nMin = si.nMin;
    // An nMax below nMin is raised to nMin, which leaves a range of one.
    s.nMax = std::max(si.nMin, si.nMax);
  }
  if (si.fMask & SIF_PAGE) s.nPage = si.nPage;
  const int64_t range = static_cast<int64_t>(s.nMax) - s.nMin + 1;
  s.nPage = static_cast<UINT>(std::min<int64_t>(s.nPage, range));
  if (si.fMask & SIF_POS) s.nPos = si.nPos;
  const int64_t top = static_cast<int64_t>(s.nMax) - std::max<int64_t>(static_cast<int64_t>(s.nPage) - 1, 0);
  // The last position leaves a whole page in view: nMin 0, nMax 99 and nPage 10 cap it at 90, so
  // position 95 becomes 90; with no page the cap is nMax.
  s.nPos = static_cast<int32_t>(std::clamp<int64_t>(s.nPos, s.nMin, std::max<int64_t>(s.nMin, top)));
  s.nTrackPos = s.nPos;
  // Read before ShowBars, because the frame change it starts sends WM_SIZE, whose handling may
  // change this state again or destroy the window.
  const int32_t pos = s.nPos;
  if (si.fMask & (SIF_RANGE | SIF_PAGE)) {
    // SIF_DISABLENOSCROLL keeps the bar shown even when the page holds the whole range.
    ShowBars(h, StyleBit(bar), detail::BarScrolls(s) || (si.fMask & SIF_DISABLENOSCROLL));
  }
  if (redraw && Find(h)) RedrawWindow(h, nullptr, HRGN{}, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
  return pos;
}

bool GetScrollInfo(HWND h, int bar, SCROLLINFO& si) {
  const Window* w = Find(h);
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return false;
  const SCROLLINFO& s = w->scroll[bar];
  if (si.fMask & SIF_RANGE) {
    si.nMin = s.nMin;
    si.nMax = s.nMax;
  }
  if (si.fMask & SIF_PAGE) si.nPage = s.nPage;
  if (si.fMask & SIF_POS) si.nPos = s.nPos;
  if (si.fMask & SIF_TRACKPOS) si.nTrackPos = s.nTrackPos;
  return true;
}

int32_t SetScrollPos(HWND h, int bar, int32_t pos, bool redraw) {
  const int32_t old = GetScrollPos(h, bar);
  SetScrollInfo(h, bar, SCROLLINFO{SIF_POS, 0, 0, 0, pos, 0}, redraw);
  return old;
}

int32_t GetScrollPos(HWND h, int bar) {
  SCROLLINFO si{SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(h, bar, si) ? si.nPos : 0;
}

bool ShowScrollBar(HWND h, int bar, bool show) {
  if (!Find(h)) return false;
  // Any bar other than SB_HORZ or SB_BOTH toggles the vertical bit.
  const DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : StyleBit(bar);
  ShowBars(h, bits, show);
  return true;
}

bool EnableScrollBar(HWND h, int bar, UINT arrows) {
  Window* w = Find(h);
  if (!w || bar < SB_HORZ || bar > SB_BOTH || bar == SB_CTL) return false;
  bool changed = false;
  for (const int b : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && bar != b) continue;
    // Only the ESB_DISABLE_BOTH bits are kept and compared, so passing the same switches again
    // answers false and skips the repaint.
    changed = changed || w->scroll_disabled[b] != (arrows & ESB_DISABLE_BOTH);
    w->scroll_disabled[b] = arrows & ESB_DISABLE_BOTH;
  }
  if (changed) RedrawWindow(h, nullptr, HRGN{}, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
  return changed;
}

}  // namespace win
