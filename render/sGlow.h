// Glow windows: a soft halo from the skin's glow mask, stretched around a hot
// control (or title button) and shown in a borderless, click-through, layered
// top-level window over the control's place on screen.
//
// The process-wide list hands out glow identifiers. An identifier is the
// list's base plus a slot index; the base moves on past every identifier
// given out whenever the list is emptied, so an identifier is never given out
// twice and a stale one (kept by a control whose glow was closed with all the
// others) is ignored instead of closing another control's glow.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/gfx/Types.h"
#include "platform/vcl/ControlMessages.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/WinTypes.h"

namespace vcl {
class TForm;
}

namespace velour {

class TsSkinManager;

// Where a glow window lies and which part of the glow image it shows.
struct TvlGlowPlacement {
  gfx::TRect Window;         // screen rectangle of the glow window
  gfx::TPoint ImageOrigin;   // the image's pixel shown at the window's top-left
  gfx::TSize ImageSize;      // the whole glow image before cutting
};

// The glow window for a control at r (screen) whose part v (control
// coordinates) is visible, with the glow mask's border widths and the
// section's margin. Cuts are kept inside the image; nothing (false) when the
// visible part is empty or the window would have no pixels.
bool GlowPlacement(const gfx::TRect& r, const gfx::TRect& v, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, int32_t margin, TvlGlowPlacement& out);

class TvlGlowEffect {
 public:
  // manager: whose masks are used; none means the primary manager.
  explicit TvlGlowEffect(TsSkinManager* manager);
  // Puts the window procedure back and frees the window: at once when
  // `at_once`, else hidden now and released once its queued messages are
  // handled.
  void Destroy(bool at_once);
  virtual ~TvlGlowEffect();
  TvlGlowEffect(const TvlGlowEffect&) = delete;
  TvlGlowEffect& operator=(const TvlGlowEffect&) = delete;

  // AlphaBmp := width x height, transparent black, with the glow mask (state
  // 0) painted around it and the centre left transparent.
  virtual void PrepareImage(int32_t width, int32_t height);
  // Shows the glow window for the control rectangle r (screen) with visible
  // part v (control coordinates) over the window the control lies in. False
  // when nothing can be shown; nothing happens when already shown.
  bool Show(const gfx::TRect& r, const gfx::TRect& v, win::HWND host);

  TsSkinManager* SkinManager;
  int32_t MaskIndex = -1;
  int32_t Margin = 0;
  // The glow window; none until shown.
  vcl::TForm* Wnd() const { return wnd_.get(); }
  // The glow image while it is prepared and shown; gone once the layered
  // window holds its copy.
  std::unique_ptr<vcl::TBitmap> AlphaBmp;

 private:
  void GlowWndProc(vcl::TMessage& message);
  std::unique_ptr<vcl::TForm> wnd_;
  vcl::TWndMethod old_wnd_proc_;
};

// Shows a glow around a control: the glow mask "<property>0" of the section
// (looked up by names, without falling back to parent sections) of the manager
// (none: the primary manager). control_rect in screen coordinates, visible in
// the control's own; host is the window the control lies in (a topmost host
// makes the glow topmost). Answers the glow identifier, or -1 when no glow can
// be shown (no layered windows, no such mask, nothing visible).
int32_t ShowGlowEffect(const gfx::TRect& control_rect, const gfx::TRect& visible, std::string_view section,
                       TsSkinManager* manager, win::HWND host, int32_t margin, std::string_view property);
// Frees the effect of that identifier; unknown, stale and negative
// identifiers are ignored.
void HideGlowEffect(int32_t id);
// Frees every effect and empties the list.
void HideAllGlowEffects();
// The effect shown under an identifier, or none.
TvlGlowEffect* GlowEffect(int32_t id);
// The number of effects shown.
int32_t GlowEffectCount();
// The window system offers UpdateLayeredWindow.
bool LayeredWindowsAvailable();

}  // namespace velour
