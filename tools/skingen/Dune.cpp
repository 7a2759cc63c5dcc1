// "Dune (internal)": warm sand. Sun-bleached sand with dune ripples, an ochre
// title with terracotta tabs hanging from its top edge, cream buttons with a
// sun glint and a warm halo, scalloped cream menus with a terracotta accent,
// and a centred warm shadow frame.
#include <cmath>
#include <numbers>

#include "tools/skingen/ImageOut.h"
#include "tools/skingen/Sizing.h"
#include "tools/skingen/Skins.h"
#include "tools/skingen/Textures.h"
#include "tools/skingen/Widgets.h"

namespace skingen {

namespace {

const Color kBase = C(12902124);
const Color kLight = C(15792895);
const Color kPanel = C(13494002);
const Color kText = C(1585224);
const Color kDim = C(6061206);
const Color kTerracotta = C(2974404);
const Color kBrown = C(2642040);
const Color kOchre = C(8304862);
const Color kOchreDeep = C(5673668);
const Color kSelection = C(8568550);
const Color kButtonTop = C(13954296);
const Color kButtonBottom = C(10800354);
const Color kHotTop = C(14611711);
const Color kHotBottom = C(9226476);
const Color kEdit = C(15267580);
const Color kMenu = C(14873338);
const Color kLine = Rgb(214, 190, 150);

// The same helper as in Cobalt.cpp, but the default matte is Dune's kBase.
CellLayout Cells(int cells, int w, int h, int maskType, Color matte = kBase, bool keyHoles = false) {
  return MakeCells(cells, w, h, maskType, matte, keyHoles);
}

// A tab hanging from the top edge with a rounded bottom; hot tabs catch a
// sun highlight, pressed ones darken.
CellPainter Tab(Color top, Color bottom, Color symbolColor, Symbol symbol, bool withSymbol, float symbolSize) {
  // Cell 1 lightens both ramp ends and cell 2 darkens them; any other cell keeps the given
  // colours. Because it is inset only at the sides and bottom, the box keeps the canvas's top
  // edge.
  return [=](Canvas& c, int cell) {
    const Box b = CellBox(c).Inset(1, 0, 1, 1);
    const Radii r = Radii::Bottom(5);
    const Color t = cell == 1 ? Lighter(top, 0.15f) : cell == 2 ? Darker(top, 0.12f) : top;
    const Color d = cell == 1 ? Lighter(bottom, 0.1f) : cell == 2 ? Darker(bottom, 0.15f) : bottom;
    // A copy of the tab moved one pixel down, in 25% brown, is drawn first, so it shows mainly
    // along the bottom edge of the body.
    c.Fill(Translate(RoundRect(b, r), 0, 1), Solid(kBrown), 0.25f);
    c.Fill(RoundRect(b, r), VerticalRamp(b.top, b.bottom, t, d));
    if (cell == 1)
      c.FillAlpha(
          [&](float x, float y) {
            // Glint strength falls linearly from 0.5 at (left+5, top+3) to 0 at 9 pixels away; for
            // example, it is 0.25 at 4.5 pixels. The second factor clamps 0.5 minus the shape's
            // value at the point, confining the glint to where that value is below 0.5.
            const float dist = std::hypot(x - b.left - 5, y - b.top - 3) / 9;
            return std::clamp(1 - dist, 0.0f, 1.0f) * 0.5f * std::clamp(0.5f - RoundRect(b, r)(x, y), 0.0f, 1.0f);
          },
          Solid(Rgb(255, 244, 200)));
    // The negative top insets lift both rings' top edges to y = -1, above the canvas, so only the
    // sides and bottom are outlined.
    c.Fill(RoundRing(b.Inset(1, -1, 1, 1), r.Shrunk(1), 1), Solid(kLight), 0.3f);
    c.Fill(RoundRing(b.Inset(0, -1, 0, 0), r, 1), Solid(Darker(bottom, 0.35f)), 0.8f);
    if (withSymbol) {
      // cy uses Height-1 because the body stops one pixel above the bottom. On 26×20 with size 8:
      // cx 13, cy 9.5, area {9,6,17,14} (round(5.5) is 6). On 16×14 with size 6: {5,4,11,10}.
      const float cx = c.Width() / 2.0f, cy = (c.Height() - 1) / 2.0f, h = symbolSize / 2;
      const Box area{std::round(cx - h), std::round(cy - h), std::round(cx - h) + symbolSize, std::round(cy - h) + symbolSize};
      DrawSymbol(c, symbol, area, symbolColor, 1.6f);
    }
  };
}

// The sand and terracotta tabs fix the colours; TerracottaTab always draws the Close symbol, in
// kLight.
CellPainter SandTab(Symbol symbol, bool withSymbol, float size) {
  return Tab(Rgb(246, 232, 204), Rgb(220, 196, 156), kBrown, symbol, withSymbol, size);
}

CellPainter TerracottaTab(float size) {
  return Tab(Rgb(214, 116, 62), Rgb(172, 80, 34), kLight, Symbol::Close, true, size);
}

// round picks the radio shape; the other fields are shared by square and round boxes.
BoxStyle CheckStyle(bool round) {
  BoxStyle s;
  s.round = round;
  s.radius = 2.5f;
  s.inset = 2;
  s.rimWidth = 1.3f;
  s.top = {kLight, kLight, kBase};
  s.bottom = {kEdit, Rgb(255, 240, 214), Rgb(226, 208, 176)};
  s.rim = {kBrown, kTerracotta, Darker(kBrown, 0.2f)};
  s.mark = {kTerracotta, kTerracotta, Darker(kTerracotta, 0.2f)};
  return s;
}

// Small caption buttons use the matte kOchre, which is the integer of [DRAGBAR] HOTCOLOR. Close is
// a terracotta tab, while max, min, restore and help are sand tabs with a 6-pixel symbol. The big
// caption buttons are rendered to BMP files in MakeDune instead.
void DeclareGlobal(SkinBuilder& b) {
  const struct {
    const char* id;
    Symbol symbol;
  } small[] = {{"siconmax", Symbol::Max}, {"siconmin", Symbol::Min}, {"siconnorm", Symbol::Restore}, {"siconhelp", Symbol::Help}};
  b.Declare("siconclose", Glyph(Cells(3, 16, 14, 0, kOchre), TerracottaTab(6)));
  for (const auto& g : small) b.Declare(g.id, Glyph(Cells(3, 16, 14, 0, kOchre), SandTab(g.symbol, true, 6)));
  // The grayed styles copy the normal ones with every mark set to kDim; grayedRound reuses
  // grayed's marks.
  BoxStyle grayed = CheckStyle(false);
  grayed.mark = {kDim, kDim, kDim};
  BoxStyle grayedRound = CheckStyle(true);
  grayedRound.mark = grayed.mark;
  b.Declare("boxchecked", Glyph(Cells(3, 16, 16, 0), CheckBox(CheckStyle(false), Mark::Tick)));
  b.Declare("boxunchecked", Glyph(Cells(3, 16, 16, 0), CheckBox(CheckStyle(false), Mark::None)));
  b.Declare("boxgrayed", Glyph(Cells(3, 16, 16, 0), CheckBox(grayed, Mark::Square)));
  b.Declare("radiochecked", Glyph(Cells(3, 16, 16, 0), CheckBox(CheckStyle(true), Mark::Dot)));
  b.Declare("radiounchecked", Glyph(Cells(3, 16, 16, 0), CheckBox(CheckStyle(true), Mark::None)));
  b.Declare("radiograyed", Glyph(Cells(3, 16, 16, 0), CheckBox(grayedRound, Mark::Dot)));
  b.Declare("check", Glyph(Cells(2, 16, 16, 0, kMenu), [](Canvas& c, int cell) {
    DrawMark(c, {1, 1, 15, 15}, Mark::Tick, cell == 0 ? kTerracotta : kBrown, 2.2f);
  }));
  // Three pairs of diagonals run from the right edge (13.5, o) to the bottom edge (o, 13.5), with
  // o = 3, 7, 11. Each pair is a dark line plus a light one shifted one pixel further into the
  // corner. The first pair runs from (13.5,3) to (3,13.5).
  b.Declare("grip", Glyph(Cells(1, 14, 14, 1), [](Canvas& c, int) {
    for (int k = 0; k < 3; ++k) {
      const float o = 4.0f * static_cast<float>(k) + 3;
      c.Fill(Segment(13.5f, o, o, 13.5f, 0.55f), Solid(kDim), 0.9f);
      c.Fill(Segment(13.5f, o + 1, o + 1, 13.5f, 0.5f), Solid(kLight), 0.8f);
    }
  }));
  // Used by TITLEBUTTON in kOptions: a sand tab with no symbol.
  b.Declare("titlebutton", Glyph(Cells(3, 22, 20, 1), SandTab(Symbol::Max, false, 8)));
}

// Used in three places: rendered into DUNEFRAME.BMP in MakeDune, and its outer line and band are
// read by the title and the menu line. Changing it changes all three.
FrameStyle DuneFrame() {
  FrameStyle f;
  f.width = 4;
  f.radii = Radii::Bottom(3);
  f.outer = {kBrown, kBrown};
  f.band = {Rgb(226, 210, 180), Rgb(212, 174, 116)};
  f.bandInner = {Rgb(238, 226, 202), Rgb(228, 196, 142)};
  return f;
}

void DeclareFrame(SkinBuilder& b) {
  b.Declare("titlebar", Border(Cells(2, 12, 28, 1), 4, 4, 4, 4, 4, 0, [](Canvas& c, int cell) {
    // The box stops at y 27 in the 28-pixel cell and is rounded on the left only. The ring is
    // clipped to x 0–6, so only the rounded end gets the brown edge. Cell 0 fills with 18% brown
    // and cell 1 with 35% terracotta.
    const Box box{0, 0, 12, 27};
    c.Fill(RoundRect(box, Radii::Left(6)), Solid(cell == 0 ? kBrown : kTerracotta), cell == 0 ? 0.18f : 0.35f);
    c.Fill(Intersection(RoundRing(box, Radii::Left(6), 1), RoundRect({0, 0, 6, 28}, {})), Solid(kBrown), 0.3f);
  }));
  // A corner sun clipped to the frame's outer shape. That shape is a box reaching past the top and
  // left, so only its bottom-right rounding falls inside the 16×16 cell.
  b.Declare("btmright", Glyph(Cells(2, 16, 16, 1, kBase, true), [](Canvas& c, int cell) {
    const float pi = std::numbers::pi_v<float>;
    const Shape frameShape = RoundRect({-8, -8, 16, 16}, Radii::Bottom(3));
    const Color ray = cell == 0 ? kDim : kTerracotta;
    for (int k = 0; k < 5; ++k) {
      // Five rays spread evenly over the quarter turn from pointing left to pointing toward
      // smaller y, each centred in its fifth. For k=0 the angle is π+π/20, giving a ray from
      // (10.06,14.22) to (3.15,13.12) for radii 5 and 12 around (15,15).
      const float a = pi + pi / 2 * (static_cast<float>(k) + 0.5f) / 5;
      const float x0 = 15 + 5 * std::cos(a), y0 = 15 + 5 * std::sin(a);
      const float x1 = 15 + 12 * std::cos(a), y1 = 15 + 12 * std::sin(a);
      c.Fill(Intersection(Segment(x0, y0, x1, y1, 0.7f), frameShape), Solid(ray), cell == 0 ? 0.5f : 0.85f);
    }
    c.Fill(Intersection(Circle(15, 15, 4), frameShape), Solid(cell == 0 ? kDim : Rgb(236, 150, 70)));
    // Nothing painted outside the frame's rounding: those pixels stay holes.
    c.Fill(frameShape, Solid(kBase), 0.002f);
  }));

  TitleStyle title;
  const FrameStyle frame = DuneFrame();
  title.frame = 4;
  title.radius = 5;
  title.outer = frame.outer;
  title.frameBand = frame.band;
  // These integers match [DRAGBAR]: C(12375780) and C(10535636) are its GRADIENTDATA, and kOchre
  // and kOchreDeep are its HOTGRADIENTDATA.
  title.top = {C(12375780), kOchre};
  title.bottom = {C(10535636), kOchreDeep};
  title.bottomLine = {Rgb(180, 150, 110), Rgb(160, 110, 60)};
  title.topLight = {kLight, Rgb(255, 236, 200)};
  title.topLightAlpha = {0.6f, 0.7f};
  b.Declare("dragbar", Border(Cells(2, 24, 40, 0, kBase), 8, 6, 8, 1, 1, 0, TitleBand(title)));
  // A 2×2 tile of four hand-set sand shades. The two fields are set on the local Piece before it
  // is handed to Declare.
  Piece grain = Texture(Cells(1, 2, 2, 0), 10, [](Canvas& c, int) {
    c.Blend(0, 0, Rgb(206, 170, 116), 1);
    c.Blend(1, 0, Rgb(236, 206, 156), 1);
    c.Blend(0, 1, Rgb(230, 198, 148), 1);
    c.Blend(1, 1, Rgb(196, 160, 108), 1);
  });
  grain.textureMaskField = true;
  grain.at = gfx::TPoint{28, 28};
  b.Declare("grain", grain);
  // frame is captured by value, and cell indexes its two-state arrays, so only cells 0 and 1 are
  // valid. The fills equal [MENULINE] COLOR and HOTCOLOR.
  b.Declare("menuline", Border(Cells(2, 12, 6, 0), 4, 0, 4, 1, 1, 0, [frame](Canvas& c, int cell) {
    const size_t i = static_cast<size_t>(cell);
    c.Fill(RoundRect(CellBox(c), {}), Solid(cell == 0 ? C(12245740) : kPanel));
    c.Fill(RoundRect({0, 0, 4, 6}, {}), HorizontalRamp(0, 4, frame.band[i], frame.bandInner[i]));
    // The right ramp runs from x 12 to 8, the reverse of the left one from 0 to 4, so both go from
    // band at the outer edge to bandInner toward the middle.
    c.Fill(RoundRect({8, 0, 12, 6}, {}), HorizontalRamp(12, 8, frame.band[i], frame.bandInner[i]));
    c.Fill(RoundRect({0, 0, 1, 6}, {}), Solid(kBrown));
    c.Fill(RoundRect({11, 0, 12, 6}, {}), Solid(kBrown));
    c.Fill(RoundRect({4, 5, 8, 6}, {}), Solid(kLine));
  }));
}

void DeclareMenus(SkinBuilder& b) {
  b.Declare("scallops", Texture(Cells(1, 12, 6, 0), 2, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), {}), Solid(kMenu));
    // A 2-pixel strip with a radius-4 circle at (6,2) hanging below it; the scallop spans x 2–10
    // and repeats with every 12-pixel tile. Subtract(Grow(band, 0.8), band) is a thin outline just
    // outside the shape.
    const Shape band = Union(RoundRect({0, 0, 12, 2}, {}), Union(Circle(6, 2, 4), Union(Circle(-6, 2, 4), Circle(18, 2, 4))));
    c.Fill(band, VerticalRamp(0, 6, Rgb(232, 196, 146), Rgb(240, 214, 172)));
    c.Fill(Subtract(Grow(band, 0.8f), band), Solid(Rgb(214, 176, 126)), 0.7f);
  }));
  b.Declare("mainmenu", Border(Cells(1, 12, 12, 0, kMenu), 3, 3, 3, 3, 0, 3, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), Radii::All(3)), Solid(kMenu));
    c.Fill(RoundRing(CellBox(c), Radii::All(3), 1), Solid(kBrown));
  }));
  // Used as [MENUITEM] HOTPATTERN: a 3-pixel terracotta bar with a lighter fourth column.
  b.Declare("accent", Texture(Cells(1, 4, 8, 0), 5, [](Canvas& c, int) {
    c.Fill(RoundRect({0, 0, 3, 8}, {}), Solid(kTerracotta));
    c.Fill(RoundRect({3, 0, 4, 8}, {}), Solid(Rgb(236, 170, 120)));
  }));
  PlateStyle item;
  item.radii = Radii::All(2);
  // kSelection is the [MENUITEM] HOTCOLOR integer.
  item.top = item.bottom = {kSelection, kSelection, kSelection};
  item.rim = {kBrown, kBrown, kBrown};
  item.highlight = {0.35f, 0.35f, 0.35f};
  item.inset = {false, false, false};
  item.emptyFirstCell = true;
  b.Declare("menuitem", Border(Cells(2, 10, 10, 0, kMenu), 3, 3, 3, 3, 2, 0, Plate(item)));
  b.Declare("weave", Texture(Cells(1, 24, 8, 0), 3, [](Canvas& c, int) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 24; ++x) {
        // Alternating 4×4 squares: the over squares keep the base colour, and the others darken by
        // 0.04 + 0.02×(x%4)/3, from 0.04 at x%4 = 0 to 0.06 at 3. Column 23, the tile's last, is
        // kLine. The base integer equals [ICOLINE] COLOR.
        const bool over = ((x / 4) + (y / 4)) % 2 == 0;
        const float shade = over ? 0.0f : 0.04f + 0.02f * static_cast<float>(over ? y % 4 : x % 4) / 3;
        c.Blend(x, y, x == 23 ? kLine : Darker(C(12639982), shade), 1);
      }
  }));
  b.Declare("dividerv", Border(Cells(1, 16, 2, 0), 4, 0, 4, 0, 5, 0, Rows({kLine, kLight}, 4, kMenu)));
  b.Declare("toolbar", Border(Cells(1, 8, 8, 0), 1, 1, 1, 1, 1, 0, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), {}), Solid(kPanel));
    c.Fill(RoundRing(CellBox(c), {}, 1), Solid(kLine));
  }));
}

