/*
 * Implements a single-line edit over the native EDIT class. Properties are kept in fields. Setters
 * push them to the window when a handle exists, and CreateParams and CreateWnd apply them again to
 * each new window; the border, being a creation style, recreates the window. Selection positions
 * convert between character counts and the native byte offsets into its UTF-8 text through
 * CharsBefore and BytesOfChars. EN_CHANGE becomes Change except while creating_ marks window
 * creation. AdjustHeight ties the height to the font after AutoSize, border, font or loading
 * changes.
 */
#include "platform/vcl/StdEdit.h"

#include "platform/gfx/SysColors.h"
#include "platform/gfx/Text.h"
#include "platform/vcl/ColorNames.h"
#include "platform/vcl/CtlColor.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Metrics.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/controls/Controls.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomEdit)
VCL_IMPLEMENT_CLASS(TEdit)

namespace {

// A zero PasswordChar is written as an empty string. The setter below maps an empty string back to
// zero and keeps only the first byte of a longer one.
std::string PasswordCharOf(const TCustomEdit& e) { return e.PasswordChar() ? std::string(1, e.PasswordChar()) : ""; }

// Character positions and the native edit's byte offsets into its UTF-8 text.
int32_t CharsBefore(const std::string& utf8, size_t bytes) {
  int32_t chars = 0;
  for (size_t i = 0; i < bytes && i < utf8.size(); ++i) {
    // Counts bytes that are not continuation bytes (10xxxxxx), which means character starts. For
    // example, "aé" (61 C3 A9) with bytes 3 gives 2, and with bytes 2 gives 2, because C3 already
    // starts the second character.
    if ((static_cast<uint8_t>(utf8[i]) & 0xC0) != 0x80) ++chars;
  }
  return chars;
}

size_t BytesOfChars(const std::string& utf8, int32_t chars) {
  size_t i = 0;
  // Stops after passing chars character starts, then skips continuation bytes so the offset never
  // falls inside a character. For "aé", chars 1 gives 1 and chars 2 gives 3. A count past the end
  // clamps to the text's size, and zero or a negative count gives 0.
  for (; i < utf8.size() && chars > 0; ++i) {
    if ((static_cast<uint8_t>(utf8[i]) & 0xC0) != 0x80) --chars;
  }
  while (i < utf8.size() && (static_cast<uint8_t>(utf8[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace

void TCustomEdit::DescribeClass(TClassBuilder<TCustomEdit>& b) {
  b.Boolean("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true);
  b.Boolean("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize, true);
  b.Enumeration<TBorderStyle>("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle,
                              BorderStyleInfo(), bsSingle);
  b.Integer("Color", &TCustomEdit::Color, &TCustomEdit::SetColor, gfx::clWindow, &ColorIdents())
      .Stored(&TCustomEdit::IsColorStored);
  b.Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0);
  b.Boolean("ParentColor", &TCustomEdit::ParentColor, &TCustomEdit::SetParentColor, false);
  b.String("PasswordChar", &PasswordCharOf, [](TCustomEdit& e, const std::string& s) {
    e.SetPasswordChar(s.empty() ? '\0' : s[0]);
  });
  b.Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false);
  b.Boolean("TabStop", &TCustomEdit::TabStop, &TCustomEdit::SetTabStop, true);
  b.Event("OnChange", &TCustomEdit::OnChange);
}

void TEdit::DescribeClass(TClassBuilder<TEdit>&) {}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight});
  SetBounds(0, 0, 121, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(gfx::clWindow);
  // The base setter is called directly, so the override's early return and AdjustHeight are
  // bypassed; the explicit call below follows.
  TControl::SetAutoSize(true);
  AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle style) {
  if (style == border_style_) return;
  border_style_ = style;
  if (HandleAllocated()) RecreateWnd();
  AdjustHeight();
}

void TCustomEdit::SetPasswordChar(char c) {
  if (c == password_char_) return;
  password_char_ = c;
  if (HandleAllocated()) {
    // The cast to uint8_t stops characters above 127 from sign-extending into a huge WPARAM.
    win::SendMessage(Handle(), win::EM_SETPASSWORDCHAR, static_cast<uint8_t>(c), 0);
    Invalidate();
  }
}

void TCustomEdit::SetReadOnly(bool on) {
  if (on == read_only_) return;
  read_only_ = on;
  if (HandleAllocated()) win::SendMessage(Handle(), win::EM_SETREADONLY, on ? 1 : 0, 0);
}

void TCustomEdit::SetMaxLength(int32_t length) {
  if (length == max_length_) return;
  max_length_ = length;
  // A length of 0 goes straight to EM_LIMITTEXT, which Win32 treats as its default maximum.
  if (HandleAllocated()) win::SendMessage(Handle(), win::EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

void TCustomEdit::SetAutoSize(bool on) {
  if (on == AutoSize()) return;
  TWinControl::SetAutoSize(on);
  AdjustHeight();
}

// The classic height: the font's cell height plus four border pixels above
// and below with Ctl3D (three without).
void TCustomEdit::AdjustHeight() {
  // Skipped while loading; Loaded calls it once the properties are read.
  if (!AutoSize() || ComponentState().Contains(csLoading)) return;
  // The screen's device context is used, so measuring needs no window of the edit's own.
  const gfx::HDC dc = win::GetDC(HWND{});
  const gfx::HFONT old = gfx::SelectObject(dc, Font().Handle());
  gfx::TextMetric metrics;
  gfx::GetTextMetrics(dc, metrics);
  gfx::SelectObject(dc, old);
  win::ReleaseDC(HWND{}, dc);
  // For example, with SM_CYBORDER 1 and a tmHeight of 16, the height is 24 with Ctl3D and 22
  // without.
  const int32_t frame = (Ctl3D() ? 8 : 6) * win::GetSystemMetrics(win::SM_CYBORDER);
  SetHeight(metrics.tmHeight + frame);
}

void TCustomEdit::Loaded() {
  TWinControl::Loaded();
  AdjustHeight();
}

void TCustomEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "EDIT");
  params.Style |= win::ES_AUTOHSCROLL | win::ES_AUTOVSCROLL;
  if (password_char_) params.Style |= win::ES_PASSWORD;
  if (read_only_) params.Style |= win::ES_READONLY;
  if (border_style_ == bsSingle) {
    if (Ctl3D()) {
      params.ExStyle |= win::WS_EX_CLIENTEDGE;
    } else {
      params.Style |= win::WS_BORDER;
    }
  }
}

void TCustomEdit::CreateWnd() {
  // Any EN_CHANGE the native edit sends while its window is being made is ignored in Dispatch, so
  // OnChange does not fire on creation.
  creating_ = true;
  TWinControl::CreateWnd();
  creating_ = false;
  // The limit and the password character are messages, not styles, so they must be sent after each
  // creation. ES_PASSWORD alone does not carry which character to show.
  win::SendMessage(Handle(), win::EM_LIMITTEXT, static_cast<WPARAM>(max_length_), 0);
  if (password_char_) win::SendMessage(Handle(), win::EM_SETPASSWORDCHAR, static_cast<uint8_t>(password_char_), 0);
}

std::pair<int32_t, int32_t> TCustomEdit::Selection() const {
  // Without a window, the selection reads as empty at position 0.
  if (!HandleAllocated()) return {0, 0};
  const win::LRESULT sel = win::SendMessage(HandleOrZero(), win::EM_GETSEL, 0, 0);
  const std::string text = win::GetWindowText(HandleOrZero());
  // EM_GETSEL packs the start byte offset in the low word and the end in the high word. Each is
  // turned into characters against the current window text.
  return {CharsBefore(text, win::LOWORD(static_cast<uintptr_t>(sel))),
          CharsBefore(text, win::HIWORD(static_cast<uintptr_t>(sel)))};
}

void TCustomEdit::SetSelection(int32_t start, int32_t end) {
  const std::string text = win::GetWindowText(Handle());
  // Character positions become byte offsets against the current text; positions past the end clamp
  // to its end.
  win::SendMessage(Handle(), win::EM_SETSEL, BytesOfChars(text, start), static_cast<LPARAM>(BytesOfChars(text, end)));
}

int32_t TCustomEdit::SelStart() const { return Selection().first; }

int32_t TCustomEdit::SelLength() const {
  const auto [start, end] = Selection();
  return end - start;
}

void TCustomEdit::SetSelStart(int32_t start) { SetSelection(start, start); }

// Keeps the start and moves the end; for example, a start of 2 with a length of 3 selects
// characters 2 to 5.
void TCustomEdit::SetSelLength(int32_t length) { SetSelection(SelStart(), SelStart() + length); }

void TCustomEdit::SelectAll() {
  // A start of 0 and an end of -1 select the whole text, by the Win32 rule for EM_SETSEL.
  if (HandleAllocated()) win::SendMessage(Handle(), win::EM_SETSEL, 0, -1);
}

void TCustomEdit::Change() {
  Changed();
  if (OnChange) OnChange(this);
}

void TCustomEdit::CMEnter(TMessage& message) {
  // Focus gained by a left click does not select everything, so the click can place the caret.
  if (auto_select_ && !ControlState().Contains(csLButtonDown)) SelectAll();
  TWinControl::CMEnter(message);
}

void TCustomEdit::CMFontChanged(TMessage& message) {
  TWinControl::CMFontChanged(message);
  AdjustHeight();
}

void TCustomEdit::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_COMMAND:
      // All other CN_COMMAND codes are consumed without action.
      if (win::HIWORD(message.WParam) == win::EN_CHANGE && !creating_) Change();
      return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      // Colour notifications for the edit and its read-only look are answered from background_ and
      // stop here.
      message.Result = AnswerCtlColor(*this, background_, message.WParam);
      return;
    default:
      TWinControl::Dispatch(message);
  }
}

}  // namespace vcl
