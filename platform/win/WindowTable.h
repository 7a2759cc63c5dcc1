// Internal to the window system: the window records, the class table and the
// state of the one desktop. Not for code above platform/win.
//
// Rule for everything in here: a Window* is valid only until the next
// message is sent (any send can destroy any window). Code re-finds the window
// by handle after every send.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Region.h"
#include "platform/win/Clock.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

namespace win::detail {

struct MenuSystem;  // MenuTable.h

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int32_t extra_bytes = 0;
  HCURSOR cursor;
  HICON icon;
  gfx::TColor background = gfx::clNone;
};

struct Window {
  HWND handle;
  std::shared_ptr<const WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent;  // child windows only
  HWND owner;   // top-level windows only
  std::vector<HWND> children;  // top of the Z-order first
  TRect rect;    // in the parent's client coordinates; screen for top-level windows
  TRect client;  // relative to the window's top-left corner
  uintptr_t id = 0;
  LONG_PTR user_data = 0;
  std::vector<LONG_PTR> extra;
  std::string text;
  std::map<std::string, uintptr_t, std::less<>> props;
  HICON icon_big;
  HICON icon_small;

  // Painting. The update region is in client coordinates.
  gfx::Region update;
  bool erase_pending = false;
  bool frame_dirty = false;
  bool internal_paint = false;
  uint32_t validations = 0;  // counts BeginPaint and validations
  std::optional<gfx::Region> region;  // window coordinates; the system owns it
  std::vector<gfx::HDC> dcs;          // device contexts handed out for this window

  // Top-level windows: the surface holding the window's pixels, and whether
  // the compositor shows it. A window frozen by WM_SETREDRAW 0 or made
  // invisible through its style stays on screen with its last pixels.
  std::unique_ptr<gfx::Bitmap> surface;
  bool on_screen = false;

  // Layered windows: the copy given to UpdateLayeredWindow, or the constant
  // alpha of SetLayeredWindowAttributes applied to the surface.
  std::unique_ptr<gfx::Bitmap> layered_image;
  BYTE layered_alpha = 255;
  bool layered_from_update = false;
  bool layered_from_attributes = false;
  bool layered_keyed = false;
  gfx::TColor layered_key = 0;
  bool nc_active = false;  // the caption is drawn active

  bool destroying = false;
  bool minimized = false;
  bool maximized = false;
  TRect restore_rect;
  SCROLLINFO scroll[2];
  UINT scroll_disabled[2] = {};  // ESB_ arrows switched off by EnableScrollBar
  bool created = false;  // WM_NCCREATE answered
  // Top-level windows get their first WM_SIZE and WM_MOVE from their first
  // show unless a placement brought them before.
  bool size_move_pending = false;
  int32_t menu_rows = 0;
};

struct Timer {
  HWND hwnd;
  UINT_PTR id = 0;
  UINT period = 0;
  DWORD due = 0;
  TIMERPROC proc = nullptr;
};

struct Hook {
  HHOOK handle;
  HOOKPROC proc = nullptr;
};

// One raw input event waiting to be routed.
struct InputEvent {
  enum class Kind { MouseMove, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, Char } kind = Kind::MouseMove;
  TPoint pt;
  int button = 0;  // 0 left, 1 right, 2 middle
  UINT key = 0;
  int32_t wheel = 0;
  uint32_t ch = 0;
};

// The standard scroll bar that DefWindowProc is tracking with the mouse.
struct ScrollTrack {
  HWND window;
  int bar = -1;              // SB_HORZ or SB_VERT; -1 while nothing is tracked
  int part = -1;             // the part pressed (ScrollBarParts.h)
  bool shown_pressed = false;  // the cursor is over that part, so it shows pushed
  int32_t thumb_offset = -1;   // a dragged thumb's pixels into the track
};

// The caption button DefWindowProc is tracking with the mouse.
struct CaptionPress {
  HWND window;
  LRESULT hit = 0;             // HTCLOSE, HTMINBUTTON or HTMAXBUTTON; 0 while nothing is pressed
  bool shown_pressed = false;  // the cursor is over it, so it shows pushed
};

struct Desktop {
  struct Slot {
    uint32_t generation = 1;
    std::unique_ptr<Window> window;
  };
  std::vector<Slot> slots;
  std::vector<uint32_t> free_slots;
  std::vector<HWND> top_levels;  // topmost first
  std::unordered_map<std::string, std::shared_ptr<WindowClass>> classes;  // by lower-case name
  ATOM next_atom = 0xC000;
  bool system_classes_ready = false;

  std::deque<MSG> posted;
  std::deque<InputEvent> input;
  std::deque<MSG> routed;  // input already turned into messages
  std::vector<Timer> timers;
  UINT_PTR next_thread_timer = 1;
  std::vector<Hook> hooks;
  uintptr_t next_hook = 1;
  bool quit_posted = false;
  int quit_code = 0;
  IdleSource idle;
  DWORD message_time = 0;

  std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>();

