/*
 * Recolours a loaded skin in place. ApplyHueOffset and ApplySaturation run a colour function over
 * every pixel of the master bitmap and of the masks' own images, then over the section colours,
 * gradient stops and two global metrics. Pixel passes go through ColourMemo, a 4096-slot
 * direct-mapped cache keyed on packed RGB, and MapRow, which skips magenta key pixels and greys.
 * The hue pass can protect title buttons: their master-bitmap areas are copied aside and written
 * back after the pass, and masks owning images are flagged and skipped.
 */
#include "skin/sRecolor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gfx/SysColors.h"
#include "skin/sSkinModel.h"

namespace velour {
namespace {

// Clamping happens before the cast, so out-of-range results saturate at 0 or 255 instead of
// wrapping.
uint8_t RoundByte(double v) { return static_cast<uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0)); }

// Works in HSV with V = max channel, S = d / V and the hue taken from the largest channel.
// Example: (255,0,0) with offset 120 gives h = 0, H = 120, sector 2, f = 0, p = 0, v = 255, r = 0,
// which yields (0,255,0).
TColor ShiftHueRGB(uint8_t R, uint8_t G, uint8_t B, int32_t offset) {
  const int V = std::max({R, G, B});
  const int d = V - std::min({R, G, B});
  // Black and greys come back unchanged; the early return also avoids dividing by d or V.
  if (V == 0 || d == 0) return gfx::RGB(R, G, B);
  const double S = static_cast<double>(d) / V;
  const double k = 60.0 / d;
  double h = 0;
  if (R == V) {
    h = (G - B) * k;
  } else if (G == V) {
    h = 120 + (B - R) * k;
  } else {
    h = 240 + (R - G) * k;
  }
  if (h < 0) h += 360;
  // Adding a negative offset can leave the sum negative, and % keeps its sign: h = 30 with offset
  // -90 gives -60, which becomes 300.
  auto H = static_cast<int64_t>(std::nearbyint(offset + h)) % 360;
  if (H < 0) H += 360;
  const double t = static_cast<double>(H) / 60;
  const int sector = static_cast<int>(t);
  const double f = t - sector;
  const double p = std::clamp(V * (1 - S), 0.0, 255.0);
  const double q = std::clamp(V * (1 - f * S), 0.0, 255.0);
  const double r = std::clamp(V * (1 - (1 - f) * S), 0.0, 255.0);
  const double v = V;
  double rr = v, gg = p, bb = q;
  // H is at most 359, so t is below 6; sector 5 takes the default and keeps the initial v, p, q.
  switch (sector) {
    case 0: rr = v; gg = r; bb = p; break;
    case 1: rr = q; gg = v; bb = p; break;
    case 2: rr = p; gg = v; bb = r; break;
    case 3: rr = p; gg = q; bb = v; break;
    case 4: rr = r; gg = p; bb = v; break;
    default: break;
  }
  return gfx::RGB(RoundByte(rr), RoundByte(gg), RoundByte(bb));
}

// Images repeat few colours many times; remembering the last answers keeps
// the per-pixel HSV arithmetic off the common path.
template <typename Fn>
class ColourMemo {
 public:
  // 0xFFFFFFFF is above any packed RGB (at most 0x00FFFFFF), so unused slots always miss.
  explicit ColourMemo(Fn fn) : fn_(fn) { keys_.fill(0xFFFFFFFFu); }
  TColor operator()(uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t key = uint32_t{r} | uint32_t{g} << 8 | uint32_t{b} << 16;
    // The 32-bit product wraps, and shifting by 20 keeps its top 12 bits, giving slots 0 to 4095.
    // A collision simply overwrites the slot, so the cache never changes the results.
    const size_t slot = (key * 2654435761u) >> 20;
    if (keys_[slot] != key) {
      keys_[slot] = key;
      values_[slot] = fn_(r, g, b);
    }
    return values_[slot];
  }

 private:
  Fn fn_;
  std::array<uint32_t, 4096> keys_{};
  std::array<TColor, 4096> values_{};
};

bool IsGrey(uint8_t r, uint8_t g, uint8_t b) { return r == g && g == b; }
bool IsKeyColour(uint8_t r, uint8_t g, uint8_t b) { return r == 255 && g == 0 && b == 255; }

template <typename Pixel, typename Memo>
void MapRow(std::span<Pixel> row, Memo& memo) {
  for (Pixel& p : row) {
    if (IsKeyColour(p.R, p.G, p.B) || IsGrey(p.R, p.G, p.B)) continue;
    const TColor c = memo(p.R, p.G, p.B);
    p.R = gfx::GetRValue(c);
    p.G = gfx::GetGValue(c);
    p.B = gfx::GetBValue(c);
  }
}

// Each call builds a fresh cache. The single-row functions therefore keep nothing between rows,
// while the Apply passes share one cache across every image.
auto HueMemo(int32_t offset) {
  return ColourMemo([offset](uint8_t r, uint8_t g, uint8_t b) { return ShiftHueRGB(r, g, b, offset); });
}

