/*
 * Maps SDL's window and events onto the window system's virtual screen and input. FitScreen places
 * the screen in the output, and WindowToScreen maps mouse positions back through that placement.
 * EventTranslator turns each SDL event into zero or more HostInput values, which Inject hands to
 * the window system. Across calls, the translator keeps the characters the last key-down will also
 * produce through message translation, so the matching text event does not type them twice.
 */
#include "platform/display/sdl/HostEvents.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/FontUtf8.h"
#include "platform/win/Codes.h"

namespace display::sdl {

using win::TPoint;
using win::TSize;
using win::UINT;

// Each factory starts from a default HostInput and sets only the fields its kind uses; MoveTo
// keeps the default Move kind.
HostInput HostInput::MoveTo(TPoint p) {
  HostInput in;
  in.point = p;
  return in;
}
HostInput HostInput::Press(win::MouseButton b, bool down) {
  HostInput in;
  in.kind = Kind::Button;
  in.button = b;
  in.down = down;
  return in;
}
HostInput HostInput::WheelBy(int32_t delta) {
  HostInput in;
  in.kind = Kind::Wheel;
  in.wheel = delta;
  return in;
}
HostInput HostInput::KeyOf(UINT vk, bool down) {
  HostInput in;
  in.kind = Kind::Key;
  in.key = vk;
  in.down = down;
  return in;
}
HostInput HostInput::CharOf(uint32_t c) {
  HostInput in;
  in.kind = Kind::Char;
  in.ch = c;
  return in;
}
HostInput HostInput::CloseRequest() {
  HostInput in;
  in.kind = Kind::Close;
  return in;
}

Viewport FitScreen(TSize screen, TSize window, TSize output) {
  Viewport v{screen, window, output, {}};
  // With any size zero or negative, dest stays empty, and WindowToScreen then maps every point to
  // (0, 0).
  if (screen.cx <= 0 || screen.cy <= 0 || output.cx <= 0 || output.cy <= 0) return v;
  // Takes the largest scale that fits both dimensions, rounded down to a whole number above 1.
  // Example: a 640x480 screen in 1600x1000 output gives fit 2.08 and scale 2, so dest is 1280x960
  // at (160, 20).
  const double fit = std::min(static_cast<double>(output.cx) / screen.cx, static_cast<double>(output.cy) / screen.cy);
  const double scale = fit >= 1.0 ? std::floor(fit) : fit;
  const int w = std::max(1, static_cast<int>(screen.cx * scale));
  const int h = std::max(1, static_cast<int>(screen.cy * scale));
  v.dest = SDL_Rect{(output.cx - w) / 2, (output.cy - h) / 2, w, h};
  return v;
}

TPoint WindowToScreen(const Viewport& v, int32_t x, int32_t y) {
  if (v.window.cx <= 0 || v.window.cy <= 0 || v.dest.w <= 0 || v.dest.h <= 0) return {0, 0};
  // Window coordinates to output pixels, then into the drawn rectangle.
  const double ox = (x + 0.5) * v.output.cx / v.window.cx;
  const double oy = (y + 0.5) * v.output.cy / v.window.cy;
  // Floored into screen pixels. Example: window 800x500, output 1600x1000 and dest as above; point
  // (400, 250) becomes output (801, 501), then screen (320, 240).
  const auto sx = static_cast<int32_t>(std::floor((ox - v.dest.x) * v.screen.cx / v.dest.w));
  const auto sy = static_cast<int32_t>(std::floor((oy - v.dest.y) * v.screen.cy / v.dest.h));
  // Points in the bars around dest are held to the nearest screen edge.
  return {std::clamp(sx, 0, v.screen.cx - 1), std::clamp(sy, 0, v.screen.cy - 1)};
}

// Relies on SDL's a–z, 0–9 and F1–F12 codes being consecutive; letters map to their upper-case
// codes.
std::optional<UINT> VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<UINT>(win::VK_F1 + (key - SDLK_F1));
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return win::VK_RETURN;
    case SDLK_ESCAPE: return win::VK_ESCAPE;
    case SDLK_BACKSPACE: return win::VK_BACK;
    case SDLK_TAB: return win::VK_TAB;
    case SDLK_SPACE: return win::VK_SPACE;
    case SDLK_DELETE: return win::VK_DELETE;
    case SDLK_INSERT: return win::VK_INSERT;
    case SDLK_HOME: return win::VK_HOME;
    case SDLK_END: return win::VK_END;
    case SDLK_PAGEUP: return win::VK_PRIOR;
    case SDLK_PAGEDOWN: return win::VK_NEXT;
    case SDLK_LEFT: return win::VK_LEFT;
    case SDLK_RIGHT: return win::VK_RIGHT;
    case SDLK_UP: return win::VK_UP;
    case SDLK_DOWN: return win::VK_DOWN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return win::VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return win::VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return win::VK_MENU;
    case SDLK_PAUSE: return win::VK_PAUSE;
    case SDLK_CAPSLOCK: return win::VK_CAPITAL;
    default: return std::nullopt;
  }
}

