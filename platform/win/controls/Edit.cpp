// The "Edit" class, single line: typing, selection by mouse and keyboard,
// the clipboard within the process, password characters, a limit, read-only
// mode, left, centred or right alignment, one level of undo, horizontal scrolling that keeps the caret in view, a blinking caret
// and the EN_* notifications.
//
// A change of text sends EN_UPDATE when the new text is laid out, repaints,
// then sends EN_CHANGE. WM_SETTEXT ignores the limit (as the limit's own
// message says it does for text already there).
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/win/Clock.h"
#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"
#include "platform/win/controls/ControlClasses.h"
#include "platform/win/controls/ControlSupport.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/controls/EditView.h"

namespace win {
namespace {
// Function-local static that holds a process-wide blink period. It stays empty until
// SetCaretBlinkTime stores one, and it is shared by every edit window.
std::optional<UINT>& BlinkOverride() {
  static std::optional<UINT> ms;
  return ms;
}
}  // namespace

// The stored override wins. Otherwise a virtual clock gives INFINITE, so RestartBlink arms no
// timer and the caret stays shown, and a real clock gives 530 ms.
UINT GetCaretBlinkTime() {
  if (BlinkOverride()) return *BlinkOverride();
  return CurrentClock().IsVirtual() ? INFINITE : 530;
}

// Any value is accepted, 0 included, and the call always answers true. Each window picks up the
// new period the next time RestartBlink runs; a period of 0 then arms no timer.
bool SetCaretBlinkTime(UINT ms) {
  BlinkOverride() = ms;
  return true;
}

}  // namespace win