auto SaturationMemo(int32_t amount) {
  return ColourMemo(
      [amount](uint8_t r, uint8_t g, uint8_t b) { return ScaleSaturation(gfx::RGB(r, g, b), amount); });
}

// Calls fn on every row of a 24- or 32-bit bitmap; other formats are first
// made 24-bit, so no row is ever read with the wrong pixel size.
template <typename Fn24, typename Fn32>
void ForEachRow(TBitmap& bmp, Fn24 fn24, Fn32 fn32) {
  if (bmp.Empty()) return;
  // The conversion is done in place and stays in effect. Any format other than 24 or 32 bits
  // becomes 24-bit, so after this line every row has the same layout.
  if (bmp.PixelFormat() != vcl::pf24bit && bmp.PixelFormat() != vcl::pf32bit) bmp.SetPixelFormat(vcl::pf24bit);
  const auto width = static_cast<size_t>(bmp.Width());
  for (int32_t y = 0; y < bmp.Height(); ++y) {
    uint8_t* row = bmp.ScanLine(y);
    if (bmp.PixelFormat() == vcl::pf32bit) {
      fn32(std::span<TsPixel>(reinterpret_cast<TsPixel*>(row), width));
    } else {
      fn24(std::span<TsPixel24>(reinterpret_cast<TsPixel24*>(row), width));
    }
  }
}

// Color, HotColor and the gradient stops are always mapped; font colours of -1 are left as -1.
template <typename ColourFn>
void RecolourSections(TsSkinModel& skin, ColourFn fn) {
  for (TsGeneralData& d : skin.SectionArray) {
    d.Color = fn(d.Color);
    d.HotColor = fn(d.HotColor);
    for (TColor& c : d.FontColor) {
      if (c != -1) c = fn(c);
    }
    for (TColor& c : d.HotFontColor) {
      if (c != -1) c = fn(c);
    }
    for (TsGradPie& g : d.GradientItems) {
      g.Color1 = fn(g.Color1);
      g.Color2 = fn(g.Color2);
    }
    for (TsGradPie& g : d.HotGradientItems) {
      g.Color1 = fn(g.Color1);
      g.Color2 = fn(g.Color2);
    }
  }
  skin.GlobalMetrics.Shadow1Color = fn(skin.GlobalMetrics.Shadow1Color);
  skin.GlobalMetrics.BorderColor = fn(skin.GlobalMetrics.BorderColor);
}

// A piece of the master bitmap kept aside while the master is recoloured.
struct KeptArea {
  TRect Rect;
  TBitmap Pixels;
};

// The rectangle is clipped to the master's bounds: a rectangle partly outside keeps only its
// inside part, and one wholly outside gives an empty area with no pixels. Rows are copied at 3
// bytes per pixel.
KeptArea CopyArea(const TBitmap& master, const TRect& wanted) {
  KeptArea kept{gfx::Intersect(wanted, master.Image().Bounds()), {}};
  if (kept.Rect.IsEmpty()) return kept;
  kept.Pixels = TBitmap(kept.Rect.Width(), kept.Rect.Height(), vcl::pf24bit);
  const size_t bytes = static_cast<size_t>(kept.Rect.Width()) * 3;
  for (int32_t y = 0; y < kept.Rect.Height(); ++y) {
    std::copy_n(master.ScanLine(kept.Rect.Top + y) + static_cast<size_t>(kept.Rect.Left) * 3, bytes,
                kept.Pixels.ScanLine(y));
  }
  return kept;
}

// Must run after the hue pass so that it overwrites the recoloured pixels with the saved ones.
void RestoreArea(TBitmap& master, const KeptArea& kept) {
  if (kept.Rect.IsEmpty()) return;
  const size_t bytes = static_cast<size_t>(kept.Rect.Width()) * 3;
  for (int32_t y = 0; y < kept.Rect.Height(); ++y) {
    std::copy_n(kept.Pixels.ScanLine(y), bytes,
                master.ScanLine(kept.Rect.Top + y) + static_cast<size_t>(kept.Rect.Left) * 3);
  }
}

// Close buttons are protected whenever TitleButtonsKeepHue is non-zero; the other buttons only
// when it is 1.
constexpr const char* kCloseButtons[] = {"BICONCLOSE", "SICONCLOSE"};
constexpr const char* kOtherButtons[] = {"BICONMAX",  "BICONMIN", "BICONNORM", "BICONHELP",
                                         "SICONMAX",  "SICONMIN", "SICONNORM"};

}  // namespace

// System colours are converted to RGB before the shift.
TColor ShiftHue(TColor color, int32_t offset) {
  const TColor c = gfx::ColorToRGB(color);
  return ShiftHueRGB(gfx::GetRValue(c), gfx::GetGValue(c), gfx::GetBValue(c), offset);
}

