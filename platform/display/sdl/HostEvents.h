// What the interactive back end does with the host's events, as plain
// functions so it can be checked without a display: where the virtual
// screen sits in the host window, how host coordinates map onto it, and how
// SDL mouse, wheel, key and text events become the window system's input.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/win/Input.h"
#include "platform/win/WinTypes.h"

namespace display::sdl {

// The virtual screen inside the host window. `window` is in the host's
// window coordinates (those of mouse events); `output` in drawable pixels,
// larger on HiDPI screens; `dest` is where the screen is drawn, in output
// pixels, scaled to fit and centred. Whole scales are kept when they fit, so
// a HiDPI screen shows sharp doubled pixels.
struct Viewport {
  win::TSize screen;
  win::TSize window;
  win::TSize output;
  SDL_Rect dest{0, 0, 0, 0};
};
Viewport FitScreen(win::TSize screen, win::TSize window, win::TSize output);
// A host window point on the virtual screen, held inside it.
win::TPoint WindowToScreen(const Viewport& v, int32_t x, int32_t y);

// One input event for the window system.
struct HostInput {
  enum class Kind { Move, Button, Wheel, Key, Char, Close } kind = Kind::Move;
  win::TPoint point;
  win::MouseButton button = win::MouseButton::Left;
  bool down = false;
  int32_t wheel = 0;
  win::UINT key = 0;
  uint32_t ch = 0;
  friend bool operator==(const HostInput&, const HostInput&) = default;

  static HostInput MoveTo(win::TPoint p);
  static HostInput Press(win::MouseButton b, bool down);
  static HostInput WheelBy(int32_t delta);
  static HostInput KeyOf(win::UINT vk, bool down);
  static HostInput CharOf(uint32_t c);
  static HostInput CloseRequest();
};

// The virtual key of an SDL key; nothing for keys the window system has no
// code for.
std::optional<win::UINT> VirtualKey(SDL_Keycode key);
// The SDL cursor shape for a standard cursor id (IDC_*).
SDL_SystemCursor CursorShape(uintptr_t cursor_id);

// Turns SDL events into input. Keys reach the window system as key events,
// and the message loop's TranslateMessage makes characters of the plain
// ones (letters, digits, space); SDL's text events then carry the same
// characters again. The translator remembers what the last key will type and
// drops those characters from the text, and leaves out key events whose
// character the loop would get wrong (digits with Shift, letters with Caps
// Lock): their text arrives as characters instead.
class EventTranslator {
 public:
  std::vector<HostInput> Translate(const SDL_Event& e, const Viewport& v);

 private:
  std::deque<uint32_t> expected_;
};

// Feeds one input into the window system (Close is the caller's).
void Inject(const HostInput& input);

}  // namespace display::sdl
