// Window surfaces, layered windows and the compositor that builds the screen.
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/Codes.h"
#include "platform/win/Metrics.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {

using detail::Desktop;
using detail::Find;
using detail::State;
using detail::Window;
using gfx::Bitmap;
using gfx::Region;

namespace detail {

// Once the whole screen is due for composition, MarkScreenDamaged stops collecting rectangles.
void MarkScreenDirty() { State().screen_dirty = true; }

void MarkScreenDamaged(const TRect& screen_rect) {
  Desktop& d = State();
  // Damage is gathered only while the screen is not already marked dirty as a whole.
  if (!d.screen_dirty) d.screen_damage = Region::Combine(d.screen_damage, Region(screen_rect), gfx::RGN_OR);
}

// The root's 32-bit top-down surface is created on first use and resized whenever the window's
// size differs from the surface's.
Bitmap& SurfaceOf(Window& root) {
  const int32_t width = root.rect.Width();
  const int32_t height = root.rect.Height();
  if (!root.surface) {
    root.surface = std::make_unique<Bitmap>(width, height, gfx::PixelFormat::pf32bit, gfx::RowOrder::TopDown);
  } else if (root.surface->Width() != width || root.surface->Height() != height) {
    root.surface->SetSize(width, height);
  }
  return *root.surface;
}

}  // namespace detail

namespace {

// Premultiplied "source over": dst = src * ca + dst * (1 - srcA * ca),
// channels saturating. The source colours are taken as already multiplied
// by their alpha, as the classic layered windows take them.
// v / 255 rounded to nearest, for v <= 255 * 255.
constexpr uint32_t Div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// Example with constant 128, source alpha 255, source red 200 and screen red 100: sa is 128, keep
// is 127, and red becomes 100 + 50 = 150.
void BlendRowPremultiplied(uint8_t* dst, const uint8_t* src, int32_t count, uint32_t constant) {
  for (int32_t i = 0; i < count; ++i, dst += 4, src += 4) {
    const uint32_t sa = Div255(src[3] * constant);
    // At full constant alpha, a pixel whose alpha is zero leaves the screen pixel as it was.
    if (sa == 0 && constant == 255) continue;
    const uint32_t keep = 255 - sa;
    for (int c = 0; c < 3; ++c) {
      const uint32_t v = Div255(src[c] * constant) + Div255(dst[c] * keep);
      // The sum can pass 255 when a colour exceeds its alpha, so it is capped.
      dst[c] = static_cast<uint8_t>(std::min<uint32_t>(v, 255));
    }
  }
}

// Constant alpha over an opaque surface (SetLayeredWindowAttributes).
void BlendRowConstant(uint8_t* dst, const uint8_t* src, int32_t count, uint32_t alpha, bool keyed,
                      gfx::TColor key) {
  for (int32_t i = 0; i < count; ++i, dst += 4, src += 4) {
    // The key is compared in RGB, built from the row's B, G, R byte order; a pixel matching it
    // leaves the screen showing through.
    if (keyed && gfx::RGB(src[2], src[1], src[0]) == key) continue;
    // At alpha 255 the source replaces the screen; at alpha 0 the screen is kept.
    for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>(Div255(src[c] * alpha + dst[c] * (255 - alpha)));
  }
}

// The screen is opaque; its alpha bytes carry no meaning.
void CopyRow(uint8_t* dst, const uint8_t* src, int32_t count) {
  // Four bytes per pixel are copied, alpha included.
  std::memcpy(dst, src, 4 * static_cast<size_t>(count));
}

void FillDesktop(Bitmap& screen, const Region& area) {
  const gfx::TColor c = gfx::GetSysColor(gfx::COLOR_BACKGROUND);
  // Bytes are laid out B, G, R, A, as the 32-bit bitmap stores them.
  const uint8_t px[4] = {gfx::GetBValue(c), gfx::GetGValue(c), gfx::GetRValue(c), 255};
  area.ForEachRectIn(screen.Bounds(), [&](const TRect& r) {
    // The first row is filled pixel by pixel, and each later row is then copied from it.
    uint8_t* first = screen.ScanLine(r.Top) + 4 * r.Left;
    for (int32_t x = 0; x < r.Width(); ++x) std::memcpy(first + 4 * x, px, 4);
    for (int32_t y = r.Top + 1; y < r.Bottom; ++y) {
      std::memcpy(screen.ScanLine(y) + 4 * r.Left, first, 4 * static_cast<size_t>(r.Width()));
    }
  });
}

// What part of the screen a top-level window covers.
Region ScreenShape(const Window& w, const TRect& screen) {
  // The window rectangle is clipped to the screen; a window region, held in window coordinates, is
  // shifted to the screen and intersected with it.
  Region shape(gfx::Intersect(w.rect, screen));
  if (w.region) {
    Region r = *w.region;
    r.Offset(w.rect.Left, w.rect.Top);
    shape = Region::Combine(shape, r, gfx::RGN_AND);
  }
  return shape;
}

void ComposeWindow(Bitmap& screen, const Window& w, const Region& area) {
  const TRect bounds = screen.Bounds();
  const bool layered = (w.ex_style & WS_EX_LAYERED) != 0;
  const Bitmap* source = nullptr;
  // A layered window with an UpdateLayeredWindow image shows that image; a plain window, or one
  // set up by SetLayeredWindowAttributes, shows its surface; a layered window with neither draws
  // nothing.
  if (layered && w.layered_from_update) {
    source = w.layered_image.get();
  } else if (!layered || w.layered_from_attributes) {
    source = w.surface.get();
  }
  if (!source || source->Empty()) return;
  // The drawn part is limited to the source's size, which may differ from the window rectangle.
  const TRect visible = gfx::Intersect(TRect{w.rect.Left, w.rect.Top, w.rect.Left + source->Width(),
                                             w.rect.Top + source->Height()}, bounds);
  Region::Combine(ScreenShape(w, bounds), area, gfx::RGN_AND).ForEachRectIn(visible, [&](const TRect& r) {
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
      uint8_t* dst = screen.ScanLine(y) + 4 * r.Left;
      // The source row is the screen row minus the window top, and the column is offset the same
      // way.
      const uint8_t* src = source->ScanLine(y - w.rect.Top) + 4 * (r.Left - w.rect.Left);
      if (layered && w.layered_from_update) {
        BlendRowPremultiplied(dst, src, r.Width(), w.layered_alpha);
      } else if (layered) {
        BlendRowConstant(dst, src, r.Width(), w.layered_alpha, w.layered_keyed, w.layered_key);
      } else {
        CopyRow(dst, src, r.Width());
      }
    }
  });
}

