// "Cobalt (internal)": dark blue glass. A deep navy frame and client, a glassy
// navy-to-blue title, glossy dark-blue buttons with a cyan rim and halo when
// hot, a blue-tinted brushed-steel panel, cyan marks and a soft drop shadow.
#include <cmath>

#include "tools/skingen/ImageOut.h"
#include "tools/skingen/Sizing.h"
#include "tools/skingen/Skins.h"
#include "tools/skingen/Textures.h"
#include "tools/skingen/Widgets.h"

namespace skingen {

namespace {

// Each C() integer here is repeated by hand in kOptions (kBase is COLOR=3810846, kEdit is the EDIT
// COLOR). Nothing builds the option text from these constants, so a colour change needs both
// edits.
const Color kBase = C(3810846);
const Color kPanel = C(4599332);
const Color kText = C(16115937);
const Color kDim = C(11968662);
const Color kWhite = C(16777215);
const Color kCyan = C(16755270);
const Color kNearBlack = C(1182216);
const Color kFrameLine = C(1708044);
const Color kAccent = C(9195570);
const Color kEdit = C(2628116);
const Color kEditHot = C(3678744);
const Color kMenu = C(3285018);
const Color kSelection = C(10508840);
const Color kFrameBand = Rgb(34, 44, 68);
const Color kRed = Rgb(200, 50, 60);

// Forwards to MakeCells, with the matte defaulting to this file's kBase and key holes defaulting
// to off.
CellLayout Cells(int cells, int w, int h, int maskType, Color matte = kBase, bool keyHoles = false) {
  return MakeCells(cells, w, h, maskType, matte, keyHoles);
}

// A glass title button: a faint rounded pane with a light symbol; hot fills
// it with colour and gloss, pressed darkens it.
CellPainter GlassButton(Symbol symbol, Color hot, float symbolSize, float weight) {
  // Cell 0 is the resting pane, cell 1 is the hot fill, and any other index is the pressed fill,
  // Darker(hot, 0.3). All parameters are captured by value.
  return [=](Canvas& c, int cell) {
    const Box b = CellBox(c).Inset(1);
    const Radii r = Radii::All(4);
    if (cell == 0) {
      // At rest only a 7% white pane and a 16% white one-pixel rim are drawn, so most of what lies
      // beneath stays visible.
      c.Fill(RoundRect(b, r), Solid(kWhite), 0.07f);
      c.Fill(RoundRing(b, r, 1), Solid(kWhite), 0.16f);
    } else {
      const Color fill = cell == 1 ? hot : Darker(hot, 0.3f);
      c.Fill(RoundRect(b, r), VerticalRamp(b.top, b.bottom, Lighter(fill, 0.18f), Darker(fill, 0.12f)));
      // The gloss is the inner pane clipped to the region above 45% of the box height. If the cell
      // box is 24×18, b is {1,1,23,17} and the gloss ends at y = 1 + 16×0.45 = 8.2. It is 22%
      // white when hot and 10% when pressed.
      c.Fill(Intersection(RoundRect(b.Inset(1), r.Shrunk(1)), RoundRect({0, 0, b.right, b.top + b.Height() * 0.45f}, {})),
             Solid(kWhite), cell == 1 ? 0.22f : 0.1f);
      // Drawn last, so the rim (the fill darkened by 45%) covers the edge of the gloss.
      c.Fill(RoundRing(b, r, 1), Solid(Darker(fill, 0.45f)), 0.9f);
    }
    // Rounds the corner of the symbol square to whole pixels and then adds symbolSize, so the
    // square keeps its exact size. On 24×18 with size 8: cx 12, cy 9, h 4, area {8,5,16,13}. On
    // 16×14 with size 6: area {5,4,11,10}.
    const float cx = c.Width() / 2.0f, cy = c.Height() / 2.0f, h = symbolSize / 2;
    const Box area{std::round(cx - h), std::round(cy - h), std::round(cx - h) + symbolSize, std::round(cy - h) + symbolSize};
    DrawSymbol(c, symbol, area, cell == 0 ? kText : kWhite, weight);
  };
}

// Declares five 24×18 three-cell big buttons with an 8-pixel symbol, a 36-wide lone close button,
// and five 16×14 small buttons with a 6-pixel symbol and a thinner stroke. Close uses kRed as its
// hot colour and the others use kSelection. Each id matches a {name} in kOptions.
void DeclareTitle(SkinBuilder& b) {
  const struct {
    const char* id;
    Symbol symbol;
    Color hot;
  } big[] = {{"biconclose", Symbol::Close, kRed},
             {"biconmax", Symbol::Max, kSelection},
             {"biconmin", Symbol::Min, kSelection},
             {"biconnorm", Symbol::Restore, kSelection},
             {"biconhelp", Symbol::Help, kSelection}};
  for (const auto& g : big) b.Declare(g.id, Glyph(Cells(3, 24, 18, 1), GlassButton(g.symbol, g.hot, 8, 1.5f)));
  b.Declare("biclosealone", Glyph(Cells(3, 36, 18, 1), GlassButton(Symbol::Close, kRed, 8, 1.5f)));
  const struct {
    const char* id;
    Symbol symbol;
    Color hot;
  } small[] = {{"siconclose", Symbol::Close, kRed},
               {"siconmax", Symbol::Max, kSelection},
               {"siconmin", Symbol::Min, kSelection},
               {"siconnorm", Symbol::Restore, kSelection},
               {"siconhelp", Symbol::Help, kSelection}};
  for (const auto& g : small) b.Declare(g.id, Glyph(Cells(3, 16, 14, 1), GlassButton(g.symbol, g.hot, 6, 1.3f)));
}

// round picks the circular radio shape; every other field is shared by square and round boxes.
BoxStyle CheckStyle(bool round) {
  BoxStyle s;
  s.round = round;
  s.radius = 3;
  s.top = {Rgb(24, 30, 46), Rgb(28, 38, 60), Rgb(44, 56, 86)};
  s.bottom = {kEdit, Rgb(22, 30, 48), Rgb(36, 48, 76)};
  s.rim = {kAccent, kCyan, Lighter(kAccent, 0.2f)};
  s.mark = {kCyan, Lighter(kCyan, 0.3f), kCyan};
  return s;
}

void DeclareChecks(SkinBuilder& b) {
  // The grayed styles copy the normal ones with every state's mark set to kDim. grayedRound reuses
  // grayed's marks, so both grey alike.
  BoxStyle grayed = CheckStyle(false);
  grayed.mark = {kDim, kDim, kDim};
  BoxStyle grayedRound = CheckStyle(true);
  grayedRound.mark = grayed.mark;
  b.Declare("boxchecked", Glyph(Cells(3, 15, 15, 1), CheckBox(CheckStyle(false), Mark::Tick)));
  b.Declare("boxunchecked", Glyph(Cells(3, 15, 15, 1), CheckBox(CheckStyle(false), Mark::None)));
  b.Declare("boxgrayed", Glyph(Cells(3, 15, 15, 1), CheckBox(grayed, Mark::Square)));
  b.Declare("radiochecked", Glyph(Cells(3, 15, 15, 1), CheckBox(CheckStyle(true), Mark::Dot)));
  b.Declare("radiounchecked", Glyph(Cells(3, 15, 15, 1), CheckBox(CheckStyle(true), Mark::None)));
  b.Declare("radiograyed", Glyph(Cells(3, 15, 15, 1), CheckBox(grayedRound, Mark::Dot)));
  // Two 16×16 cells drawn inside a one-pixel margin: a cyan tick in cell 0 and a white one in cell
  // 1.
  b.Declare("check", Glyph(Cells(2, 16, 16, 1), [](Canvas& c, int cell) {
    DrawMark(c, {1, 1, 15, 15}, Mark::Tick, cell == 0 ? kCyan : kWhite, 2.2f);
  }));
  b.Declare("grip", Glyph(Cells(1, 12, 12, 1), [](Canvas& c, int) {
    // Row r holds r+1 dots stepping left 4 pixels from x=10, with rows 4 pixels apart. This gives
    // centres (10,3); (10,7),(6,7); (10,11),(6,11),(2,11): a six-dot triangle in the bottom-right
    // corner.
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col <= row; ++col) {
        const float x = 10.0f - 4.0f * static_cast<float>(col), y = 2.0f + 4.0f * static_cast<float>(row);
        c.Fill(Circle(x, y + 1, 1.1f), Solid(kDim), 0.8f);
      }
  }));
}

// frame.width, the four 5s passed to Border and BORDERWIDTH=5 in kOptions all hold the same value,
// but no code links them. Bottom-only radii leave the top corners square.
void DeclareFrame(SkinBuilder& b) {
  FrameStyle frame;
  frame.width = 5;
  frame.radii = Radii::Bottom(3);
  frame.outer = {kFrameLine, kFrameLine};
  frame.band = frame.bandInner = {kFrameBand, kFrameBand};
  frame.hairline = {kCyan, kCyan};
  // The cyan hairline is 10% opaque in the first state and 30% in the second; the title reuses
  // both values.
  frame.hairlineAlpha = {0.1f, 0.3f};
  b.Declare("form", Border(Cells(2, 12, 12, 1, kBase, true), 5, 5, 5, 5, 1, 0, Frame(frame)));

  // Copies the frame's outer line, band and hairline so that the title's edges match the form
  // border in both states.
  TitleStyle title;
  title.frame = 4;
  title.radius = 6;
  title.outer = frame.outer;
  title.frameBand = frame.band;
  title.top = title.bottom = {kWhite, kWhite};
  title.rampAlpha = 0;
  title.sheen = {0.12f, 0.18f};
  title.bottomLine = {kFrameLine, kFrameLine};
  title.topLight = {kWhite, kWhite};
  title.topLightAlpha = {0.08f, 0.16f};
  title.hairline = frame.hairline;
  title.hairlineAlpha = frame.hairlineAlpha;
  b.Declare("dragbar", Border(Cells(2, 24, 40, 1, kBase, true), 8, 8, 8, 1, 4, 0, TitleBand(title)));
  // Returns a tile painter for one line strength. The normal and hot dragbar patterns differ only
  // in alpha (0.16 and 0.28), and [DRAGBAR] names them as PATTERN and HOTPATTERN.
  const auto sheenLines = [](float alpha) {
    return [alpha](Canvas& c, int) {
      // An opaque navy tile: a see-through one would let whatever lies behind
      // the title show through the texture's share. Diagonal lines that meet
      // themselves across the tile's edges.
      c.Fill(RoundRect(CellBox(c), {}), Solid(Rgb(40, 58, 96)));
      c.FillAlpha([alpha](float x, float y) {
        // Adding 32, a multiple of 8, keeps the argument positive without shifting the lines. The
        // 16-pixel tile holds two 8-pixel periods, so the stripes wrap. x+y = 8 gives d 0 and x+y
        // = 9 gives d 1, both full strength; 9.5 gives 1.5, weight 0.4; 10 gives 2, clear.
        const float d = std::fmod(x + y + 32.0f, 8.0f);
        return (d < 1.2f ? 1.0f : d < 2.0f ? 0.4f : 0.0f) * alpha;
      }, Solid(kWhite));
    };
  };
  b.Declare("dragbarpattern", Texture(Cells(1, 16, 16, 1), 0, sheenLines(0.16f)));
  b.Declare("dragbarhotpattern", Texture(Cells(1, 16, 16, 1), 0, sheenLines(0.28f)));
}

void DeclareMenus(SkinBuilder& b) {
  // For a 19-pixel-high tile: above y=9.5 one ramp, and below it a second ramp that starts on a
  // colour darker than the first one ends on, leaving a step at the middle. y/9.5 and (y-9.5)/9.5
  // each run from 0 to 1 over their own half.
  const auto gloss = [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), {}), [](float, float y) {
      return y < 9.5f ? Mix(Rgb(96, 118, 160), Rgb(46, 58, 88), y / 9.5f) : Mix(Rgb(40, 50, 78), Rgb(22, 28, 44), (y - 9.5f) / 9.5f);
    });
  };
  b.Declare("menulinepattern", Texture(Cells(1, 8, 19, 0), 1, gloss));
  b.Declare("menulinehotpattern", Texture(Cells(1, 8, 19, 0), 1, gloss));
  b.Declare("menuline", Border(Cells(2, 12, 6, 0), 5, 0, 5, 1, 1, 0, [](Canvas& c, int cell) {
    // cell indexes the two-element fill and hair arrays, so only cells 0 and 1 are valid. The fill
    // integers equal [MENULINE] COLOR and HOTCOLOR.
    const size_t i = static_cast<size_t>(cell);
    const Color fill[2] = {C(3547674), C(4467746)};
    const float hair[2] = {0.1f, 0.3f};
    c.Fill(RoundRect(CellBox(c), {}), Solid(fill[i]));
    // Across the 12 pixels: bands at x 0–5 and 7–12, dark lines in columns 0 and 11, cyan
    // hairlines in columns 4 and 7 at per-state alpha, and a dark line along the bottom row of the
    // gap columns 5–6.
    for (const float x : {0.0f, 7.0f}) c.Fill(RoundRect({x, 0, x + 5, 6}, {}), Solid(kFrameBand));
    c.Fill(RoundRect({0, 0, 1, 6}, {}), Solid(kFrameLine));
    c.Fill(RoundRect({11, 0, 12, 6}, {}), Solid(kFrameLine));
    c.Fill(RoundRect({4, 0, 5, 6}, {}), Solid(kCyan), hair[i]);
    c.Fill(RoundRect({7, 0, 8, 6}, {}), Solid(kCyan), hair[i]);
    c.Fill(RoundRect({5, 5, 7, 6}, {}), Solid(kFrameLine));
  }));
  b.Declare("mainmenu", Border(Cells(1, 12, 12, 0, kMenu), 3, 3, 3, 3, 0, 3, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), Radii::All(3)), Solid(kMenu));
    c.Fill(RoundRing(CellBox(c), Radii::All(3), 1), Solid(kAccent));
  }));
  // A white plate with fill alpha 0.002, far fainter than its 22% white rim; all three states use
  // the same values.
  PlateStyle item;
  item.radii = Radii::All(3);
  item.top = item.bottom = {kWhite, kWhite, kWhite};
  item.fillAlpha = {0.002f, 0.002f, 0.002f};
  item.rim = {kWhite, kWhite, kWhite};
  item.rimAlpha = {0.22f, 0.22f, 0.22f};
  item.highlight = {0.25f, 0.25f, 0.25f};
  item.inset = {false, false, false};
  item.emptyFirstCell = true;
  item.bands = 3;
  b.Declare("menuitem", Border(Cells(2, 12, 12, 1, kMenu, true), 3, 3, 3, 3, 2, 0, Plate(item)));
  // The fill is the [ICOLINE] COLOR integer, with a one-pixel lighter line in the last column,
  // x=5.
  b.Declare("icoline", Border(Cells(1, 6, 6, 0), 0, 0, 1, 0, 0, 0, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), {}), Solid(C(2890774)));
    c.Fill(RoundRect({5, 0, 6, 6}, {}), Solid(Rgb(50, 62, 90)));
  }));
  b.Declare("dividerv", Border(Cells(1, 16, 2, 0), 4, 0, 4, 0, 5, 0, Rows({kFrameLine, Rgb(50, 62, 90)}, 4, kMenu)));
}

