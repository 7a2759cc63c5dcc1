/*
 * Paints skin sections into 24-bit bitmaps for the render and preview commands. A backdrop is laid
 * down first. PaintItemAt then copies that area into a scratch bitmap, lets the section painter
 * draw over it with the picture as parent background, and copies the result back. PaintCaption
 * then draws glow and text straight onto the picture.
 */
#include "tools/velour/RenderSheet.h"

#include <charconv>
#include <stdexcept>

#include "platform/gfx/Dc.h"
#include "render/sGraphUtils.h"
#include "render/sSkinText.h"
#include "render/sStyleSimply.h"
#include "render/sTextGlow.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinModel.h"

namespace velour::tool {
namespace {

constexpr gfx::TColor kCheckerLight = 0xFFFFFF;
constexpr gfx::TColor kCheckerDark = 0xCCCCCC;
constexpr int32_t kCheckerSquare = 8;
// Every item of the preview sheet shows its section's text colours and glow.
constexpr const char* kSampleCaption = "Caption";

void PaintChecker(vcl::TBitmap& bmp) {
  const gfx::HDC dc = bmp.Canvas().Handle();
  for (int32_t y = 0; y < bmp.Height(); y += kCheckerSquare) {
    for (int32_t x = 0; x < bmp.Width(); x += kCheckerSquare) {
      // Squares alternate by the parity of the column index plus the row index. The square at
      // (8,0) gives 1+0, which is odd, so it is dark; the square at (8,8) gives 1+1, which is
      // even, so it is light.
      const bool dark = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 != 0;
      FillDCRect(dc, {x, y, x + kCheckerSquare, y + kCheckerSquare}, dark ? kCheckerDark : kCheckerLight);
    }
  }
}

// Paints one item at (x, y) of the picture, its parent background being the
// picture's own pixels there (or nothing at all).
void PaintItemAt(TsSkinManager& manager, int32_t section, vcl::TBitmap& picture, const gfx::TRect& r, int32_t state,
                 bool parent_known) {
  // The scratch bitmap starts as a copy of the picture under r, so the painter works from the
  // pixels already there.
  auto item = NewBitmap24(r.Width(), r.Height());
  gfx::BitBlt(item->Canvas().Handle(), 0, 0, r.Width(), r.Height(), picture.Canvas().Handle(), r.Left, r.Top,
              gfx::SRCCOPY);
  TsParentBg bg = parent_known ? MakeParentBg(&picture, r.Left, r.Top) : NoParentBg;
  // With no known parent, the painter gets NoParentBg with fuchsia as its fill colour, instead of
  // reading the unpainted picture.
  if (!parent_known) bg.FillColor = gfx::clFuchsia;
  const std::string& name = manager.Skin().SectionArray[static_cast<size_t>(section)].SectionName;
  PaintSectionItem(section, name, bg, -1, -1, &manager, item.get(), {0, 0}, gfx::RectOfSize(r.Width(), r.Height()),
                   state, true);
  // The painter drew at the scratch bitmap's origin, which is why the rect it got starts at {0,0].
  // Copying back at r.Left, r.Top puts the item over the backdrop.
  gfx::BitBlt(picture.Canvas().Handle(), r.Left, r.Top, r.Width(), r.Height(), item->Canvas().Handle(), 0, 0,
              gfx::SRCCOPY);
}

// The caption of the item at r, over its glow when the section has one for
// the state.
void PaintCaption(TsSkinManager& manager, int32_t section, vcl::TBitmap& picture, const gfx::TRect& r,
                  int32_t state, const std::string& caption) {
  const TsGeneralData& data = manager.Skin().SectionArray[static_cast<size_t>(section)];
  // Any state other than 0, including 2, uses the hot glow and the hot text colours.
  const bool hot = state != 0;
  constexpr uint32_t kFlags = gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE;
  const int32_t glow = hot ? data.HotGlowSize : data.GlowSize;
  // Glow is painted only for a non-zero size, and before the text so that the text lies on top.
  // The mask holder is local and is thrown away afterwards.
  if (glow != 0) {
    std::unique_ptr<vcl::TBitmap> mask;
    PaintTextGlow(&picture, caption, r, mask, hot ? data.HotGlowColor : data.GlowColor, glow, kGlowAllSides, kFlags);
  }
  PaintSectionText(picture.Canvas(), caption, true, &manager, hot, section, kFlags, r);
}

}  // namespace

bool ParseBackdrop(const std::string& text, Backdrop& out) {
  if (text == "checker") {
    out = {Backdrop::Kind::Checker, 0};
    return true;
  }
  if (text == "none") {
    out = {Backdrop::Kind::None, 0};
    return true;
  }
  const bool hex = text.size() == 7 && text[0] == '#';
  const char* first = text.data() + (hex ? 1 : 0);
  const char* last = text.data() + text.size();
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
  // Rejects empty digits, trailing non-digits and values above 24 bits. "#12345G" stops at the G,
  // so end != last; "16777216" is above 0xFFFFFF.
  if (first == last || error != std::errc{} || end != last || value > 0xFFFFFF) return false;
  // #RRGGBB is written red first; a TColor keeps red in the low byte.
  if (hex) value = ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
  // "#FF8000" parses to 0xFF8000 and is stored as 0x0080FF.
  out = {Backdrop::Kind::Color, static_cast<gfx::TColor>(value)};
  return true;
}

std::unique_ptr<vcl::TBitmap> RenderItem(TsSkinManager& manager, const std::string& section, int32_t state,
                                         int32_t width, int32_t height, const Backdrop& backdrop,
                                         const std::string& caption) {
  const int32_t index = manager.Skin().SectionIndexOf(section);
  // An unknown section name is an error, but a size that is not positive returns nullptr;
  // RunRender's ParseSize already rules that size out.
  if (!manager.Skin().IsSectionIndexValid(index)) throw std::runtime_error("no section \"" + section + "\"");
  if (width <= 0 || height <= 0) return nullptr;
  auto picture = NewBitmap24(width, height);
  switch (backdrop.Kind) {
    case Backdrop::Kind::Checker: PaintChecker(*picture); break;
    case Backdrop::Kind::Color: FillDCRect(picture->Canvas().Handle(), gfx::RectOfSize(width, height), backdrop.Color); break;
    case Backdrop::Kind::None: break;
  }
  // Only the None backdrop leaves the parent unknown, because that picture holds nothing painted.
  PaintItemAt(manager, index, *picture, gfx::RectOfSize(width, height), state,
              backdrop.Kind != Backdrop::Kind::None);
  if (!caption.empty()) PaintCaption(manager, index, *picture, gfx::RectOfSize(width, height), state, caption);
  return picture;
}

std::unique_ptr<vcl::TBitmap> RenderPreviewSheet(TsSkinManager& manager) {
  constexpr int32_t kMargin = 8;
  constexpr int32_t kLabelWidth = 150;
  constexpr int32_t kItemWidth = 120;
  constexpr int32_t kItemHeight = 36;
  constexpr int32_t kHeader = 20;
  const auto& sections = manager.Skin().SectionArray;
  const auto rows = static_cast<int32_t>(sections.size());
  // The sheet has a label column plus three state columns. With 10 sections it is 8+150+3*128 =
  // 542 px wide and 8+20+10*44 = 468 px high.
  const int32_t width = kMargin + kLabelWidth + 3 * (kItemWidth + kMargin);
  const int32_t height = kMargin + kHeader + rows * (kItemHeight + kMargin);
  auto sheet = NewBitmap24(width, height);
  vcl::TCanvas& canvas = sheet->Canvas();
  FillDCRect(canvas.Handle(), gfx::RectOfSize(width, height), 0xFFFFFF);
  // A clear brush makes TextOut draw the labels without filling a box behind them.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Font().SetColor(0);
  canvas.Font().SetHeight(-11);
  for (int32_t s = 0; s < 3; ++s) {
    canvas.TextOut(kMargin + kLabelWidth + s * (kItemWidth + kMargin), kMargin, "state " + std::to_string(s));
  }
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t top = kMargin + kHeader + i * (kItemHeight + kMargin);
    // The captions of the row before left their colour in the canvas font.
    canvas.Font().SetColor(0);
    // The label is centred on a text height of about 13 px: (36-13)/2 = 11 px below the row top.
    canvas.TextOut(kMargin, top + (kItemHeight - 13) / 2, sections[static_cast<size_t>(i)].SectionName);
    for (int32_t s = 0; s < 3; ++s) {
      const int32_t left = kMargin + kLabelWidth + s * (kItemWidth + kMargin);
      const gfx::TRect r{left, top, left + kItemWidth, top + kItemHeight};
      auto cell = NewBitmap24(kItemWidth, kItemHeight);
      // Each cell gets a fresh checker on the sheet first, because PaintItemAt takes the sheet's
      // pixels at r as the item's parent background.
      PaintChecker(*cell);
      gfx::BitBlt(canvas.Handle(), left, top, kItemWidth, kItemHeight, cell->Canvas().Handle(), 0, 0, gfx::SRCCOPY);
      PaintItemAt(manager, i, *sheet, r, s, true);
      PaintCaption(manager, i, *sheet, r, s, kSampleCaption);
    }
  }
  return sheet;
}

}  // namespace velour::tool