// The integers match [BUTTON]: kButtonTop and kButtonBottom are its GRADIENTDATA, and kHotTop and
// kHotBottom its HOTGRADIENTDATA. The third state starts at kButtonBottom, where the first state
// ends, and has no highlight.
PlateStyle ButtonPlate() {
  PlateStyle s;
  s.radii = Radii::All(4);
  s.top = {kButtonTop, kHotTop, kButtonBottom};
  s.bottom = {kButtonBottom, kHotBottom, Rgb(236, 220, 190)};
  s.rim = {kDim, kTerracotta, kBrown};
  s.highlight = {0.6f, 0.7f, 0};
  return s;
}

void DeclareControls(SkinBuilder& b) {
  // Used as [BUTTON] HOTPATTERN: a left-to-right ramp across the 6-pixel tile.
  b.Declare("glint", Texture(Cells(1, 6, 8, 0), 7, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), {}), HorizontalRamp(0, 6, kHotTop, Rgb(255, 236, 170)));
  }));
  b.Declare("button", Border(Cells(3, 20, 20, 0, kBase), 5, 5, 5, 5, 1, 0, Plate(ButtonPlate())));
  PlateStyle hover;
  hover.radii = Radii::All(2);
  hover.top = hover.bottom = {Rgb(246, 236, 216), Rgb(246, 236, 216), Rgb(246, 236, 216)};
  hover.rim = {kTerracotta, kTerracotta, kTerracotta};
  hover.highlight = {0, 0, 0};
  hover.inset = {false, false, false};
  hover.emptyFirstCell = true;
  b.Declare("checkbox", Border(Cells(2, 10, 10, 0, kBase), 3, 3, 3, 3, 2, 0, Plate(hover)));
  b.Declare("edit", Border(Cells(2, 8, 8, 0), 2, 2, 2, 2, 1, 0, [](Canvas& c, int cell) {
    c.Fill(RoundRect(CellBox(c), {}), Solid(cell == 0 ? kEdit : C(16055551)));
    c.Fill(RoundRing(CellBox(c), {}, 1), Solid(cell == 0 ? kDim : kTerracotta));
  }));
  b.Declare("comboglyph", Glyph(Cells(3, 9, 6, 0, kButtonTop), Arrow(Dir::Down, {kBrown, kTerracotta, Darker(kBrown, 0.3f)}, 8, 4.5f)));
  // combobtn copies ButtonPlate with a 3-pixel radius, so combo and push buttons share colours.
  PlateStyle combo = ButtonPlate();
  combo.radii = Radii::All(3);
  b.Declare("combobtn", Border(Cells(3, 20, 20, 0, kEdit), 4, 4, 4, 4, 1, 0, Plate(combo)));

  b.Declare("ripples", Texture(Cells(1, 32, 8, 0), 6, [](Canvas& c, int) {
    const float twoPi = 2 * std::numbers::pi_v<float>;
    // Alpha is 1 everywhere and only the colour varies. The wave's centre is 3.5 +
    // 1.6·sin(2πx/32), one period per 32-pixel tile, so it wraps. The colour goes from tan on the
    // wave to kPanel at 1.4 pixels away: at x=8 the centre is 5.1, so y=5.1 is full tan and y=3.7
    // is plain panel.
    c.FillAlpha([](float, float) { return 1.0f; }, [&](float x, float y) {
      const float wave = 3.5f + 1.6f * std::sin(twoPi * x / 32);
      const float d = std::abs(y - wave);
      return Mix(kPanel, Rgb(214, 188, 146), std::clamp(1 - d / 1.4f, 0.0f, 1.0f));
    });
  }));
  // The same bevel as Cobalt's panel but with a 1.5-wide inner ring; the triangle
  // (0,0)-(16,0)-(0,16) picks the top-left half. Raised panels light it at 70% and shade the rest
  // at 15%; low panels shade it at 20% and light the rest at 50%.
  const auto panel = [](bool low) {
    return [low](Canvas& c, int) {
      const Box box = CellBox(c);
      c.Fill(RoundRect(box, Radii::All(4)), Solid(kPanel), 0.002f);
      const Shape inner = RoundRing(box.Inset(1), Radii::All(3), 1.5f);
      const Shape topLeft = Polygon({0, 0, 16, 0, 0, 16});
      c.Fill(Intersection(inner, topLeft), Solid(low ? kBrown : kLight), low ? 0.2f : 0.7f);
      c.Fill(Subtract(inner, topLeft), Solid(low ? kLight : kBrown), low ? 0.5f : 0.15f);
      c.Fill(RoundRing(box, Radii::All(4), 1), Solid(Rgb(196, 160, 110)), 0.9f);
    };
  };
  b.Declare("panel", Border(Cells(1, 16, 16, 1, kPanel, true), 5, 5, 5, 5, 0, 0, panel(false)));
  b.Declare("panellow", Border(Cells(1, 16, 16, 1, kPanel, true), 5, 5, 5, 5, 0, 0, panel(true)));
  const float pi = std::numbers::pi_v<float>;
  // Eight rays every 45°, from radius 3.6 to 5.2, around a 2.6-radius disc. The four stamps differ
  // only in their centre: x is 6.5 for tl and bl and 5.5 for tr and br, and y is 6.5 for the top
  // pair and 5.5 for the bottom pair.
  const auto sun = [pi](float cx, float cy) {
    return [=](Canvas& c, int) {
      for (int k = 0; k < 8; ++k) {
        const float a = pi / 4 * static_cast<float>(k);
        c.Fill(Segment(cx + 3.6f * std::cos(a), cy + 3.6f * std::sin(a), cx + 5.2f * std::cos(a), cy + 5.2f * std::sin(a), 0.6f),
               Solid(Rgb(226, 150, 80)));
      }
      c.Fill(Circle(cx, cy, 2.6f), VerticalRamp(cy - 3, cy + 3, Rgb(246, 190, 100), kTerracotta));
    };
  };
  b.Declare("stamptl", Glyph(Cells(1, 12, 12, 0, kPanel), sun(6.5f, 6.5f)));
  b.Declare("stamptr", Glyph(Cells(1, 12, 12, 0, kPanel), sun(5.5f, 6.5f)));
  b.Declare("stampbl", Glyph(Cells(1, 12, 12, 0, kPanel), sun(6.5f, 5.5f)));
  b.Declare("stampbr", Glyph(Cells(1, 12, 12, 0, kPanel), sun(5.5f, 5.5f)));
  // An opaque kBase fill, then a light inner ring and the kDim outer ring on top.
  b.Declare("groupbox", Border(Cells(1, 12, 12, 0, kBase), 3, 3, 3, 3, 1, 0, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), Radii::All(3)), Solid(kBase));
    c.Fill(RoundRing(CellBox(c).Inset(1), Radii::All(2), 1), Solid(kLight), 0.8f);
    c.Fill(RoundRing(CellBox(c), Radii::All(3), 1), Solid(kDim));
  }));
}