// Composes the screen inside `area` only: the desktop, then every window on
// screen bottom-up (but `skip`).
void Compose(Bitmap& screen, const Region& area, HWND skip) {
  const Desktop& d = State();
  if (screen.Width() != d.screen_size.cx || screen.Height() != d.screen_size.cy ||
      screen.Format() != gfx::PixelFormat::pf32bit) {
    // When the screen size or format has changed, the screen bitmap is recreated before anything
    // is drawn on it.
    screen = Bitmap(d.screen_size.cx, d.screen_size.cy, gfx::PixelFormat::pf32bit, gfx::RowOrder::TopDown);
  }
  FillDesktop(screen, area);
  // The list is walked in reverse, so its first entry is drawn last and ends on top.
  for (auto it = d.top_levels.rbegin(); it != d.top_levels.rend(); ++it) {
    const Window* w = Find(*it);
    if (w && w->on_screen && *it != skip) ComposeWindow(screen, *w, area);
  }
}

Region WholeScreen() { return Region(gfx::RectOfSize(State().screen_size.cx, State().screen_size.cy)); }

}  // namespace

namespace detail {

// Builds the screen without h, then copies the part under h into h's surface, so the surface
// starts with what lies beneath the window.
void SaveUnder(HWND h) {
  Window* w = Find(h);
  if (!w || !IsTopLevel(*w)) return;
  Compose(State().screen, WholeScreen(), h);
  // The screen now lacks h, so the next ComposedScreen must compose everything again.
  State().screen_dirty = true;
  Bitmap& surface = SurfaceOf(*w);
  const TRect area = gfx::Intersect(w->rect, State().screen.Bounds());
  for (int32_t y = area.Top; y < area.Bottom; ++y) {
    // Only rows and columns on the screen are copied; the parts of the surface that lie off screen
    // keep their old contents.
    std::memcpy(surface.ScanLine(y - w->rect.Top) + 4 * (area.Left - w->rect.Left),
                State().screen.ScanLine(y) + 4 * area.Left, 4 * static_cast<size_t>(area.Width()));
  }
}

}  // namespace detail