// Rim shared by push buttons and, as a copy, by slider thumbs: kFrameLine at rest, cyan when hot
// and kSelection when pressed, with no highlight when pressed. The fill alpha is only 0.002.
PlateStyle ButtonRim() {
  PlateStyle s;
  s.radii = Radii::All(4);
  s.top = s.bottom = {kWhite, kWhite, kWhite};
  s.fillAlpha = {0.002f, 0.002f, 0.002f};
  s.rim = {kFrameLine, kCyan, kSelection};
  s.highlight = {0.25f, 0.3f, 0};
  s.bands = 6;
  return s;
}

void DeclareControls(SkinBuilder& b) {
  // The ramp spans y 0 to 10, the full height of the 10-pixel tiles below, so each tile holds the
  // whole ramp.
  const auto band = [](Color top, Color bottom) {
    return [=](Canvas& c, int) { c.Fill(RoundRect(CellBox(c), {}), VerticalRamp(0, 10, top, bottom)); };
  };
  b.Declare("buttonpattern", Texture(Cells(1, 16, 10, 0), 4, band(Rgb(150, 172, 214), Rgb(66, 84, 122))));
  b.Declare("buttonhotpattern", Texture(Cells(1, 16, 10, 0), 4, band(Rgb(170, 206, 250), Rgb(80, 120, 180))));
  b.Declare("button", Border(Cells(3, 24, 24, 1, kBase, true), 6, 6, 6, 6, 0, 0, Plate(ButtonRim())));

  // Check-box hover plate: a cyan fill at 0.002 alpha and a half-opaque cyan rim, identical in
  // every state.
  PlateStyle hover;
  hover.radii = Radii::All(4);
  hover.top = hover.bottom = {kCyan, kCyan, kCyan};
  hover.fillAlpha = {0.002f, 0.002f, 0.002f};
  hover.rim = {kCyan, kCyan, kCyan};
  hover.rimAlpha = {0.5f, 0.5f, 0.5f};
  hover.highlight = {0, 0, 0};
  hover.inset = {false, false, false};
  hover.emptyFirstCell = true;
  b.Declare("checkbox", Border(Cells(2, 12, 12, 1), 4, 4, 4, 4, 6, 0, Plate(hover)));

  // The fill integers equal [EDIT] COLOR and HOTCOLOR; the rim changes from kAccent to cyan when
  // hot.
  b.Declare("edit", Border(Cells(2, 8, 8, 0), 2, 2, 2, 2, 1, 0, [](Canvas& c, int cell) {
    c.Fill(RoundRect(CellBox(c), {}), Solid(cell == 0 ? kEdit : kEditHot));
    c.Fill(RoundRing(CellBox(c), {}, 1), Solid(cell == 0 ? kAccent : kCyan));
  }));
  b.Declare("comboglyph", Glyph(Cells(3, 9, 6, 1), Arrow(Dir::Down, {kDim, kCyan, kWhite}, 8, 4.5f)));
  PlateStyle combo;
  combo.radii = Radii::All(3);
  // These six integers are the ones in [BUTTON] GRADIENTDATA and HOTGRADIENTDATA.
  combo.top = {C(7227962), C(11169350), C(6436898)};
  combo.bottom = {C(4598818), C(7225384), C(3810332)};
  combo.rim = {kFrameLine, kCyan, kFrameLine};
  combo.highlight = {0.2f, 0.3f, 0};
  combo.bands = 3;
  b.Declare("combobtn", Border(Cells(3, 16, 16, 1), 3, 3, 3, 3, 4, 0, Plate(combo)));

  // Bevel: the inner ring is split by the triangle (0,0)-(16,0)-(0,16), which is the part of a
  // 16×16 cell above its anti-diagonal. Raised panels light the top-left and shade the
  // bottom-right; low panels swap them, at 35% and 8%. The kFrameLine outer ring is painted last,
  // over both.
  const auto panel = [](bool low) {
    return [low](Canvas& c, int) {
      const Box box = CellBox(c);
      c.Fill(RoundRect(box, Radii::All(3)), Solid(kPanel), 0.002f);
      const Shape inner = RoundRing(box.Inset(1), Radii::All(2), 1);
      const Shape topLeft = Polygon({0, 0, 16, 0, 0, 16});
      c.Fill(Intersection(inner, topLeft), Solid(low ? kNearBlack : kWhite), low ? 0.35f : 0.15f);
      c.Fill(Subtract(inner, topLeft), Solid(low ? kWhite : kNearBlack), low ? 0.08f : 0.2f);
      c.Fill(RoundRing(box, Radii::All(3), 1), Solid(kFrameLine));
    };
  };
  b.Declare("panel", Border(Cells(1, 16, 16, 1, kPanel, true), 5, 5, 5, 5, 0, 0, panel(false)));
  b.Declare("panellow", Border(Cells(1, 16, 16, 1, kPanel, true), 5, 5, 5, 5, 0, 0, panel(true)));
  b.Declare("groupbox", Border(Cells(1, 12, 12, 1), 3, 3, 3, 3, 0, 0, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), Radii::All(3)), Solid(kBase), 0.002f);
    c.Fill(RoundRing(CellBox(c), Radii::All(3), 1), Solid(kAccent), 0.85f);
    c.Fill(RoundRing(CellBox(c).Inset(1), Radii::All(2), 1), Solid(kNearBlack), 0.25f);
  }));
}

