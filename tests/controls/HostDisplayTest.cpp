// The interactive back end without a screen: fitting the virtual screen into
// the host window, mapping host coordinates, translating SDL events into
// input, and a whole host window on SDL's offscreen driver.
#if VELOUR_HAVE_SDL

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ControlsTestSupport.h"
#include "platform/display/sdl/HostEvents.h"
#include "platform/display/sdl/SdlDisplay.h"

namespace display::sdl {
namespace {

using win::TPoint;

// Here the third size is twice the window size, and the destination fills it at 2048x1536. Window
// coordinates still map one to one onto the 1024x768 screen, so the mapping works in window units,
// not in the larger pixel size.
TEST(HostViewport, WholeScalesOnHiDpiAndFittingScalesWhenSmaller) {
  const Viewport hidpi = FitScreen({1024, 768}, {1024, 768}, {2048, 1536});
  EXPECT_EQ(hidpi.dest.w, 2048);
  EXPECT_EQ(hidpi.dest.h, 1536);
  EXPECT_EQ(WindowToScreen(hidpi, 512, 384), (TPoint{512, 384}));
  EXPECT_EQ(WindowToScreen(hidpi, 1023, 767), (TPoint{1023, 767}));

  // The window is larger than the screen in both directions, so the scale stays 1 and the screen
  // is centred: x = (1300 - 1024) / 2 = 138, y = (800 - 768) / 2 = 16.
  const Viewport wide = FitScreen({1024, 768}, {1300, 800}, {1300, 800});  // scale 1, centred
  EXPECT_EQ(wide.dest.x, 138);
  EXPECT_EQ(wide.dest.y, 16);
  EXPECT_EQ(WindowToScreen(wide, 138, 16), (TPoint{0, 0}));
  // (0, 0) lies in the left and top margins; the mapped point is held at the screen's corner
  // rather than going negative.
  EXPECT_EQ(WindowToScreen(wide, 0, 0), (TPoint{0, 0}));  // outside: held on the screen
  // 1299 - 138 = 1161 and 799 - 16 = 783 both lie past the screen, so they are held at the last
  // pixel, 1023 and 767.
  EXPECT_EQ(WindowToScreen(wide, 1299, 799), (TPoint{1023, 767}));

  // The window is half the screen's size, so the fit shrinks the destination to 512 wide. The test
  // expects window point 256,192 at 513,385, one beyond the plain doubling.
  const Viewport small = FitScreen({1024, 768}, {512, 384}, {512, 384});
  EXPECT_EQ(small.dest.w, 512);
  EXPECT_EQ(WindowToScreen(small, 256, 192), (TPoint{513, 385}));
}

// Every field except type, keycode and modifiers stays zero, so the translator sees no scancode,
// repeat or window id.
SDL_Event KeyEvent(uint32_t type, SDL_Keycode key, uint16_t mods) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mods;
  return e;
}

// SDL_strlcpy cuts the text to the event's fixed buffer and always terminates it.
SDL_Event TextEvent(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  return e;
}

// These build the expected inputs in the same form that Translate returns.
HostInput Key(win::UINT vk, bool down) { return HostInput::KeyOf(vk, down); }
HostInput Char(uint32_t c) { return HostInput::CharOf(c); }

using Inputs = std::vector<HostInput>;

// A 100x100 screen in a 200x200 window is drawn at scale 2, so the click at 50,20 maps to 25,10.
// The press comes after a move to that point.
TEST(HostEvents, MouseButtonsMoveFirstAndWheelNotchesFollowTheDirection) {
  const Viewport v = FitScreen({100, 100}, {200, 200}, {200, 200});
  EventTranslator t;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 50;
  e.button.y = 20;
  EXPECT_EQ(t.Translate(e, v),
            (Inputs{HostInput::MoveTo({25, 10}), HostInput::Press(win::MouseButton::Right, true)}));
  // Only buttons the translator knows produce input; side button 4 yields an empty list.
  e.button.button = 4;  // a side button: nothing
  EXPECT_EQ(t.Translate(e, v), Inputs{});
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  // Translate is called again below on the same event; the translator is expected to give the same
  // result a second time.
  ASSERT_EQ(t.Translate(wheel, v).size(), 1u);
  // Two notches of 120 each make 240. The flipped direction turns the sign, giving -240.
  EXPECT_EQ(t.Translate(wheel, v)[0].wheel, -240);
}

// A plain letter goes out as a virtual key. The text event that follows it is dropped, so the
// letter is not typed twice. Shifted, Caps Lock and non-key characters go the other way: the key
// is held back and the text is typed.
TEST(HostEvents, TextThatTheKeyAlreadyTypesIsDroppedOtherTextIsTyped) {
  const Viewport v = FitScreen({100, 100}, {100, 100}, {100, 100});
  EventTranslator t;
  EXPECT_EQ(t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_NONE), v), Inputs{Key('A', true)});
  EXPECT_EQ(t.Translate(TextEvent("a"), v), Inputs{});
  EXPECT_EQ(t.Translate(KeyEvent(SDL_KEYUP, SDLK_a, KMOD_NONE), v), Inputs{Key('A', false)});
  // Shift+1 would be translated as "1": the key stays out, "!" is typed.
  EXPECT_EQ(t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_1, KMOD_LSHIFT), v), Inputs{});
  EXPECT_EQ(t.Translate(TextEvent("!"), v), Inputs{Char('!')});
  // Caps Lock: the text carries the case.
  EXPECT_EQ(t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_q, KMOD_CAPS), v), Inputs{});
  EXPECT_EQ(t.Translate(TextEvent("Q"), v), Inputs{Char('Q')});
  // Characters without keys of their own.
  EXPECT_EQ(t.Translate(TextEvent("\xC3\xA9\xE2\x82\xAC"), v), (Inputs{Char(0xE9), Char(0x20AC)}));
  // Ctrl+C is a key; no text follows it.
  EXPECT_EQ(t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL), v), Inputs{Key('C', true)});
  // Arrow keys map to their virtual key. Print Screen has no mapping, so nothing is produced.
  EXPECT_EQ(t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE), v), Inputs{Key(win::VK_LEFT, true)});
  EXPECT_EQ(t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_PRINTSCREEN, KMOD_NONE), v), Inputs{});
}

