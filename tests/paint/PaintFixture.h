// Small hand-made bitmaps and masks for the painter tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "image/sPixelView.h"
#include "render/sGraphUtils.h"
#include "skin/sMaskData.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinModel.h"

namespace velour::test {

inline std::unique_ptr<TBitmap> Solid24(int32_t w, int32_t h, TColor color) {
  auto b = NewBitmap24(w, h);
  const TsPixelView v(b.get());
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) v.Set(x, y, PixelOf(color), 0xFF);
  return b;
}

// A 32-bit bitmap filled with one pixel word A<<24 | R<<16 | G<<8 | B.
inline std::unique_ptr<TBitmap> Solid32(int32_t w, int32_t h, uint32_t word) {
  auto b = NewBitmap32(w, h);
  const TsPixelView v(b.get());
  const TsPixel p{static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
                  static_cast<uint8_t>(word >> 24)};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) v.Set(x, y, p, p.A);
  return b;
}

// The colour (0x00BBGGRR) of a pixel, alpha left out.
inline TColor ColorAt(TBitmap& b, int32_t x, int32_t y) {
  TsPixel p = TsPixelView(&b).Get(x, y);
  p.A = 0;
  return ColorOf(p);
}
inline uint32_t WordAt(TBitmap& b, int32_t x, int32_t y) { return WordOf(TsPixelView(&b).Get(x, y)); }

inline void Put(TBitmap& b, int32_t x, int32_t y, TColor color) {
  TsPixelView(&b).Set(x, y, PixelOf(color), 0xFF);
}
inline void PutWord(TBitmap& b, int32_t x, int32_t y, uint32_t word) {
  const TsPixel p{static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
                  static_cast<uint8_t>(word >> 24)};
  TsPixelView(&b).Set(x, y, p, p.A);
}
inline void FillArea(TBitmap& b, const TRect& r, TColor color) {
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x) Put(b, x, y, color);
}

// True when every pixel of two bitmaps of the same size is the same.
inline bool SamePixels(TBitmap& a, TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      if (WordAt(a, x, y) != WordAt(b, x, y)) return false;
  return true;
}

// A manager whose loaded model the test fills in by hand.
class PaintFixture : public ::testing::Test {
 protected:
  TsSkinModel& Skin() { return manager.Skin(); }
  // A mask of this manager; its own image when given, else the master bitmap.
  int32_t AddMask(std::unique_ptr<TBitmap> image, TRect source, int16_t count, int16_t type, int16_t stretch,
                  int16_t wl = 0, int16_t wt = 0, int16_t wr = 0, int16_t wb = 0) {
    TsMaskData m;
    m.Image = std::move(image);
    m.SourceRect = source;
    m.ImageCount = count;
    m.MaskType = type;
    m.StretchMode = stretch;
    m.SkinManager = &manager;
    m.WL = wl;
    m.WT = wt;
    m.WR = wr;
    m.WB = wb;
    Skin().MaskArray.push_back(std::move(m));
    return static_cast<int32_t>(Skin().MaskArray.size() - 1);
  }
  TsMaskData& Mask(int32_t i) { return Skin().MaskArray[static_cast<size_t>(i)]; }

  TsSkinManager manager;
};

}  // namespace velour::test
