// The painted frame of a skinned form: golden pictures of a small form in
// two skins, active and inactive (tolerance of tests/paint/GoldenPicture.h);
// the window region cut exactly at the key-coloured corner pixels of the
// frame and title masks; and damaged skins that must neither crash nor
// leave a broken window.
#include <gtest/gtest.h>

#include <functional>

#include "controls/sButton.h"
#include "controls/sPanel.h"
#include "forms/sFramePaint.h"
#include "forms/sFrameRegion.h"
#include "image/sPixelView.h"
#include "platform/gfx/Region.h"
#include "platform/win/Win.h"
#include "render/sMaskPaint.h"
#include "render/sMessages.h"
#include "tests/forms/FormTestSupport.h"
#include "tests/paint/GoldenPicture.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

using FramePaint = FormTest;

// A window region copy; none when the window has no region.
struct WindowRegion {
  explicit WindowRegion(const vcl::TCustomForm& form) : rgn(gfx::CreateRectRgn(0, 0, 0, 0)) {
    has = win::GetWindowRgn(form.HandleOrZero(), rgn) != gfx::ERROR;
  }
  ~WindowRegion() { gfx::DeleteObject(rgn); }
  WindowRegion(const WindowRegion&) = delete;
  WindowRegion& operator=(const WindowRegion&) = delete;
  bool Contains(int32_t x, int32_t y) const { return !has || gfx::PtInRegion(rgn, x, y); }
  gfx::HRGN rgn;
  bool has = false;
};

class FrameGolden : public FormTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FrameGolden, ActiveAndInactive) {
  const std::string skin = GetParam();
  LoadSkin(skin);
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 180, 110, "Velour");
  p.Form()->Show();
  Pump();
  ASSERT_TRUE(p.SkinData.Skinned(true));
  std::string name = skin.substr(0, skin.find(' '));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ASSERT_TRUE(p.FormActive);
  ExpectMatchesGolden(*WindowPicture(*p.Form()), "frame-" + name + "-active.png", "forms");
  win::SendMessage(p.Form()->HandleOrZero(), win::WM_NCACTIVATE, 0, 0);
  Pump();
  EXPECT_FALSE(p.FormActive);
  ExpectMatchesGolden(*WindowPicture(*p.Form()), "frame-" + name + "-inactive.png", "forms");
}

INSTANTIATE_TEST_SUITE_P(Skins, FrameGolden, ::testing::Values("Birch (internal)", "Garnet"));

// The key pixels of the corner rows of a mask's first cell, as window
// points: the left corner at its own columns, the right one against the
// window's right edge, the bottom rows against its bottom.
std::vector<gfx::TPoint> CornerKeyPixels(const TsMaskData& mask, int32_t window_w, int32_t window_h, bool bottom_too) {
  std::vector<gfx::TPoint> points;
  TBitmap* src = MaskSourceBitmap(mask);
  const TsPixelView view(src);
  const int32_t cell_w = mask.SourceRect.Width() / std::max<int32_t>(1, mask.ImageCount);
  const int32_t cell_h = mask.SourceRect.Height() / (mask.MaskType + 1);
  auto scan = [&](int32_t first_row, int32_t rows, int32_t window_y0) {
    for (int32_t row = 0; row < rows; ++row) {
      const int32_t sy = mask.SourceRect.Top + first_row + row;
      for (int32_t col = 0; col < cell_w; ++col) {
        const bool left = col < mask.WL;
        const bool right = col >= cell_w - mask.WR;
        if (!left && !right) continue;
        TsPixel px = view.Get(mask.SourceRect.Left + col, sy);
        px.A = 0;
        if (ColorOf(px) != TransparentKey) continue;
        if (left) points.push_back({col, window_y0 + row});
        if (right) points.push_back({window_w - (cell_w - col), window_y0 + row});
      }
    }
  };
  scan(0, mask.WT, 0);
  if (bottom_too) scan(cell_h - mask.WB, mask.WB, window_h - mask.WB);
  return points;
}