void DeclareScrollBars(SkinBuilder& b) {
  // The track is near-black at 30% fill in the first state and 45% in the others, with an accent
  // rim at 45% and 60%.
  PlateStyle track;
  track.radii = Radii::All(2);
  track.margin = {1, 1, 1, 1};
  track.top = track.bottom = track.rim = {kNearBlack, kNearBlack, kNearBlack};
  track.fillAlpha = {0.3f, 0.45f, 0.45f};
  track.rim = {kAccent, kAccent, kAccent};
  track.rimAlpha = {0.45f, 0.6f, 0.6f};
  track.highlight = {0, 0, 0};
  track.inset = {false, false, false};
  b.Declare("track", Border(Cells(2, 10, 10, 1), 3, 3, 3, 3, 4, 0, Plate(track)));

  PlateStyle button;
  button.radii = Radii::All(3);
  button.margin = {1, 1, 1, 1};
  // At rest the plate is kBase with rimAlpha 0. Hot and pressed take their integers from
  // [BUTTON]'s gradients, and only the hot state gets a highlight.
  button.top = {kBase, C(11169350), C(6436898)};
  button.bottom = {kBase, C(7225384), C(3810332)};
  button.rim = {kBase, Lighter(kCyan, 0.1f), kFrameLine};
  button.rimAlpha = {0, 0.7f, 1};
  button.highlight = {0, 0.3f, 0};
  button.emptyFirstCell = true;
  button.bands = 4;
  b.Declare("scrollbtn", Border(Cells(3, 16, 16, 1), 4, 4, 4, 4, 3, 0, Plate(button)));
  const PerState<Color> arrow = {kDim, kCyan, kWhite};
  b.Declare("arrowleft", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Left, arrow, 7, 4)));
  b.Declare("arrowright", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Right, arrow, 7, 4)));
  b.Declare("arrowup", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Up, arrow, 7, 4)));
  b.Declare("arrowdown", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Down, arrow, 7, 4)));

  // Thumbs copy ButtonRim and then add a 1-pixel margin, a 3-pixel radius and three bands. sliderh
  // and sliderv swap cell width and height, and also swap the 5 and 4 passed to Border.
  PlateStyle thumb = ButtonRim();
  thumb.margin = {1, 1, 1, 1};
  thumb.radii = Radii::All(3);
  thumb.bands = 3;
  b.Declare("sliderh", Border(Cells(3, 16, 12, 1, kEdit, true), 5, 4, 5, 4, 0, 0, Plate(thumb)));
  b.Declare("sliderv", Border(Cells(3, 12, 16, 1, kEdit, true), 4, 5, 4, 5, 0, 0, Plate(thumb)));
  // Three 0.5-wide strokes at 1.5, 3.5 and 5.5, each running from 1 to 5. The horizontal grip
  // draws them upright on 8×6, and the vertical grip lays them flat on 6×8. The colour steps
  // through kDim, cyan and white by cell.
  const auto grip = [](bool vertical) {
    return [vertical](Canvas& c, int cell) {
      const Color line = cell == 0 ? kDim : cell == 1 ? kCyan : kWhite;
      for (int k = 0; k < 3; ++k) {
        const float p = 1.5f + 2.0f * static_cast<float>(k);
        c.Fill(vertical ? Segment(1, p, 5, p, 0.5f) : Segment(p, 1, p, 5, 0.5f), Solid(line), 0.85f);
      }
    };
  };
  b.Declare("griph", Glyph(Cells(3, 8, 6, 1), grip(false)));
  b.Declare("gripv", Glyph(Cells(3, 6, 8, 1), grip(true)));
}

