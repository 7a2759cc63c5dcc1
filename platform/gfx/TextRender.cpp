// One line of text: TextExtent and RenderLine.
#include "platform/gfx/FontGlyph.h"
#include "platform/gfx/FontRaster.h"
#include "platform/gfx/FontUtf8.h"
#include "platform/gfx/Text.h"

namespace gfx {

// Width is the sum of the advances of the decoded characters, added in 64 bits and then saturated
// to int32. The height is the face's tmHeight even when the text is empty.
TSize TextExtent(const FontFace& face, std::string_view text) {
  int64_t width = 0;
  for (const char32_t code : DecodeUtf8(text)) width += face.GlyphOf(code)->Advance;
  return {SaturateToInt32(width), face.Metrics().tmHeight};
}

int32_t RenderLine(const FontFace& face, std::string_view text, int32_t x, int32_t y, const CoverageSink& sink) {
  CoverageEmitter emit(sink, {x, y}, QuarterTurns(face.Logical().Escapement), std::nullopt);
  int64_t pen = 0;
  for (const char32_t code : DecodeUtf8(text)) {
    const auto glyph = face.GlyphOf(code);
    emit.Glyph(*glyph, pen, 0);
    pen += glyph->Advance;
  }
  // Called after the loop, so it receives the line's whole advance as its length. The same total
  // is returned.
  DrawFontLines(face, emit, 0, 0, pen);
  return SaturateToInt32(pen);
}

}  // namespace gfx