TEST_F(FramePaint, TheRegionCutsExactlyTheKeyPixelsOfTheCorners) {
  for (const char* skin : {"Birch (internal)", "Cobalt (internal)", "Dune (internal)", "Garnet"}) {
    SCOPED_TRACE(skin);
    TsSkinManager& manager = LoadSkin(skin);
    RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 180, 110);
    p.Form()->Show();
    Pump();
    ASSERT_TRUE(p.SkinData.Skinned(true));
    const int32_t w = p.Form()->Width();
    const int32_t h = p.Form()->Height();
    std::vector<gfx::TPoint> cut;
    const TsMaskData* frame = p.SkinData.BorderMask();
    if (frame != nullptr) {
      cut = CornerKeyPixels(*frame, w, h, true);
    }
    const int32_t title_mask = manager.Skin().MaskIndexOf(p.TitleSectionIndex, "DRAGBAR", "BORDERSMASK");
    if (manager.Skin().IsMaskIndexValid(title_mask)) {
      const TsMaskData& m = manager.Skin().MaskArray[static_cast<size_t>(title_mask)];
      const std::vector<gfx::TPoint> more = CornerKeyPixels(m, w, h, false);
      cut.insert(cut.end(), more.begin(), more.end());
    }
    const WindowRegion region(*p.Form());
    EXPECT_EQ(region.has, true);
    std::vector<std::vector<bool>> expected_cut(static_cast<size_t>(h), std::vector<bool>(static_cast<size_t>(w)));
    for (const gfx::TPoint& q : cut) expected_cut[static_cast<size_t>(q.Y)][static_cast<size_t>(q.X)] = true;
    int32_t wrong = 0;
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        wrong += region.Contains(x, y) == expected_cut[static_cast<size_t>(y)][static_cast<size_t>(x)];
      }
    }
    EXPECT_EQ(wrong, 0);
    // Our skins all have round corners.
    EXPECT_FALSE(cut.empty());
  }
}

TEST_F(FramePaint, AMaskWithoutKeyPixelsLeavesThePlainRectangle) {
  LoadSkin("Garnet");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 180, 110);
  p.TitleSkin = "NOSUCHTITLE";
  const TsMaskData* frame = nullptr;
  p.Form()->Show();
  Pump();
  frame = p.SkinData.BorderMask();
  ASSERT_NE(frame, nullptr);
  // Paint the frame mask's whole source over with a plain colour.
  TBitmap* src = MaskSourceBitmap(*frame);
  const TsPixelView view(src);
  for (int32_t y = frame->SourceRect.Top; y < frame->SourceRect.Bottom; ++y)
    for (int32_t x = frame->SourceRect.Left; x < frame->SourceRect.Right; ++x) view.Set(x, y, PixelOf(0x336699), 0xFF);
  p.RefreshFrame();
  p.RegionChanged = true;
  win::RedrawWindow(p.Form()->HandleOrZero(), nullptr, {}, win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_UPDATENOW);
  EXPECT_TRUE(p.CutRects.empty());
  const WindowRegion region(*p.Form());
  TRect box;
  gfx::GetRgnBox(region.rgn, box);
  EXPECT_EQ(box, (TRect{0, 0, 180, 110}));
  EXPECT_EQ(gfx::CombineRgn(region.rgn, region.rgn, gfx::HRGN{}, gfx::RGN_COPY), gfx::SIMPLEREGION);
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

TsMaskData& FormBorderMask(TsSkinManager& manager) {
  TsSkinModel& skin = manager.Skin();
  const int32_t index = skin.MaskIndexOf(skin.SectionIndexOf("FORM"), "FORM", "BORDERSMASK");
  EXPECT_TRUE(skin.IsMaskIndexValid(index));
  return skin.MaskArray[static_cast<size_t>(index)];
}

void FillMaskSource(const TsMaskData& mask, TColor color) {
  const TsPixelView view(MaskSourceBitmap(mask));
  for (int32_t y = mask.SourceRect.Top; y < mask.SourceRect.Bottom; ++y)
    for (int32_t x = mask.SourceRect.Left; x < mask.SourceRect.Right; ++x) view.Set(x, y, PixelOf(color), 0xFF);
}