void DeclareScrollBars(SkinBuilder& b) {
  PlateStyle track;
  track.radii = Radii::All(2);
  track.margin = {1, 1, 1, 1};
  // The track is brown throughout: 7% fill and 12% rim in the first state, 16% and 22% in the
  // others.
  track.top = track.bottom = track.rim = {kBrown, kBrown, kBrown};
  track.fillAlpha = {0.07f, 0.16f, 0.16f};
  track.rimAlpha = {0.12f, 0.22f, 0.22f};
  track.highlight = {0, 0, 0};
  track.inset = {false, false, false};
  b.Declare("track", Border(Cells(2, 12, 12, 1), 3, 3, 3, 3, 4, 0, Plate(track)));
  // Scroll buttons copy ButtonPlate but fade the first cell to 55% fill and 45% rim.
  PlateStyle button = ButtonPlate();
  button.margin = {1, 1, 1, 1};
  button.radii = Radii::All(3);
  button.fillAlpha = {0.55f, 1, 1};
  button.rimAlpha = {0.45f, 1, 1};
  button.bands = 4;
  b.Declare("scrollbtnh", Border(Cells(3, 20, 17, 1), 4, 4, 4, 4, 4, 0, Plate(button)));
  // The vertical cell is 17×20 and the horizontal one 20×17. [SCROLLBTNTOP] names scrollbtnv and
  // [SCROLLBTNBOTTOM] inherits from SCROLLBTNTOP, so both vertical buttons use it.
  b.Declare("scrollbtnv", Border(Cells(3, 17, 20, 1), 4, 4, 4, 4, 4, 0, Plate(button)));
  const PerState<Color> arrow = {kBrown, kTerracotta, Darker(kBrown, 0.3f)};
  b.Declare("arrowleft", Glyph(Cells(3, 8, 8, 0, kButtonTop), Arrow(Dir::Left, arrow, 8, 4.5f)));
  b.Declare("arrowright", Glyph(Cells(3, 8, 8, 0, kButtonTop), Arrow(Dir::Right, arrow, 8, 4.5f)));
  b.Declare("arrowup", Glyph(Cells(3, 8, 8, 0, kButtonTop), Arrow(Dir::Up, arrow, 8, 4.5f)));
  b.Declare("arrowdown", Glyph(Cells(3, 8, 8, 0, kButtonTop), Arrow(Dir::Down, arrow, 8, 4.5f)));
  // Thumb: a near-transparent light fill with per-state rims, and a highlight only in the first
  // two states. sliderh and sliderv swap dimensions and the 5 and 4 passed to Border.
  PlateStyle thumb;
  thumb.radii = Radii::All(3);
  thumb.margin = {1, 1, 1, 1};
  thumb.top = thumb.bottom = {kLight, kLight, kLight};
  thumb.fillAlpha = {0.002f, 0.002f, 0.002f};
  thumb.rim = {kDim, kTerracotta, kBrown};
  thumb.highlight = {0.6f, 0.7f, 0};
  thumb.bands = 4;
  b.Declare("sliderh", Border(Cells(3, 16, 12, 1, kPanel, true), 5, 4, 5, 4, 0, 0, Plate(thumb)));
  b.Declare("sliderv", Border(Cells(3, 12, 16, 1, kPanel, true), 4, 5, 4, 5, 0, 0, Plate(thumb)));
  const auto grip = [](bool vertical) {
    return [vertical](Canvas& c, int cell) {
      // Three one-pixel bars at 1, 3 and 5 across the 6-pixel side; terracotta in cell 1 and brown
      // otherwise.
      const Color line = cell == 1 ? kTerracotta : kBrown;
      for (int k = 0; k < 3; ++k) {
        const float p = 1.0f + 2.0f * static_cast<float>(k);
        c.Fill(RoundRect(vertical ? Box{0, p, 6, p + 1} : Box{p, 0, p + 1, 6}, {}), Solid(line));
      }
    };
  };
  b.Declare("griph", Glyph(Cells(3, 8, 6, 0, kButtonBottom), grip(false)));
  b.Declare("gripv", Glyph(Cells(3, 6, 8, 0, kButtonBottom), grip(true)));
}