// Only the damaged parts are composed again, unless something changed that
// has no place (style, activation, regions), or the screen DC drew on the
// screen: its drawing lasts until the next composition, all of it.
const Bitmap& ComposedScreen() {
  Desktop& d = State();
  // The whole screen is composed when it is marked dirty, was never built, or was drawn on by the
  // screen DC while damage is pending.
  const bool whole = d.screen_dirty || d.screen.Empty() || (d.screen_drawn && !d.screen_damage.IsEmpty());
  if (whole || !d.screen_damage.IsEmpty()) {
    Compose(d.screen, whole ? WholeScreen() : d.screen_damage, {});
    d.screen_dirty = false;
    d.screen_drawn = false;
    // All pending state is cleared after composition, so an unchanged screen is returned without
    // any work.
    d.screen_damage = Region();
  }
  return d.screen;
}

// Composes into the caller's bitmap and leaves the desktop's screen and its damage untouched.
void ComposeWholeScreen(Bitmap& into) { Compose(into, WholeScreen(), {}); }

TSize ScreenSize() { return State().screen_size; }

// ---------------------------------------------------------------------------
// Layered windows.

namespace {

// A 32-bit copy of part of a DC's target; pixels outside it stay clear. 24-
// and 32-bit targets are read in place (a layered update runs every frame of
// an animation); paletted ones are converted first.
Bitmap CopyFromDC(HDC src, TPoint at, TSize size, bool per_pixel_alpha) {
  Bitmap out(size.cx, size.cy, gfx::PixelFormat::pf32bit, gfx::RowOrder::TopDown);
  const Bitmap* target = gfx::DcTarget(src);
  if (!target) return out;
  // The source alpha survives only for a per-pixel request on a 32-bit target; every other pixel
  // gets alpha 255.
  const bool keep_alpha = per_pixel_alpha && target->Format() == gfx::PixelFormat::pf32bit;
  std::optional<Bitmap> converted;
  const Bitmap* source = target;
  if (target->BitsPerPixel() < 24) {
    converted.emplace(*target);
    converted->SetFormat(gfx::PixelFormat::pf32bit);
    source = &*converted;
  }
  // Three or four bytes per pixel after any conversion.
  const int64_t bytes = source->BitsPerPixel() / 8;
  const TPoint origin = gfx::DcDeviceOrigin(src);
  const int64_t left = int64_t{origin.X} + at.X;
  // Example with left at -5, size.cx 20 and a source 10 wide: first is 5 and last is 15, so output
  // columns 5 to 14 come from source columns 0 to 9.
  const int64_t first = std::clamp<int64_t>(-left, 0, size.cx);
  const int64_t last = std::clamp<int64_t>(source->Width() - left, first, size.cx);
  for (int32_t y = 0; y < size.cy; ++y) {
    const int64_t sy = int64_t{origin.Y} + at.Y + y;
    if (sy < 0 || sy >= source->Height()) continue;
    const uint8_t* s = source->ScanLine(static_cast<int32_t>(sy)) + (left + first) * bytes;
    uint8_t* d = out.ScanLine(y) + 4 * first;
    for (int64_t x = first; x < last; ++x, s += bytes, d += 4) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = keep_alpha ? s[3] : uint8_t{255};
    }
  }
  return out;
}

}  // namespace