  HWND active;
  HWND focus;
  HWND capture;
  HWND mouse_window;      // the window under the cursor at the last mouse message
  LRESULT mouse_hit = 0;  // its hit code
  HWND tracking;          // TrackMouseEvent target
  DWORD tracking_flags = 0;
  TPoint cursor;
  // Set by the first mouse event: a headless desktop has no pointer before.
  bool cursor_known = false;
  // A window changed where the still cursor is; the input queue checks
  // whether another window is now under it.
  bool cursor_check_pending = false;
  HCURSOR cursor_shape;
  BYTE keys[256] = {};
  // Double clicks: the last button press.
  HWND last_click_window;
  UINT last_click_message = 0;
  DWORD last_click_time = 0;
  TPoint last_click_point;
  bool last_was_double = false;

  TSize screen_size{1024, 768};
  gfx::Bitmap screen;
  bool screen_dirty = true;   // compose all of the screen next time
  gfx::Region screen_damage;  // otherwise only this part changed
  bool screen_drawn = false;  // a screen DC was handed out since the last composition
  std::vector<gfx::HDC> screen_dcs;
  std::function<void()> present;  // the display's presentation hook

  HWND desktop_window;
  bool in_size_move = false;
  ScrollTrack scroll_track;
  CaptionPress caption_press;
  std::shared_ptr<MenuSystem> menus;  // made on first use (MenuTable.cpp)
};

Desktop& State();

// Enters a record in the table and answers its new handle; removes it.
HWND AddWindow(std::unique_ptr<Window> w);
void RemoveWindow(HWND h);

// Finds a live window; null for anything else.
Window* Find(HWND h);
Window& Require(HWND h);  // only where the handle was just checked

std::string LowerCase(std::string_view s);
inline TRect SizeOnly(const TRect& r) { return gfx::RectOfSize(r.Width(), r.Height()); }

// Sibling list the window lives in: its parent's children or the top-levels.
std::vector<HWND>& SiblingList(const Window& w);
// Window rectangle in screen coordinates; client rectangle in screen
// coordinates.
TRect ScreenRect(const Window& w);
TRect ScreenClientRect(const Window& w);
// The top-level window holding w (w itself for top-level windows).
Window* Root(Window& w);
bool IsTopLevel(const Window& w);
// WS_VISIBLE on w and every ancestor.
bool Visible(const Window& w);

// Hook chain (HCBT_*). Answers the first hook's answer, 0 without hooks.
LRESULT CallCbtHooks(int code, WPARAM wp, LPARAM lp);

// Window system parts used across files.
void InsertTopLevel(HWND h, HWND insert_after);
void LiftOwnedWindows(HWND owner);
void ReorderChildWindow(Window& w, HWND insert_after);
TRect WorkArea();
// Sends WM_NCCALCSIZE for the window's (new) rectangle and stores the client
// rectangle it answers; old_rect is where the window was before.
void RecalcClient(HWND h, bool calc_valid_rects, const TRect& old_rect);
// SetWindowPos, running after_changing (when given) right after
// WM_WINDOWPOSCHANGING: a change of style that belongs to the frame change
// comes inside it.
bool PlaceWindow(HWND h, HWND insert_after, int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags,
                 const std::function<void()>& after_changing);
// The desktop window (made on first use) and whether h is it.
HWND DesktopWindow();
bool IsDesktop(HWND h);
MINMAXINFO DefaultMinMaxInfo(HWND h);
// The client origin in the parent's client coordinates (screen for
// top-level windows), packed in Left/Top; what WM_MOVE carries.
TRect ClientOriginInParent(const Window& w);
// Input state of a window going away: its (or a descendant's) capture ends
// and the focus goes back to its parent.
void ReleaseInputOf(HWND h);
void KillTimersOf(HWND h);
void ReleaseWindowDCs(Window& w);
// The DCs of h and its descendants draw nowhere from now on: their tree moves
// to another top-level surface, or h's own surface goes.
void DetachWindowDCs(HWND h);
void ForgetWindowInInput(HWND h);
void ActivateAfterLoss(HWND lost);
// Activates h's top-level window. Unless move_focus is false (SetFocus
// activating on its way), a focus left outside the new active window then
// moves to it, or to no window while it is minimized.
bool SetActive(HWND h, bool by_mouse, bool move_focus = true);
// Moves the keyboard focus (0: none) with WM_KILLFOCUS and WM_SETFOCUS,
// leaving the activation alone.
void ChangeFocus(HWND h);
// Whether the focus window is h or one of its descendants.
bool InFocusChain(HWND h);
// After h was hidden: the activation leaves it, and the focus goes back to
// its parent.
void AfterHide(HWND h);
void MarkScreenDirty();
// Only this part of the screen (screen coordinates) shows something new.
void MarkScreenDamaged(const TRect& screen_rect);
// Something moved, showed, hid or changed its stacking: the window under the
// still cursor may be another one now.
void RecheckWindowUnderCursor();
// The top-level surface of w, made or resized to the root window's size.
gfx::Bitmap& SurfaceOf(Window& root);
// Fills a freshly shown window's surface with what the screen shows under it.
void SaveUnder(HWND h);
// The visible region of w's client area (or whole window) in the root
// window's coordinates; empty while w cannot paint.
gfx::Region VisibleRegion(const Window& w, bool whole_window, bool clip_children);
// w's client (or window) top-left in root-window coordinates.
TPoint OriginInRoot(const Window& w, bool whole_window);
// Clamps a side to 0..kMaxWindowSide.
int32_t ClampSide(int64_t side);

}  // namespace win::detail
