#include "platform/vcl/Icon.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TIcon)

void TIcon::DescribeClass(TClassBuilder<TIcon>&) {}

namespace {
constexpr int32_t kIconSize = 32;
}  // namespace

TIcon::TIcon(const TIcon& other) : TGraphic(), handle_(other.handle_) {}

void TIcon::SetHandle(win::HICON handle) {
  if (handle == handle_) return;
  handle_ = handle;
  Changed();
}

int32_t TIcon::Width() const { return Empty() ? 0 : kIconSize; }
int32_t TIcon::Height() const { return Empty() ? 0 : kIconSize; }

void TIcon::LoadFromStream(TStream&) { throw EInvalidGraphic("Icon files are not supported"); }

// Every icon handle draws as the application icon: it is the only icon
// picture the window system has.
void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
  if (Empty()) return;
  TBitmap picture(ApplicationIconImage());
  picture.Draw(canvas, rect);
}

void TIcon::AssignFrom(const TPersistent& source) {
  if (const auto* icon = dynamic_cast<const TIcon*>(&source)) {
    SetHandle(icon->handle_);
  } else {
    TGraphic::AssignFrom(source);
  }
}

// A small window: dark frame, navy title bar with a light button, white
// client area; the corners around it are transparent.
const TBitmap& ApplicationIconImage() {
  static const TBitmap image = [] {
    TBitmap b(kIconSize, kIconSize, pf24bit);
    gfx::Bitmap& px = b.Image();
    for (int32_t y = 0; y < kIconSize; ++y) {
      for (int32_t x = 0; x < kIconSize; ++x) {
        TColor c = gfx::clFuchsia;
        const bool inside = x >= 2 && x < 30 && y >= 4 && y < 28;
        const bool edge = inside && (x == 2 || x == 29 || y == 4 || y == 27);
        if (edge) {
          c = gfx::RGB(0x40, 0x40, 0x40);
        } else if (inside && y < 10) {
          c = (x >= 23 && x < 28 && y >= 6 && y < 9) ? gfx::clSilver : gfx::clNavy;
        } else if (inside) {
          c = gfx::clWhite;
        }
        px.SetPixelColor(x, y, c);
      }
    }
    b.SetTransparentColor(gfx::clFuchsia);
    b.SetTransparent(true);
    return b;
  }();
  return image;
}

}  // namespace vcl