bool UpdateLayeredWindow(HWND h, HDC, const TPoint* dst_point, const TSize* size, HDC src,
                         const TPoint* src_point, gfx::TColor key, const BLENDFUNCTION* blend, DWORD flags) {
  Window* w = Find(h);
  // The call fails unless the window exists, is layered and is top-level.
  if (!w || !(w->ex_style & WS_EX_LAYERED) || !detail::IsTopLevel(*w)) return false;
  if (!IsOptionalFunctionAvailable("UpdateLayeredWindow")) return false;
  // The size is clamped to 0..kMaxWindowSide; without a size the window keeps its current one.
  const TSize new_size = size ? TSize{std::clamp(size->cx, 0, kMaxWindowSide), std::clamp(size->cy, 0, kMaxWindowSide)}
                              : TSize{w->rect.Width(), w->rect.Height()};
  // Per-pixel alpha needs ULW_ALPHA, a blend with AC_SRC_ALPHA, and no ULW_OPAQUE.
  const bool per_pixel = (flags & ULW_ALPHA) && blend && (blend->AlphaFormat & AC_SRC_ALPHA) && !(flags & ULW_OPAQUE);
  // A zero width or height stores an empty image, so ComposeWindow draws nothing for this window.
  Bitmap image = (new_size.cx > 0 && new_size.cy > 0)
                     ? CopyFromDC(src, src_point ? *src_point : TPoint{}, new_size, per_pixel)
                     : Bitmap();
  if ((flags & ULW_COLORKEY) && !image.Empty()) {
    for (int32_t y = 0; y < image.Height(); ++y) {
      uint8_t* row = image.ScanLine(y);
      for (int32_t x = 0; x < image.Width(); ++x) {
        // Pixels matching the key become transparent black: alpha 0 and no colour.
        if (gfx::RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]) == key) std::memset(row + 4 * x, 0, 4);
      }
    }
  }
  w->layered_image = std::make_unique<Bitmap>(std::move(image));
  // The blend's constant alpha counts only with ULW_ALPHA; otherwise it is 255.
  w->layered_alpha = (flags & ULW_ALPHA) && blend ? blend->SourceConstantAlpha : 255;
  w->layered_from_update = true;
  w->layered_from_attributes = false;
  // The window is resized only for a non-zero size that differs from its current one.
  const bool resize = new_size.cx > 0 && new_size.cy > 0 &&
                      (new_size.cx != w->rect.Width() || new_size.cy != w->rect.Height());
  if (dst_point || resize) {
    const TPoint p = dst_point ? *dst_point : TPoint{w->rect.Left, w->rect.Top};
    // The move uses SWP_NOREDRAW, and SWP_NOSIZE is added when the size is unchanged.
    SetWindowPos(h, {}, p.X, p.Y, new_size.cx, new_size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | (resize ? 0u : static_cast<UINT>(SWP_NOSIZE)));
  }
  // Only the window's rectangle changes on screen (a move has damaged where
  // it stood as well).
  if (const Window* moved = Find(h)) detail::MarkScreenDamaged(detail::ScreenRect(*moved));
  // Presenting right away lets each update appear as it is made, one frame at a time.
  if (State().present) State().present();
  return true;
}

bool SetLayeredWindowAttributes(HWND h, gfx::TColor key, BYTE alpha, DWORD flags) {
  Window* w = Find(h);
  if (!w || !(w->ex_style & WS_EX_LAYERED)) return false;
  // Switches the window to attribute mode: the update image is dropped and the surface is composed
  // with constant alpha or the key.
  w->layered_from_attributes = true;
  w->layered_from_update = false;
  w->layered_image.reset();
  // Without LWA_ALPHA the window is drawn fully opaque.
  w->layered_alpha = (flags & LWA_ALPHA) ? alpha : 255;
  w->layered_keyed = (flags & LWA_COLORKEY) != 0;
  w->layered_key = key;
  // Only the window's rectangle is damaged, so the next composition redraws just that part.
  detail::MarkScreenDamaged(detail::ScreenRect(*w));
  return true;
}

}  // namespace win
