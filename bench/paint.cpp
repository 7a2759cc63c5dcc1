// Section painting: nine-part borders (keyed and with a transparency half)
// on a button and a frame, a section background at transparency 40 over a
// parent, and the three gradient modes. Each stands beside a plain copy of
// the same pixels (the physical bound) and, where pixman offers the same
// composite, beside pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <string>

#include "bench/BenchSupport.h"
#include "platform/gfx/Dc.h"
#include "render/sGradientPaint.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"
#include "render/sStyleSimply.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinModel.h"

namespace {

using velour::TBitmap;

constexpr int32_t kButtonW = 75, kButtonH = 25;
constexpr int32_t kFrameW = 594, kFrameH = 374;

// A manager with two border masks of three 24 x 24 cells in its master
// bitmap: a keyed one (type 0) and one with a transparency half (type 1),
// borders 6 wide, centre painted.
struct Skin {
  // The master bitmap is 72 x 72. The type 0 mask covers rows 0 to 24, one strip of three 24-pixel
  // cells. The type 1 mask starts at row 24 and spans 24 * (1 + 1) = 48 rows, so it ends exactly
  // at row 72.
  Skin() {
    auto& model = manager.Skin();
    model.MasterBitmap = velour::NewBitmap24(72, 72);
    bench::FillRandom(*model.MasterBitmap);
    for (const auto& [type, top] : {std::pair<int16_t, int32_t>{0, 0}, {1, 24}}) {
      velour::TsMaskData m;
      m.SourceRect = {0, top, 72, top + 24 * (type + 1)};
      m.ImageCount = 3;
      m.MaskType = type;
      m.StretchMode = velour::kPaintCentre;
      m.SkinManager = &manager;
      m.WL = m.WT = m.WR = m.WB = 6;
      // Pushed in order, so the masks sit at indexes 0 and 1, the indexes NinePart receives.
      model.MaskArray.push_back(std::move(m));
    }
    // The only section, so it sits at index 0, the index BM_SectionBg_Transparency40 passes with
    // the name PANEL.
    velour::TsGeneralData section;
    section.SectionName = std::string("PANEL");
    section.Color = 0x336699;
    section.Transparency = 40;
    section.GradientPercent = 50;
    section.GradientData = std::string("x");
    section.GradientItems = {{0xFFFFFF, 0xEEEEEE, 97, 0}, {0xEEEEEE, 0xDDDDDD, 0, 0}};
    model.SectionArray.push_back(section);
  }
  // Members are built before the constructor body runs, so manager already exists when the body
  // fills its model.
  velour::TsSkinManager manager;
};

void NinePart(benchmark::State& state, int32_t w, int32_t h, size_t mask) {
  // Built once per run, outside the timed loop.
  const Skin skin;
  auto dst = velour::NewBitmap24(w, h);
  // A reference into MaskArray. It stays valid as long as skin lives and the array is not changed.
  const velour::TsMaskData& m = skin.manager.Skin().MaskArray[mask];
  for (auto _ : state) {
    velour::PaintMaskRect(dst.get(), {0, 0, w, h}, true, velour::NoParentBg, m, 1, false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

void PlainCopy(benchmark::State& state, int32_t w, int32_t h) {
  auto src = velour::NewBitmap24(w, h);
  auto dst = velour::NewBitmap24(w, h);
  bench::FillRandom(*src);
  // Both device contexts are fetched once. Each pass is then a single BitBlt copy of the whole
  // bitmap.
  const gfx::HDC s = src->Canvas().Handle();
  const gfx::HDC d = dst->Canvas().Handle();
  for (auto _ : state) {
    gfx::BitBlt(d, 0, 0, w, h, s, 0, 0, gfx::SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

// pixman's nearest counterpart of a masked piece: OVER through an a8 mask.
void PixmanMaskedOver(benchmark::State& state, int32_t w, int32_t h) {
  // Row strides are rounded up to whole 32-bit words. For w = 75: 225 bytes becomes 228, and the
  // a8 mask's 75 becomes 76. For w = 594: 1782 becomes 1784, and the mask's 594 becomes 596.
  const int stride = ((w * 3 + 3) / 4) * 4;
  const int mask_stride = ((w + 3) / 4) * 4;
  // stride / 4 words per row, times h rows, so the vector covers the whole image.
  std::vector<uint32_t> src_bits = bench::RandomWords(static_cast<size_t>(stride / 4) * h);
  // The same size as the source and zero-filled, so the target starts black.
  std::vector<uint32_t> dst_bits(src_bits.size());
  std::vector<uint32_t> mask_bits = bench::RandomWords(static_cast<size_t>(mask_stride / 4) * h, 43);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_r8g8b8, w, h, src_bits.data(), stride);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_r8g8b8, w, h, dst_bits.data(), stride);
  pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, w, h, mask_bits.data(), mask_stride);
  bench::TimeComposite(state, PIXMAN_OP_OVER, src, mask, dst, w, h);
}

void BM_NinePart_Button_Keyed(benchmark::State& s) { NinePart(s, kButtonW, kButtonH, 0); }
void BM_NinePart_Button_Masked(benchmark::State& s) { NinePart(s, kButtonW, kButtonH, 1); }
void BM_Copy_Button(benchmark::State& s) { PlainCopy(s, kButtonW, kButtonH); }
void BM_Pixman_MaskedOver_Button(benchmark::State& s) { PixmanMaskedOver(s, kButtonW, kButtonH); }
void BM_NinePart_Frame_Keyed(benchmark::State& s) { NinePart(s, kFrameW, kFrameH, 0); }
void BM_NinePart_Frame_Masked(benchmark::State& s) { NinePart(s, kFrameW, kFrameH, 1); }
void BM_Copy_Frame(benchmark::State& s) { PlainCopy(s, kFrameW, kFrameH); }
void BM_Pixman_MaskedOver_Frame(benchmark::State& s) { PixmanMaskedOver(s, kFrameW, kFrameH); }

void BM_SectionBg_Transparency40(benchmark::State& state) {
  Skin skin;
  auto parent = velour::NewBitmap24(kFrameW, kFrameH);
  bench::FillRandom(*parent);
  auto dst = velour::NewBitmap24(kFrameW, kFrameH);
  for (auto _ : state) {
    // Section 0 is painted over the random parent bitmap, taken at offset 0, 0, across the whole
    // frame.
    velour::PaintSectionBg(0, "PANEL", velour::MakeParentBg(parent.get(), 0, 0), gfx::clFuchsia, -1, -1,
                           &skin.manager, dst.get(), {0, 0}, {0, 0, kFrameW, kFrameH}, false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFrameW * kFrameH);
}

// pixman: the parent copied, then the layer OVER it through a constant mask.
void BM_Pixman_CopyAndBlend(benchmark::State& state) {
  const int stride = ((kFrameW * 3 + 3) / 4) * 4;
  std::vector<uint32_t> parent_bits = bench::RandomWords(static_cast<size_t>(stride / 4) * kFrameH);
  std::vector<uint32_t> layer_bits = bench::RandomWords(parent_bits.size(), 43);
  std::vector<uint32_t> dst_bits(parent_bits.size());
  pixman_image_t* parent = pixman_image_create_bits(PIXMAN_r8g8b8, kFrameW, kFrameH, parent_bits.data(), stride);
  pixman_image_t* layer = pixman_image_create_bits(PIXMAN_r8g8b8, kFrameW, kFrameH, layer_bits.data(), stride);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_r8g8b8, kFrameW, kFrameH, dst_bits.data(), stride);
  // 102 is 40 percent of 255, so the mask alpha is 255 - 102 = 153. Multiplying by 257 widens it
  // to pixman's 16 bits (255 * 257 = 65535), so 153 of 255 of the layer goes through.
  const pixman_color_t keep = {0, 0, 0, static_cast<uint16_t>((255 - 102) * 257)};
  pixman_image_t* mask = pixman_image_create_solid_fill(&keep);
  for (auto _ : state) {
    // The parent is copied first in every pass, so the OVER always lands on fresh parent pixels.
    // Both composites are timed.
    pixman_image_composite32(PIXMAN_OP_SRC, parent, nullptr, dst, 0, 0, 0, 0, 0, 0, kFrameW, kFrameH);
    pixman_image_composite32(PIXMAN_OP_OVER, layer, mask, dst, 0, 0, 0, 0, 0, 0, kFrameW, kFrameH);
    benchmark::ClobberMemory();
  }
  // The images are released while the vectors that back them still exist.
  for (pixman_image_t* i : {mask, dst, layer, parent}) pixman_image_unref(i);
  state.SetItemsProcessed(state.iterations() * kFrameW * kFrameH);
}

void Gradient(benchmark::State& state, int32_t mode) {
  auto dst = velour::NewBitmap24(kFrameW, kFrameH);
  // All five steps carry the same mode, so the three gradient benchmarks differ only in mode.
  const velour::TsGradArray steps = {{0xFFFFFF, 0x996633, 50, mode},
                                     {0x996633, 0x336699, 50, mode},
                                     {0x336699, 0x000000, 0, mode},
                                     {0x0000FF, 0x000000, 0, mode},
                                     {0x00FF00, 0x000000, 0, mode}};
  for (auto _ : state) {
    velour::PaintGradient(dst.get(), {0, 0, kFrameW, kFrameH}, steps);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFrameW * kFrameH);
}
void BM_Gradient_Vertical(benchmark::State& s) { Gradient(s, 0); }
void BM_Gradient_Horizontal(benchmark::State& s) { Gradient(s, 1); }
void BM_Gradient_Triangles(benchmark::State& s) { Gradient(s, 2); }

// pixman: a two-stop linear gradient, vertical or horizontal.
void PixmanGradient(benchmark::State& state, bool vertical) {
  // Four bytes per pixel, so a row is already a whole number of words and needs no padding.
  const int stride = kFrameW * 4;
  std::vector<uint32_t> bits(static_cast<size_t>(kFrameW) * kFrameH);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kFrameW, kFrameH, bits.data(), stride);
  const pixman_point_fixed_t p1 = {0, 0};
  // Vertical runs from p1 at the origin straight down to the bottom edge, so the colour changes
  // from row to row. Horizontal runs to the right edge instead. Coordinates are pixman fixed
  // point.
  const pixman_point_fixed_t p2 = {vertical ? 0 : pixman_int_to_fixed(kFrameW), vertical ? pixman_int_to_fixed(kFrameH) : 0};
  // Three stops at 0, 0.5 and 1, with 16-bit channels in red, green, blue, alpha order, all fully
  // opaque.
  const pixman_gradient_stop_t stops[3] = {{0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
                                           {pixman_double_to_fixed(0.5), {0x3333, 0x6666, 0x9999, 0xFFFF}},
                                           {pixman_fixed_1, {0x6666, 0x9999, 0x3333, 0xFFFF}}};
  pixman_image_t* gradient = pixman_image_create_linear_gradient(&p1, &p2, stops, 3);
  // SRC replaces the target pixels rather than blending into them.
  bench::TimeComposite(state, PIXMAN_OP_SRC, gradient, nullptr, dst, kFrameW, kFrameH);
}
void BM_Pixman_Gradient_Vertical(benchmark::State& s) { PixmanGradient(s, true); }
void BM_Pixman_Gradient_Horizontal(benchmark::State& s) { PixmanGradient(s, false); }

// Each velour case is listed next to its copy bound and its pixman counterpart.
BENCHMARK(BM_NinePart_Button_Keyed);
BENCHMARK(BM_NinePart_Button_Masked);
BENCHMARK(BM_Copy_Button);
BENCHMARK(BM_Pixman_MaskedOver_Button);
BENCHMARK(BM_NinePart_Frame_Keyed);
BENCHMARK(BM_NinePart_Frame_Masked);
BENCHMARK(BM_Copy_Frame);
BENCHMARK(BM_Pixman_MaskedOver_Frame);
BENCHMARK(BM_SectionBg_Transparency40);
BENCHMARK(BM_Pixman_CopyAndBlend);
BENCHMARK(BM_Gradient_Vertical);
BENCHMARK(BM_Gradient_Horizontal);
BENCHMARK(BM_Gradient_Triangles);
BENCHMARK(BM_Pixman_Gradient_Vertical);
BENCHMARK(BM_Pixman_Gradient_Horizontal);

}  // namespace
