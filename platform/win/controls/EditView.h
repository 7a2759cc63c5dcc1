// What a single-line edit shows: the state of one edit window, where each
// character boundary lies on screen, and the painting of the client area.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/win/controls/ControlSupport.h"
#include "platform/win/controls/EditText.h"

namespace win::controls {

struct EditState {
  EditText model;
  // The text and selection before the last change; undoing swaps them back,
  // so a second undo redoes.
  std::optional<EditText> undo;
  char32_t password = 0;
  int32_t scroll = 0;  // pixels of text scrolled out on the left
  bool focused = false;
  bool mouse_selecting = false;
  bool caret_shown = false;  // the blink phase
  bool modified = false;
  gfx::HFONT font;
};

// The states of every edit window.
PerWindow<EditState>& Edits();

// Blank pixels between the client edges and the text.
constexpr int32_t kEditMargin = 2;

// The x of every character boundary of the displayed text (password
// characters in place of the text), from 0; offsets[i] is the byte offset of
// boundary i in the real text.
struct EditLayout {
  std::vector<size_t> offsets;
  std::vector<int32_t> xs;
  int32_t line_height = 0;
  int32_t XOf(size_t offset) const;
  // The boundary nearest to x.
  size_t OffsetAt(int32_t x) const;
  int32_t Width() const { return xs.empty() ? 0 : xs.back(); }
};

// The client x of the text's start: the margin, less the scrolled part, plus
// the room ES_CENTER or ES_RIGHT leave when the text is narrower than the
// edit.
int32_t TextOrigin(HWND h, const EditState& s, const EditLayout& layout);

// What the edit draws instead of its text.
std::string DisplayText(const EditState& s);
EditLayout LayoutEdit(const EditState& s);

// Paints the client area into dc: the background and colours from the
// parent's WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read-only or disabled),
// the text scrolled by s.scroll, the selection while focused (or with
// ES_NOHIDESEL), and the caret in its blink phase.
void PaintEdit(HWND h, gfx::HDC dc);

}  // namespace win::controls
