// LayoutText: DrawText's layout of a text in a rectangle (the flags as Text.h
// describes them), its measuring, and its drawing.
#include <algorithm>
#include <vector>

#include "platform/gfx/FontGlyph.h"
#include "platform/gfx/FontRaster.h"
#include "platform/gfx/FontUtf8.h"
#include "platform/gfx/Text.h"

namespace gfx {

namespace {

// One character as laid out, underlined when a prefix marked it.
struct Cell {
  // Lays out UTF-8 text in a rectangle the DrawText way and then either measures it or draws it.
  // The text is decoded and turned into cells by prefix processing. The cells are split at line
  // breaks, wrapped under DT_WORDBREAK and shortened with an ellipsis. The resulting lines are
  // either measured for DT_CALCRECT or aligned and drawn through a CoverageEmitter clipped to the
  // rectangle. One Advances object serves wrapping, ellipsis, measuring and drawing, so all of
  // them agree on every width, tabs included.
  char32_t code = 0;
  // Set only by ApplyPrefixes, for the character after a single '&'; DrawLine underlines it across
  // its advance.
  bool underlined = false;
};
using Cells = std::vector<Cell>;

// Any of the three gives the same end ellipsis.
constexpr uint32_t kEllipsisFlags = DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS;
constexpr int64_t kTabStopChars = 8;

// Wrapping may break at these characters, but they never cause a wrap themselves.
constexpr bool IsBreakSpace(char32_t code) { return code == U' ' || code == U'\t'; }

// Widths along one line; with expanded tabs a tab reaches the next stop,
// counted from the start of the line.
class Advances {
 public:
  // A tab_stop_ of 0 leaves tabs at their glyph advance; the average width is held to at least 1,
  // so stops are at least 8 pixels apart.
  Advances(const FontFace& face, bool expand_tabs)
      : face_(face), tab_stop_(expand_tabs ? kTabStopChars * std::max(1, face.Metrics().tmAveCharWidth) : 0) {}

  int64_t At(char32_t code, int64_t x) const {
    // Moves to the next multiple of tab_stop_; with a stop of 56, a tab at x 60 advances 52, and
    // one at x 56 advances a full 56.
    if (tab_stop_ > 0 && IsTab(code)) return (x / tab_stop_ + 1) * tab_stop_ - x;
    return face_.GlyphOf(code)->Advance;
  }

  int64_t Width(const Cells& line) const {
    int64_t x = 0;
    // Starts from x 0, so tab stops are measured from the line's own start.
    for (const Cell& cell : line) x += At(cell.code, x);
    return x;
  }