Canvas ShadowImage() {
  Canvas canvas(96, 48);
  for (int cell = 0; cell < 2; ++cell) {
    Canvas c(48, 48);
    // Unlike Cobalt's, this window {12,12,36,36} leaves 12 pixels on every side, with overlap 0
    // and dropY 1.
    const Box window{12, 12, 36, 36};
    ShadowStyle s;
    s.window = window;
    s.radius = 5;
    s.spread = 12;
    s.overlap = 0;
    s.peak = 0.34f;
    s.color = Rgb(90, 58, 26);
    s.dropY = 1;
    DrawShadow(c, s);
    const Radii r = Radii::All(5);
    // Over the shadow, each cell paints a 6-wide ring on the window outline ramping from kLight to
    // kBase, then a brown edge, then an accent ring inset by 4 that is muted in cell 0 and
    // terracotta in cell 1.
    c.Fill(RoundRing(window, r, 6), VerticalRamp(12, 36, kLight, kBase));
    c.Fill(RoundRing(window, r, 1), Solid(kBrown));
    c.Fill(RoundRing(window.Inset(4), r.Shrunk(4), 1), Solid(cell == 0 ? Rgb(200, 140, 100) : kTerracotta));
    canvas.Draw(c, cell * 48, 0);
  }
  return canvas;
}

