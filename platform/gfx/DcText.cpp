// Text on device contexts: the selected font, the text colour blended by
// glyph coverage, the background mode and text alignment. Layout and glyphs
// come from the text engine (Text.h).
#include <algorithm>
#include <array>

#include "platform/gfx/Dc.h"
#include "platform/gfx/DcCore.h"
#include "platform/gfx/DcPixels.h"

namespace gfx {
namespace {

using detail::DcObject;

// The face of the selected font, resolved once per font object.
std::shared_ptr<const FontFace> FaceOf(const DcObject& dc) {
  detail::FontObject* font = detail::LookupFont(dc.state.font);
  // A font deleted after selection falls back to the stock system font.
  if (font == nullptr) font = detail::LookupFont(HFONT(detail::StockObject(SYSTEM_FONT)));
  // The face is resolved on first use and cached on the font object, so later calls on any DC
  // share it.
  if (!font->face) font->face = ResolveFont(font->logical);
  return font->face;
}

// Blends the text colour into the target by coverage; runs arrive in logical
// coordinates. Alpha becomes 255 wherever coverage is above 0.
class CoveragePainter {
 public:
  // The text colour and both offsets are captured once, so a painter reflects the DC state at the
  // time it was constructed.
  explicit CoveragePainter(DcObject& dc)
      : dc_(dc),
        target_(detail::TargetOf(dc)),
        color_(detail::QuadOfColor(dc.state.text_color)),
        to_device_(detail::ToDevice(dc.state, TPoint{0, 0})),
        to_bitmap_(detail::DeviceToBitmap(dc)) {}

  void operator()(int32_t x, int32_t y, int32_t count, const uint8_t* coverage) {
    if (target_ == nullptr || count <= 0) return;
    detail::PaletteMapper palette(*target_);
    const int32_t dx = x + to_device_.X, dy = y + to_device_.Y;
    // Each run is a one-pixel-tall device rectangle; only the parts inside the effective clip are
    // visited.
    detail::EffectiveClip(dc_).ForEachRectIn({dx, dy, dx + count, dy + 1}, [&](const TRect& r) {
      for (int32_t left = r.Left; left < r.Right; left += kChunk) {
        // The span is cut into chunks of kChunk pixels so that each chunk fits in pixels_.
        const int32_t n = std::min(kChunk, r.Right - left);
        const int32_t bx = left + to_bitmap_.X, by = dy + to_bitmap_.Y;
        detail::ReadQuads(*target_, bx, by, n, pixels_.data());
        for (int32_t i = 0; i < n; ++i) {
          // left - dx is the column's offset from the start of the run, which indexes its coverage
          // byte.
          const uint32_t c = coverage[left - dx + i];
          // Zero coverage leaves the pixel untouched, alpha included.
          if (c == 0) continue;
          RGBQuad& p = pixels_[static_cast<size_t>(i)];
          p.Blue = Mix(color_.Blue, p.Blue, c);
          p.Green = Mix(color_.Green, p.Green, c);
          p.Red = Mix(color_.Red, p.Red, c);
          p.Reserved = 255;
        }
        detail::WriteQuads(*target_, bx, by, n, pixels_.data(), palette);
      }
    });
  }

 private:
  static constexpr int32_t kChunk = 256;
  static uint8_t Mix(uint32_t text, uint32_t back, uint32_t coverage) {
    // This is a rounded linear blend; for example, text 255 over back 0 at coverage 128 gives
    // (32640 + 127) / 255 = 128.
    return static_cast<uint8_t>((text * coverage + back * (255 - coverage) + 127) / 255);
  }