TColor ScaleSaturation(TColor color, int32_t amount) {
  // With 0 the colour is returned as given, even a system colour, so the result may then have a
  // non-zero high byte.
  if (amount == 0) return color;
  const TColor c = gfx::ColorToRGB(color);
  const uint8_t rgb[3] = {gfx::GetRValue(c), gfx::GetGValue(c), gfx::GetBValue(c)};
  const double a = (rgb[0] + rgb[1] + rgb[2]) / 3.0;
  uint8_t out[3];
  // Each channel moves amount percent of its distance to the channel mean. Example: (200,100,0)
  // with 50 has mean 100 and gives (150,100,50). Amount 100 gives pure grey, and negative amounts
  // push channels away from the mean, clamped to 0 to 255.
  for (int i = 0; i < 3; ++i) out[i] = RoundByte(rgb[i] + amount * (a - rgb[i]) / 100);
  return gfx::RGB(out[0], out[1], out[2]);
}

int32_t SaturationAmount(int32_t saturation) {
  // Negating flips the sign and % 101 keeps the result within -100 to 100: 30 gives -30, -50 gives
  // 50, 101 gives 0 and 150 gives -49. The 64-bit negation cannot overflow on the smallest int32.
  return static_cast<int32_t>(-static_cast<int64_t>(saturation) % 101);
}

void ShiftHueRow(std::span<TsPixel24> row, int32_t offset) {
  auto memo = HueMemo(offset);
  MapRow(row, memo);
}

void ShiftHueRow(std::span<TsPixel> row, int32_t offset) {
  auto memo = HueMemo(offset);
  MapRow(row, memo);
}

void ScaleSaturationRow(std::span<TsPixel24> row, int32_t amount) {
  auto memo = SaturationMemo(amount);
  MapRow(row, memo);
}

void ScaleSaturationRow(std::span<TsPixel> row, int32_t amount) {
  auto memo = SaturationMemo(amount);
  MapRow(row, memo);
}

void ApplyHueOffset(TsSkinModel& skin, int32_t offset) {
  if (offset == 0) return;
  std::vector<bool> keep(skin.MaskArray.size(), false);
  std::vector<KeptArea> kept;
  const int16_t keep_hue = skin.GlobalMetrics.TitleButtonsKeepHue;
  std::vector<std::string> names;
  if (keep_hue != 0) {
    names.assign(std::begin(kCloseButtons), std::end(kCloseButtons));
    if (keep_hue == 1) names.insert(names.end(), std::begin(kOtherButtons), std::end(kOtherButtons));
  }
  // A button mask without its own image is a rectangle of the master, so those pixels are saved. A
  // button mask with its own image is flagged instead. Glow masks are flagged only when they own
  // an image; glow rectangles in the master are not saved.
  for (const std::string& name : names) {
    const int32_t i = skin.MaskIndexByName("GLOBALINFO", name);
    if (i >= 0 && !skin.MaskArray[static_cast<size_t>(i)].Image) {
      if (skin.MasterBitmap) kept.push_back(CopyArea(*skin.MasterBitmap, skin.MaskArray[static_cast<size_t>(i)].SourceRect));
    } else if (i >= 0) {
      keep[static_cast<size_t>(i)] = true;
    }
    const int32_t glow = skin.MaskIndexByName("GLOBALINFO", name + "GLOW0");
    if (glow >= 0 && skin.MaskArray[static_cast<size_t>(glow)].Image) keep[static_cast<size_t>(glow)] = true;
  }

  auto memo = HueMemo(offset);
  const auto rows24 = [&](std::span<TsPixel24> row) { MapRow(row, memo); };
  const auto rows32 = [&](std::span<TsPixel> row) { MapRow(row, memo); };
  if (skin.MasterBitmap) {
    // The master is forced to 24 bits before the pass, so the pass writes rows in the same 3-byte
    // layout that RestoreArea uses.
    if (skin.MasterBitmap->PixelFormat() != vcl::pf24bit) skin.MasterBitmap->SetPixelFormat(vcl::pf24bit);
    ForEachRow(*skin.MasterBitmap, rows24, rows32);
    for (const KeptArea& k : kept) RestoreArea(*skin.MasterBitmap, k);
  }
  for (size_t i = 0; i < skin.MaskArray.size(); ++i) {
    if (skin.MaskArray[i].Image && !keep[i]) ForEachRow(*skin.MaskArray[i].Image, rows24, rows32);
  }
  // Section colours are shifted without the cache and without the protected-button exceptions.
  RecolourSections(skin, [offset](TColor c) { return ShiftHue(c, offset); });
}

void ApplySaturation(TsSkinModel& skin, int32_t saturation) {
  if (saturation == 0) return;
  const int32_t amount = SaturationAmount(saturation);
  // Saturations that are multiples of 101 give amount 0 and leave the skin untouched. Unlike the
  // hue pass, nothing is kept aside here, and the master's format changes only if it is neither 24
  // nor 32 bits.
  if (amount == 0) return;
  auto memo = SaturationMemo(amount);
  const auto rows24 = [&](std::span<TsPixel24> row) { MapRow(row, memo); };
  const auto rows32 = [&](std::span<TsPixel> row) { MapRow(row, memo); };
  if (skin.MasterBitmap) ForEachRow(*skin.MasterBitmap, rows24, rows32);
  for (TsMaskData& m : skin.MaskArray) {
    if (m.Image) ForEachRow(*m.Image, rows24, rows32);
  }
  RecolourSections(skin, [amount](TColor c) { return ScaleSaturation(c, amount); });
}

}  // namespace velour
