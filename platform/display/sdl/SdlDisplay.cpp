/*
 * Runs the SDL2 host window that shows the window system's composed virtual screen and feeds host
 * input back into it. The constructor builds the window, a renderer and a streaming ARGB texture
 * of the virtual screen's size inside Host, which owns them and tears them down before quitting
 * SDL's video subsystem. Install registers Present as the window system's present hook and OnIdle
 * as its idle source. OnIdle picks a wait from the next timer and calls Pump, which presents,
 * waits for host events, translates them against the current viewport and either injects them or
 * counts a close.
 */
#include "platform/display/sdl/SdlDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/win/Clock.h"
#include "platform/win/Codes.h"
#include "platform/win/Desktop.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"

namespace display::sdl {

namespace {

// Lets unique_ptr release each SDL object through its matching SDL destroy or free call.
struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct CursorDeleter {
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};

// True only when the variable exists and is non-empty, so a variable set to an empty value counts
// as absent.
bool HasEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

struct SdlDisplay::Host {
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture;
  // One cursor per system shape, created on first use and kept until Host is destroyed, so
  // switching between shapes reuses them.
  std::map<SDL_SystemCursor, std::unique_ptr<SDL_Cursor, CursorDeleter>> cursors;
  // The window system cursor handle last applied; 0 until a Present sees a different handle.
  uintptr_t cursor_id = 0;
  // The virtual screen size read at construction; it sizes the window and the texture and bounds
  // the copy in Present.
  win::TSize screen;

