/*
 * Implements the helpers the controls share: WM_COMMAND notifications and colour requests sent to
 * the parent, a fallback font, the client rectangle, and stepping through UTF-8 by byte offset.
 * Every byte of the form 10xxxxxx counts as a continuation byte, so an offset starts a character
 * wherever its byte is not one.
 */
#include "platform/win/controls/ControlSupport.h"

#include <algorithm>

#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"

namespace win::controls {

void NotifyParent(HWND h, WORD code) {
  // MAKEWPARAM puts the low 16 bits of the id in the low word and the code in the high word.
  const auto id = static_cast<int32_t>(GetWindowLong(h, GWL_ID));
  SendMessage(GetParent(h), WM_COMMAND, MAKEWPARAM(id, code), ToLParam(h));
}

gfx::HBRUSH AskControlColor(HWND h, UINT msg, gfx::HDC dc) {
  const HWND parent = GetParent(h);
  // If there is no parent, or the parent answers zero, the default procedure supplies the brush.
  // IsWindow is checked first because the send to the parent may destroy h.
  LRESULT brush = parent ? SendMessage(parent, msg, dc.value, ToLParam(h)) : 0;
  if (!brush && IsWindow(h)) brush = DefWindowProc(h, msg, dc.value, ToLParam(h));
  return gfx::HBRUSH{static_cast<uint32_t>(brush)};
}

gfx::HFONT FontOr(gfx::HFONT font) {
  // Any handle that is not a font, such as one never given by WM_SETFONT, falls back to the stock
  // default GUI font.
  return gfx::GetObjectType(font) == gfx::OBJ_FONT ? font : gfx::HFONT{gfx::GetStockObject(gfx::DEFAULT_GUI_FONT)};
}

TRect ClientRect(HWND h) {
  TRect r;
  GetClientRect(h, r);
  return r;
}

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

size_t NextChar(std::string_view text, size_t at) {
  // At or past the end the result is text.size(). For "aé" (61 C3 A9), starting at 0 gives 1 and
  // starting at 1 gives 3.
  if (at >= text.size()) return text.size();
  ++at;
  while (at < text.size() && IsContinuation(text[at])) ++at;
  return at;
}

size_t PrevChar(std::string_view text, size_t at) {
  at = std::min(at, text.size());
  if (at == 0) return 0;
  --at;
  while (at > 0 && IsContinuation(text[at])) --at;
  return at;
}

size_t CharStart(std::string_view text, size_t at) {
  at = std::min(at, text.size());
  while (at > 0 && at < text.size() && IsContinuation(text[at])) --at;
  return at;
}

size_t CountChars(std::string_view text) {
  // Counts only the bytes that start a character, so "aé" gives 2.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::string EncodeUtf8(char32_t c) {
  std::string out;
  // Values above U+10FFFF and surrogates become U+FFFD. For example, 0xE9 encodes as 0xC0 | 3 =
  // C3, then 0x80 | 0x29 = A9.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace win::controls
