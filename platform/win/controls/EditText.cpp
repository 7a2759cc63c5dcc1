/*
 * Keeps a single-line text and its selection consistent in UTF-8. Select and MoveCaret move
 * offsets back to character starts, ReplaceSelection applies the line-break cut and the character
 * limit, and WordStart and WordEnd find runs of word or space characters for double-clicks and
 * word moves.
 */
#include "platform/win/controls/EditText.h"

#include "platform/win/controls/ControlSupport.h"

namespace win::controls {
namespace {
// Word runs treat tabs as spaces, while WordLeft and WordRight skip only ' '.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }
}  // namespace

void EditText::Select(size_t start, size_t end) {
  anchor = CharStart(text, start);
  caret = CharStart(text, end);
}

void EditText::MoveCaret(size_t to, bool extend) {
  caret = CharStart(text, to);
  if (!extend) anchor = caret;
}

bool EditText::ReplaceSelection(std::string_view insert) {
  bool complete = true;
  if (const size_t line_break = insert.find_first_of("\r\n"); line_break != std::string_view::npos) {
    insert = insert.substr(0, line_break);
  }
  // The limit counts characters of the text that stays. For example, limit 5 with "abc" and "b"
  // selected leaves room for 3, so inserting "xyzw" keeps "xyz" and answers false.
  const size_t kept = CountChars(text) - CountChars(Selected());
  const size_t room = limit > kept ? limit - kept : 0;
  size_t bytes = 0;
  for (size_t n = 0; bytes < insert.size() && n < room; ++n) bytes = NextChar(insert, bytes);
  if (bytes < insert.size()) complete = false;
  const size_t start = SelStart();
  text.replace(start, SelEnd() - start, insert.substr(0, bytes));
  caret = anchor = start + bytes;
  return complete;
}

size_t EditText::WordStart(size_t at) const {
  at = CharStart(text, at);
  // An offset at the end looks at the last character, so a double-click past the text selects its
  // last word.
  if (at >= text.size()) at = PrevChar(text, at);
  if (text.empty()) return 0;
  const bool space = IsSpace(text[at]);
  while (at > 0) {
    const size_t prev = PrevChar(text, at);
    if (IsSpace(text[prev]) != space) break;
    at = prev;
  }
  return at;
}

size_t EditText::WordEnd(size_t at) const {
  at = CharStart(text, at);
  if (at >= text.size()) return text.size();
  const bool space = IsSpace(text[at]);
  while (at < text.size() && IsSpace(text[at]) == space) at = NextChar(text, at);
  return at;
}

}  // namespace win::controls
