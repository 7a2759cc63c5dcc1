// The "Static" class, text kinds: left, centred or right aligned (wrapping
// at words), left without wrapping, and simple (one line). Colours come from
// the parent's WM_CTLCOLORSTATIC. Without SS_NOTIFY the mouse passes through
// it to the parent, as it does through a label.
#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/Codes.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"
#include "platform/win/controls/ControlClasses.h"
#include "platform/win/controls/ControlSupport.h"
#include "platform/win/controls/Controls.h"

namespace win::controls {
namespace {

// The only state kept is the font set by WM_SETFONT. The text stays with the window itself.
struct StaticState {
  gfx::HFONT font;
};

PerWindow<StaticState>& Statics() {
  static PerWindow<StaticState> states;
  return states;
}

uint32_t TextFormat(DWORD style) {
  uint32_t format = (style & SS_NOPREFIX) ? gfx::DT_NOPREFIX : 0u;
  // Types not listed here draw like SS_LEFT, left aligned with word wrap.
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: return format | gfx::DT_CENTER | gfx::DT_WORDBREAK | gfx::DT_EXPANDTABS;
    case SS_RIGHT: return format | gfx::DT_RIGHT | gfx::DT_WORDBREAK | gfx::DT_EXPANDTABS;
    case SS_LEFTNOWORDWRAP: return format | gfx::DT_LEFT | gfx::DT_EXPANDTABS;
    // SS_SIMPLE draws one line, without tab expansion.
    case SS_SIMPLE: return format | gfx::DT_LEFT | gfx::DT_SINGLELINE;
    default: return format | gfx::DT_LEFT | gfx::DT_WORDBREAK | gfx::DT_EXPANDTABS;
  }
}

void Paint(HWND h, gfx::HDC dc) {
  const StaticState* s = Statics().Find(h);
  if (!s) return;
  const gfx::HFONT font = FontOr(s->font);
  const auto style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  // The text is the window's own, as DefWindowProc stores it.
  const std::string text = GetWindowText(h);
  const bool enabled = IsWindowEnabled(h);
  const int32_t saved = gfx::SaveDC(dc);
  gfx::SelectObject(dc, font);
  gfx::SetTextColor(dc, gfx::GetSysColor(gfx::COLOR_WINDOWTEXT));
  gfx::SetBkColor(dc, gfx::GetSysColor(gfx::COLOR_BTNFACE));
  TRect r = ClientRect(h);
  gfx::FillRect(dc, r, AskControlColor(h, WM_CTLCOLORSTATIC, dc));
  if (!enabled) gfx::SetTextColor(dc, gfx::GetSysColor(gfx::COLOR_GRAYTEXT));
  gfx::SetBkMode(dc, gfx::TRANSPARENT);
  if (style & SS_CENTERIMAGE) {
    TRect used = r;
    gfx::DrawText(dc, text, used, TextFormat(style) | gfx::DT_CALCRECT);
    // DT_CALCRECT measures the wrapped text, which is then moved down by half the spare height.
    // For example, a client 40 high with text 16 high moves it 12.
    r = r.Offset(0, (r.Height() - used.Height()) / 2);
  }
  gfx::DrawText(dc, text, r, TextFormat(style));
  gfx::RestoreDC(dc, saved);
}

// Answers where the font lives for the shared text-control handler, or null before creation and
// after destruction.
gfx::HFONT* FontOf(HWND h) {
  StaticState* s = Statics().Find(h);
  return s ? &s->font : nullptr;
}

}  // namespace

LRESULT StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // The shared handler takes the text, font and paint messages it knows, and its answer goes back
  // in r.
  if (LRESULT r = 0; HandleTextControlMessage(h, msg, wp, lp, &FontOf, [h](gfx::HDC dc) { Paint(h, dc); }, r)) {
    return r;
  }
  switch (msg) {
    case WM_NCCREATE: Statics().Create(h); break;
    case WM_NCDESTROY: Statics().Drop(h); break;
    case WM_NCHITTEST:
      // Without SS_NOTIFY, hit tests answer HTTRANSPARENT, so mouse messages go to the window
      // beneath.
      if (!(GetWindowLong(h, GWL_STYLE) & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ENABLE:
    case WM_STYLECHANGED: InvalidateRect(h, nullptr, false); break;
    default: break;
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace win::controls