// Two 48×48 cells side by side in a 96×48 image, stored as SHADOW.PNG for EXBORDER. The window
// {12,10,36,36} leaves 12 pixels to the left, right and below but 10 above, and dropY 2 lowers the
// shadow. Cell 1 peaks at 0.36 instead of 0.3 and adds a cyan ring one pixel outside the window at
// alpha 60/255.
Canvas ShadowImage() {
  Canvas canvas(96, 48);
  for (int cell = 0; cell < 2; ++cell) {
    Canvas c(48, 48);
    ShadowStyle s;
    s.window = {12, 10, 36, 36};
    s.radius = 5;
    s.spread = 12;
    s.overlap = 6;
    s.peak = cell == 0 ? 0.3f : 0.36f;
    s.dropY = 2;
    DrawShadow(c, s);
    if (cell == 1) c.Fill(RoundRing(Box{12, 10, 36, 36}.Inset(-1), Radii::All(5), 1), Solid(kCyan), 60.0f / 255.0f);
    canvas.Draw(c, cell * 48, 0);
  }
  return canvas;
}

// GLOWCYAN is 42×42 around core {8,8,34,34} with falloff 8, and TITLEGLOW is 36×30 around
// {6,6,30,24} with falloff 6. In both, the falloff equals the margin on every side. Only TITLEGLOW
// tints its core (coreAlpha 0.12).
Canvas Halo(int w, int h, Box core, float falloff, float coreAlpha) {
  Canvas canvas(w, h);
  HaloStyle s;
  s.core = core;
  s.radius = 4;
  s.color = kCyan;
  s.falloff = falloff;
  s.peak = 0.55f;
  s.coreColor = kCyan;
  s.coreAlpha = coreAlpha;
  DrawHalo(canvas, s);
  return canvas;
}

