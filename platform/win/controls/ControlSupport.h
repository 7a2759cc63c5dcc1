// What the native controls share: per-window state, notifications to the
// parent, colours asked of the parent, the control's font and UTF-8 steps.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gfx/Gdi.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "platform/win/WinTypes.h"
#include "platform/win/Window.h"

namespace win::controls {

// The state records of one control class, by window. A record lives from
// WM_NCCREATE to WM_NCDESTROY. A pointer from Find is valid only until the
// next message is sent: any send may destroy the window, so code finds the
// record again after every send.
template <class State>
class PerWindow {
 public:
  State& Create(HWND h) { return *(states_[h] = std::make_unique<State>()); }
  State* Find(HWND h) {
    const auto it = states_.find(h);
    return it == states_.end() ? nullptr : it->second.get();
  }
  void Drop(HWND h) { states_.erase(h); }

 private:
  std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

// WM_COMMAND(MAKEWPARAM(id, code), h) to the parent.
void NotifyParent(HWND h, WORD code);
// Sends WM_CTLCOLOR* for h to its parent, the default procedure answering
// when the parent gives no brush. The DC's text and background colours are
// what the answer set.
gfx::HBRUSH AskControlColor(HWND h, UINT msg, gfx::HDC dc);
// The font a control draws with: the one given by WM_SETFONT, or the
// default GUI font.
gfx::HFONT FontOr(gfx::HFONT font);
// The client rectangle (0, 0, width, height).
TRect ClientRect(HWND h);
// The DC a WM_PAINT / WM_PRINTCLIENT wParam carries.
inline gfx::HDC DcFromWParam(WPARAM wp) { return gfx::HDC{static_cast<uint32_t>(wp)}; }

// Runs paint(dc) for WM_PAINT: into the wParam DC when one is given (window
// adapters print that way), otherwise between BeginPaint and EndPaint.
template <class Paint>
void PaintMessage(HWND h, WPARAM wp, Paint paint) {
  if (wp) {
    paint(DcFromWParam(wp));
    return;
  }
  PAINTSTRUCT ps;
  if (const gfx::HDC dc = BeginPaint(h, ps)) paint(dc);
  EndPaint(h, ps);
}

// The messages a control that shows its window text answers alike:
// WM_SETTEXT and WM_SETFONT (with redraw) repaint it, WM_SETFONT/WM_GETFONT
// keep the font in the record find_font(h) answers (none once the record is
// gone), WM_ERASEBKGND does nothing because painting fills everything, and
// WM_PAINT/WM_PRINTCLIENT run paint(dc). True, with the answer in result,
// when msg was one of them.
template <class FindFont, class Paint>
bool HandleTextControlMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp, FindFont find_font, Paint paint,
                              LRESULT& result) {
  result = 0;
  switch (msg) {
    case WM_SETTEXT:
      result = DefWindowProc(h, msg, wp, lp);
      InvalidateRect(h, nullptr, false);
      return true;
    case WM_SETFONT:
      if (gfx::HFONT* font = find_font(h)) *font = gfx::HFONT{static_cast<uint32_t>(wp)};
      if (lp) InvalidateRect(h, nullptr, false);
      return true;
    case WM_GETFONT:
      if (const gfx::HFONT* font = find_font(h)) result = font->value;
      return true;
    case WM_ERASEBKGND: result = 1; return true;
    case WM_PAINT: PaintMessage(h, wp, paint); return true;
    case WM_PRINTCLIENT: paint(DcFromWParam(wp)); return true;
    default: return false;
  }
}

// UTF-8: the byte offset of the next / previous character start, and an
// offset moved back to the start of its character.
size_t NextChar(std::string_view text, size_t at);
size_t PrevChar(std::string_view text, size_t at);
size_t CharStart(std::string_view text, size_t at);
size_t CountChars(std::string_view text);
std::string EncodeUtf8(char32_t c);

}  // namespace win::controls