// A 38×32 halo whose core {6,6,32,26} leaves a 6-pixel margin on each side, equal to the falloff.
Canvas SunGlow() {
  Canvas canvas(38, 32);
  HaloStyle s;
  s.core = {6, 6, 32, 26};
  s.radius = 5;
  s.color = Rgb(250, 170, 70);
  s.falloff = 6;
  s.peak = 0.6f;
  s.coreColor = Rgb(255, 220, 150);
  s.coreAlpha = 0.18f;
  DrawHalo(canvas, s);
  return canvas;
}

// Passed to Finish. The {name} entries match ids declared above. The integers repeat the C()
// constants by hand (COLOR=12902124 is kBase), so colour changes need both edits.
const char* const kOptions = R"([GLOBALINFO]
VERSION=6.4
AUTHOR=Showcase project
DESCRIPTION=Dune - warm sand skin
MASTERBITMAP=MASTER.BMP
COLOR=12902124
HOTCOLOR=15792895
FONTCOLOR=1585224
TCTOP=2974404
TCBOTTOM=2642040
SHADOW1COLOR=2642040
SHADOW1OFFSET=2
SHADOW1BLUR=4
SHADOW1TRANSPARENCY=50
BIKEEPHUE=2
BICONCLOSEGLOW=1
BICONCLOSEGLOWMARGIN=6
BICONMAXGLOW=1
BICONMAXGLOWMARGIN=6
BICONMINGLOW=1
BICONMINGLOWMARGIN=6
BISPACE=0
BIRIGHT=8
BILEFT=4
BIVALIGN=1
BORDERWIDTH=6
TITLEHEIGHT=30
MAXHEIGHT=26
FORMOFFSET=12
BORDERMODE=1
CENTEROFFSET=2
BORDERCOLOR=6061206
EXBORDER=!SHADOW.PNG!2!0!3!0018!0018!0018!0018
BICONCLOSE=!BICLOSE.BMP!3!1!2
BICLOSEALONE=!BICLOSE.BMP!3!1!2
BICONMAX=!BIMAX.BMP!3!1!2
BICONMIN=!BIMIN.BMP!3!1!2
BICONNORM=!BINORM.BMP!3!1!2
BICONHELP=!BIHELP.BMP!3!1!2
SICONCLOSE={siconclose}
SICONMAX={siconmax}
SICONMIN={siconmin}
SICONNORM={siconnorm}
SICONHELP={siconhelp}
BICONCLOSEGLOW0=!SUNGLOW.PNG!1!0!3
BICONMAXGLOW0=!SUNGLOW.PNG!1!0!3
BICONMINGLOW0=!SUNGLOW.PNG!1!0!3
BOXCHECKED={boxchecked}
BOXUNCHECKED={boxunchecked}
BOXGRAYED={boxgrayed}
RADIOCHECKED={radiochecked}
RADIOUNCHECKED={radiounchecked}
RADIOGRAYED={radiograyed}
CHECK={check}
GRIPIMAGE={grip}
TITLEBUTTON={titlebutton}