// Passed to Finish. Every {name} matches an id given to Declare above, and every !NAME! file is
// one added in MakeCobalt.
const char* const kOptions = R"([GLOBALINFO]
VERSION=6.4
AUTHOR=Showcase project
DESCRIPTION=Cobalt - dark blue glass skin
MASTERBITMAP=MASTER.BMP
COLOR=3810846
HOTCOLOR=4599332
FONTCOLOR=16115937
TCTOP=16777215
TCBOTTOM=16755270
SHADOW1COLOR=1182216
SHADOW1OFFSET=1
SHADOW1BLUR=2
SHADOW1TRANSPARENCY=40
BIKEEPHUE=0
BICONCLOSEGLOW=1
BICONCLOSEGLOWMARGIN=6
BICONMAXGLOW=1
BICONMAXGLOWMARGIN=6
BICONMINGLOW=1
BICONMINGLOWMARGIN=6
BISPACE=2
BIRIGHT=4
BILEFT=4
BORDERWIDTH=5
TITLEHEIGHT=28
MAXHEIGHT=24
FORMOFFSET=6
BORDERMODE=0
BORDERCOLOR=9195570
EXBORDER=!SHADOW.PNG!2!0!3!0018!0016!0018!0018
BICONCLOSE={biconclose}
BICONMAX={biconmax}
BICONMIN={biconmin}
BICONNORM={biconnorm}
BICONHELP={biconhelp}
BICLOSEALONE={biclosealone}
SICONCLOSE={siconclose}
SICONMAX={siconmax}
SICONMIN={siconmin}
SICONNORM={siconnorm}
SICONHELP={siconhelp}
BICONCLOSEGLOW0=!TITLEGLOW.PNG!1!0!4
BICONMAXGLOW0=!TITLEGLOW.PNG!1!0!4
BICONMINGLOW0=!TITLEGLOW.PNG!1!0!4
BOXCHECKED={boxchecked}
BOXUNCHECKED={boxunchecked}
BOXGRAYED={boxgrayed}
RADIOCHECKED={radiochecked}
RADIOUNCHECKED={radiounchecked}
RADIOGRAYED={radiograyed}
CHECK={check}
GRIPIMAGE={grip}