TEST_F(FramePaint, DamagedSkinsNeitherCrashNorBreakTheWindow) {
  const struct {
    const char* name;
    std::function<void(TsSkinManager&, RoZiveZazududo&)> damage;
    bool skinned;
  } cases[] = {
      {"no form section", [](TsSkinManager&, RoZiveZazududo& p) { p.SkinData.SetSkinSection("NOSUCHFORM"); }, false},
      {"no title section", [](TsSkinManager&, RoZiveZazududo& p) { p.TitleSkin = "NOSUCHTITLE"; }, true},
      {"frame mask smaller than its borders",
       [](TsSkinManager& m, RoZiveZazududo&) {
         TsMaskData& mask = FormBorderMask(m);
         mask.WL = mask.WT = mask.WR = mask.WB = 500;
       },
       true},
      {"corners all transparent",
       [](TsSkinManager& m, RoZiveZazududo&) { FillMaskSource(FormBorderMask(m), TransparentKey); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TsSkinManager& manager = LoadSkin("Garnet");
    RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 180, 110);
    c.damage(manager, p);
    p.Form()->Show();
    Pump();
    EXPECT_EQ(p.SkinData.Skinned(true), c.skinned);
    const win::HWND h = p.Form()->HandleOrZero();
    const auto style = static_cast<win::DWORD>(win::GetWindowLong(h, win::GWL_STYLE));
    EXPECT_EQ((style & win::WS_SYSMENU) != 0, !c.skinned);
    const WindowRegion region(*p.Form());
    EXPECT_EQ(region.has, c.skinned);
    // The client and the middle of the caption stay part of the window.
    EXPECT_TRUE(region.Contains(90, 60));
    EXPECT_TRUE(region.Contains(90, 12));
    ASSERT_NE(WindowPicture(*p.Form()), nullptr);
  }
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

// Children lie in client coordinates while the cache begins with the frame:
// the client copy leaves out the children at their own places only.
TEST_F(FramePaint, TheClientBackgroundIsCopiedAroundTheChildrenAtTheirPlaces) {
  LoadSkin("Birch (internal)");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 300, 200);
  vcl::TCustomForm& form = *p.Form();
  auto& button = vcl::CreateComponent<TsButton>(form);
  button.SetParent(&form);
  button.SetBounds(150, 90, 75, 25);
  // An opaque child reaching past the client, which gives the form its
  // scroll bars.
  auto& below = vcl::CreateComponent<TsPanel>(form);
  below.SetParent(&form);
  below.SetBounds(0, 140, 350, 100);
  form.Show();
  Pump();
  ASSERT_TRUE(p.SkinData.NeedsCachedPaint());
  const auto picture = WindowPicture(form);
  TBitmap& cache = *p.SkinData.CacheBitmap;
  // Client point (x, y) shows cache pixel (x, y) + client offset.
  const int32_t ox = p.ClientOffsetX();
  const int32_t oy = p.ClientOffsetY();
  TRect window;
  win::GetWindowRect(form.HandleOrZero(), window);
  gfx::TPoint client{0, 0};
  win::ClientToScreen(form.HandleOrZero(), client);
  const int32_t wx = client.X - window.Left;
  const int32_t wy = client.Y - window.Top;
  int32_t wrong = 0;
  // The client rows above the button and the columns left of it.
  for (int32_t y = 60; y < 90; ++y)
    for (int32_t x = 120; x < 230; ++x) wrong += ColorAt(*picture, wx + x, wy + y) != ColorAt(cache, ox + x, oy + y);
  for (int32_t y = 90; y < 115; ++y)
    for (int32_t x = 120; x < 150; ++x) wrong += ColorAt(*picture, wx + x, wy + y) != ColorAt(cache, ox + x, oy + y);
  // The rows just above the panel.
  for (int32_t y = 115; y < 140; ++y)
    for (int32_t x = 0; x < 250; ++x) wrong += ColorAt(*picture, wx + x, wy + y) != ColorAt(cache, ox + x, oy + y);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

// A new skin announced to the form repaints its frame in that skin, and
// the skin's removal gives the form its classic frame back. (The commands
// are sent here as the manager's broadcasts send them.)
TEST_F(FramePaint, ASkinChangeRepaintsTheFrameAndRemovalRestoresTheClassicOne) {
  TsSkinManager& manager = LoadSkin("Birch (internal)");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 180, 110, "Velour");
  vcl::TCustomForm& form = *p.Form();
  form.Show();
  Pump();
  // Through the manager's own announcements: the forms it freezes for the
  // change are released again.
  manager.SetSkinName("Garnet");
  const win::HWND h = form.HandleOrZero();
  Pump();
  ASSERT_TRUE(p.SkinData.Skinned(true));
  EXPECT_TRUE(win::IsWindowVisible(h));
  EXPECT_FALSE(FormsFrozen);
  ExpectMatchesGolden(*WindowPicture(form), "frame-garnet-active.png", "forms");

  manager.SetActive(false);
  Pump();
  EXPECT_FALSE(p.SkinData.Skinned(true));
  const auto style = static_cast<win::DWORD>(win::GetWindowLong(h, win::GWL_STYLE));
  EXPECT_NE(style & win::WS_SYSMENU, 0u);
  EXPECT_FALSE(WindowRegion(form).has);
  EXPECT_EQ(form.Color(), gfx::clBtnFace);
}

}  // namespace
}  // namespace velour::test
