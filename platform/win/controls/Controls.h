// The native control classes: "Button", "Edit" and "Static", the windows the
// class library's controls subclass. Standard style bits, messages,
// notification codes and owner-draw records.
//
// What every class here keeps to:
// - It paints only inside WM_PAINT (or into the DC of WM_PAINT with a wParam,
//   and of WM_PRINTCLIENT); a state change invalidates and never draws.
// - Colours come from the parent through WM_CTLCOLOR* (the answer is a
//   brush, the DC's text and background colours are read back after it).
// - Notifications reach the parent as WM_COMMAND with MAKEWPARAM(id, code)
//   and the control's handle in lParam.
#pragma once

#include <string>

#include "platform/gfx/Gdi.h"
#include "platform/win/OwnerDraw.h"
#include "platform/win/WinTypes.h"

namespace win {

// Registers the three classes for the life of the process (idempotent).
// Window creation by class name works only after this.
void RegisterNativeControls();

// WM_GETDLGCODE answers.
enum : LRESULT {
  DLGC_WANTARROWS = 0x0001,
  DLGC_WANTTAB = 0x0002,
  DLGC_WANTALLKEYS = 0x0004,
  DLGC_HASSETSEL = 0x0008,
  DLGC_DEFPUSHBUTTON = 0x0010,
  DLGC_UNDEFPUSHBUTTON = 0x0020,
  DLGC_RADIOBUTTON = 0x0040,
  DLGC_WANTCHARS = 0x0080,
  DLGC_STATIC = 0x0100,
  DLGC_BUTTON = 0x2000,
};

// ---------------------------------------------------------------------------
// Button. Style bits are plain constants so they combine with WS_* freely.
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_3STATE = 0x5;
inline constexpr DWORD BS_AUTO3STATE = 0x6;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_OWNERDRAW = 0xB;
inline constexpr DWORD BS_TYPEMASK = 0xF;
inline constexpr DWORD BS_LEFTTEXT = 0x20;
inline constexpr DWORD BS_MULTILINE = 0x2000;
inline constexpr DWORD BS_NOTIFY = 0x4000;
enum : UINT { BST_UNCHECKED = 0x0, BST_CHECKED = 0x1, BST_INDETERMINATE = 0x2, BST_PUSHED = 0x4, BST_FOCUS = 0x8 };
// BN_CLICKED (0) is in Codes.h; these come only with BS_NOTIFY.
enum : WORD { BN_SETFOCUS = 6, BN_KILLFOCUS = 7 };


// ---------------------------------------------------------------------------
// Edit (single line).
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;
enum : UINT {
  EM_GETSEL = 0x00B0,
  EM_SETSEL = 0x00B1,
  EM_GETRECT = 0x00B2,
  EM_SCROLLCARET = 0x00B7,
  EM_GETMODIFY = 0x00B8,
  EM_SETMODIFY = 0x00B9,
  EM_REPLACESEL = 0x00C2,
  EM_LIMITTEXT = 0x00C5,
  EM_SETLIMITTEXT = EM_LIMITTEXT,
  EM_CANUNDO = 0x00C6,
  EM_UNDO = 0x00C7,
  EM_EMPTYUNDOBUFFER = 0x00CD,
  EM_SETPASSWORDCHAR = 0x00CC,
  EM_SETREADONLY = 0x00CF,
  EM_GETPASSWORDCHAR = 0x00D2,
  EM_GETLIMITTEXT = 0x00D5,
};
enum : WORD {
  EN_SETFOCUS = 0x0100,
  EN_KILLFOCUS = 0x0200,
  EN_CHANGE = 0x0300,
  EN_UPDATE = 0x0400,
  EN_MAXTEXT = 0x0501,
};
// The limit an edit starts with, in characters.
constexpr UINT kDefaultEditLimit = 0x7FFFFFFE;

// Text positions of EM_GETSEL, EM_SETSEL and the clipboard messages are byte
// offsets into the UTF-8 text (what WM_GETTEXT answers), always at the start
// of a character: offsets inside a character move back to its start. The
// limit of EM_LIMITTEXT counts characters.

// The caret blinks with this period (milliseconds). INFINITE stops it: the
// caret then stays shown while the edit has the focus. By default it blinks
// every 530 ms on the real clock and stays steady on the virtual clock, so
// headless screenshots do not depend on when they are taken and an idle
// headless loop can end.
constexpr UINT INFINITE = 0xFFFFFFFF;
UINT GetCaretBlinkTime();
bool SetCaretBlinkTime(UINT ms);
// The edit's blink timer id (its WM_TIMER wParam).
constexpr UINT_PTR kCaretBlinkTimer = 0xCA7E;

// ---------------------------------------------------------------------------
// Static.
inline constexpr DWORD SS_LEFT = 0x00;
inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_RIGHT = 0x02;
inline constexpr DWORD SS_SIMPLE = 0x0B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
inline constexpr DWORD SS_TYPEMASK = 0x1F;
inline constexpr DWORD SS_NOPREFIX = 0x80;
inline constexpr DWORD SS_NOTIFY = 0x100;
inline constexpr DWORD SS_CENTERIMAGE = 0x200;

// ---------------------------------------------------------------------------
// The clipboard within the process: text only.
void SetClipboardText(std::string text);
std::string GetClipboardText();
bool IsClipboardTextAvailable();
void EmptyClipboard();

}  // namespace win
