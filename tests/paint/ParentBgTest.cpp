// Asking a parent for its background, and turning the answer into a TsParentBg.
#include <gtest/gtest.h>

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "render/sParentBg.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

// A parent that answers as told and records what it was asked.
class FakeParent final : public TsBgSource {
 public:
  // Records whether drawing was asked for. Unless answer_kind is kBgNoAnswer, it then fills the
  // request with a kind, a bitmap, the offset (11, 12) and green, so the tests can see these
  // values come back unchanged.
  void AskCacheInfo(TsBgRequest& request) override {
    seen_please_draw = request.PleaseDraw;
    if (answer_kind != kBgNoAnswer) {
      request.Kind = answer_kind;
      request.Bmp = answer_bmp;
      request.X = 11;
      request.Y = 12;
      request.Color = 0x00FF00;
    }
  }
  // Counts calls and reads the viewport origin through a zero offset, which leaves the origin in
  // place. The 1000 x 1000 blue fill then covers whatever part of the target the caller's clip
  // lets through.
  void PaintInto(gfx::HDC dc) override {
    ++paints;
    // Everything the parent paints lands where the request said.
    gfx::TPoint origin;
    gfx::OffsetViewportOrgEx(dc, 0, 0, &origin);
    viewport = origin;
    FillDCRect(dc, {0, 0, 1000, 1000}, 0x0000FF);
  }
  // The colour a request takes when the parent gives no answer.
  TColor FallbackColor() override { return 0x654321; }
  // Switched by the last test: true expects the rectangle filled with FallbackColor, false expects
  // it left untouched.
  bool FillsWhenAskedToDraw() const override { return control; }

  uint8_t answer_kind = kBgNoAnswer;
  TBitmap* answer_bmp = nullptr;
  bool control = true;
  bool seen_please_draw = false;
  int paints = 0;
  gfx::TPoint viewport;
};

TEST(RequestParentBg, AnAnswerIsReturnedAsItCame) {
  auto cache = Solid24(4, 4, 0);
  FakeParent parent;
  parent.answer_kind = kBgCachedBitmap;
  parent.answer_bmp = cache.get();
  TsBgRequest request;
  EXPECT_TRUE(RequestParentBg(request, parent, true));
  EXPECT_TRUE(parent.seen_please_draw);
  const TsParentBg bg = ParentBgFromRequest(request);
  EXPECT_EQ(bg.Bmp, cache.get());
  EXPECT_EQ(bg.X, 11);
  EXPECT_EQ(bg.Y, 12);
  EXPECT_TRUE(bg.Ready);
  EXPECT_EQ(bg.FillColor, gfx::clFuchsia);
}

// With no answer, RequestParentBg gives false and turns the request into kBgPlainColor with the
// parent's FallbackColor. The conversion keeps that colour as FillColor, with no bitmap.
TEST(RequestParentBg, NoAnswerBecomesThePlainColour) {
  FakeParent parent;
  TsBgRequest request;
  EXPECT_FALSE(RequestParentBg(request, parent, false));
  EXPECT_EQ(request.Kind, kBgPlainColor);
  EXPECT_EQ(request.Color, 0x654321);
  const TsParentBg bg = ParentBgFromRequest(request);
  EXPECT_FALSE(bg.Ready);
  EXPECT_EQ(bg.Bmp, nullptr);
  EXPECT_EQ(bg.FillColor, 0x654321);
}

TEST(RequestParentBg, SystemColoursAreResolvedOnConversion) {
  TsBgRequest request;
  request.Kind = kBgPlainColor;
  request.Color = gfx::clBtnFace;
  EXPECT_EQ(ParentBgFromRequest(request).FillColor, gfx::ColorToRGB(gfx::clBtnFace));
}

// With PleaseDraw and a DC but no answer, the parent paints once, with the viewport moved by minus
// the request offset (5, 6). Pixel 4 staying white shows that the rectangle's right and bottom
// edges are exclusive.
TEST(RequestParentBg, DrawFallbackPaintsTheParentIntoTheRectangleOnly) {
  auto target = Solid24(20, 20, 0xFFFFFF);
  const gfx::HDC dc = target->Canvas().Handle();
  FakeParent parent;
  TsBgRequest request;
  request.PleaseDraw = true;
  request.DC = dc;
  request.X = 5;
  request.Y = 6;
  request.Rect = {2, 2, 4, 4};
  EXPECT_FALSE(RequestParentBg(request, parent, false));
  EXPECT_EQ(request.Kind, kBgNoAnswer);
  EXPECT_EQ(parent.paints, 1);
  EXPECT_EQ(parent.viewport, (gfx::TPoint{-5, -6}));
  // The clip is the rectangle moved by the offset, in the parent's coordinates: (7, 8, 9, 10), then the viewport.
  EXPECT_EQ(ColorAt(*target, 2, 2), 0x0000FF);
  EXPECT_EQ(ColorAt(*target, 3, 3), 0x0000FF);
  EXPECT_EQ(ColorAt(*target, 4, 4), 0xFFFFFF);
  EXPECT_EQ(ColorAt(*target, 1, 1), 0xFFFFFF);
  // The context's state came back.
  gfx::TPoint origin;
  // A zero offset reads the origin without moving it.
  gfx::OffsetViewportOrgEx(dc, 0, 0, &origin);
  EXPECT_EQ(origin, (gfx::TPoint{0, 0}));
}

TEST(RequestParentBg, ControlsFillTheRectangleWhenAskedToDraw) {
  auto some = Solid24(2, 2, 0);
  // Runs once for each value of control, each time with a fresh target.
  for (const bool control : {true, false}) {
    auto target = Solid24(10, 10, 0xFFFFFF);
    FakeParent parent;
    parent.control = control;
    TsBgRequest request;
    request.DC = target->Canvas().Handle();
    request.Bmp = some.get();
    request.Rect = {1, 1, 3, 3};
    EXPECT_FALSE(RequestParentBg(request, parent, true));
    EXPECT_EQ(ColorAt(*target, 2, 2), control ? 0x654321 : 0xFFFFFF);
  }
}

}  // namespace
}  // namespace velour::test
