// The classic look of buttons: raised push buttons (a black frame for the
// default one, a flat shadow frame while pushed), sunken 13-pixel check
// boxes and radio circles with their text, etched group boxes, and the
// dotted focus rectangle.
#include <algorithm>

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/Messages.h"
#include "platform/win/controls/ControlClasses.h"
#include "platform/win/controls/ControlSupport.h"
#include "platform/win/controls/Controls.h"

namespace win::controls {
namespace {

// The check box square and the radio cell are this many pixels on each side, and kTextGap pixels
// separate them from their text.
constexpr int32_t kCheckSize = 13;
constexpr int32_t kTextGap = 4;

// Fill and Frame each create a brush and delete it straight after use, so no brush outlives the
// call.
void Fill(gfx::HDC dc, const TRect& r, gfx::TColor color) {
  const gfx::HBRUSH b = gfx::CreateSolidBrush(color);
  gfx::FillRect(dc, r, b);
  gfx::DeleteObject(b);
}

void Frame(gfx::HDC dc, const TRect& r, gfx::TColor color) {
  const gfx::HBRUSH b = gfx::CreateSolidBrush(color);
  gfx::FrameRect(dc, r, b);
  gfx::DeleteObject(b);
}

gfx::TColor Sys(int index) { return gfx::GetSysColor(index); }

uint32_t TextFormat(const ButtonLook& look, uint32_t align) {
  // BS_MULTILINE wraps at words. Without it the text stays on one line.
  const uint32_t lines = (look.style & BS_MULTILINE) ? gfx::DT_WORDBREAK : gfx::DT_SINGLELINE;
  return align | gfx::DT_VCENTER | lines;
}

void PaintPush(gfx::HDC dc, TRect r, const ButtonLook& look) {
  const bool is_default = (look.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  Fill(dc, r, Sys(gfx::COLOR_BTNFACE));
  // The default button gets an extra one-pixel frame, and everything else is drawn one pixel
  // further in.
  if (is_default) {
    Frame(dc, r, Sys(gfx::COLOR_WINDOWFRAME));
    r = r.Inflate(-1, -1);
  }
  if (look.pushed) {
    Frame(dc, r, Sys(gfx::COLOR_BTNSHADOW));
  } else {
    // DrawEdge works on a copy, so r stays whole for the text and focus rectangles.
    TRect edge = r;
    gfx::DrawEdge(dc, edge, gfx::EDGE_RAISED, gfx::BF_RECT);
  }
  TRect text = r.Inflate(-2, -2);
  // The text moves one pixel right and down while the button is pushed.
  if (look.pushed) text = text.Offset(1, 1);
  gfx::SetBkMode(dc, gfx::TRANSPARENT);
  gfx::SetTextColor(dc, Sys(look.enabled ? gfx::COLOR_BTNTEXT : gfx::COLOR_GRAYTEXT));
  gfx::DrawText(dc, look.text, text, TextFormat(look, gfx::DT_CENTER));
  // Three pixels inside r. For example, a 75x23 non-default button gets (3,3)-(72,20).
  if (look.focused) gfx::DrawFocusRect(dc, r.Inflate(-3, -3));
}

void PaintCheckMark(gfx::HDC dc, TPoint box, gfx::TColor color) {
  // Seven columns: three rising to the corner, four falling away, each
  // three pixels high.
  for (int32_t i = 0; i < 7; ++i) {
    // y goes from box.Y+5 at i = 0 to box.Y+7 at i = 2, then back one per column to box.Y+3 at i =
    // 6. The columns run from box.X+3 to box.X+9.
    const int32_t y = box.Y + (i <= 2 ? 5 + i : 7 - (i - 2));
    for (int32_t k = 0; k < 3; ++k) gfx::SetPixel(dc, box.X + 3 + i, y + k, color);
  }
}

void PaintCheckBox(gfx::HDC dc, TRect box, const ButtonLook& look) {
  TRect edge = box;
  // BF_ADJUST shrinks edge to the area inside the sunken frame, which is filled next. box keeps
  // the full size as the origin of the mark.
  gfx::DrawEdge(dc, edge, gfx::EDGE_SUNKEN, gfx::BF_RECT | gfx::BF_ADJUST);
  const bool grey = look.pushed || !look.enabled;
  Fill(dc, edge, Sys(grey ? gfx::COLOR_BTNFACE : gfx::COLOR_WINDOW));
  if (look.check == BST_CHECKED) PaintCheckMark(dc, {box.Left, box.Top}, Sys(look.enabled ? gfx::COLOR_WINDOWTEXT : gfx::COLOR_GRAYTEXT));
  // An indeterminate box draws the same mark in the grey text colour.
  if (look.check == BST_INDETERMINATE) PaintCheckMark(dc, {box.Left, box.Top}, Sys(gfx::COLOR_GRAYTEXT));
}

// A 12-pixel circle drawn from the classic quarter arcs: rows as runs.
void PaintRadio(gfx::HDC dc, TRect box, const ButtonLook& look) {
  static constexpr int32_t kRuns[12][2] = {{4, 8}, {2, 10}, {1, 11}, {1, 11}, {0, 12}, {0, 12},
                                           {0, 12}, {0, 12}, {1, 11}, {1, 11}, {2, 10}, {4, 8}};
  const bool grey = look.pushed || !look.enabled;
  const gfx::TColor inside = Sys(grey ? gfx::COLOR_BTNFACE : gfx::COLOR_WINDOW);
  for (int32_t y = 0; y < 12; ++y) {
    const int32_t left = kRuns[y][0];
    const int32_t right = kRuns[y][1];
    for (int32_t x = left; x < right; ++x) {
      // y == 0 and y == 11 are tested before kRuns[y - 1] and kRuns[y + 1] are read, so those
      // indices stay within 0..11. A pixel is part of the rim if it ends its run or if the row
      // above or below does not cover it.
      const bool rim = x == left || x == right - 1 || y == 0 || y == 11 || kRuns[y - 1][0] > x ||
                       kRuns[y + 1][0] > x || kRuns[y - 1][1] <= x || kRuns[y + 1][1] <= x;
      // Rim pixels in the upper-left half take the shadow colour and the rest take the highlight,
      // which gives the sunken look.
      const bool upper_left = x + y < 12;
      const gfx::TColor color = rim ? Sys(upper_left ? gfx::COLOR_BTNSHADOW : gfx::COLOR_BTNHIGHLIGHT) : inside;
      gfx::SetPixel(dc, box.Left + x, box.Top + y, color);
    }
  }
  if (look.check == BST_CHECKED) {
    // The dot is a 4x4 square from (4,4) up to, but not including, (8,8) in the box.
    Fill(dc, TRect{box.Left + 4, box.Top + 4, box.Left + 8, box.Top + 8},
         Sys(look.enabled ? gfx::COLOR_WINDOWTEXT : gfx::COLOR_GRAYTEXT));
  }
}

void PaintCheckOrRadio(HWND h, gfx::HDC dc, const TRect& r, const ButtonLook& look) {
  // The parent's answer fills the client area and leaves its text colour in the DC, which enabled
  // text keeps.
  const gfx::HBRUSH background = AskControlColor(h, WM_CTLCOLORSTATIC, dc);
  gfx::FillRect(dc, r, background);
  const bool text_left = (look.style & BS_LEFTTEXT) != 0;
  // Centres the box vertically, so a height of 20 gives top 3. A client shorter than 13 puts the
  // box at the top.
  const int32_t top = r.Top + std::max(0, (r.Height() - kCheckSize) / 2);
  const int32_t left = text_left ? r.Right - kCheckSize : r.Left;
  const TRect box{left, top, left + kCheckSize, top + kCheckSize};
  const DWORD kind = look.style & BS_TYPEMASK;
  if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
    PaintRadio(dc, box, look);
  } else {
    PaintCheckBox(dc, box, look);
  }
  TRect text = text_left ? TRect{r.Left, r.Top, box.Left - kTextGap, r.Bottom}
                         : TRect{box.Right + kTextGap, r.Top, r.Right, r.Bottom};
  gfx::SetBkMode(dc, gfx::TRANSPARENT);
  if (!look.enabled) gfx::SetTextColor(dc, Sys(gfx::COLOR_GRAYTEXT));
  gfx::DrawText(dc, look.text, text, TextFormat(look, gfx::DT_LEFT));
  if (look.focused && !look.text.empty()) {
    TRect used = text;
    // Measures the text into a copy, then wraps the measured size with one pixel to spare, centred
    // like the text, with its right side clipped to the client.
    gfx::DrawText(dc, look.text, used, TextFormat(look, gfx::DT_LEFT) | gfx::DT_CALCRECT);
    const int32_t dy = (text.Height() - used.Height()) / 2;
    gfx::DrawFocusRect(dc, TRect{used.Left - 1, text.Top + dy - 1, std::min(used.Right + 1, r.Right),
                                 text.Top + dy + used.Height() + 1});
  }
}

void PaintGroupBox(HWND h, gfx::HDC dc, const TRect& r, const ButtonLook& look) {
  const gfx::HBRUSH background = AskControlColor(h, WM_CTLCOLORSTATIC, dc);
  gfx::FillRect(dc, r, background);
  gfx::TextMetric tm;
  gfx::GetTextMetrics(dc, tm);
  // The frame starts half a text line down, so its top edge runs through the middle of the
  // caption.
  TRect frame{r.Left, r.Top + tm.tmHeight / 2, r.Right, r.Bottom};
  gfx::DrawEdge(dc, frame, gfx::EDGE_ETCHED, gfx::BF_RECT);
  if (look.text.empty()) return;
  TRect text{r.Left + 8, r.Top, r.Right - 8, r.Top + tm.tmHeight};
  gfx::DrawText(dc, look.text, text, gfx::DT_SINGLELINE | gfx::DT_CALCRECT);
  // Clears two pixels beyond the measured caption on each side, erasing the frame line behind it.
  gfx::FillRect(dc, text.Inflate(2, 0), background);
  gfx::SetBkMode(dc, gfx::TRANSPARENT);
  if (!look.enabled) gfx::SetTextColor(dc, Sys(gfx::COLOR_GRAYTEXT));
  gfx::DrawText(dc, look.text, text, gfx::DT_SINGLELINE);
}

}  // namespace

void PaintButton(HWND h, gfx::HDC dc, const ButtonLook& look) {
  // Saving and restoring the DC keeps the font, background mode and text colour set here out of
  // the caller's DC.
  const int32_t saved = gfx::SaveDC(dc);
  gfx::SelectObject(dc, FontOr(look.font));
  const TRect r = ClientRect(h);
  switch (look.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: PaintCheckOrRadio(h, dc, r, look); break;
    case BS_GROUPBOX: PaintGroupBox(h, dc, r, look); break;
    // Push buttons, default push buttons and any type value not listed above get the push look.
    default: PaintPush(dc, r, look); break;
  }
  gfx::RestoreDC(dc, saved);
}

}  // namespace win::controls