[FORM]
COLOR=3810846
HOTCOLOR=3810846
FONTCOLOR=16115937
HOTFONTCOLOR=16115937
BORDERSMASK={form}

[DRAGBAR]
COLOR=3154460
HOTCOLOR=3415058
GRADIENTPERCENT=70
GRADIENTDATA=3154460;4994604;100;1;0
HOTGRADIENTPERCENT=70
HOTGRADIENTDATA=3415058;8537640;55;1;0;8537640;4596758;45;1;0
IMAGEPERCENT=30
HOTIMAGEPERCENT=30
PATTERN={dragbarpattern}
HOTPATTERN={dragbarhotpattern}
FONTCOLOR=11968662
HOTFONTCOLOR=16777215
BORDERSMASK={dragbar}

[CAPTION]
COLOR=1708044
HOTCOLOR=1708044
TRANSPARENCY=60
HOTTRANSPARENCY=50
FONTCOLOR=11968662
HOTFONTCOLOR=16777215
HOTTCBOTTOM=1182216
HGSIZE=4
HGCOL=16755270

[MENULINE]
COLOR=3547674
HOTCOLOR=4467746
GRADIENTPERCENT=60
GRADIENTDATA=4467746;3547674;100;0;0
HOTGRADIENTPERCENT=60
HOTGRADIENTDATA=4467746;3547674;100;0;0
IMAGEPERCENT=40
HOTIMAGEPERCENT=40
PATTERN={menulinepattern}
HOTPATTERN={menulinehotpattern}
FONTCOLOR=11968662
HOTFONTCOLOR=16777215
BORDERSMASK={menuline}

