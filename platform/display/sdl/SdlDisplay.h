// The interactive back end: one SDL2 window showing the virtual screen,
// scaled to fit (sharp whole scales on HiDPI screens), feeding mouse, wheel,
// keys and text into the window system's input routing and following its
// cursor shape.
//
// Install() makes it the message loop's idle source (host events are read
// while the loop has nothing to do, waiting no longer than the next timer)
// and the window system's present hook (the screen is shown from inside
// Sleep and after layered updates, so blocking animations are seen).
// Closing the host window posts WM_CLOSE to every visible top-level window
// without an owner; a second close, or a close with no such window, posts
// WM_QUIT.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/display/sdl/HostEvents.h"

namespace display::sdl {

class DisplayUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why no host window can be opened, in one line; nothing when the
// environment names a display (DISPLAY, WAYLAND_DISPLAY or SDL's own
// SDL_VIDEODRIVER).
std::optional<std::string> MissingDisplay();

class SdlDisplay {
 public:
  // Opens the host window at the virtual screen's size; raises
  // DisplayUnavailable ("no display: ...") when SDL cannot.
  explicit SdlDisplay(const std::string& title);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void Install();
  void Uninstall();
  // Shows the composed screen now.
  void Present();
  // Reads host events for up to wait_ms and feeds them in; false once the
  // host window was asked to close twice.
  bool Pump(uint32_t wait_ms);
  // The idle step Install sets up: pumps host events until the next timer
  // is due (at most 100 ms). Callers that combine idle sources call it.
  bool OnIdle();
  // The pixels shown last, as 0x00RRGGBB (for checks without a screen).
  uint32_t PresentedPixel(int32_t x, int32_t y) const;

 private:
  struct Host;
  void Close();
  std::unique_ptr<Host> host_;
  EventTranslator translator_;
  int closes_ = 0;
};

}  // namespace display::sdl