  DcObject& dc_;
  Bitmap* target_;
  RGBQuad color_;
  TPoint to_device_;
  TPoint to_bitmap_;
  std::array<RGBQuad, kChunk> pixels_{};
};

void FillBackground(DcObject& dc, const TRect& logical) {
  // The background is a plain pattern copy of bk_color, clipped like any other fill.
  detail::FillDeviceRect(dc, detail::ToDevice(dc.state, logical), dc.state.bk_color, detail::kRopCopyPattern);
}

// Where DrawText puts the text's box inside rect, for the OPAQUE fill.
TRect TextBox(const FontFace& face, std::string_view text, const TRect& rect, uint32_t format) {
  TRect measured = rect;
  // Measures on a copy of rect; DT_NOCLIP is cleared for the measuring pass and the empty sink
  // draws nothing.
  LayoutText(face, text, measured, (format | DT_CALCRECT) & ~DT_NOCLIP, CoverageSink{});
  const int32_t width = measured.Width(), height = measured.Height();
  int32_t left = rect.Left, top = rect.Top;
  if (format & DT_CENTER) {
    // For example, a rect 100 wide and text 40 wide gives left = rect.Left + 30.
    left = rect.Left + (rect.Width() - width) / 2;
  } else if (format & DT_RIGHT) {
    left = rect.Right - width;
  }
  // Vertical placement applies only to single-line text; multi-line text stays at the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      top = rect.Top + (rect.Height() - height) / 2;
    } else if (format & DT_BOTTOM) {
      top = rect.Bottom - height;
    }
  }
  const TRect box{left, top, left + width, top + height};
  // The box is clipped to rect unless DT_NOCLIP is set.
  return (format & DT_NOCLIP) ? box : Intersect(box, rect);
}

}  // namespace

int32_t DrawText(HDC handle, std::string_view utf8, TRect& rect, uint32_t format) {
  DcObject* dc = detail::LookupDc(handle);
  if (dc == nullptr) return 0;
  const std::shared_ptr<const FontFace> face = FaceOf(*dc);
  // DT_CALCRECT only measures into rect, painting neither background nor glyphs.
  if (format & DT_CALCRECT) return LayoutText(*face, utf8, rect, format, CoverageSink{});
  // The background is filled before the glyphs so that they blend over it; empty text fills
  // nothing.
  if (dc->state.bk_mode == OPAQUE && !utf8.empty()) FillBackground(*dc, TextBox(*face, utf8, rect, format));
  CoveragePainter painter(*dc);
  return LayoutText(*face, utf8, rect, format,
                    [&](int32_t x, int32_t y, int32_t count, const uint8_t* coverage) { painter(x, y, count, coverage); });
}

bool TextOut(HDC handle, int32_t x, int32_t y, std::string_view utf8) {
  DcObject* dc = detail::LookupDc(handle);
  if (dc == nullptr) return false;
  const std::shared_ptr<const FontFace> face = FaceOf(*dc);
  const uint32_t align = dc->state.text_align;
  // With TA_UPDATECP set, the current position replaces x and y.
  TPoint at = (align & TA_UPDATECP) ? dc->state.position : TPoint{x, y};
  const TSize extent = TextExtent(*face, utf8);
  // TA_CENTER is compared with all its bits before the single-bit TA_RIGHT test.
  if ((align & TA_CENTER) == TA_CENTER) {
    at.X -= extent.cx / 2;
  } else if (align & TA_RIGHT) {
    at.X -= extent.cx;
  }
  if ((align & TA_BASELINE) == TA_BASELINE) {
    // Shifting up by the ascent puts the baseline, not the top, at y.
    at.Y -= face->Metrics().tmAscent;
  } else if (align & TA_BOTTOM) {
    at.Y -= extent.cy;
  }
  // The opaque box is the text extent at the aligned point, filled before the glyphs are blended.
  if (dc->state.bk_mode == OPAQUE) FillBackground(*dc, {at.X, at.Y, at.X + extent.cx, at.Y + extent.cy});
  CoveragePainter painter(*dc);
  const int32_t advance = RenderLine(*face, utf8, at.X, at.Y, [&](int32_t px, int32_t py, int32_t count, const uint8_t* coverage) {
    painter(px, py, count, coverage);
  });
  // Only X advances, by the width RenderLine reports; Y stays unchanged.
  if (align & TA_UPDATECP) dc->state.position.X += advance;
  return true;
}

bool GetTextExtentPoint32(HDC handle, std::string_view utf8, TSize& size) {
  const DcObject* dc = detail::LookupDc(handle);
  if (dc == nullptr) return false;
  // The extent is measured with the selected font, or with the system font if the selected one is
  // gone.
  size = TextExtent(*FaceOf(*dc), utf8);
  return true;
}

bool GetTextMetrics(HDC handle, TextMetric& metrics) {
  const DcObject* dc = detail::LookupDc(handle);
  if (dc == nullptr) return false;
  metrics = FaceOf(*dc)->Metrics();
  return true;
}

}  // namespace gfx