[WEBBUTTON]
PARENTCLASS=MENULINE

[MAINMENU]
COLOR=3285018
BORDERSMASK={mainmenu}

[MENUITEM]
TRANSPARENCY=100
HOTTRANSPARENCY=0
COLOR=3285018
HOTCOLOR=10508840
HOTGRADIENTPERCENT=100
HOTGRADIENTDATA=10508840;14453820;100;1;0
FONTCOLOR=16115937
HOTFONTCOLOR=16777215
BORDERSMASK={menuitem}

[ICOLINE]
COLOR=2890774
BORDERSMASK={icoline}

[DIVIDERV]
BORDERSMASK={dividerv}

[TOOLBAR]
COLOR=4599332
FONTCOLOR=11968662

[SPEEDBUTTON]
PARENTCLASS=BUTTON
[SPEEDBUTTON_SMALL]
PARENTCLASS=SPEEDBUTTON
[TOOLBUTTON]
PARENTCLASS=BUTTON
[COLHEADER]
PARENTCLASS=BUTTON

[BUTTON]
COLOR=4598818
HOTCOLOR=7225384
GRADIENTPERCENT=60
GRADIENTDATA=7227962;4598818;50;0;0;4598818;3810332;50;0;0
HOTGRADIENTPERCENT=60
HOTGRADIENTDATA=11169350;7225384;50;0;0;7225384;6436898;50;0;0
IMAGEPERCENT=40
HOTIMAGEPERCENT=40
PATTERN={buttonpattern}
HOTPATTERN={buttonhotpattern}
FONTCOLOR=16115937
TCBOTTOM=1182216
HOTFONTCOLOR=16777215
HOTTCBOTTOM=1182216
HGSIZE=3
HGCOL=16755270
SHOWFOCUS=TRUE
FADINGENABLED=TRUE
FADINGITERATIONS=20
GLOW=1
GLOWMARGIN=6
GLOW0=!GLOWCYAN.PNG!1!0!3!0014!0014!0014!0014
BORDERSMASK={button}

