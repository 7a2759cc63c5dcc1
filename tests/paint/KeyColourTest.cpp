// The transparent key as a fill colour means no colour: every painter that
// would fill holes or strips with it leaves those pixels as they were, so
// the key never reaches a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "render/sMaskPaint.h"
#include "render/sStyleSimply.h"
#include "render/sTexture.h"
#include "tests/paint/PaintFixture.h"
#include "tests/support/TestFiles.h"

namespace velour::test {
namespace {

constexpr TColor kBackdrop = 0x00FF00;

// Nothing behind is known and the fill colour is the key: what `velour
// render --bg none` paints with.
TsParentBg NothingBehind() {
  TsParentBg bg = NoParentBg;
  bg.FillColor = TransparentKey;
  return bg;
}

// Master bitmap: a 4 x 4 keyed cell at (0, 0) and a 4 x 4 cell with its
// transparency half below it at (4, 0); the top-left pixel of each is a hole.
class KeyColour : public PaintFixture {
 protected:
  void SetUp() override {
    Skin().MasterBitmap = Solid24(8, 8, 0x404040);
    FillArea(*Skin().MasterBitmap, {4, 4, 8, 8}, 0);  // opaque mask half
    Put(*Skin().MasterBitmap, 0, 0, TransparentKey);
    Put(*Skin().MasterBitmap, 4, 0, TransparentKey);
    keyed = AddMask(nullptr, {0, 0, 4, 4}, 1, 0, 0, 1, 1, 1, 1);
    masked = AddMask(nullptr, {4, 0, 8, 8}, 1, 1, 0, 1, 1, 1, 1);
    rows_texture = AddMask(nullptr, {4, 0, 8, 8}, 1, 1, kTexRowsFromTop);
    tile_texture = AddMask(nullptr, {4, 0, 8, 8}, 1, 1, kTexTile);
  }
  int32_t keyed = -1, masked = -1, rows_texture = -1, tile_texture = -1;
};

TEST_F(KeyColour, PaintersLeaveWhatWouldTakeTheKeyAsItWas) {
  struct Case {
    const char* Name;
    std::function<void(TBitmap*)> Paint;
    gfx::TPoint Untouched;
  };
  const TsParentBg none = NothingBehind();
  const TsParentBg ready_without_bitmap = MakeParentBg(nullptr, 0, 0);
  TBitmap* master = Skin().MasterBitmap.get();
  const Case cases[] = {
      {"keyed piece showing the parent",
       [&](TBitmap* d) { PaintKeyedPiece(d, master, 0, 0, true, none, TransparentKey, {0, 0, 3, 3}); },
       {0, 0}},
      {"keyed piece without the parent flag",
       [&](TBitmap* d) { PaintKeyedPiece(d, master, 0, 0, false, none, TransparentKey, {0, 0, 3, 3}); },
       {0, 0}},
      {"masked piece showing the parent",
       [&](TBitmap* d) { PaintMaskPiece({0, 0, 4, 4}, {4, 0, 8, 4}, d, Mask(masked), true, none, master); },
       {0, 0}},
      {"nine parts, keyed corners",
       [&](TBitmap* d) { PaintMaskRect(d, {0, 0, 8, 8}, true, none, Mask(keyed), 0, true); },
       {0, 0}},
      {"nine parts, masked corners",
       [&](TBitmap* d) { PaintMaskRect(d, {0, 0, 8, 8}, true, none, Mask(masked), 0, true); },
       {0, 0}},
      {"keyed glyph cell", [&](TBitmap* d) { PaintMaskState(d, {0, 0}, 0, 1, Mask(keyed), none); }, {0, 0}},
      {"masked texture tile hole",
       [&](TBitmap* d) {
         TRect r{0, 0, 8, 8};
         PaintMaskedTexture(d, r, none, kTexTile, Mask(tile_texture));
       },
       {0, 0}},
      {"masked texture strips, nothing behind",
       [&](TBitmap* d) {
         TRect r{0, 0, 8, 8};
         PaintMaskedTexture(d, r, none, kTexRowsFromTop, Mask(rows_texture));
       },
       {6, 6}},
      {"masked texture strips, ready without a bitmap",
       [&](TBitmap* d) {
         TRect r{0, 0, 8, 8};
         PaintMaskedTexture(d, r, ready_without_bitmap, kTexRowsFromTop, Mask(rows_texture));
       },
       {6, 6}},
  };
  for (const Case& c : cases) {
    for (const bool wide : {false, true}) {
      auto dst = wide ? Solid32(8, 8, 0xFF000000u | 0x00FF00u) : Solid24(8, 8, kBackdrop);
      c.Paint(dst.get());
      EXPECT_EQ(ColorAt(*dst, c.Untouched.X, c.Untouched.Y), kBackdrop) << c.Name << (wide ? ", 32-bit" : ", 24-bit");
    }
  }
}

TEST_F(KeyColour, AnyOtherFillColourStillFillsHoles) {
  TsParentBg red = NoParentBg;
  red.FillColor = 0x0000FF;
  auto dst = Solid24(8, 8, kBackdrop);
  PaintMaskRect(dst.get(), {0, 0, 8, 8}, true, red, Mask(masked), 0, true);
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0x0000FFu);
  TRect r{0, 0, 8, 8};
  PaintMaskedTexture(dst.get(), r, red, kTexRowsFromTop, Mask(rows_texture));
  EXPECT_EQ(ColorAt(*dst, 6, 6), 0x0000FFu);
}

// Every section of every skin of ours, in states 0 to 2, over a backdrop and
// with nothing known behind: no pixel of the picture is the key.
class OurSkinsWithNothingBehind : public ::testing::TestWithParam<const char*> {};

TEST_P(OurSkinsWithNothingBehind, NoSectionPaintsTheKey) {
  const std::string dir = SourceFile("assets/skins");
  if (!std::filesystem::exists(std::filesystem::path(dir) / (std::string(GetParam()) + ".vsz"))) {
    GTEST_SKIP() << "assets/skins has no " << GetParam();
  }
  TsSkinManager manager;
  manager.SetSkinDirectory(dir);
  manager.SetSkinName(GetParam());
  ASSERT_EQ(manager.SkinName(), GetParam());
  const auto& sections = manager.Skin().SectionArray;
  ASSERT_FALSE(sections.empty());
  for (size_t i = 0; i < sections.size(); ++i) {
    for (int32_t state = 0; state < 3; ++state) {
      auto item = Solid24(64, 40, kBackdrop);
      PaintSectionItem(static_cast<int32_t>(i), sections[i].SectionName, NothingBehind(), -1, -1, &manager,
                       item.get(), {0, 0}, {0, 0, 64, 40}, state, true);
      int32_t keys = 0;
      for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 64; ++x) keys += ColorAt(*item, x, y) == TransparentKey ? 1 : 0;
      EXPECT_EQ(keys, 0) << sections[i].SectionName << " in state " << state;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OurSkins, OurSkinsWithNothingBehind,
                         ::testing::Values("Birch (internal)", "Cobalt (internal)", "Dune (internal)", "Garnet"),
                         [](const ::testing::TestParamInfo<const char*>& param_info) {
                           std::string name = param_info.param;
                           return name.substr(0, name.find(' '));
                         });

}  // namespace
}  // namespace velour::test
