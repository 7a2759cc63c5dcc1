// The text model of a single-line edit: the text, the selection (anchor and
// caret), the limit, and the edits that keep them consistent. No window and
// no pixels here, so the rules can be read (and tested) on their own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win/controls/Controls.h"

namespace win::controls {

struct EditText {
  std::string text;
  size_t anchor = 0;  // byte offsets, always at character starts
  size_t caret = 0;
  size_t limit = kDefaultEditLimit;  // characters

  size_t SelStart() const { return std::min(anchor, caret); }
  size_t SelEnd() const { return std::max(anchor, caret); }
  bool HasSelection() const { return anchor != caret; }
  std::string Selected() const { return text.substr(SelStart(), SelEnd() - SelStart()); }

  // Selects [start, end) with the caret at end; offsets are clamped and
  // moved back to character starts.
  void Select(size_t start, size_t end);
  // Moves the caret; with extend the anchor stays.
  void MoveCaret(size_t to, bool extend);
  // Replaces the selection with what fits of `insert` (cut at its first
  // line break; as many characters as the limit leaves room for). Answers
  // false when something had to be left out.
  bool ReplaceSelection(std::string_view insert);
  // The start and end of the word (or of the run of spaces) around offset.
  size_t WordStart(size_t at) const;
  size_t WordEnd(size_t at) const;
};

}  // namespace win::controls
