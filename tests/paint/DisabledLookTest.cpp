// The disabled look of a finished control image: greyed, blended with the
// parent behind it, or washed with a colour when nothing is known behind it.
#include <gtest/gtest.h>

#include "platform/gfx/SysColors.h"
#include "render/sDisabledLook.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

// A 2 x 2 control image of colour 0x1E64C8 (R 0xC8, G 0x64, B 0x1E) over a
// 6 x 6 parent of 0x505050 with one 0xF0F0F0 pixel at (3, 2).
struct DisabledCase {
  const char* Name;
  TsDisabledKind Kinds;
  bool Ready;
  TColor Fill;          // the background's fill colour when not ready
  TColor ControlColor;  // used when Fill is clFuchsia
  TColor Want00;        // colour of pixel (0, 0) afterwards
  TColor Want11;        // colour of pixel (1, 1), which lies over (3, 2) of the parent
};

class DisabledLook : public ::testing::TestWithParam<DisabledCase> {};

TEST_P(DisabledLook, TurnsTheImageIntoItsDisabledLook) {
  const DisabledCase& c = GetParam();
  auto image = Solid32(2, 2, 0x7FC8641Eu);
  auto parent = Solid24(6, 6, 0x505050);
  Put(*parent, 3, 2, 0xF0F0F0);
  // The item lies at (1, 0) of its parent's area, which starts at (1, 1) of the parent bitmap.
  TsParentBg bg = c.Ready ? MakeParentBg(parent.get(), 1, 1) : NoParentBg;
  if (!c.Ready) bg.FillColor = c.Fill;
  PaintDisabledLook(image.get(), c.Kinds, c.ControlColor, {1, 0}, bg);
  EXPECT_EQ(ColorAt(*image, 0, 0), c.Want00);
  EXPECT_EQ(ColorAt(*image, 1, 1), c.Want11);
  EXPECT_EQ(WordAt(*image, 0, 0) >> 24, 0x7Fu) << "the alpha byte is kept";
}

// Grey of (30, 100, 200) = 330 div 3 = 110 = 0x6E.
// 0.4 x 110 + 0.6 x 0x50 = 92 = 0x5C; 0.4 x 110 + 0.6 x 0xF0 = 188 = 0xBC.
// 0.4 x (0x1E, 0x64, 0xC8) + 0.6 x 0x50 = (60, 88, 128); over 0xF0: (156, 184, 224).
// Half washes: round((0x1E + 0xFF) / 2) = 142 (141.5 to even: 142), (0x64 + 0) / 2 = 50, (0xC8 + 0) / 2 = 100.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DisabledLook,
    ::testing::Values(DisabledCase{"Nothing", 0, true, 0, 0, 0x1E64C8, 0x1E64C8},
                      DisabledCase{"Grayed", dkGrayed, true, 0, 0, 0x6E6E6E, 0x6E6E6E},
                      DisabledCase{"BlendedOverTheParent", dkBlended, true, 0, 0, 0x3C5880, 0x9CB8E0},
                      DisabledCase{"GrayedThenBlended", dkBlended | dkGrayed, true, 0, 0, 0x5C5C5C, 0xBCBCBC},
                      DisabledCase{"WashedWithTheFillColour", dkBlended, false, 0xFF0000, 0, 0x8E3264, 0x8E3264},
                      DisabledCase{"WashedWithTheControlsColour", dkBlended, false, gfx::clFuchsia, 0xFF0000,
                                   0x8E3264, 0x8E3264},
                      // Button face is (212, 208, 200): (0x1E + 200) / 2 = 115, (0x64 + 208) / 2 = 154,
                      // (0xC8 + 212) / 2 = 206.
                      DisabledCase{"SystemColoursResolved", dkBlended, false, gfx::clFuchsia, gfx::clBtnFace,
                                   0x739ACE, 0x739ACE}),
    [](const ::testing::TestParamInfo<DisabledCase>& c) { return std::string(c.param.Name); });

TEST(DisabledLookEdges, MissingBitmapsAndAParentTooSmallChangeOnlyWhatOverlaps) {
  PaintDisabledLook(nullptr, dkBlended | dkGrayed, 0, {0, 0}, NoParentBg);
  auto image = Solid24(3, 1, 0x202020);
  auto parent = Solid24(1, 1, 0x808080);
  PaintDisabledLook(image.get(), dkBlended, 0, {0, 0}, MakeParentBg(parent.get(), 0, 0));
  EXPECT_EQ(ColorAt(*image, 0, 0), 0x5A5A5Au) << "0.4 x 0x20 + 0.6 x 0x80 = 89.6";
  EXPECT_EQ(ColorAt(*image, 1, 0), 0x202020u) << "no parent pixel behind: left as it is";
  PaintDisabledLook(image.get(), dkBlended, 0, {INT32_MAX, INT32_MAX}, MakeParentBg(parent.get(), 5, 5));
  EXPECT_EQ(ColorAt(*image, 2, 0), 0x202020u);
}

}  // namespace
}  // namespace velour::test