[CHECKBOX]
TRANSPARENCY=100
HOTTRANSPARENCY=70
HOTCOLOR=10508840
FONTCOLOR=16115937
HOTFONTCOLOR=16777215
FADINGENABLED=TRUE
FADINGITERATIONS=20
GLOW=1
GLOWMARGIN=6
GLOW0=!GLOWCYAN.PNG!1!0!3!0014!0014!0014!0014
BORDERSMASK={checkbox}

[RADIOBUTTON]
PARENTCLASS=CHECKBOX

[EDIT]
COLOR=2628116
HOTCOLOR=3678744
FONTCOLOR=16115937
HOTFONTCOLOR=16777215
GLOW=1
GLOWMARGIN=6
GLOW0=!GLOWCYAN.PNG!1!0!3!0014!0014!0014!0014
BORDERSMASK={edit}

[COMBOBOX]
PARENTCLASS=EDIT
GLYPHMASK={comboglyph}
[COMBOBTN]
COLOR=4598818
HOTCOLOR=7225384
BORDERSMASK={combobtn}

[PANEL]
COLOR=4599332
IMAGEPERCENT=35
PATTERN=STEEL.JPG
GRADIENTPERCENT=65
GRADIENTDATA=4993576;4073504;100;0;0
FONTCOLOR=11968662
HOTFONTCOLOR=16777215
GIVEOWNFONT=TRUE
BORDERSMASK={panel}
[PANEL_LOW]
PARENTCLASS=PANEL
BORDERSMASK={panellow}
[GROUPBOX]
TRANSPARENCY=100
FONTCOLOR=16115937
BORDERSMASK={groupbox}
[DIALOG]
PARENTCLASS=FORM

[SCROLLBAR1H]
COLOR=2628116
HOTCOLOR=3285018
BORDERSMASK={track}
[SCROLLBAR2H]
PARENTCLASS=SCROLLBAR1H
[SCROLLBAR1V]
PARENTCLASS=SCROLLBAR1H
[SCROLLBAR2V]
PARENTCLASS=SCROLLBAR1H
[SCROLLBTNLEFT]
COLOR=3810846
HOTCOLOR=7225384
BORDERSMASK={scrollbtn}
GLYPHMASK={arrowleft}
[SCROLLBTNRIGHT]
PARENTCLASS=SCROLLBTNLEFT
GLYPHMASK={arrowright}
[SCROLLBTNTOP]
PARENTCLASS=SCROLLBTNLEFT
GLYPHMASK={arrowup}
[SCROLLBTNBOTTOM]
PARENTCLASS=SCROLLBTNLEFT
GLYPHMASK={arrowdown}
[SCROLLSLIDERH]
COLOR=7227962
HOTCOLOR=11169350
GRADIENTPERCENT=100
GRADIENTDATA=7227962;4598818;100;0;0
HOTGRADIENTPERCENT=100
HOTGRADIENTDATA=11169350;7225384;100;0;0
BORDERSMASK={sliderh}
GLYPHMASK={griph}
[SCROLLSLIDERV]
PARENTCLASS=SCROLLSLIDERH
GRADIENTDATA=7227962;4598818;100;1;0
HOTGRADIENTDATA=11169350;7225384;100;1;0
BORDERSMASK={sliderv}
GLYPHMASK={gripv}
)";

}  // namespace

Skin MakeCobalt() {
  // Files are added before the Declare calls, and Finish runs after all of them. PadArchive then
  // takes the finished skin and the STEEL.JPG name added above.
  SkinBuilder b("Cobalt (internal)", 256);
  b.AddMaster("MASTER.BMP");
  b.AddPng("SHADOW.PNG", ShadowImage());
  b.AddPng("GLOWCYAN.PNG", Halo(42, 42, {8, 8, 34, 34}, 8, 0));
  b.AddPng("TITLEGLOW.PNG", Halo(36, 30, {6, 6, 30, 24}, 6, 0.12f));
  b.AddJpeg("STEEL.JPG", BrushedMetal(160, 120, Rgb(128, 130, 134), 11), 85);
  DeclareTitle(b);
  DeclareChecks(b);
  DeclareFrame(b);
  DeclareMenus(b);
  DeclareControls(b);
  DeclareScrollBars(b);
  Skin skin = b.Finish(kOptions);
  // The size the program stores this internal skin with.
  PadArchive(skin, "STEEL.JPG", 32689);
  return skin;
}

}  // namespace skingen