  // The explicit resets run before SDL_QuitSubSystem; left to member destruction, these objects
  // would be destroyed after the video subsystem had been quit.
  ~Host() {
    cursors.clear();
    texture.reset();
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Passes both the window size and the renderer's output size, which can differ on HiDPI screens,
  // to FitScreen along with the virtual screen size.
  Viewport View() const {
    int ww = 0;
    int wh = 0;
    int ow = 0;
    int oh = 0;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer.get(), &ow, &oh);
    return FitScreen(screen, {ww, wh}, {ow, oh});
  }
};

std::optional<std::string> MissingDisplay() {
  if (HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY") || HasEnv("SDL_VIDEODRIVER")) return std::nullopt;
  return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (run with --headless)";
}

SdlDisplay::SdlDisplay(const std::string& title) {
  // A failure here throws before host_ exists, so nothing is left to undo.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw DisplayUnavailable(std::string("no display: ") + SDL_GetError());
  host_ = std::make_unique<Host>();  // from here on, Host undoes the initialisation
  host_->screen = win::ScreenSize();
  // "0" selects nearest-pixel sampling when the texture is scaled to the viewport.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  host_->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       host_->screen.cx, host_->screen.cy,
                                       SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE));
  // Each step runs only if the previous one succeeded, so whichever step failed leaves its
  // SDL_GetError text for the check below.
  if (host_->window) host_->renderer.reset(SDL_CreateRenderer(host_->window.get(), -1, 0));
  if (host_->renderer) {
    host_->texture.reset(SDL_CreateTexture(host_->renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, host_->screen.cx, host_->screen.cy));
  }
  // The error text is copied before host_.reset(), because Host's teardown calls into SDL again.
  if (!host_->texture) {
    const std::string why = SDL_GetError();
    host_.reset();
    throw DisplayUnavailable("no display: " + why);
  }
  SDL_StartTextInput();
}

SdlDisplay::~SdlDisplay() {
  if (!host_) return;
  // Uninstall runs first so that the window system stops calling back into this object while it is
  // being destroyed.
  Uninstall();
  SDL_StopTextInput();
}

void SdlDisplay::Install() {
  // Both callbacks capture this, so Uninstall must run before the object goes away; the destructor
  // does that.
  win::SetPresentHook([this] {
    SDL_PumpEvents();  // keeps the host window responsive during blocking animations
    Present();
  });
  win::SetIdleSource([this] { return OnIdle(); });
}

bool SdlDisplay::OnIdle() {
  win::DWORD due = 0;
  const win::DWORD now = win::GetTickCount();
  uint32_t wait = 100;
  // The unsigned difference is cast to signed before clamping, so tick wraparound and overdue
  // timers work. With now 1000, a timer due at 1050 gives a 50 ms wait and one due at 990 gives 0.
  if (win::NextTimerDue(due)) wait = static_cast<uint32_t>(std::clamp<int32_t>(static_cast<int32_t>(due - now), 0, 100));
  return Pump(wait);
}

void SdlDisplay::Uninstall() {
  win::SetPresentHook(nullptr);
  win::SetIdleSource(nullptr);
}

void SdlDisplay::Present() {
  const gfx::Bitmap& screen = win::ComposedScreen();
  void* pixels = nullptr;
  int pitch = 0;
  // If the texture cannot be locked, nothing is shown and the cursor is not updated on this call.
  if (SDL_LockTexture(host_->texture.get(), nullptr, &pixels, &pitch) != 0) return;
  const int32_t rows = std::min(screen.Height(), host_->screen.cy);
  // Rows are clipped to both the composed bitmap and the texture; a width of 800 copies 3200 bytes
  // per row.
  const size_t bytes = 4 * static_cast<size_t>(std::min(screen.Width(), host_->screen.cx));
  // ScanLine follows the bitmap's row order, so the texture receives the top row first even when
  // the bitmap is bottom-up.
  for (int32_t y = 0; y < rows; ++y) {
    const uint8_t* from = screen.ScanLine(y);
    std::copy(from, from + bytes, static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
  }
  SDL_UnlockTexture(host_->texture.get());
  const Viewport v = host_->View();
  // Clearing first leaves every part of the window outside v.dest black.
  SDL_SetRenderDrawColor(host_->renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(host_->renderer.get());
  SDL_RenderCopy(host_->renderer.get(), host_->texture.get(), nullptr, &v.dest);
  SDL_RenderPresent(host_->renderer.get());

  const uintptr_t cursor = win::GetCursor().value;
  if (cursor != host_->cursor_id) {
    host_->cursor_id = cursor;
    auto& shape = host_->cursors[CursorShape(cursor)];
    // operator[] inserts an empty entry on first use. If SDL cannot create the cursor, the entry
    // stays empty and creation is tried again when the handle next changes.
    if (!shape) shape.reset(SDL_CreateSystemCursor(CursorShape(cursor)));
    if (shape) SDL_SetCursor(shape.get());
  }
}

void SdlDisplay::Close() {
  // A second close request skips the windows and quits the message loop; from then on Pump returns
  // false.
  if (++closes_ > 1) {
    win::PostQuitMessage(0);
    return;
  }
  bool posted = false;
  for (const win::HWND top : win::TopLevelWindows()) {
    // Only visible top-level windows without an owner are asked to close.
    if (win::IsWindowVisible(top) && !win::GetWindow(top, win::GW_OWNER)) {
      posted |= win::PostMessage(top, win::WM_CLOSE, 0, 0);
    }
  }
  // With no window to ask, even the first close quits at once.
  if (!posted) win::PostQuitMessage(0);
}

bool SdlDisplay::Pump(uint32_t wait_ms) {
  Present();
  SDL_Event e;
  // SDL_WaitEventTimeout returns 0 on a timeout or an error; either way no input is handled.
  if (!SDL_WaitEventTimeout(&e, static_cast<int>(wait_ms))) return closes_ < 2;
  // The viewport is computed once per batch, so every event drained below is translated against
  // the same geometry.
  const Viewport v = host_->View();
  // Handles the awaited event, then drains everything already queued without waiting.
  do {
    for (const HostInput& input : translator_.Translate(e, v)) {
      if (input.kind == HostInput::Kind::Close) {
        Close();
      } else {
        Inject(input);
      }
    }
  } while (SDL_PollEvent(&e));
  return closes_ < 2;
}

uint32_t SdlDisplay::PresentedPixel(int32_t x, int32_t y) const {
  uint32_t pixel = 0;
  const SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(host_->renderer.get(), &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  // Masking drops the alpha byte of the ARGB pixel, leaving 0x00RRGGBB.
  return pixel & 0xFFFFFF;
}

}  // namespace display::sdl