// Any id not listed gives the arrow.
SDL_SystemCursor CursorShape(uintptr_t id) {
  switch (id) {
    case win::IDC_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
    case win::IDC_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
    case win::IDC_CROSS: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case win::IDC_SIZENWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case win::IDC_SIZENESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case win::IDC_SIZEWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case win::IDC_SIZENS: return SDL_SYSTEM_CURSOR_SIZENS;
    case win::IDC_SIZEALL: return SDL_SYSTEM_CURSOR_SIZEALL;
    case win::IDC_NO: return SDL_SYSTEM_CURSOR_NO;
    case win::IDC_HAND: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

namespace {

std::optional<win::MouseButton> Button(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return win::MouseButton::Left;
    case SDL_BUTTON_RIGHT: return win::MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return win::MouseButton::Middle;
    default: return std::nullopt;
  }
}

// The character the message loop's translation makes of a key-down, 0 for
// none; nullopt when it would make the wrong one and the key is better left
// to the text events.
std::optional<uint32_t> TranslatedChar(UINT vk, uint16_t mods) {
  // Example: Shift+A gives 'A', plain A gives 'a', and Ctrl+A gives 0. With Caps Lock held, A
  // gives nullopt, so only the text event types it.
  const bool shift = (mods & KMOD_SHIFT) != 0;
  const bool ctrl = (mods & KMOD_CTRL) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return 0;  // a control code, which no text event repeats
    if (mods & (KMOD_CAPS | KMOD_MODE)) return std::nullopt;
    return shift ? vk : vk + ('a' - 'A');
  }
  if (vk >= '0' && vk <= '9') {
    if (shift || (mods & KMOD_MODE)) return std::nullopt;
    return vk;
  }
  if (vk == win::VK_SPACE) return vk;
  return 0;
}

}  // namespace

std::vector<HostInput> EventTranslator::Translate(const SDL_Event& e, const Viewport& v) {
  std::vector<HostInput> out;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      out.push_back(HostInput::MoveTo(WindowToScreen(v, e.motion.x, e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const auto button = Button(e.button.button)) {
        out.push_back(HostInput::MoveTo(WindowToScreen(v, e.button.x, e.button.y)));
        out.push_back(HostInput::Press(*button, e.type == SDL_MOUSEBUTTONDOWN));
      }
      break;
    case SDL_MOUSEWHEEL: {
      // Flipped wheels report y reversed, so the sign is turned back; each notch becomes one
      // WHEEL_DELTA.
      const int32_t notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (notches != 0) out.push_back(HostInput::WheelBy(notches * win::WHEEL_DELTA));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const auto vk = VirtualKey(e.key.keysym.sym);
      if (!vk) break;
      const bool down = e.type == SDL_KEYDOWN;
      if (down) {
        // Each key-down forgets what the previous key expected, so a text event that never came
        // cannot swallow later text.
        expected_.clear();
        const auto ch = TranslatedChar(*vk, e.key.keysym.mod);
        if (!ch) break;
        if (*ch) expected_.push_back(*ch);
      } else if (!TranslatedChar(*vk, e.key.keysym.mod)) {
        break;
      }
      out.push_back(HostInput::KeyOf(*vk, down));
      break;
    }
    case SDL_TEXTINPUT:
      for (const char32_t c : gfx::DecodeUtf8(e.text.text)) {
        // Only characters matching the front of expected_, in order, are dropped; on a mismatch
        // the character is injected and the queue stays as it is.
        if (!expected_.empty() && expected_.front() == c) {
          expected_.pop_front();
          continue;
        }
        out.push_back(HostInput::CharOf(c));
      }
      break;
    // A quit event and the window's close button both become one Close request.
    case SDL_QUIT: out.push_back(HostInput::CloseRequest()); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(HostInput::CloseRequest());
      break;
    default: break;
  }
  return out;
}

void Inject(const HostInput& input) {
  switch (input.kind) {
    case HostInput::Kind::Move: win::InjectMouseMove(input.point); break;
    case HostInput::Kind::Button: win::InjectMouseButton(input.button, input.down); break;
    case HostInput::Kind::Wheel: win::InjectMouseWheel(input.wheel); break;
    case HostInput::Kind::Key: win::InjectKey(input.key, input.down); break;
    case HostInput::Kind::Char: win::InjectChar(input.ch); break;
    case HostInput::Kind::Close: break;
  }
}

}  // namespace display::sdl