 private:
  const FontFace& face_;
  int64_t tab_stop_;
};

// Turns '&x' into an underlined x and '&&' into a plain '&'; for example, 'Save &As' becomes S, a,
// v, e, a space, an underlined A and s.
Cells ApplyPrefixes(const std::u32string& codes, uint32_t format) {
  Cells cells;
  cells.reserve(codes.size());
  const bool prefixes = (format & DT_NOPREFIX) == 0;
  const bool underline = (format & DT_HIDEPREFIX) == 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (!prefixes || codes[i] != U'&') {
      cells.push_back({codes[i], false});
      continue;
    }
    if (++i == codes.size()) break;  // a last "&" marks nothing
    cells.push_back({codes[i], underline && codes[i] != U'&'});
  }
  return cells;
}

std::vector<Cells> SplitLines(const Cells& cells) {
  std::vector<Cells> lines;
  Cells current;
  for (size_t i = 0; i < cells.size(); ++i) {
    const char32_t code = cells[i].code;
    if (code != U'\r' && code != U'\n') {
      current.push_back(cells[i]);
      continue;
    }
    if (code == U'\r' && i + 1 < cells.size() && cells[i + 1].code == U'\n') ++i;
    lines.push_back(std::move(current));
    current.clear();
  }
  // Adds an empty last line only when no break came before, so 'a\n' gives one line and '\n' alone
  // gives one empty line.
  if (!current.empty() || lines.empty()) lines.push_back(std::move(current));
  return lines;
}

// Greedy wrapping of one line at width. Every pass takes at least one
// character, so the loop ends for any width.
void WrapLine(const Cells& line, int64_t width, const Advances& advances, std::vector<Cells>& out) {
  const size_t n = line.size();
  size_t i = 0;
  bool continuation = false;
  // An empty line still yields one empty output line, because the body runs once.
  do {
    if (continuation) {
      while (i < n && IsBreakSpace(line[i].code)) ++i;
      if (i == n) break;
    }
    const size_t start = i;
    size_t space_run = n;  // where the last run of spaces after a word begins
    size_t end = n;
    size_t next = n;
    int64_t x = 0;
    for (size_t j = start; j < n; ++j) {
      const char32_t code = line[j].code;
      const int64_t advance = advances.At(code, x);
      if (IsBreakSpace(code)) {
        // Marks where the latest run of spaces after a word begins; spaces themselves never
        // overflow and only widen x.
        if (j > start && !IsBreakSpace(line[j - 1].code)) space_run = j;
      } else if (x + advance > width) {
        if (space_run != n) {
          // Breaks before the spaces; 'ab cd ef' overflowing at 'e' gives 'ab cd', and the next
          // pass skips the space.
          end = next = space_run;
        } else if (width > 0) {
          // With no space yet, breaks before the overflowing character but takes at least one
          // character.
          end = next = std::max(j, start + 1);
        } else {
          // With a width of 0 or less, keeps the whole word.
          end = j;
          while (end < n && !IsBreakSpace(line[end].code)) ++end;
          next = end;
        }
        break;
      }
      x += advance;
    }
    const auto first = line.begin();
    out.emplace_back(first + static_cast<std::ptrdiff_t>(start), first + static_cast<std::ptrdiff_t>(end));
    i = next;
    continuation = true;
  } while (i < n);
}

Cells WithEllipsis(const Cells& line, int64_t width, const Advances& advances) {
  if (advances.Width(line) <= width) return line;
  const Cells dots(3, Cell{U'.', false});
  const int64_t dots_width = advances.Width(dots);
  Cells out;
  int64_t x = 0;
  for (const Cell& cell : line) {
    const int64_t advance = advances.At(cell.code, x);
    // Keeps characters while they and the dots still fit, and stops at the first that does not;
    // with a width of 40, dots 12 wide and characters 10 wide, it keeps two, since a third would
    // reach 42.
    if (x + advance + dots_width > width) break;
    out.push_back(cell);
    x += advance;
  }
  out.insert(out.end(), dots.begin(), dots.end());
  return out;
}

std::vector<Cells> BreakIntoLines(const Cells& cells, int64_t width, uint32_t format, const Advances& advances) {
  std::vector<Cells> lines;
  // A single line keeps the break characters as cells and ignores DT_WORDBREAK.
  if (format & DT_SINGLELINE) {
    lines.push_back(cells);
  } else {
    for (const Cells& line : SplitLines(cells)) {
      if (format & DT_WORDBREAK) {
        WrapLine(line, width, advances, lines);
      } else {
        lines.push_back(line);
      }
    }
  }
  if (format & kEllipsisFlags) {
    // Applies the ellipsis after wrapping, to each resulting line.
    for (Cells& line : lines) line = WithEllipsis(line, width, advances);
  }
  return lines;
}

int64_t LineLeft(const TRect& rect, int64_t line_width, uint32_t format) {
  // A line wider than the rectangle starts left of it; for a rect of 0..100, a width of 30 starts
  // at 35 and a width of 130 at -15.
  if (format & DT_CENTER) return rect.Left + (int64_t{rect.Right} - rect.Left - line_width) / 2;
  if (format & DT_RIGHT) return rect.Right - line_width;
  return rect.Left;
}

int64_t TextTop(const TRect& rect, int64_t height, uint32_t format) {
  if ((format & DT_SINGLELINE) == 0) return rect.Top;
  // With Top 0, Bottom 20 and height 13, centred text starts at 3 and bottom-aligned text at 7.
  if (format & DT_VCENTER) return rect.Top + (int64_t{rect.Bottom} - rect.Top - height) / 2;
  if (format & DT_BOTTOM) return rect.Bottom - height;
  return rect.Top;
}

void DrawLine(const FontFace& face, const Cells& line, int64_t x, int64_t y, uint32_t format,
              const Advances& advances, CoverageEmitter& emit) {
  const bool glyphs = (format & DT_PREFIXONLY) == 0;
  const FontDecorations& lines = face.Decorations();
  // The pen starts at 0 as in Advances::Width, so tab widths here match the width used for
  // alignment.
  int64_t pen = 0;
  for (const Cell& cell : line) {
    const int64_t advance = advances.At(cell.code, pen);
    if (glyphs) emit.Glyph(*face.GlyphOf(cell.code), x + pen, y);
    // Prefix underlines are drawn even with DT_PREFIXONLY, which skips only the glyphs and the
    // font's own lines.
    if (cell.underlined) emit.Solid(x + pen, y + lines.UnderlineTop, advance, lines.UnderlineThickness);
    pen += advance;
  }
  if (glyphs) DrawFontLines(face, emit, x, y, pen);
}

}  // namespace

int32_t LayoutText(const FontFace& face, std::string_view text, TRect& rect, uint32_t format,
                   const CoverageSink& sink) {
  if (text.empty()) {
    if (format & DT_CALCRECT) {
      rect.Right = rect.Left;
      rect.Bottom = rect.Top;
    }
    return 0;
  }
  const TextMetric& metrics = face.Metrics();
  const Advances advances(face, (format & DT_EXPANDTABS) != 0);
  // Computed in 64 bits so that a rectangle spanning the int32 range does not overflow; the result
  // may be negative.
  const int64_t width = int64_t{rect.Right} - rect.Left;
  const std::vector<Cells> lines = BreakIntoLines(ApplyPrefixes(DecodeUtf8(text), format), width, format, advances);
  const int64_t line_height =
      int64_t{metrics.tmHeight} + ((format & DT_EXTERNALLEADING) ? metrics.tmExternalLeading : 0);
  // Counts every line, including empty ones.
  const int64_t height = line_height * static_cast<int64_t>(lines.size());

  if (format & DT_CALCRECT) {
    int64_t widest = 0;
    for (const Cells& line : lines) widest = std::max(widest, advances.Width(line));
    rect.Right = SaturateToInt32(rect.Left + widest);
    rect.Bottom = SaturateToInt32(rect.Top + height);
    return SaturateToInt32(height);
  }

  const int64_t top = TextTop(rect, height, format);
  // DT_NOCLIP passes no clip rectangle; otherwise output is limited to rect.
  CoverageEmitter emit(sink, {0, 0}, 0, (format & DT_NOCLIP) ? std::nullopt : std::optional<TRect>(rect));
  for (size_t k = 0; k < lines.size(); ++k) {
    const Cells& line = lines[k];
    DrawLine(face, line, LineLeft(rect, advances.Width(line), format), top + static_cast<int64_t>(k) * line_height,
             format, advances, emit);
  }
  const bool offset = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
  // For bottom-aligned single lines this is Bottom minus Top; with Top 0, Bottom 20, height 13 and
  // DT_VCENTER, it is 16.
  return SaturateToInt32(offset ? top + height - rect.Top : height);
}

}  // namespace gfx
