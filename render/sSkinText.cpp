// Section-coloured text, plain DrawText, the ellipsis fit and font extents.
#include "render/sSkinText.h"

#include <array>

#include "render/sGraphUtils.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinModel.h"

namespace velour {
namespace {

// A contour slot holding this value is not drawn.
constexpr TColor kNoContour = -1;

// Draws the text once in a colour at the rectangle moved by (dx, dy).
void DrawInColor(vcl::TCanvas& canvas, std::string_view text, TColor color, const gfx::TRect& rect, int32_t dx,
                 int32_t dy, uint32_t flags) {
  canvas.Font().SetColor(color);
  // The shift goes into a copy, so the caller's rectangle stays the same for every pass.
  gfx::TRect moved = rect.Offset(dx, dy);
  DrawTextPlain(canvas.Handle(), text, moved, flags);
}

// The byte length of text without its last character: a whole UTF-8
// sequence when the text ends in one, else the last byte alone (an invalid
// byte stands for one character of its own).
size_t WithoutLastCharacter(std::string_view text) {
  if (text.empty()) return 0;
  const size_t last = text.size() - 1;
  // Walks back over at most three continuation bytes, checking whether the byte before them leads
  // a sequence of exactly that length. Example: "aé" is 61 C3 A9, last 2; back 1 finds A9 a
  // continuation and C3 a two-byte lead, so 1 byte is kept.
  for (size_t back = 1; back <= 3 && back <= last; ++back) {
    const auto c = static_cast<uint8_t>(text[last - back + 1]);
    if ((c & 0xC0) != 0x80) break;
    const auto lead = static_cast<uint8_t>(text[last - back]);
    const size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == back + 1) return last - back;
  }
  // No continuation byte at the end, or no lead of matching length: only the last byte goes.
  return last;
}

}  // namespace

void PaintSectionText(vcl::TCanvas& canvas, std::string_view text, bool enabled, TsSkinManager* manager, bool hot,
                      int32_t section, uint32_t flags, const gfx::TRect& rect) {
  // Without a manager given, the primary one is used; with none at all, empty text or an invalid
  // section nothing is drawn.
  if (manager == nullptr) manager = TsSkinManager::PrimaryManager();
  if (manager == nullptr || text.empty() || !manager->Skin().IsSectionIndexValid(section)) return;
  const TsGeneralData& data = manager->Skin().SectionArray[static_cast<size_t>(section)];
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  if (!enabled) {
    // Disabled text is a single pass with no contour: the first font colour mixed toward the
    // section colour.
    DrawInColor(canvas, text, MixColors(data.FontColor[0], data.Color, kDisabledTextWeight), rect, 0, 0, flags);
    return;
  }
  DrawContouredText(canvas, text, hot ? data.HotFontColor : data.FontColor, rect, flags, flags);
}

void DrawContouredText(vcl::TCanvas& canvas, std::string_view text, const TsFontColors& colors,
                       const gfx::TRect& rect, uint32_t contour_flags, uint32_t text_flags) {
  struct Contour {
    size_t Index;
    int32_t Dx, Dy;
  };
  // Contour colours 1 to 4 are drawn one pixel left, up, right and down; the main colour 0 goes
  // last so it lies on top of them.
  static constexpr std::array<Contour, 4> kContours{{{1, -1, 0}, {2, 0, -1}, {3, 1, 0}, {4, 0, 1}}};
  for (const Contour& c : kContours) {
    if (colors[c.Index] != kNoContour) DrawInColor(canvas, text, colors[c.Index], rect, c.Dx, c.Dy, contour_flags);
  }
  DrawInColor(canvas, text, colors[0], rect, 0, 0, text_flags);
}

int32_t DrawTextPlain(gfx::HDC dc, std::string_view text, gfx::TRect& rect, uint32_t flags) {
  return gfx::DrawText(dc, text, rect, flags);
}

std::string FitTextWithEllipsis(vcl::TCanvas& canvas, std::string_view text, int32_t max_width) {
  if (max_width <= 0) return {};
  if (canvas.TextWidth(text) <= max_width) return std::string(text);
  std::string_view head = text;
  // Drops one character at a time and measures the head with "..." appended; when not even one
  // character with the ellipsis fits, the result is empty.
  while (!head.empty()) {
    head = head.substr(0, WithoutLastCharacter(head));
    std::string candidate = std::string(head) + "...";
    if (!head.empty() && canvas.TextWidth(candidate) <= max_width) return candidate;
  }
  return {};
}

gfx::TSize FontTextExtent(gfx::HFONT font, std::string_view text) {
  const TsScreenDC screen;
  // The previous font is put back before returning; a failed select or a failed measure gives {0,
  // 0}.
  const gfx::HFONT previous = gfx::SelectObject(screen.Get(), font);
  if (!previous) return {0, 0};
  gfx::TSize size{0, 0};
  if (!gfx::GetTextExtentPoint32(screen.Get(), text, size)) size = {0, 0};
  gfx::SelectObject(screen.Get(), previous);
  return size;
}

}  // namespace velour
