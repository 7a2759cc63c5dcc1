// The skin command message: one private window message, SM_VELOURCMD, by
// which skinned objects ask and tell each other things (a child asks its
// parent for its background, the manager tells every form that a new skin
// is set, a fade asks a button to show a frame). The command code travels in
// the high word of wParam, a small argument in its low word, and lParam
// carries a manager, a record, a control or a bitmap. A receiver that does
// not know a command answers 0, which every sender reads as "no answer".
//
// Here are the message, every command code, the helpers that send it to one
// receiver and relay it to many, and the registry of skinned forms. They
// live in the rendering core because the fades, the glow and the parent
// background requests send these commands too, and those lie below the
// controls.
//
// Everything runs on the user-interface thread. Sends are synchronous and may
// re-enter the sender; a relay never makes a window for a control that has
// none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/Types.h"
#include "platform/vcl/ControlMessages.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdText.h"
#include "platform/win/WinTypes.h"

namespace vcl {
class TCustomForm;
}

namespace velour {

using gfx::TColor;

inline constexpr win::UINT SM_VELOURCMD = 0xA100;

// Command codes (high word of wParam).
inline constexpr win::WORD VC_SKIN_SET = 1;             // lParam = manager
inline constexpr win::WORD VC_SKIN_REMOVE = 2;          // lParam = manager
inline constexpr win::WORD VC_SKIN_REFRESH = 3;         // lParam = manager
inline constexpr win::WORD VC_GET_PROVIDER = 4;         // answer: the form's provider
inline constexpr win::WORD VC_PAINT_NOTICE = 5;         // notice only
inline constexpr win::WORD VC_PARENT_READY = 6;         // the parent's cache is ready
inline constexpr win::WORD VC_IS_SKINNED = 7;           // answer: 1 from skinned objects
inline constexpr win::WORD VC_SET_UPDATING = 8;         // low word 1 begin, 0 end
inline constexpr win::WORD VC_FREEZE_CACHE = 9;         // low word 1 set, 0 clear
inline constexpr win::WORD VC_GET_UPDATING = 10;        // answer: non-zero while updating
inline constexpr win::WORD VC_GET_HALFVISIBLE = 11;     // answer: HalfVisible
inline constexpr win::WORD VC_TRANSPARENT_CHANGED = 12;  // low word 1
inline constexpr win::WORD VC_SECTION_REFRESH = 13;     // see RefreshSectionName
inline constexpr win::WORD VC_MENU_BORDER = 14;         // a popup menu's border was drawn
inline constexpr win::WORD VC_STOP_ANIMATION = 16;      // stop a running fade
inline constexpr win::WORD VC_SET_BGCHANGED = 17;
inline constexpr win::WORD VC_REPAINT_NOW = 18;
inline constexpr win::WORD VC_BG_DEPENDS = 19;          // answer: non-zero when it depends
inline constexpr win::WORD VC_PARENT_BG_CHANGED = 20;   // low word 1 = redraw now
inline constexpr win::WORD VC_GET_COLOR = 21;           // answer: a colour
inline constexpr win::WORD VC_SET_HALFVISIBLE = 22;
inline constexpr win::WORD VC_PREPARE_CACHE = 23;
inline constexpr win::WORD VC_PAINT_FADE_FRAME = 24;    // lParam = 24-bit frame bitmap
inline constexpr win::WORD VC_CONTROL_ADDED = 25;       // lParam = control (0: re-scan)
inline constexpr win::WORD VC_GET_SECTION_INDEX = 26;   // answer: SkinIndex + 1
inline constexpr win::WORD VC_GET_CAPTION_HEIGHT = 27;
inline constexpr win::WORD VC_DIALOG_ACTIVATE = 28;
inline constexpr win::WORD VC_HOVER_ENTER = 29;         // lParam = manager
inline constexpr win::WORD VC_HOVER_LEAVE = 30;         // lParam = manager
inline constexpr win::WORD VC_BEGIN_UPDATE = 31;        // notice only
inline constexpr win::WORD VC_END_UPDATE = 32;          // notice only
inline constexpr win::WORD VC_GET_CACHE_INFO = 34;      // lParam = TsBgRequest*
inline constexpr win::WORD VC_BEFORE_SKIN_PAINT = 35;   // notice only
inline constexpr win::WORD VC_GET_BGFLAGS = 36;         // lParam 1 = recompute
inline constexpr win::WORD VC_UPDATE_EXT_BORDER = 37;
inline constexpr win::WORD VC_BEFORE_SCROLL = 51;       // lParam = code | message << 16
inline constexpr win::WORD VC_AFTER_SCROLL = 52;
inline constexpr win::WORD VC_GET_APPLICATION = 60;     // answer: the application object
inline constexpr win::WORD VC_GET_CLIENT_OFFSET = 61;   // answer: x | y << 16

// wParam of a command with its small argument, and the two read back.
constexpr win::WPARAM SkinCmdWParam(win::WORD cmd, win::WORD arg = 0) { return win::MAKEWPARAM(arg, cmd); }
constexpr win::WORD SkinCmdOf(win::WPARAM wparam) { return win::HIWORD(wparam); }
constexpr win::WORD SkinCmdArg(win::WPARAM wparam) { return win::LOWORD(wparam); }
// A message record carrying a command.
constexpr vcl::TMessage SkinCmdMessage(win::WORD cmd, win::LPARAM lparam = 0, win::WORD arg = 0) {
  return vcl::TMessage{SM_VELOURCMD, SkinCmdWParam(cmd, arg), lparam, 0};
}
// The command of a message; 0 for any other message.
constexpr win::WORD SkinCmdOfMessage(const vcl::TMessage& m) { return m.Msg == SM_VELOURCMD ? SkinCmdOf(m.WParam) : 0; }

// The section name a VC_SECTION_REFRESH repaints (upper case); empty unless
// an application sets it.
std::string& RefreshSectionName();

// ---- Sending to one receiver ----

// The component is being destroyed.
bool IsBeingDestroyed(const vcl::TComponent& component);
// A message to a control through its window when it has one, else directly
// (Perform); no window is made for it. The receiver's answer.
win::LRESULT DeliverToControl(vcl::TControl& control, const vcl::TMessage& message);

// Sends the command to a window; its answer (0 for no window).
win::LRESULT SendSkinCmd(win::HWND wnd, win::WORD cmd, win::LPARAM lparam = 0, win::WORD arg = 0);
// A windowed control gets it through its window, and nothing (answer 0)
// when it has none or is being destroyed: no window is made for it. A
// graphic control gets it directly (Perform).
win::LRESULT SendSkinCmdToControl(vcl::TControl* control, win::WORD cmd, win::LPARAM lparam = 0, win::WORD arg = 0);
// SendSkinCmdToControl with lParam 0, the low byte of the answer as a truth.
bool AskControl(vcl::TControl* control, win::WORD cmd);
// Sends with lParam 0; true only when the answer is exactly 1.
bool AskWindow(win::HWND wnd, win::WORD cmd);
// The colour standing for a control's background: a skinned control's
// answer to VC_GET_COLOR, else its own Color, as RGB; clFuchsia for none.
TColor ColorOfControl(vcl::TControl* control);
// A window's answer to VC_GET_COLOR as RGB; clFuchsia for no window.
TColor ColorOfWindow(win::HWND wnd);
// Tells the control's form (VC_CONTROL_ADDED, lParam = control) that a
// windowed control appeared, unless the control is loading or designed.
void ReportControlToForm(vcl::TControl* control);
// VC_PARENT_READY to each showing windowed child that has a window, unless
// the forms are frozen.
void NotifyChildrenParentReady(vcl::TWinControl* container);
// VC_PARENT_READY to every child window of wnd, topmost first.
void NotifyChildWindowsParentReady(win::HWND wnd);
// A control can paint now: it has a parent (and a window when windowed) and
// is not being created, read, loaded or destroyed.
bool ReadyToPaint(vcl::TControl* control);
// DT_ flags for a caption with this alignment: DT_LEFT, DT_RIGHT or
// DT_CENTER, DT_EXPANDTABS and DT_VCENTER, adjusted for right-to-left.
uint32_t TextFlagsFor(const vcl::TControl& control, vcl::TAlignment alignment);
// Switches visual styles off for a window. The window system here has no
// visual styles (no theme library to bind), so there is nothing to switch
// off and the call does nothing.
void ThemesOff(win::HWND wnd);

// ---- Relaying one message to many ----

// To the children of a container in order: graphic children and windowed
// ones without a window directly; windowed children that answer
// VC_IS_SKINNED through their window (they relay further themselves); the
// children of any other windowed child, with or without a window, by
// recursion. Stops at a child being destroyed.
void RelayToChildren(vcl::TWinControl* container, const vcl::TMessage& message);
// To each window whose parent is wnd.
void RelayToChildWindows(win::HWND wnd, const vcl::TMessage& message);
// To every registered skinned form and its children.
void RelayToRegisteredForms(const vcl::TMessage& message);
// To every form the application owns that has no provider (last first), and
// their children; then RelayToRegisteredForms.
void RelayToApplicationForms(const vcl::TMessage& message);

// ---- The registry of skinned forms ----

// Every skin provider adds its form when made and removes it when freed.
// Removal moves the last entry into the freed slot.
void AddSkinnedForm(vcl::TWinControl* form);
void RemoveSkinnedForm(vcl::TWinControl* form);
bool IsSkinnedFormRegistered(const vcl::TWinControl* form);
// A copy of the registry in its order: relays walk a copy, so a form that
// leaves during a relay does not disturb it.
std::vector<vcl::TWinControl*> SkinnedForms();
// Empties the registry (at shutdown, and between tests).
void ClearSkinnedForms();

}  // namespace velour
