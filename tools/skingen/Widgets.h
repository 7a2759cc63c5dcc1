// The drawings our skins share, each parameterised by a skin's palette:
// rounded plates (buttons, hover tints, track grooves), window frames and
// title bands, check and radio boxes, arrows, title-button symbols, halos and
// window shadows.
#pragma once

#include <array>

#include "tools/skingen/Raster.h"
#include "tools/skingen/Shapes.h"
#include "tools/skingen/SkinBuilder.h"

namespace skingen {

template <class T>
using PerState = std::array<T, 3>;

Box CellBox(const Canvas& c);

// A rounded plate filling the cell: a vertical fill ramp, a 1-px rim, a 1-px
// inner highlight (an inner shadow instead where `inset` is set) and an
// optional gloss over the upper half.
struct PlateStyle {
  Radii radii = Radii::All(4);
  Box margin{};  // space left around the plate inside the cell
  PerState<Color> top{}, bottom{}, rim{};
  PerState<float> fillAlpha{1, 1, 1};
  PerState<float> rimAlpha{1, 1, 1};
  PerState<float> highlight{0.6f, 0.6f, 0};
  PerState<bool> inset{false, false, true};
  PerState<float> gloss{0, 0, 0};
  bool emptyFirstCell = false;  // state 0 shows nothing
  // For masks whose sides are tiled: the vertical shading is squeezed into
  // bands this high at the top and bottom (the border widths), the rows
  // between stay uniform.
  float bands = 0;
};
CellPainter Plate(PlateStyle style);
void DrawPlate(Canvas& canvas, const PlateStyle& style, int cell);

// A window frame: outer line, band, optional inner hairline; rounded bottom
// (and top) corners cut as holes. Cells: 0 inactive, 1 active.
struct FrameStyle {
  int width = 4;
  Radii radii{};
  std::array<Color, 2> outer{}, band{}, bandInner{}, hairline{};
  std::array<float, 2> hairlineAlpha{0, 0};
};
CellPainter Frame(FrameStyle style);

// The title band: the frame's look in the side bands, a vertical ramp
// between, rounded top corners, a bottom line and an optional sheen.
struct TitleStyle {
  int frame = 4;
  float radius = 6;
  std::array<Color, 2> outer{}, frameBand{}, top{}, bottom{}, bottomLine{};
  std::array<Color, 2> topLight{};
  std::array<float, 2> topLightAlpha{0, 0};
  std::array<float, 2> sheen{0, 0};
  // Alpha of the ramp between the side bands (0: see-through, for bands
  // blended over the section's own gradient).
  float rampAlpha = 1;
  // The frame's inner hairline, continued down the side bands.
  std::array<Color, 2> hairline{};
  std::array<float, 2> hairlineAlpha{0, 0};
};
CellPainter TitleBand(TitleStyle style);

enum class Mark { None, Tick, Square, Dot };

struct BoxStyle {
  bool round = false;  // radio: a circle
  float radius = 3;
  int inset = 1;  // empty pixels around the box
  PerState<Color> top{}, bottom{}, rim{}, mark{};
  float rimWidth = 1;
};
CellPainter CheckBox(BoxStyle style, Mark mark);
void DrawMark(Canvas& canvas, Box box, Mark mark, Color color, float weight);

enum class Dir { Left, Right, Up, Down };
// A filled, slightly rounded triangle centred in the cell.
CellPainter Arrow(Dir dir, PerState<Color> colors, float length, float depth);

enum class Symbol { Close, Max, Min, Restore, Help };
// A title-button symbol centred in `area`, stroked `weight` px wide.
void DrawSymbol(Canvas& canvas, Symbol symbol, Box area, Color color, float weight);

// A halo around a rounded core: alpha falls off smoothly over `falloff`
// pixels outside the core, so the side bands are uniform along each edge.
// The core itself gets `coreAlpha` of `coreColor`.
struct HaloStyle {
  Box core{};
  float radius = 4;
  Color color{};
  float falloff = 8;
  float peak = 0.6f;
  Color coreColor{1, 1, 1};
  float coreAlpha = 0;
};
void DrawHalo(Canvas& canvas, const HaloStyle& style);

// A soft shadow of a window rectangle (`window`, rounded `radius`), falling
// off over `spread` pixels outside it and reaching `overlap` pixels under it;
// deeper inside, the shadow is transparent.
struct ShadowStyle {
  Box window{};
  float radius = 4;
  float spread = 10;
  float overlap = 6;
  float peak = 0.45f;
  Color color{};
  float dropY = 0;
};
void DrawShadow(Canvas& canvas, const ShadowStyle& style);

// Horizontal lines, one colour per row from the top, fading towards both
// ends over `fade` pixels (fading mixes towards `ground`, as keyed cells
// cannot fade their alpha).
CellPainter Rows(std::vector<Color> rows, int fade, Color ground);

}  // namespace skingen