namespace win::controls {

// One map serves both Edit.cpp and EditPaint.cpp. An entry is created at WM_NCCREATE and dropped
// at WM_NCDESTROY, so Find answers null outside that span.
PerWindow<EditState>& Edits() {
  static PerWindow<EditState> states;
  return states;
}

namespace {

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }
bool ReadOnly(HWND h) { return (Style(h) & ES_READONLY) != 0; }
// The high bit of GetKeyState means the key was down when the message being handled was queued.
bool KeyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Shows the caret (new blink phase) and restarts its timer.
void RestartBlink(HWND h, EditState& s) {
  // Without focus the caret is hidden. Killing the timer before setting it again gives the new
  // phase a full period.
  s.caret_shown = s.focused;
  KillTimer(h, kCaretBlinkTimer);
  const UINT blink = GetCaretBlinkTime();
  if (s.focused && blink != INFINITE && blink != 0) SetTimer(h, kCaretBlinkTimer, blink, nullptr);
}

// Scrolls so the caret is in view, and no further than the text needs.
void ScrollToCaret(HWND h, EditState& s) {
  const EditLayout layout = LayoutEdit(s);
  // The visible text width is never below 1. For example, a client 104 pixels wide gives a view of
  // 104 - 4 = 100.
  const int32_t view = std::max(1, ClientRect(h).Width() - 2 * kEditMargin);
  const int32_t x = layout.XOf(s.model.caret);
  if (x < s.scroll) s.scroll = x;
  // Tracing a caret at x = 250 with scroll 0 and view 100: 250 > 99, so scroll becomes 151 and the
  // caret lands in the view's last column.
  if (x > s.scroll + view - 1) s.scroll = x - view + 1;
  // The +1 keeps a column for the caret after the last character. Text narrower than the view
  // clamps the scroll to 0.
  s.scroll = std::clamp(s.scroll, 0, std::max(0, layout.Width() + 1 - view));
}

// After the caret or selection moved.
void SelectionChanged(HWND h) {
  // The window may already be gone, or have no state, in which case nothing happens.
  EditState* s = Edits().Find(h);
  if (!s) return;
  ScrollToCaret(h, *s);
  RestartBlink(h, *s);
  InvalidateRect(h, nullptr, false);
}

// After the text changed: EN_UPDATE, the new look on screen, EN_CHANGE.
void TextChanged(HWND h, bool complete) {
  EditState* s = Edits().Find(h);
  if (!s) return;
  // This is set before any notification, so a parent handling EN_UPDATE or EN_CHANGE sees the edit
  // as modified.
  s->modified = true;
  SelectionChanged(h);
  NotifyParent(h, EN_UPDATE);
  // UpdateWindow paints at once, so the new look is on screen between EN_UPDATE and EN_CHANGE.
  UpdateWindow(h);
  // A parent's EN_UPDATE handler may destroy the edit, so each later notification first checks the
  // window still exists.
  if (IsWindow(h)) NotifyParent(h, EN_CHANGE);
  if (!complete && IsWindow(h)) NotifyParent(h, EN_MAXTEXT);
}

void Replace(HWND h, std::string_view insert) {
  EditState* s = Edits().Find(h);
  if (!s) return;
  // The model is copied before the edit so it can become the undo level.
  const EditText before = s->model;
  const bool complete = s->model.ReplaceSelection(insert);
  // When the text did not change, only the selection moved, for example deleting an empty
  // selection or inserting at a full limit. The undo level and the modified flag then stay as they
  // are, yet a cut-off insertion still reports EN_MAXTEXT.
  if (s->model.text == before.text) {
    SelectionChanged(h);
    if (!complete) NotifyParent(h, EN_MAXTEXT);
    return;
  }
  s->undo = before;
  TextChanged(h, complete);
}

bool Undo(HWND h) {
  EditState* s = Edits().Find(h);
  if (!s || !s->undo || ReadOnly(h)) return false;
  // Swapping leaves the undone state in undo, so the next undo restores it.
  std::swap(s->model, *s->undo);
  // After the swap, undo holds the limit that was current, and it is copied back. An EM_LIMITTEXT
  // sent after the change therefore survives the undo.
  s->model.limit = s->undo->limit;
  TextChanged(h, true);
  return true;
}

// Copy and cut never reveal a password.
void Copy(HWND h) {
  const EditState* s = Edits().Find(h);
  if (s && s->model.HasSelection() && !s->password) SetClipboardText(s->model.Selected());
}

void Cut(HWND h) {
  const EditState* s = Edits().Find(h);
  // Every condition is checked before Copy, so a refused cut neither fills the clipboard nor
  // deletes anything.
  if (!s || ReadOnly(h) || s->password || !s->model.HasSelection()) return;
  Copy(h);
  Replace(h, {});
}

void Paste(HWND h) {
  // Replace keeps only what comes before the first line break and what fits the limit.
  if (!ReadOnly(h) && IsClipboardTextAvailable()) Replace(h, GetClipboardText());
}

void Clear(HWND h) {
  const EditState* s = Edits().Find(h);
  if (s && !ReadOnly(h) && s->model.HasSelection()) Replace(h, {});
}

void DeleteChar(HWND h, bool forward) {
  EditState* s = Edits().Find(h);
  if (!s || ReadOnly(h)) return;
  if (!s->model.HasSelection()) {
    const std::string& t = s->model.text;
    const size_t at = s->model.caret;
    // With no selection, forward delete at the end of the text, and backspace at its start, do
    // nothing.
    if (forward ? at >= t.size() : at == 0) return;
    // One whole character, whatever its UTF-8 length, is selected next to the caret, and Replace
    // then removes it.
    s->model.Select(at, forward ? NextChar(t, at) : PrevChar(t, at));
  }
  Replace(h, {});
}

// Skips the spaces left of the caret, then goes to the start of the word before them. For example,
// with "ab cd" and the caret at 3, the space is skipped to 2 and WordStart(1) gives 0.
size_t WordLeft(const EditText& m) {
  size_t at = m.caret;
  while (at > 0 && m.text[PrevChar(m.text, at)] == ' ') at = PrevChar(m.text, at);
  return at == 0 ? 0 : m.WordStart(PrevChar(m.text, at));
}

// Goes to the end of the run at the caret, then past the spaces that follow. For example, with "ab
// cd" and the caret at 0, the end is 2 and the space is skipped to 3.
size_t WordRight(const EditText& m) {
  size_t at = m.WordEnd(m.caret);
  while (at < m.text.size() && m.text[at] == ' ') ++at;
  return at;
}

void Navigate(HWND h, WPARAM key) {
  EditState* s = Edits().Find(h);
  if (!s) return;
  EditText& m = s->model;
  const bool shift = KeyDown(VK_SHIFT);
  const bool ctrl = KeyDown(VK_CONTROL);
  size_t to = m.caret;
  switch (key) {
    case VK_LEFT:
      // Left or Right without Shift first collapses a selection to its near edge instead of moving
      // a character.
      if (m.HasSelection() && !shift) to = m.SelStart();
      else to = ctrl ? WordLeft(m) : PrevChar(m.text, m.caret);
      break;
    case VK_RIGHT:
      if (m.HasSelection() && !shift) to = m.SelEnd();
      else to = ctrl ? WordRight(m) : NextChar(m.text, m.caret);
      break;
    case VK_HOME: to = 0; break;
    case VK_END: to = m.text.size(); break;
    // Keys other than these four leave the caret, the scroll and the blink as they are.
    default: return;
  }
  // With Shift held the anchor stays, so the selection grows or shrinks from it.
  m.MoveCaret(to, shift);
  SelectionChanged(h);
}

void OnKeyDown(HWND h, WPARAM key) {
  const bool ctrl = KeyDown(VK_CONTROL);
  const bool shift = KeyDown(VK_SHIFT);
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END: Navigate(h, key); return;
    case VK_DELETE:
      // Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes, as the classic clipboard
      // keys do.
      if (shift) Cut(h);
      else DeleteChar(h, true);
      return;
    case VK_INSERT:
      if (ctrl) Copy(h);
      else if (shift) Paste(h);
      return;
    default: break;
  }
  // The letter shortcuts need Ctrl without Shift.
  if (!ctrl || shift) return;
  switch (key) {
    case 'A':
      if (EditState* s = Edits().Find(h)) s->model.Select(0, s->model.text.size());
      SelectionChanged(h);
      return;
    case 'C': Copy(h); return;
    case 'X': Cut(h); return;
    case 'V': Paste(h); return;
    case 'Z': Undo(h); return;
    default: return;
  }
}