// The window's own close event and the application-wide SDL_QUIT both become the same close
// request.
TEST(HostEvents, ClosingTheHostWindowAsksToClose) {
  const Viewport v = FitScreen({100, 100}, {100, 100}, {100, 100});
  EventTranslator t;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_EQ(t.Translate(e, v), Inputs{HostInput::CloseRequest()});
  e.type = SDL_QUIT;
  EXPECT_EQ(t.Translate(e, v), Inputs{HostInput::CloseRequest()});
}

TEST(HostEvents, KeyAndCursorTables) {
  // Keypad Enter folds into VK_RETURN, and right Ctrl into the generic VK_CONTROL.
  EXPECT_EQ(VirtualKey(SDLK_z), std::optional<win::UINT>('Z'));
  EXPECT_EQ(VirtualKey(SDLK_F12), std::optional<win::UINT>(win::VK_F12));
  EXPECT_EQ(VirtualKey(SDLK_KP_ENTER), std::optional<win::UINT>(win::VK_RETURN));
  EXPECT_EQ(VirtualKey(SDLK_RCTRL), std::optional<win::UINT>(win::VK_CONTROL));
  EXPECT_EQ(CursorShape(win::IDC_IBEAM), SDL_SYSTEM_CURSOR_IBEAM);
  EXPECT_EQ(CursorShape(win::IDC_SIZENWSE), SDL_SYSTEM_CURSOR_SIZENWSE);
  // An unknown cursor id, such as 0, falls back to the arrow.
  EXPECT_EQ(CursorShape(0), SDL_SYSTEM_CURSOR_ARROW);
}

// Environment changes undone at the end of a test.
class ScopedEnv {
 public:
  // The old value is saved before it is overwritten. A null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // The variable is put back to its saved value, or unset again if it was absent before.
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // Empty when the variable was unset at construction.
  std::optional<std::string> old_;
};

// With every display variable cleared, MissingDisplay must give a reason. The reason must be a
// single line starting with "no display: ".
TEST(HostDisplay, WithoutADisplayTheReasonIsOneLine) {
  const ScopedEnv display("DISPLAY", nullptr);
  const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  const auto why = MissingDisplay();
  ASSERT_TRUE(why);
  EXPECT_EQ(why->find('\n'), std::string::npos);
  // rfind with start position 0 only matches at the start, so this is a prefix check.
  EXPECT_EQ(why->rfind("no display: ", 0), 0u);
}

class OffscreenHost : public win::test::ControlsTest {};

TEST_F(OffscreenHost, PresentsTheScreenFeedsInputAndClosesTheWindows) {
  // The other host tests need no window; this one drives a real SDL window with no screen behind
  // it.
  const ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  // Software drawing only: SDL does not load the system's EGL library, whose
  // own allocations the leak checker would report.
  const ScopedEnv egl("SDL_VIDEO_EGL_DRIVER", "none");
  const ScopedEnv renderer("SDL_RENDER_DRIVER", "software");
  std::unique_ptr<SdlDisplay> host;
  // When SDL cannot start on this machine, the constructor throws DisplayUnavailable and the test
  // is skipped instead of failing.
  try {
    host = std::make_unique<SdlDisplay>("test");
  } catch (const DisplayUnavailable& e) {
    GTEST_SKIP() << e.what();
  }
  // A 50x50 red square is painted into the parent window before the host is installed. Pixel 10,10
  // must come back as pure red in the presented frame.
  const gfx::HDC dc = win::GetDC(parent_);
  const gfx::HBRUSH red = gfx::CreateSolidBrush(gfx::RGB(255, 0, 0));
  gfx::FillRect(dc, win::TRect{0, 0, 50, 50}, red);
  gfx::DeleteObject(red);
  win::ReleaseDC(parent_, dc);
  host->Install();
  win::Sleep(8);  // a blocking animation's frame is presented from inside Sleep
  EXPECT_EQ(host->PresentedPixel(10, 10), 0xFF0000u);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 30;
  motion.motion.y = 40;
  // The event goes into SDL's own queue. Pump(0) reads it without waiting and returns true while
  // the host window is open.
  SDL_PushEvent(&motion);
  EXPECT_TRUE(host->Pump(0));
  win::TPoint cursor;
  // The fixture's Pump delivers the translated move to the window system, and only then does the
  // cursor position change.
  Pump();
  win::GetCursorPos(cursor);
  EXPECT_EQ(cursor, (win::TPoint{30, 40}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // SDL_QUIT becomes a close request, sent on as WM_CLOSE.
  EXPECT_TRUE(host->Pump(0));
  Pump();
  EXPECT_FALSE(win::IsWindow(parent_));  // WM_CLOSE destroyed it
  SDL_PushEvent(&quit);
  // With the window gone, a further quit makes Pump report false.
  EXPECT_FALSE(host->Pump(0));
  // The host is freed here, while the SDL variables set above are still in force.
  host.reset();
}

}  // namespace
}  // namespace display::sdl

#endif  // VELOUR_HAVE_SDL
