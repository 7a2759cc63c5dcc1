// Layout and painting of a single-line edit.
#include <algorithm>

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/controls/EditView.h"

namespace win::controls {

// The offsets rise because LayoutEdit pushes them in order. lower_bound finds the first boundary
// at or after offset, and anything past the last one answers the text's full width.
int32_t EditLayout::XOf(size_t offset) const {
  const auto it = std::lower_bound(offsets.begin(), offsets.end(), offset);
  if (it == offsets.end()) return Width();
  return xs[static_cast<size_t>(it - offsets.begin())];
}

size_t EditLayout::OffsetAt(int32_t x) const {
  size_t best = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    // The strict < gives ties to the earlier boundary. For example, with xs {0, 8} and x = 4 the
    // answer is offsets[0].
    if (std::abs(xs[i] - x) < std::abs(xs[best] - x)) best = i;
  }
  return offsets.empty() ? 0 : offsets[best];
}

int32_t TextOrigin(HWND h, const EditState& s, const EditLayout& layout) {
  const auto style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  // The room is the view's width, less the text and the caret column, never below 0. For example,
  // client 104 and text 60 give 104 - 4 - 60 - 1 = 39.
  const int32_t room = std::max(0, ClientRect(h).Width() - 2 * kEditMargin - layout.Width() - 1);
  int32_t shift = 0;
  // ES_RIGHT shifts by all the room, 39 in that example, and ES_CENTER by half of it, 19. Text
  // wider than the view leaves no room, and only the scroll moves it.
  if (style & ES_RIGHT) shift = room;
  else if (style & ES_CENTER) shift = room / 2;
  return kEditMargin - s.scroll + shift;
}

std::string DisplayText(const EditState& s) {
  if (!s.password) return s.model.text;
  const std::string one = EncodeUtf8(s.password);
  std::string out;
  // There is one password character per UTF-8 character, so the display has as many characters as
  // the text has.
  for (size_t n = CountChars(s.model.text); n > 0; --n) out += one;
  return out;
}

EditLayout LayoutEdit(const EditState& s) {
  EditLayout layout;
  // Every layout measures through its own memory DC, released at the end.
  const gfx::HDC dc = gfx::CreateCompatibleDC();
  gfx::SelectObject(dc, FontOr(s.font));
  gfx::TextMetric tm;
  gfx::GetTextMetrics(dc, tm);
  layout.line_height = tm.tmHeight;
  // Glyph advances add up (the text engine does not kern), so one
  // measurement per character gives every boundary.
  const std::string& text = s.model.text;
  const std::string password = s.password ? EncodeUtf8(s.password) : std::string();
  gfx::TSize one{};
  // With a password every character has the same width, measured once.
  if (!password.empty()) gfx::GetTextExtentPoint32(dc, password, one);
  int32_t x = 0;
  for (size_t at = 0;;) {
    // The offsets stay byte offsets of the real text even when password characters are shown. n
    // characters give n + 1 boundaries, from 0 through text.size().
    layout.offsets.push_back(at);
    layout.xs.push_back(x);
    if (at >= text.size()) break;
    const size_t next = NextChar(text, at);
    gfx::TSize size = one;
    if (password.empty()) gfx::GetTextExtentPoint32(dc, std::string_view(text).substr(at, next - at), size);
    x += size.cx;
    at = next;
  }
  gfx::DeleteDC(dc);
  return layout;
}

void PaintEdit(HWND h, gfx::HDC dc) {
  const EditState* s = Edits().Find(h);
  if (!s) return;
  const EditState state = *s;  // the colour query below may change anything
  const DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  const bool enabled = IsWindowEnabled(h);
  const TRect client = ClientRect(h);
  const int32_t saved = gfx::SaveDC(dc);
  gfx::SelectObject(dc, FontOr(state.font));
  // The defaults are set before asking the parent, so the parent's colour handler can replace
  // them.
  gfx::SetTextColor(dc, gfx::GetSysColor(gfx::COLOR_WINDOWTEXT));
  gfx::SetBkColor(dc, gfx::GetSysColor(gfx::COLOR_WINDOW));
  const bool static_look = (style & ES_READONLY) || !enabled;
  const gfx::HBRUSH background = AskControlColor(h, static_look ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, dc);
  gfx::FillRect(dc, client, background);
  // A disabled edit draws grey text whatever colour the parent set.
  if (!enabled) gfx::SetTextColor(dc, gfx::GetSysColor(gfx::COLOR_GRAYTEXT));
  gfx::SetBkMode(dc, gfx::TRANSPARENT);
  gfx::IntersectClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);

  const EditLayout layout = LayoutEdit(state);
  const std::string shown = DisplayText(state);
  const int32_t x0 = TextOrigin(h, state, layout);
  const int32_t y0 = 1;
  gfx::TextOut(dc, x0, y0, shown);

  const EditText& m = state.model;
  if (m.HasSelection() && (state.focused || (style & ES_NOHIDESEL))) {
    const TRect band{x0 + layout.XOf(m.SelStart()), y0, x0 + layout.XOf(m.SelEnd()), y0 + layout.line_height};
    const gfx::HBRUSH highlight = gfx::CreateSolidBrush(gfx::GetSysColor(gfx::COLOR_HIGHLIGHT));
    // The band is filled, then the text is drawn again clipped to the band in highlight text
    // colour, so selected characters change colour exactly at the band's edges.
    gfx::FillRect(dc, band, highlight);
    gfx::DeleteObject(highlight);
    const int32_t inner = gfx::SaveDC(dc);
    gfx::IntersectClipRect(dc, band.Left, band.Top, band.Right, band.Bottom);
    gfx::SetTextColor(dc, gfx::GetSysColor(gfx::COLOR_HIGHLIGHTTEXT));
    gfx::TextOut(dc, x0, y0, shown);
    gfx::RestoreDC(dc, inner);
  }
  if (state.focused && state.caret_shown) {
    // The caret is one column, inverted over whatever is drawn under it.
    gfx::PatBlt(dc, x0 + layout.XOf(m.caret), y0, 1, layout.line_height, gfx::DSTINVERT);
  }
  gfx::RestoreDC(dc, saved);
}

}  // namespace win::controls