char32_t Cased(HWND h, char32_t c) {
  // Only ASCII letters change case, and ES_UPPERCASE is tested first.
  if ((Style(h) & ES_UPPERCASE) && c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if ((Style(h) & ES_LOWERCASE) && c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  return c;
}

void OnChar(HWND h, WPARAM wp) {
  const auto c = static_cast<char32_t>(wp);
  if (c == '\b') {
    // Backspace comes as a character. DeleteChar itself refuses read-only edits.
    DeleteChar(h, false);
    return;
  }
  // Control characters (Ctrl+letter, Enter, Tab, Esc) insert nothing.
  if (c < 0x20 || c == 0x7F || ReadOnly(h)) return;
  // ES_NUMBER lets through only the typed ASCII digits 0 to 9.
  if ((Style(h) & ES_NUMBER) && (c < '0' || c > '9')) return;
  Replace(h, EncodeUtf8(Cased(h, c)));
}

void MouseDown(HWND h, LPARAM lp, bool word) {
  // Focus is taken first, so FocusChanged has run before the state is looked up.
  if (GetFocus() != h) SetFocus(h);
  EditState* s = Edits().Find(h);
  if (!s) return;
  const EditLayout layout = LayoutEdit(*s);
  // The click's client x, less the text's origin, is a layout x. OffsetAt turns it into the
  // nearest character boundary.
  const size_t at = layout.OffsetAt(PointFromLParam(lp).X - TextOrigin(h, *s, layout));
  if (word) {
    // A double-click selects the word, or the run of spaces, under the pointer.
    s->model.Select(s->model.WordStart(at), s->model.WordEnd(at));
  } else {
    s->model.MoveCaret(at, KeyDown(VK_SHIFT));
  }
  s->mouse_selecting = true;
  // Capturing keeps mouse moves coming while the drag leaves the window, until the button is
  // released or capture changes.
  SetCapture(h);
  SelectionChanged(h);
}

void MouseMove(HWND h, LPARAM lp) {
  EditState* s = Edits().Find(h);
  if (!s || !s->mouse_selecting) return;
  const EditLayout layout = LayoutEdit(*s);
  // The anchor set at the button press stays, so dragging extends the selection from there.
  s->model.MoveCaret(layout.OffsetAt(PointFromLParam(lp).X - TextOrigin(h, *s, layout)), true);
  SelectionChanged(h);
}

void FocusChanged(HWND h, bool focused) {
  EditState* s = Edits().Find(h);
  if (!s) return;
  s->focused = focused;
  // A drag ends with the focus. RestartBlink below hides the caret and stops its timer.
  if (!focused) s->mouse_selecting = false;
  RestartBlink(h, *s);
  InvalidateRect(h, nullptr, false);
  NotifyParent(h, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

void SetText(HWND h, LPARAM lp) {
  EditState* s = Edits().Find(h);
  if (!s) return;
  s->model.text = lp ? std::string(LParamToPtr<const char>(lp)) : std::string();
  // The caret goes to 0, and the old undo level is dropped because it belongs to other text.
  s->model.Select(0, 0);
  s->undo.reset();
  s->scroll = 0;
  TextChanged(h, true);
  // The state is found again because the notifications may destroy the edit. A text set by message
  // ends unmodified, although handlers of EN_CHANGE saw it modified.
  if ((s = Edits().Find(h))) s->modified = false;
}

LRESULT GetText(const EditState& s, WPARAM size, LPARAM lp) {
  auto* buffer = LParamToPtr<char>(lp);
  if (!buffer || size == 0) return 0;
  // Size counts the terminator. At most size - 1 bytes are copied, moved back to a character start
  // so no UTF-8 sequence is split. For example, size 4 with a two-byte character at bytes 2 and 3
  // copies 2 bytes.
  const size_t n = CharStart(s.model.text, std::min<size_t>(size - 1, s.model.text.size()));
  std::memcpy(buffer, s.model.text.data(), n);
  buffer[n] = '\0';
  // The count returned excludes the terminator.
  return static_cast<LRESULT>(n);
}

LRESULT GetSelection(const EditState& s, WPARAM wp, LPARAM lp) {
  const auto start = static_cast<DWORD>(s.model.SelStart());
  const auto end = static_cast<DWORD>(s.model.SelEnd());
  if (auto* p = reinterpret_cast<DWORD*>(wp)) *p = start;
  if (auto* p = LParamToPtr<DWORD>(lp)) *p = end;
  // The pointers get full byte offsets. The return value packs start in the low word and end in
  // the high word, each capped at 0xFFFF.
  return MAKELPARAM(static_cast<int32_t>(std::min<DWORD>(start, 0xFFFF)),
                    static_cast<int32_t>(std::min<DWORD>(end, 0xFFFF)));
}

void SetSelection(HWND h, WPARAM wp, LPARAM lp) {
  EditState* s = Edits().Find(h);
  if (!s) return;
  const auto start = static_cast<int32_t>(static_cast<intptr_t>(wp));
  const auto end = static_cast<int32_t>(lp);
  const size_t size = s->model.text.size();
  // A negative start removes the selection. A negative end selects to the text's end, so
  // EM_SETSEL(0, -1) selects everything.
  if (start < 0) {
    s->model.anchor = s->model.caret;  // deselect, the caret stays
  } else {
    // Start may exceed end: the anchor goes to start and the caret to end.
    s->model.Select(static_cast<size_t>(start), end < 0 ? size : static_cast<size_t>(end));
  }
  SelectionChanged(h);
}

void SetPasswordChar(HWND h, WPARAM wp) {
  EditState* s = Edits().Find(h);
  if (!s) return;
  // Character 0 turns the password display off. The ES_PASSWORD style follows the character.
  s->password = static_cast<char32_t>(wp);
  const DWORD style = wp ? (Style(h) | ES_PASSWORD) : (Style(h) & ~ES_PASSWORD);
  SetWindowLong(h, GWL_STYLE, static_cast<LONG_PTR>(static_cast<int32_t>(style)));
  // Password characters change the text's width, so the scroll is worked out again.
  if ((s = Edits().Find(h))) ScrollToCaret(h, *s);
  InvalidateRect(h, nullptr, false);
}

void Create(HWND h, LPARAM lp) {
  // The state exists even when there is no CREATESTRUCT. The creation text does not go through the
  // limit.
  EditState& s = Edits().Create(h);
  const auto* cs = LParamToPtr<CREATESTRUCT>(lp);
  if (!cs) return;
  s.model.text = cs->lpszName;
  if (cs->style & ES_PASSWORD) s.password = '*';
}

}  // namespace

LRESULT EditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  EditState* s = Edits().Find(h);
  switch (msg) {
    case WM_NCCREATE: Create(h, lp); break;
    // The state is dropped only at WM_NCDESTROY, the last message a window gets.
    case WM_NCDESTROY: Edits().Drop(h); break;
    case WM_SIZE:
      if (s) ScrollToCaret(h, *s);
      break;
    case WM_SETFOCUS: FocusChanged(h, true); return 0;
    case WM_KILLFOCUS: FocusChanged(h, false); return 0;
    case WM_TIMER:
      if (s && wp == kCaretBlinkTimer) {
        // The phase flips only while focused, and a timer tick after focus is lost leaves the
        // caret hidden.
        s->caret_shown = !s->caret_shown && s->focused;
        InvalidateRect(h, nullptr, false);
        return 0;
      }
      break;
    case WM_KEYDOWN: OnKeyDown(h, wp); return 0;
    case WM_CHAR: OnChar(h, wp); return 0;
    case WM_LBUTTONDOWN: MouseDown(h, lp, false); return 0;
    case WM_LBUTTONDBLCLK: MouseDown(h, lp, true); return 0;
    case WM_MOUSEMOVE: MouseMove(h, lp); return 0;
    case WM_LBUTTONUP:
      if (s && s->mouse_selecting) {
        s->mouse_selecting = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (s) s->mouse_selecting = false;
      return 0;
    case WM_SETTEXT:
      // DefWindowProc keeps the window's own text in step with the model before SetText resets the
      // selection, undo and scroll.
      DefWindowProc(h, msg, wp, lp);
      SetText(h, lp);
      return 1;
    case WM_GETTEXT: return s ? GetText(*s, wp, lp) : 0;
    case WM_GETTEXTLENGTH: return s ? static_cast<LRESULT>(s->model.text.size()) : 0;
    case WM_CUT: Cut(h); return 0;
    case WM_COPY: Copy(h); return 0;
    case WM_PASTE: Paste(h); return 0;
    case WM_CLEAR: Clear(h); return 0;
    case WM_UNDO:
    case EM_UNDO: return Undo(h);
    case EM_CANUNDO: return s && s->undo.has_value();
    case EM_EMPTYUNDOBUFFER:
      if (s) s->undo.reset();
      return 0;
    case EM_GETSEL: return s ? GetSelection(*s, wp, lp) : 0;
    case EM_SETSEL: SetSelection(h, wp, lp); return 0;
    case EM_REPLACESEL: Replace(h, lp ? LParamToPtr<const char>(lp) : ""); return 0;
    case EM_SCROLLCARET:
      SelectionChanged(h);
      return 1;
    case EM_LIMITTEXT:
      // 0 restores the default limit. Text already longer than the new limit is not cut.
      if (s) s->model.limit = wp ? static_cast<size_t>(wp) : kDefaultEditLimit;
      return 0;
    case EM_GETLIMITTEXT: return s ? static_cast<LRESULT>(s->model.limit) : 0;
    case EM_SETPASSWORDCHAR: SetPasswordChar(h, wp); return 0;
    case EM_GETPASSWORDCHAR: return s ? static_cast<LRESULT>(s->password) : 0;
    case EM_SETREADONLY: {
      const DWORD style = wp ? (Style(h) | ES_READONLY) : (Style(h) & ~ES_READONLY);
      SetWindowLong(h, GWL_STYLE, static_cast<LONG_PTR>(static_cast<int32_t>(style)));
      // The repaint picks up the other colour query, since read-only edits ask for
      // WM_CTLCOLORSTATIC.
      InvalidateRect(h, nullptr, false);
      return 1;
    }
    case EM_GETMODIFY: return s && s->modified;
    case EM_SETMODIFY:
      if (s) s->modified = wp != 0;
      return 0;
    case EM_GETRECT:
      // The rectangle is inset by the margin left and right only.
      if (auto* r = LParamToPtr<TRect>(lp)) *r = ClientRect(h).Inflate(-kEditMargin, 0);
      return 0;
    // Dialogs leave typed characters and arrow keys to the edit and let it select its text.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFONT:
      if (s) s->font = gfx::HFONT{static_cast<uint32_t>(wp)};
      if (s) ScrollToCaret(h, *s);
      // A nonzero lp asks for a repaint with the new font.
      if (lp) InvalidateRect(h, nullptr, false);
      return 0;
    case WM_GETFONT: return s ? static_cast<LRESULT>(s->font.value) : 0;
    case WM_ENABLE:
    case WM_STYLECHANGED: InvalidateRect(h, nullptr, false); break;
    // PaintEdit fills the whole client area, so erasing would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintMessage(h, wp, [h](gfx::HDC dc) { PaintEdit(h, dc); }); return 0;
    // Printing draws the client whatever the window's state, into the
    // caller's DC with its origin and clip.
    case WM_PRINTCLIENT: PaintEdit(h, DcFromWParam(wp)); return 0;
    default: break;
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace win::controls
