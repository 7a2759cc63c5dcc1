#include "platform/win/ScrollTrackLoop.h"

#include <algorithm>

#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollBarParts.h"
#include "platform/win/Styles.h"
#include "platform/win/TrackingLoop.h"
#include "platform/win/WindowTable.h"

namespace win {

using detail::Find;
using detail::State;
using detail::Window;

namespace {

// The bar's parts in screen coordinates, as the window stands now.
bool ScreenLayout(HWND h, int bar, int32_t thumb_offset, detail::BarLayout& out) {
  const Window* w = Find(h);
  if (!w) return false;
  const TRect r = detail::ScreenRect(*w);
  const NonClientLayout nc =
      ComputeNonClientLayout(w->style, w->ex_style, TSize{r.Width(), r.Height()}, w->menu_rows);
  const TRect local = bar == SB_VERT ? nc.vscroll : nc.hscroll;
  if (local.IsEmpty()) return false;
  out = detail::LayoutBar(local.Offset(r.Left, r.Top), bar == SB_VERT, w->scroll[bar], thumb_offset);
  return true;
}

void RepaintBars(HWND h) {
  const Window* w = Find(h);
  if (!w || !detail::Visible(*w)) return;
  const HDC dc = GetWindowDC(h);
  PaintScrollBars(h, dc);
  ReleaseDC(h, dc);
}

// One press on a bar, from the button going down to its release.
class BarTracking {
 public:
  BarTracking(HWND h, int bar, int part) : h_(h), bar_(bar), part_(part) {
    State().scroll_track = detail::ScrollTrack{h, bar, part, part != detail::kThumb, -1};
  }
  ~BarTracking() {
    if (timer_) KillTimer({}, timer_);
    State().scroll_track = detail::ScrollTrack{};
  }
  BarTracking(const BarTracking&) = delete;
  BarTracking& operator=(const BarTracking&) = delete;

  void Press(TPoint p, const detail::BarLayout& l) {
    if (part_ == detail::kThumb) {
      Window& w = detail::Require(h_);
      last_pos_ = w.scroll[bar_].nPos;
      w.scroll[bar_].nTrackPos = last_pos_;
      grab_ = Along(p) - Along({l.thumb.Left, l.thumb.Top});
      State().scroll_track.thumb_offset = Along({l.thumb.Left, l.thumb.Top}) - Along({l.track.Left, l.track.Top});
      RepaintBars(h_);
      return;
    }
    RepaintBars(h_);
    Send(part_, 0);
    timer_ = SetTimer({}, 0, kScrollRepeatDelay, nullptr);
  }

  bool IsRepeatTick(const MSG& m) const {
    return m.message == WM_TIMER && !m.hwnd && timer_ != 0 && m.wParam == timer_;
  }

  // The repeat re-reads the cursor: a part that has moved away from under
  // it (the thumb reached the cursor while paging) stops repeating.
  void Tick() {
    if (!repeating_) {
      KillTimer({}, timer_);
      timer_ = SetTimer({}, 0, kScrollRepeatInterval, nullptr);
      repeating_ = true;
    }
    TPoint cursor;
    GetCursorPos(cursor);
    if (ShowOver(cursor)) Send(part_, 0);
  }

  void Move(TPoint p) {
    if (part_ != detail::kThumb) {
      ShowOver(p);
      return;
    }
    detail::BarLayout l;
    if (!ScreenLayout(h_, bar_, -1, l)) return;
    const int32_t offset = std::clamp(Along(p) - grab_ - Along({l.track.Left, l.track.Top}), 0, detail::ThumbTravel(l));
    if (offset != State().scroll_track.thumb_offset) {
      State().scroll_track.thumb_offset = offset;
      RepaintBars(h_);
    }
    Window* w = Find(h_);
    if (!w) return;
    const int32_t pos = detail::PositionAtThumbOffset(l, w->scroll[bar_], offset);
    if (pos == last_pos_) return;
    last_pos_ = pos;
    w->scroll[bar_].nTrackPos = pos;
    Send(SB_THUMBTRACK, pos);
  }

  // Ends the press: the bar shows released, a dragged thumb lands, and the
  // interaction closes with SB_ENDSCROLL.
  void Release() {
    State().scroll_track = detail::ScrollTrack{};
    if (GetCapture() == h_) ReleaseCapture();
    RepaintBars(h_);
    if (part_ == detail::kThumb) Send(SB_THUMBPOSITION, last_pos_);
    Send(SB_ENDSCROLL, 0);
  }

 private:
  int32_t Along(TPoint p) const { return bar_ == SB_VERT ? p.Y : p.X; }

  void Send(int code, int32_t pos) {
    SendMessage(h_, bar_ == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, std::clamp(pos, 0, 0xFFFF)), 0);
  }

  // Shows the pressed part pushed while the cursor is over it; answers
  // whether it is.
  bool ShowOver(TPoint p) {
    detail::BarLayout l;
    const bool over = ScreenLayout(h_, bar_, -1, l) && detail::BarPartAt(l, p) == part_;
    detail::ScrollTrack& t = State().scroll_track;
    if (t.window == h_ && t.shown_pressed != over) {
      t.shown_pressed = over;
      RepaintBars(h_);
    }
    return over;
  }

  HWND h_;
  int bar_;
  int part_;
  UINT_PTR timer_ = 0;
  bool repeating_ = false;
  int32_t grab_ = 0;      // cursor minus thumb start at the press
  int32_t last_pos_ = 0;  // the position last sent while dragging
};

// The part a press at p starts tracking, or kNoPart when the bar or that
// arrow is switched off.
int PressedPart(const Window& w, int bar, const detail::BarLayout& l, TPoint p) {
  const UINT off = w.scroll_disabled[bar];
  if (!detail::BarScrolls(w.scroll[bar]) || off == ESB_DISABLE_BOTH) return detail::kNoPart;
  const int part = detail::BarPartAt(l, p);
  if ((part == detail::kFirstArrow && (off & ESB_DISABLE_LTUP)) || (part == detail::kLastArrow && (off & ESB_DISABLE_RTDN))) {
    return detail::kNoPart;
  }
  return part;
}

}  // namespace

void RunScrollTrackLoop(HWND h, int bar, TPoint start) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  if (State().scroll_track.bar >= 0) return;  // one tracked bar at a time
  const HWND holder = GetCapture();
  if (holder && holder != h) return;
  const Window* w = Find(h);
  detail::BarLayout l;
  if (!w || (w->style & WS_DISABLED) || !ScreenLayout(h, bar, -1, l)) return;
  const int part = PressedPart(*w, bar, l, start);
  if (part == detail::kNoPart) return;

  BarTracking tracking(h, bar, part);
  SetCapture(h);
  tracking.Press(start, l);
  MSG msg;
  bool quit = false;
  while (Find(h) && GetCapture() == h && (GetKeyState(VK_LBUTTON) & 0x8000)) {
    if (!detail::NextTrackingMessage(msg)) break;
    if (msg.message == WM_QUIT) {
      quit = true;
      break;
    }
    if (tracking.IsRepeatTick(msg)) {
      tracking.Tick();
      continue;
    }
    const bool ours = msg.hwnd == h;
    if (ours && msg.message == WM_MOUSEMOVE) {
      tracking.Move(msg.pt);
      continue;
    }
    if (ours && msg.message == WM_LBUTTONUP) break;
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  tracking.Release();
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

}  // namespace win