[FORM]
COLOR=12902124
HOTCOLOR=12902124
IMAGEPERCENT=70
HOTIMAGEPERCENT=70
PATTERN=SAND.JPG
HOTPATTERN=SAND.JPG
FONTCOLOR=1585224
BORDERSMASK=!DUNEFRAME.BMP!2!0!0!0004!0004!0004!0004
TITLEBAR={titlebar}
IMGBTMRIGHT={btmright}

[DRAGBAR]
COLOR=12375780
HOTCOLOR=8304862
GRADIENTPERCENT=80
GRADIENTDATA=12375780;10535636;100;0;0
HOTGRADIENTPERCENT=80
HOTGRADIENTDATA=8304862;5673668;100;0;0
IMAGEPERCENT=20
HOTIMAGEPERCENT=20
PATTERN={grain}
HOTPATTERN={grain}
FONTCOLOR=6061206
HOTFONTCOLOR=1585224
HOTTCBOTTOM=14611711
HGSIZE=2
HGCOL=14611711
BORDERSMASK={dragbar}

[MENULINE]
COLOR=12245740
HOTCOLOR=13494002
FONTCOLOR=1585224
HOTFONTCOLOR=2974404
BORDERSMASK={menuline}

[WEBBUTTON]
PARENTCLASS=MENULINE

[MAINMENU]
COLOR=14873338
IMAGEPERCENT=100
PATTERN={scallops}
BORDERSMASK={mainmenu}

[MENUITEM]
TRANSPARENCY=100
HOTTRANSPARENCY=0
HOTCOLOR=8568550
HOTIMAGEPERCENT=100
HOTPATTERN={accent}
FONTCOLOR=1585224
HOTFONTCOLOR=1585224
BORDERSMASK={menuitem}

[ICOLINE]
COLOR=12639982
IMAGEPERCENT=100
PATTERN={weave}

[EXTRALINE]
COLOR=8304862
GRADIENTPERCENT=100
GRADIENTDATA=8304862;5673668;100;0;0
FONTCOLOR=15792895

[DIVIDERV]
BORDERSMASK={dividerv}

[TOOLBAR]
COLOR=13494002
FONTCOLOR=6061206
BORDERSMASK={toolbar}

[SPEEDBUTTON]
PARENTCLASS=BUTTON
[SPEEDBUTTON_SMALL]
PARENTCLASS=SPEEDBUTTON
[TOOLBUTTON]
PARENTCLASS=BUTTON
[COLHEADER]
PARENTCLASS=BUTTON

[BUTTON]
COLOR=13954296
HOTCOLOR=14611711
GRADIENTPERCENT=100
GRADIENTDATA=13954296;10800354;100;0;0
HOTGRADIENTPERCENT=100
HOTGRADIENTDATA=14611711;9226476;100;0;0
HOTIMAGEPERCENT=30
HOTPATTERN={glint}
FONTCOLOR=1585224
TCBOTTOM=15792895
HOTFONTCOLOR=2974404
HOTTCBOTTOM=15792895
SHOWFOCUS=TRUE
FADINGENABLED=TRUE
FADINGITERATIONS=20
GLOW=1
GLOWMARGIN=0
GLOW0=!SUNGLOW.PNG!1!0!3!0006!0006!0006!0006
BORDERSMASK={button}

[CHECKBOX]
TRANSPARENCY=100
HOTTRANSPARENCY=60
HOTCOLOR=15792895
FONTCOLOR=1585224
HOTFONTCOLOR=2974404
FADINGENABLED=TRUE
FADINGITERATIONS=20
GLOW=1
GLOWMARGIN=0
GLOW0=!SUNGLOW.PNG!1!0!3!0006!0006!0006!0006
BORDERSMASK={checkbox}

[RADIOBUTTON]
PARENTCLASS=CHECKBOX

[EDIT]
COLOR=15267580
HOTCOLOR=16055551
FONTCOLOR=1585224
HOTFONTCOLOR=1585224
BORDERSMASK={edit}

[COMBOBOX]
PARENTCLASS=EDIT
GLYPHMASK={comboglyph}
[COMBOBTN]
COLOR=13954296
HOTCOLOR=14611711
BORDERSMASK={combobtn}

[PANEL]
COLOR=13494002
GRADIENTPERCENT=60
GRADIENTDATA=15268095;15268095;24;2;0;13494002;13494002;24;2;0;15268095;15268095;24;2;0;10800354;10800354;24;2;0;12245740;12245740;0;2;0
IMAGEPERCENT=40
PATTERN={ripples}
FONTCOLOR=6061206
BORDERSMASK={panel}
IMGTOPLEFT={stamptl}
IMGTOPRIGHT={stamptr}
IMGBTMLEFT={stampbl}
IMGBTMRIGHT={stampbr}
[PANEL_LOW]
PARENTCLASS=PANEL
BORDERSMASK={panellow}
[GROUPBOX]
TRANSPARENCY=100
FONTCOLOR=1585224
BORDERSMASK={groupbox}
[DIALOG]
PARENTCLASS=FORM

[SCROLLBAR1H]
COLOR=13494002
HOTCOLOR=12245740
BORDERSMASK={track}
[SCROLLBAR2H]
PARENTCLASS=SCROLLBAR1H
[SCROLLBAR1V]
PARENTCLASS=SCROLLBAR1H
[SCROLLBAR2V]
PARENTCLASS=SCROLLBAR1H
[SCROLLBTNLEFT]
RESERVEDBOOLEAN=TRUE
COLOR=13954296
HOTCOLOR=14611711
BORDERSMASK={scrollbtnh}
GLYPHMASK={arrowleft}
[SCROLLBTNRIGHT]
PARENTCLASS=SCROLLBTNLEFT
GLYPHMASK={arrowright}
[SCROLLBTNTOP]
PARENTCLASS=SCROLLBTNLEFT
BORDERSMASK={scrollbtnv}
GLYPHMASK={arrowup}
[SCROLLBTNBOTTOM]
PARENTCLASS=SCROLLBTNTOP
GLYPHMASK={arrowdown}
[SCROLLSLIDERH]
COLOR=10800354
HOTCOLOR=9226476
GRADIENTPERCENT=100
GRADIENTDATA=13954296;10800354;100;0;0
HOTGRADIENTPERCENT=100
HOTGRADIENTDATA=14611711;9226476;100;0;0
BORDERSMASK={sliderh}
GLYPHMASK={griph}
[SCROLLSLIDERV]
PARENTCLASS=SCROLLSLIDERH
GRADIENTDATA=13954296;10800354;100;1;0
HOTGRADIENTDATA=14611711;9226476;100;1;0
BORDERSMASK={sliderv}
GLYPHMASK={gripv}
)";

}  // namespace

Skin MakeDune() {
  SkinBuilder b("Dune (internal)", 256);
  b.AddMaster("MASTER.BMP");
  // The big caption buttons are rendered straight to files as three 26×20 cells, and kOptions
  // refers to them in its BICONxxx entries.
  b.AddBmp("Biclose.bmp", RenderCells(Cells(3, 26, 20, 1, kOchre), TerracottaTab(8)));
  b.AddBmp("BIMAX.BMP", RenderCells(Cells(3, 26, 20, 1, kOchre), SandTab(Symbol::Max, true, 8)));
  b.AddBmp("BIMIN.BMP", RenderCells(Cells(3, 26, 20, 1, kOchre), SandTab(Symbol::Min, true, 8)));
  b.AddBmp("BINORM.BMP", RenderCells(Cells(3, 26, 20, 1, kOchre), SandTab(Symbol::Restore, true, 8)));
  b.AddBmp("BIHELP.BMP", RenderCells(Cells(3, 26, 20, 1, kOchre), SandTab(Symbol::Help, true, 8)));
  b.AddJpeg("SAND.JPG", SandRipples(400, 300, Rgb(232, 214, 180), 3), 85);
  b.AddPng("SUNGLOW.PNG", SunGlow());
  b.AddPng("SHADOW.PNG", ShadowImage());
  // The form border is rendered from DuneFrame into the file named by [FORM] BORDERSMASK.
  b.AddBmp("DUNEFRAME.BMP", RenderCells(Cells(2, 24, 24, 0, kBase), Frame(DuneFrame())));
  DeclareGlobal(b);
  DeclareFrame(b);
  DeclareMenus(b);
  DeclareControls(b);
  DeclareScrollBars(b);
  // Finish runs after every Declare. PadArchive then takes the finished skin and the SAND.JPG name
  // added above.
  Skin skin = b.Finish(kOptions);
  // The size the program stores this internal skin with.
  PadArchive(skin, "SAND.JPG", 113463);
  return skin;
}

}  // namespace skingen
