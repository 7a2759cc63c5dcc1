// "Garnet": deep red and gold, the disk skin that carries every section and
// every value form. Dark wine velvet, a ruby title with gold-outlined caption,
// garnet gem title buttons with gold symbols and halos, ruby gradient buttons
// with a gold rim, dark menus with gold hairlines and gold corner caps.
#include <cmath>
#include <numbers>

#include "tools/skingen/ImageOut.h"
#include "tools/skingen/Skins.h"
#include "tools/skingen/Textures.h"
#include "tools/skingen/Widgets.h"

namespace skingen {

namespace {

// Palette. Several of these packed integers also appear word for word in kOptions: kBase's 1972784
// as COLOR, kPanel's 2367034 as HOTCOLOR, kText as FONTCOLOR, kGold as TCTOP, kRuby as TCBOTTOM
// and kNearBlack as SHADOW1COLOR. If you edit a constant here, edit the matching option text too,
// or the rendered bitmaps and the option colors will drift apart.
const Color kBase = C(1972784);
const Color kPanel = C(2367034);
const Color kDeep = C(1840684);
const Color kText = C(15131894);
const Color kDim = C(9077418);
const Color kGold = C(7257830);
const Color kRuby = C(4597980);
const Color kNearBlack = C(788500);
const Color kEdit = C(1446432);
const Color kEditHot = C(1840682);
const Color kMenu = C(1578024);
const Color kButton = C(3941526);
const Color kButtonDeep = C(2100832);
// This is the one palette entry built from Rgb components instead of a packed integer. It serves
// as the brighter accent that the second cell of symbols, rims, ticks and grips switches to.
const Color kBrightGold = Rgb(255, 226, 150);

// Wrapper that defaults the matte to kBase and keyHoles to false. Most declarations then pass only
// the cell count, the cell size and the mask type.
CellLayout Cells(int cells, int w, int h, int maskType, Color matte = kBase, bool keyHoles = false) {
  return MakeCells(cells, w, h, maskType, matte, keyHoles);
}

// A faceted garnet gem with a gold rim and symbol.
CellPainter Gem(Symbol symbol, bool withSymbol, float symbolSize, float weight) {
  // The painter captures its arguments by value and is called once per cell index. Cell 0 gets a
  // dim rim (alpha 0.55). Cell 1 gets a full rim plus a bright gold rim and symbol. Cell 2 gets
  // the darkest ramp and the faintest sheen.
  return [=](Canvas& c, int cell) {
    const Box b = CellBox(c).Inset(1);
    const Radii r = Radii::All(5);
    const Color top[3] = {Rgb(118, 22, 44), Rgb(206, 44, 76), Rgb(72, 8, 22)};
    const Color bottom[3] = {Rgb(58, 8, 20), Rgb(124, 16, 40), Rgb(40, 4, 12)};
    // The cell index is clamped so that a layout with more than three cells reuses the last entry
    // of the three-element color arrays instead of reading past them. For example, cell 4 gives i
    // = 2.
    const size_t i = static_cast<size_t>(std::min(cell, 2));
    c.Fill(RoundRect(b, r), VerticalRamp(b.top, b.bottom, top[i], bottom[i]));
    // The sheen is the inset rounded body intersected with a rectangle from canvas row 0 down to
    // mid, which is 48% of the way down the box. Only the upper part is whitened: at 0.14, or 0.06
    // in cell 2.
    const float mid = b.top + b.Height() * 0.48f;
    c.Fill(Intersection(RoundRect(b.Inset(1), r.Shrunk(1)), RoundRect({0, 0, b.right, mid}, {})), Solid({1, 1, 1}),
           cell == 2 ? 0.06f : 0.14f);
    c.Fill(RoundRing(b, r, 1), Solid(cell == 1 ? kBrightGold : kGold), cell == 0 ? 0.55f : 0.9f);
    if (withSymbol) {
      // The symbol square is centered on the canvas and its corners are rounded to whole pixels,
      // so strokes land on the same pixel grid in every cell. For a 24x20 cell with size 8: cx 12,
      // cy 10, h 4, area {8,6,16,14}. For 16x14 with size 6: area {5,4,11,10}.
      const float cx = c.Width() / 2.0f, cy = c.Height() / 2.0f, h = symbolSize / 2;
      const Box area{std::round(cx - h), std::round(cy - h), std::round(cx - h) + symbolSize, std::round(cy - h) + symbolSize};
      DrawSymbol(c, symbol, area, cell == 1 ? kBrightGold : kGold, weight);
    }
  };
}

// Shared three-state style for both check boxes and radio buttons; round selects the radio shape.
// Every triple is indexed by cell. Callers copy the result and override mark (grayed) or radius
// (small) as needed.
BoxStyle CheckStyle(bool round) {
  BoxStyle s;
  s.round = round;
  s.radius = 3;
  s.top = {Rgb(40, 20, 26), Rgb(170, 36, 64), Rgb(28, 12, 16)};
  s.bottom = {Rgb(26, 12, 16), Rgb(110, 18, 40), Rgb(20, 8, 12)};
  s.rim = {kGold, kBrightGold, Darker(kGold, 0.2f)};
  s.mark = {kGold, kBrightGold, kGold};
  return s;
}

void DeclareGlobal(SkinBuilder& b) {
  // Each entry yields two declarations: "bicon"+id with 24x20 cells and an 8px symbol, and
  // "sicon"+id with 16x14 cells and a 6px symbol. These names must match the {biconclose}-style
  // placeholders in kOptions.
  const struct {
    const char* id;
    Symbol symbol;
  } symbols[] = {{"close", Symbol::Close}, {"max", Symbol::Max}, {"min", Symbol::Min}, {"norm", Symbol::Restore}, {"help", Symbol::Help}};
  for (const auto& g : symbols) {
    b.Declare(std::string("bicon") + g.id, Glyph(Cells(3, 24, 20, 1), Gem(g.symbol, true, 8, 1.6f)));
    b.Declare(std::string("sicon") + g.id, Glyph(Cells(3, 16, 14, 1), Gem(g.symbol, true, 6, 1.3f)));
  }
  // The cell is 40 wide but the symbol is still 8px. Gem centers the symbol on the canvas width,
  // so it sits in the middle of the wider gem.
  b.Declare("biclosealone", Glyph(Cells(3, 40, 20, 1), Gem(Symbol::Close, true, 8, 1.6f)));
  // With withSymbol false the Symbol argument is never used; the result is a bare gem.
  b.Declare("titlebutton", Glyph(Cells(3, 24, 20, 1), Gem(Symbol::Close, false, 8, 1.6f)));

  // The grayed variants draw their mark in kDim in all three cells. grayedRound copies only that
  // mark triple onto the round style, for radiograyed.
  BoxStyle grayed = CheckStyle(false);
  grayed.mark = {kDim, kDim, kDim};
  BoxStyle grayedRound = CheckStyle(true);
  grayedRound.mark = grayed.mark;
  const struct {
    const char* id;
    BoxStyle style;
    Mark mark;
  } boxes[] = {{"checked", CheckStyle(false), Mark::Tick}, {"unchecked", CheckStyle(false), Mark::None},
               {"grayed", grayed, Mark::Square}};
  // Each entry produces a 15x15 "box" glyph and an 11x11 "small" glyph. The small one is a copy of
  // the style with the corner radius lowered from 3 to 2.
  for (const auto& x : boxes) {
    b.Declare(std::string("box") + x.id, Glyph(Cells(3, 15, 15, 1), CheckBox(x.style, x.mark)));
    BoxStyle small = x.style;
    small.radius = 2;
    b.Declare(std::string("small") + x.id, Glyph(Cells(3, 11, 11, 1), CheckBox(small, x.mark)));
  }
  b.Declare("radiochecked", Glyph(Cells(3, 15, 15, 1), CheckBox(CheckStyle(true), Mark::Dot)));
  b.Declare("radiounchecked", Glyph(Cells(3, 15, 15, 1), CheckBox(CheckStyle(true), Mark::None)));
  b.Declare("radiograyed", Glyph(Cells(3, 15, 15, 1), CheckBox(grayedRound, Mark::Dot)));
  // Two cells: a gold tick and then a bright gold tick, stroked at 2.2 inside the box 1..15.
  b.Declare("check", Glyph(Cells(2, 16, 16, 1), [](Canvas& c, int cell) {
    DrawMark(c, {1, 1, 15, 15}, Mark::Tick, cell == 0 ? kGold : kBrightGold, 2.2f);
  }));
  b.Declare("grip", Glyph(Cells(1, 13, 13, 1), [](Canvas& c, int) {
    // Three strokes from (12,o) to (o,12) with o = 2, 6 and 10. They run parallel and get shorter
    // toward the bottom-right corner. The last one only joins (12,10) to (10,12).
    for (int k = 0; k < 3; ++k) {
      const float o = 4.0f * static_cast<float>(k) + 2;
      c.Fill(Segment(12, o, o, 12, 0.55f), Solid(kGold), 0.85f);
    }
  }));
}

void DeclareFrame(SkinBuilder& b) {
  // Every pair holds one value per cell of the two-cell form layout. The only change between cells
  // is the hairline alpha, which goes from 0.4 to 0.9.
  FrameStyle frame;
  frame.width = 4;
  frame.radii = Radii::Bottom(3);
  frame.outer = {kNearBlack, kNearBlack};
  frame.band = {Rgb(70, 30, 40), Rgb(96, 20, 38)};
  frame.bandInner = {Rgb(60, 28, 34), Rgb(80, 16, 32)};
  frame.hairline = {kGold, kGold};
  frame.hairlineAlpha = {0.4f, 0.9f};
  b.Declare("form", Border(Cells(2, 14, 14, 0, kBase), 4, 4, 4, 4, 1, 0, Frame(frame)));
  // The dark overlay covers rows 2..28 with rounded left corners. The gold ring is clipped to x <
  // 7, so only the left curve and the start of the top and bottom edges turn gold. Its alpha rises
  // from 0.2 to 0.45 in the second cell.
  b.Declare("titlebar", Border(Cells(2, 12, 30, 1), 4, 4, 4, 4, 4, 0, [](Canvas& c, int cell) {
    const Box box{0, 2, 12, 28};
    c.Fill(RoundRect(box, Radii::Left(6)), Solid(kNearBlack), cell == 0 ? 0.25f : 0.4f);
    c.Fill(Intersection(RoundRing(box, Radii::Left(6), 1), RoundRect({0, 0, 7, 30}, {})), Solid(kGold), cell == 0 ? 0.2f : 0.45f);
  }));
  // Factory for the two bottom corner caps. The left and right variants mirror each other by
  // shifting the corner rectangle and the circle center.
  const auto cap = [](bool left) {
    return [left](Canvas& c, int cell) {
      // Holes outside the frame's rounded bottom corner keep the window shape.
      const Shape corner = left ? RoundRect({0, -14, 28, 14}, Radii::Bottom(3)) : RoundRect({-14, -14, 14, 14}, Radii::Bottom(3));
      const float cx = left ? 0.5f : 13.5f;
      // A ring between radius 5.5 and 9, centered half a pixel in from the cell's bottom corner.
      // It is later clipped to the rounded corner shape, so only a gold quarter arc inside the
      // window outline is drawn.
      const Shape quarter = Subtract(Circle(cx, 13.5f, 9), Circle(cx, 13.5f, 5.5f));
      const Color gold = cell == 0 ? Darker(kGold, 0.3f) : kGold;
      // Alpha 0.002 covers the corner shape with almost no visible color. None of the three fills
      // touch pixels outside the corner shape.
      c.Fill(corner, Solid(kBase), 0.002f);
      c.Fill(Intersection(quarter, corner), VerticalRamp(4, 14, Lighter(gold, 0.3f), Darker(gold, 0.25f)));
      c.Fill(Intersection(Circle(cx, 13.5f, 3), corner), Solid(gold));
    };
  };
  b.Declare("capleft", Glyph(Cells(2, 14, 14, 1, kBase, true), cap(true)));
  b.Declare("capright", Glyph(Cells(2, 14, 14, 1, kBase, true), cap(false)));

  // The outer, band and hairline values are copied from the form frame, so the dragbar border
  // carries the same colors as the window border. topLight rises from alpha 0.35 to full gold in
  // the second cell.
  TitleStyle title;
  title.frame = 4;
  title.radius = 6;
  title.outer = frame.outer;
  title.frameBand = frame.band;
  title.top = title.bottom = {Color{1, 1, 1}, Color{1, 1, 1}};
  title.rampAlpha = 0;
  title.sheen = {0.06f, 0.12f};
  title.bottomLine = {kNearBlack, kNearBlack};
  title.topLight = {Rgb(160, 130, 120), kGold};
  title.topLightAlpha = {0.35f, 1};
  title.hairline = frame.hairline;
  title.hairlineAlpha = frame.hairlineAlpha;
  b.Declare("dragbar", Border(Cells(2, 24, 40, 1, kBase, true), 8, 7, 8, 1, 4, 0, TitleBand(title)));
}

void DeclareMenus(SkinBuilder& b) {
  // Column layout of the 12x6 cell: x 0 and 11 are near-black, x 0..4 and 8..12 are the band, x 3
  // and 8 are gold hairlines, and the bottom row between them is gold. The two C() values match
  // MENULINE's COLOR and HOTCOLOR.
  b.Declare("menuline", Border(Cells(2, 12, 6, 0), 4, 0, 4, 1, 1, 0, [](Canvas& c, int cell) {
    const Color band = cell == 0 ? Rgb(70, 30, 40) : Rgb(96, 20, 38);
    c.Fill(RoundRect(CellBox(c), {}), Solid(cell == 0 ? C(1575484) : C(2101332)));
    c.Fill(RoundRect({0, 0, 4, 6}, {}), Solid(band));
    c.Fill(RoundRect({8, 0, 12, 6}, {}), Solid(band));
    c.Fill(RoundRect({0, 0, 1, 6}, {}), Solid(kNearBlack));
    c.Fill(RoundRect({11, 0, 12, 6}, {}), Solid(kNearBlack));
    c.Fill(RoundRect({3, 0, 4, 6}, {}), Solid(kGold), cell == 0 ? 0.4f : 0.9f);
    c.Fill(RoundRect({8, 0, 9, 6}, {}), Solid(kGold), cell == 0 ? 0.4f : 0.9f);
    c.Fill(RoundRect({4, 5, 8, 6}, {}), Solid(kGold), 0.5f);
  }));
  // The matte is kMenu rather than the default kBase. The fill is also kMenu, under a 1px gold
  // rounded ring.
  b.Declare("mainmenu", Border(Cells(1, 12, 12, 0, kMenu), 3, 3, 3, 3, 0, 3, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), Radii::All(3)), Solid(kMenu));
    c.Fill(RoundRing(CellBox(c), Radii::All(3), 1), Solid(kGold));
  }));
  // The fill is kGold at alpha 0.002, so this plate adds a gold rim, gloss and highlight but
  // almost no body color. The three values are identical in every triple.
  PlateStyle item;
  item.radii = Radii::All(3);
  item.top = item.bottom = {kGold, kGold, kGold};
  item.fillAlpha = {0.002f, 0.002f, 0.002f};
  item.rim = {kGold, kGold, kGold};
  item.rimAlpha = {0.85f, 0.85f, 0.85f};
  item.gloss = {0.16f, 0.16f, 0.16f};
  item.highlight = {0.2f, 0.2f, 0.2f};
  item.inset = {false, false, false};
  item.emptyFirstCell = true;
  item.bands = 3;
  b.Declare("menuitem", Border(Cells(2, 12, 12, 1, kMenu, true), 3, 3, 3, 3, 6, 0, Plate(item)));
  // The fill integer matches the ICOLINE COLOR option. Only the rightmost column, x 5, carries a
  // darkened gold line.
  b.Declare("icoline", Border(Cells(1, 6, 6, 0), 0, 0, 1, 0, 0, 0, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), {}), Solid(C(1971764)));
    c.Fill(RoundRect({5, 0, 6, 6}, {}), Solid(Darker(kGold, 0.3f)));
  }));
  b.Declare("dividerv", Border(Cells(1, 16, 2, 0), 4, 0, 4, 0, 5, 0, Rows({kGold, kNearBlack}, 4, kMenu)));
  b.Declare("divider", Border(Cells(1, 2, 16, 0), 0, 4, 0, 4, 5, 0, [](Canvas& c, int) {
    for (int y = 0; y < 16; ++y) {
      // Both columns fade into kPanel over four rows at each end. y = 0 and y = 15 give t = 0.125,
      // y = 3 gives 0.875, and y = 4 gives 1.125, which is clamped to 1. So rows 4..11 show pure
      // gold and near-black.
      const float t = std::clamp((static_cast<float>(std::min(y, 15 - y)) + 0.5f) / 4, 0.0f, 1.0f);
      c.Blend(0, y, Mix(kPanel, kGold, t), 1);
      c.Blend(1, y, Mix(kPanel, kNearBlack, t), 1);
    }
  }));
  // An 8x16 tile: a horizontal ramp from dark red to kPanel with a 2px gold stripe on the left
  // edge. kOptions uses it as the TOOLBAR pattern at IMAGEPERCENT=100.
  b.Declare("toolbaraccent", Texture(Cells(1, 8, 16, 0), 5, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), {}), HorizontalRamp(0, 8, Rgb(120, 24, 46), kPanel));
    c.Fill(RoundRect({0, 0, 2, 16}, {}), Solid(kGold));
  }));
  b.Declare("toolbar", Border(Cells(1, 8, 8, 0), 1, 1, 1, 1, 1, 0, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), {}), Solid(kPanel));
    c.Fill(RoundRing(CellBox(c), {}, 1), Solid(kNearBlack));
  }));
}

// Shared plate for button, combobtn and scrollbtn. The rim steps near-black, gold, bright gold
// across the cells. The third cell has no highlight, and the body is kText at alpha 0.002.
PlateStyle ButtonRim() {
  PlateStyle s;
  s.radii = Radii::All(4);
  s.top = s.bottom = {kText, kText, kText};
  s.fillAlpha = {0.002f, 0.002f, 0.002f};
  s.rim = {kNearBlack, kGold, kBrightGold};
  s.highlight = {0.22f, 0.3f, 0};
  s.bands = 6;
  return s;
}

void DeclareControls(SkinBuilder& b) {
  // Three 24x24 cells with keyHoles enabled and six-pixel numbers on every side.
  b.Declare("button", Border(Cells(3, 24, 24, 1, kBase, true), 6, 6, 6, 6, 0, 0, Plate(ButtonRim())));
  PlateStyle header;
  header.radii = {};
  // Square corners, with a per-cell top and bottom color. Unlike ButtonRim, fillAlpha is not set
  // here.
  header.top = {kPanel, C(2888824), kDeep};
  header.bottom = {kDeep, C(2100832), kNearBlack};
  header.rim = {kNearBlack, kGold, kGold};
  header.highlight = {0.12f, 0.2f, 0};
  b.Declare("colheader", Border(Cells(3, 12, 12, 0), 2, 2, 2, 2, 1, 0, Plate(header)));
  b.Declare("checkbox", Border(Cells(2, 24, 18, 0, kBase), 5, 5, 5, 5, 7, 0, [](Canvas& c, int cell) {
    // Cell 0 is left unpainted. Only cell 1 gets the ruby ramp, the sheen on its top 8 rows, and
    // the ruby rim.
    if (cell == 0) return;
    const Box box = CellBox(c);
    c.Fill(RoundRect(box, Radii::All(4)), VerticalRamp(0, 18, Rgb(150, 30, 56), Rgb(96, 14, 32)));
    c.Fill(Intersection(RoundRect(box.Inset(1), Radii::All(3)), RoundRect({0, 0, 24, 8}, {})), Solid({1, 1, 1}), 0.1f);
    c.Fill(RoundRing(box, Radii::All(4), 1), Solid(kRuby));
  }));
  b.Declare("edit", Border(Cells(2, 8, 8, 0), 0, 0, 0, 0, 1, 2, [](Canvas& c, int cell) {
    // Two nested 1px rings. The outer goes from near-black to gold in the hot cell; the inner goes
    // from dark wine to gold darkened by 0.45.
    c.Fill(RoundRect(CellBox(c), {}), Solid(cell == 0 ? kEdit : kEditHot));
    c.Fill(RoundRing(CellBox(c), {}, 1), Solid(cell == 0 ? kNearBlack : kGold));
    c.Fill(RoundRing(CellBox(c).Inset(1), {}, 1), Solid(cell == 0 ? Rgb(70, 34, 42) : Darker(kGold, 0.45f)));
  }));
  b.Declare("comboglyph", Glyph(Cells(3, 9, 6, 1), Arrow(Dir::Down, {kDim, kGold, kBrightGold}, 8, 4.5f)));
  // A 16x16 tile: a deep fill, the upper-left triangle in kButton at alpha, and a gold
  // anti-diagonal at half that alpha. The normal tile uses 0.5 and the hot tile 0.9.
  const auto facets = [](float alpha) {
    return [alpha](Canvas& c, int) {
      c.Fill(RoundRect(CellBox(c), {}), Solid(kButtonDeep));
      c.Fill(Polygon({0, 0, 16, 0, 0, 16}), Solid(kButton), alpha);
      c.Fill(Segment(0, 16, 16, 0, 0.5f), Solid(kGold), alpha * 0.5f);
    };
  };
  b.Declare("combopattern", Texture(Cells(1, 16, 16, 0), 0, facets(0.5f)));
  b.Declare("combohotpattern", Texture(Cells(1, 16, 16, 0), 0, facets(0.9f)));
  // ButtonRim with a smaller corner radius and 3 bands instead of 6.
  PlateStyle combo = ButtonRim();
  combo.radii = Radii::All(3);
  combo.bands = 3;
  b.Declare("combobtn", Border(Cells(3, 16, 16, 1), 3, 3, 3, 3, 4, 0, Plate(combo)));

  b.Declare("diamonds", Texture(Cells(1, 6, 6, 1), 10, [](Canvas& c, int) {
    // A single diamond centered on (3,3) and reaching pixels 1..5, at 35% gold, so tiles repeat
    // with a 6px pitch.
    c.Fill(Polygon({3, 1, 5, 3, 3, 5, 1, 3}), Solid(kGold), 0.35f);
  }));
  const auto panel = [](bool low) {
    // Layers from outside in: the fill, a 1px near-black rim, a gold ring inset by 1, and a 4px
    // ring inset by 2 that ramps vertically over rows 2..14 into the fill color. The low variant
    // uses kDeep, dimmer gold and a half-alpha ramp.
    return [low](Canvas& c, int) {
      const Box box = CellBox(c);
      c.Fill(RoundRect(box, Radii::All(4)), Solid(low ? kDeep : kPanel));
      c.Fill(RoundRing(box, Radii::All(4), 1), Solid(kNearBlack));
      c.Fill(RoundRing(box.Inset(1), Radii::All(3), 1), Solid(low ? Darker(kGold, 0.5f) : kGold), low ? 0.6f : 0.8f);
      c.Fill(RoundRing(box.Inset(2), Radii::All(2), 4), VerticalRamp(2, 14, low ? kNearBlack : Rgb(78, 36, 44), low ? kDeep : kPanel),
             low ? 0.5f : 1);
    };
  };
  b.Declare("panel", Border(Cells(1, 16, 16, 0, kBase), 6, 6, 6, 6, 1, 0, panel(false)));
  b.Declare("panellow", Border(Cells(1, 16, 16, 0, kBase), 6, 6, 6, 6, 1, 0, panel(true)));
  // Corner ornament used as PANEL's IMGTOPRIGHT. Two concentric arcs, radius 9 and 5.5, are
  // centered on the top-right pixel center (13.5, 0.5). A bright dot and a small curl sit inside
  // them.
  b.Declare("filigree", Glyph(Cells(1, 14, 14, 1), [](Canvas& c, int) {
    const float pi = std::numbers::pi_v<float>;
    c.Fill(Arc(13.5f, 0.5f, 9, pi / 2, pi, 0.6f), Solid(kGold), 0.9f);
    c.Fill(Arc(13.5f, 0.5f, 5.5f, pi / 2, pi, 0.5f), Solid(kGold), 0.7f);
    c.Fill(Circle(7.5f, 6.5f, 1.3f), Solid(kBrightGold));
    c.Fill(Arc(10, 4, 2.2f, pi * 0.2f, pi * 1.3f, 0.45f), Solid(kGold), 0.8f);
  }));
  b.Declare("pagecontrol", Border(Cells(1, 12, 12, 0, kBase), 3, 3, 3, 3, 0, 0, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), Radii::All(3)), Solid(kPanel));
    c.Fill(RoundRing(CellBox(c), Radii::All(3), 1), Solid(Darker(kGold, 0.3f)));
  }));
  b.Declare("statusbar", Border(Cells(1, 8, 8, 0), 1, 1, 1, 1, 1, 0, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), {}), Solid(kMenu));
    c.Fill(RoundRect({0, 0, 8, 1}, {}), Solid(Darker(kGold, 0.4f)));
    // The 1px ring has its top row removed, so the darker gold line drawn just before it stays on
    // top. The other three edges are near-black.
    c.Fill(Subtract(RoundRing(CellBox(c), {}, 1), RoundRect({0, 0, 8, 1}, {})), Solid(kNearBlack));
  }));
  PlateStyle statusPanel;
  // Every cell is drawn as an inset plate: kMenu at near-zero alpha, with the rim going from dim
  // gold to gold. This declaration uses Legacy rather than Border.
  statusPanel.radii = Radii::All(2);
  statusPanel.top = statusPanel.bottom = {kMenu, kMenu, kMenu};
  statusPanel.fillAlpha = {0.002f, 0.002f, 0.002f};
  statusPanel.rim = {Darker(kGold, 0.45f), kGold, kGold};
  statusPanel.highlight = {0, 0, 0};
  statusPanel.inset = {true, true, true};
  b.Declare("statuspanel", Legacy(Cells(2, 12, 12, 1), 3, 1, Plate(statusPanel)));

  // Each tab side gets a margin of -2 on the edge that faces the page and rounds the opposite
  // edge. The matching Border number on that edge is 2 instead of 5.
  const auto tab = [](Radii radii, Box margin) {
    PlateStyle s;
    s.radii = radii;
    s.margin = margin;
    s.top = {kPanel, C(2888824), Rgb(110, 20, 42)};
    s.bottom = {kDeep, kButtonDeep, kPanel};
    s.rim = {kNearBlack, Darker(kGold, 0.2f), kGold};
    s.highlight = {0.1f, 0.2f, 0.25f};
    s.inset = {false, false, false};
    s.bands = 2;
    return Plate(s);
  };
  b.Declare("tabtop", Border(Cells(3, 20, 20, 1), 5, 5, 5, 2, 4, 0, tab(Radii::Top(4), {0, 0, 0, -2})));
  b.Declare("tabbottom", Border(Cells(3, 20, 20, 1), 5, 2, 5, 5, 4, 0, tab(Radii::Bottom(4), {0, -2, 0, 0})));
  b.Declare("tableft", Border(Cells(3, 20, 20, 1), 5, 5, 2, 5, 4, 0, tab(Radii::Left(4), {0, 0, -2, 0})));
  b.Declare("tabright", Border(Cells(3, 20, 20, 1), 2, 5, 5, 5, 4, 0, tab({0, 4, 4, 0}, {-2, 0, 0, 0})));
}

void DeclareScrollBars(SkinBuilder& b) {
  const auto weave = [](float light) {
    return [light](Canvas& c, int) {
      // A pixel is lightened where (x+y)%4 == 0, which gives diagonal lines four pixels apart. For
      // example, (0,0), (3,1), (2,2), (1,3) and (4,0) are lightened. The hot tile doubles the
      // lightening from 0.06 to 0.12.
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) c.Blend(x, y, ((x + y) % 4 == 0) ? Lighter(kEdit, light) : kEdit, 1);
    };
  };
  b.Declare("trackpattern", Texture(Cells(1, 8, 8, 0), 0, weave(0.06f)));
  b.Declare("trackhotpattern", Texture(Cells(1, 8, 8, 0), 0, weave(0.12f)));
  PlateStyle track;
  track.radii = Radii::All(2);
  track.margin = {1, 1, 1, 1};
  // Fill, top, bottom and rim are all near-black. Only the alphas change: the fill rises from 25%
  // to 45%, and the rim from 40% to 60%, after the first cell.
  track.top = track.bottom = track.rim = {kNearBlack, kNearBlack, kNearBlack};
  track.fillAlpha = {0.25f, 0.45f, 0.45f};
  track.rimAlpha = {0.4f, 0.6f, 0.6f};
  track.highlight = {0, 0, 0};
  track.inset = {false, false, false};
  b.Declare("track", Border(Cells(2, 12, 12, 1), 3, 3, 3, 3, 4, 0, Plate(track)));
  const auto band = [](Color top) {
    // Vertical ramp over rows 0..8 from the given top color down to kButtonDeep. The hot tile
    // starts from a brighter red.
    return [top](Canvas& c, int) { c.Fill(RoundRect(CellBox(c), {}), VerticalRamp(0, 8, top, kButtonDeep)); };
  };
  b.Declare("btnpattern", Texture(Cells(1, 16, 8, 0), 4, band(Rgb(170, 60, 84))));
  b.Declare("btnhotpattern", Texture(Cells(1, 16, 8, 0), 4, band(Rgb(220, 90, 110))));
  // A copy of ButtonRim with a 1px margin, radius 3, 4 bands, and a cell 0 rim dimmed to gold
  // darkened by 0.4.
  PlateStyle button = ButtonRim();
  button.margin = {1, 1, 1, 1};
  button.radii = Radii::All(3);
  button.rim = {Darker(kGold, 0.4f), kGold, kBrightGold};
  button.bands = 4;
  b.Declare("scrollbtn", Border(Cells(3, 16, 16, 1), 4, 4, 4, 4, 4, 0, Plate(button)));
  const PerState<Color> arrow = {kGold, kBrightGold, kText};
  b.Declare("arrowleft", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Left, arrow, 7, 4)));
  b.Declare("arrowright", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Right, arrow, 7, 4)));
  b.Declare("arrowup", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Up, arrow, 7, 4)));
  b.Declare("arrowdown", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Down, arrow, 7, 4)));
  const auto thumb = [](bool vertical) {
    return [vertical](Canvas& c, int cell) {
      // The cell is used directly as the array index, so this painter depends on the three-cell
      // layouts it is declared with below.
      const Color top[3] = {kButton, C(5255870), kButtonDeep};
      const Color base = top[static_cast<size_t>(cell)];
      // Only the corners may hold holes: the sides are copied opaque.
      const Box box = CellBox(c);
      // The shading runs across the thumb's short axis: a vertical thumb ramps left to right, a
      // horizontal thumb ramps top to bottom. Both go from base lightened by 0.2 to base darkened
      // by 0.35.
      const Paint shade = vertical ? HorizontalRamp(box.left, box.right, Lighter(base, 0.2f), Darker(base, 0.35f))
                                   : VerticalRamp(box.top, box.bottom, Lighter(base, 0.2f), Darker(base, 0.35f));
      c.Fill(RoundRect(box, Radii::All(4)), shade);
      c.Fill(RoundRing(box, Radii::All(4), 1), Solid(cell == 0 ? Darker(kGold, 0.3f) : kGold));
    };
  };
  b.Declare("sliderh", Border(Cells(3, 20, 14, 0, kEdit), 5, 4, 5, 4, 5, 0, thumb(false)));
  b.Declare("sliderv", Border(Cells(3, 14, 20, 0, kEdit), 4, 5, 4, 5, 5, 0, thumb(true)));
  const auto grip = [](bool vertical) {
    return [vertical](Canvas& c, int cell) {
      for (int k = 0; k < 3; ++k) {
        // The three strokes sit at p = 1.5, 4 and 6.5 and span 1..5 on the other axis. The
        // vertical grip therefore draws horizontal strokes. Cell 1 is bright gold.
        const float p = 1.5f + 2.5f * static_cast<float>(k);
        c.Fill(vertical ? Segment(1, p, 5, p, 0.5f) : Segment(p, 1, p, 5, 0.5f), Solid(cell == 1 ? kBrightGold : kGold), 0.9f);
      }
    };
  };
  b.Declare("griph", Glyph(Cells(3, 8, 6, 1), grip(false)));
  b.Declare("gripv", Glyph(Cells(3, 6, 8, 1), grip(true)));
}

// Every halo has radius 5, peak 0.6 and a core the same color as the glow. In MakeGarnet the core
// inset equals falloff: 8 on every side of the 42x42 ruby glow, and 6 on every side of both gold
// glows.
Canvas Halo(int w, int h, Box core, float falloff, Color color, float coreAlpha) {
  Canvas canvas(w, h);
  HaloStyle s;
  s.core = core;
  s.radius = 5;
  s.color = color;
  s.falloff = falloff;
  s.peak = 0.6f;
  s.coreColor = color;
  s.coreAlpha = coreAlpha;
  DrawHalo(canvas, s);
  return canvas;
}

Canvas ShadowImage() {
  // The 40x40 canvas leaves a 10px margin around the window rectangle 10..30, equal to the spread
  // of 10. The shadow is dropped 1.5px downward.
  Canvas c(40, 40);
  ShadowStyle s;
  s.window = {10, 10, 30, 30};
  s.radius = 4;
  s.spread = 10;
  s.overlap = 5;
  s.peak = 0.42f;
  s.dropY = 1.5f;
  DrawShadow(c, s);
  return c;
}

Canvas GroupFrame() {
  Canvas c(30, 30);
  // A gold 1px ring inset by 1, with a faint near-black ring just inside it.
  c.Fill(RoundRing(CellBox(c).Inset(1), Radii::All(4), 1), Solid(kGold), 0.85f);
  c.Fill(RoundRing(CellBox(c).Inset(2), Radii::All(3), 1), Solid(kNearBlack), 0.35f);
  return c;
}

// INI-style options text handed to Finish. Each {name} placeholder matches a name passed to
// Declare. The bare file names here (MASTER.BMP, VELVET.JPG, GRAIN.JPG, GROUPBOX.BMP, and the
// !-wrapped PNG and BMP names) match files added in MakeGarnet. Renaming either side breaks the
// link.
const char* const kOptions = R"([GLOBALINFO]
VERSION=6.4
AUTHOR=Showcase project
DESCRIPTION=Garnet - deep red and gold skin
MASTERBITMAP=MASTER.BMP
COLOR=1972784
HOTCOLOR=2367034
FONTCOLOR=15131894
TCTOP=7257830
TCBOTTOM=4597980
SHADOW1COLOR=788500
SHADOW1OFFSET=1
SHADOW1BLUR=2
SHADOW1TRANSPARENCY=30
BIKEEPHUE=0
BICONCLOSEGLOW=1
BICONCLOSEGLOWMARGIN=6
BICONMAXGLOW=1
BICONMAXGLOWMARGIN=6
BICONMINGLOW=1
BICONMINGLOWMARGIN=6
BISPACE=1
BIRIGHT=6
BILEFT=6
BIVALIGN=0
BORDERWIDTH=6
TITLEHEIGHT=30
MAXHEIGHT=26
FORMOFFSET=5
BORDERMODE=0
CENTEROFFSET=0
BORDERCOLOR=7257830
EXBORDER=!SHADOW.PNG!1!0!3!0015!0015!0015!0015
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
BICONCLOSEGLOW0=!GOLDGLOW.PNG!1!0!3
BICONMAXGLOW0=!GOLDGLOW.PNG!1!0!3
BICONMINGLOW0=!GOLDGLOW.PNG!1!0!3
SICONCLOSEGLOW0=!SGOLDGLOW.PNG!1!0!4
SICONMAXGLOW0=!SGOLDGLOW.PNG!1!0!4
SICONMINGLOW0=!SGOLDGLOW.PNG!1!0!4
BOXCHECKED={boxchecked}
BOXUNCHECKED={boxunchecked}
BOXGRAYED={boxgrayed}
RADIOCHECKED={radiochecked}
RADIOUNCHECKED={radiounchecked}
RADIOGRAYED={radiograyed}
SMALLCHECKED={smallchecked}
SMALLUNCHECKED={smallunchecked}
SMALLGRAYED={smallgrayed}
CHECK={check}
GRIPIMAGE={grip}
TITLEBUTTON={titlebutton}

[FORM]
COLOR=1972784
HOTCOLOR=1972784
IMAGEPERCENT=50
HOTIMAGEPERCENT=50
PATTERN=VELVET.JPG
HOTPATTERN=VELVET.JPG
GRADIENTPERCENT=50
GRADIENTDATA=1972784;1840684;100;0;0
HOTGRADIENTPERCENT=50
HOTGRADIENTDATA=1972784;1840684;100;0;0
FONTCOLOR=15131894
BORDERSMASK={form}
TITLEBAR={titlebar}
IMGBTMLEFT={capleft}
IMGBTMRIGHT={capright}

[DRAGBAR]
COLOR=3287130
HOTCOLOR=2888844
GRADIENTPERCENT=100
GRADIENTDATA=3287130;2367036;100;0;0
HOTGRADIENTPERCENT=100
HOTGRADIENTDATA=2888844;2231918;40;1;0;2231918;1443912;60;1;0
FONTCOLOR=9077418
HOTFONTCOLOR=15131894
BORDERSMASK={dragbar}

[FORMTITLE]
PARENTCLASS=DRAGBAR

[CAPTION]
COLOR=788500
HOTCOLOR=788500
TRANSPARENCY=70
HOTTRANSPARENCY=55
FONTCOLOR=9077418
GSIZE=2
GCOL=788500
HOTFONTCOLOR=7257830
HOTTCLEFT=788500
HOTTCTOP=788500
HOTTCRIGHT=788500
HOTTCBOTTOM=788500
HGSIZE=5
HGCOL=4597980

[MENULINE]
COLOR=1575484
HOTCOLOR=2101332
GRADIENTPERCENT=70
GRADIENTDATA=2101332;1575484;100;0;0
HOTGRADIENTPERCENT=70
HOTGRADIENTDATA=2101332;1575484;100;0;0
IMAGEPERCENT=30
HOTIMAGEPERCENT=30
PATTERN=!WEAVE.BMP!1!0!1
HOTPATTERN=!WEAVE.BMP!1!0!1
FONTCOLOR=9077418
HOTFONTCOLOR=7257830
BORDERSMASK={menuline}

[WEBBUTTON]
PARENTCLASS=MENULINE

[MAINMENU]
COLOR=1578024
IMAGEPERCENT=25
PATTERN=GRAIN.JPG
BORDERSMASK={mainmenu}

[MENUITEM]
TRANSPARENCY=100
HOTTRANSPARENCY=0
HOTCOLOR=3152002
HOTGRADIENTPERCENT=100
HOTGRADIENTDATA=3152002;4597940;100;1;0
FONTCOLOR=15131894
HOTFONTCOLOR=7257830
BORDERSMASK={menuitem}

[ICOLINE]
COLOR=1971764
BORDERSMASK={icoline}

[EXTRALINE]
COLOR=2888844
GRADIENTPERCENT=100
GRADIENTDATA=2888844;1443912;100;0;0
FONTCOLOR=7257830

[DIVIDERV]
BORDERSMASK={dividerv}

[TOOLBAR]
COLOR=2367034
IMAGEPERCENT=100
PATTERN={toolbaraccent}
FONTCOLOR=7257830
BORDERSMASK={toolbar}
[BAR]
PARENTCLASS=TOOLBAR
[BARTITLE]
PARENTCLASS=DRAGBAR
[DIVIDER]
BORDERSMASK={divider}

[BUTTON]
COLOR=2100832
HOTCOLOR=2888824
GRADIENTPERCENT=100
GRADIENTDATA=3941526;2100832;100;0;0
HOTGRADIENTPERCENT=100
HOTGRADIENTDATA=5255870;5255870;24;2;0;2888824;2888824;24;2;0;5255870;5255870;24;2;0;2100832;2100832;24;2;0;2888824;2888824;0;2;0
TRANSPARENCY=10
HOTTRANSPARENCY=0
FONTCOLOR=15131894
TCBOTTOM=788500
HOTFONTCOLOR=7257830
HOTTCBOTTOM=788500
HGSIZE=3
HGCOL=4597980
SHOWFOCUS=TRUE
FADINGENABLED=TRUE
FADINGITERATIONS=12
GLOW=1
GLOWMARGIN=6
GLOW0=!RUBYGLOW.PNG!1!0!3
BORDERSMASK={button}
[SPEEDBUTTON]
PARENTCLASS=BUTTON
GLOW0=!RUBYGLOW.PNG!1!0!3
[SPEEDBUTTON_SMALL]
PARENTCLASS=SPEEDBUTTON
[TOOLBUTTON]
PARENTCLASS=SPEEDBUTTON
[COLHEADER]
PARENTCLASS=BUTTON
BORDERSMASK={colheader}

[CHECKBOX]
TRANSPARENCY=100
HOTTRANSPARENCY=100
FONTCOLOR=15131894
HOTFONTCOLOR=7257830
FADINGENABLED=TRUE
FADINGITERATIONS=12
GLOW=1
GLOWMARGIN=6
GLOW0=!RUBYGLOW.PNG!1!0!3
BORDERSMASK={checkbox}
[RADIOBUTTON]
PARENTCLASS=CHECKBOX
GLOW0=!RUBYGLOW.PNG!1!0!3

[EDIT]
COLOR=1446432
HOTCOLOR=1840682
FONTCOLOR=15131894
HOTFONTCOLOR=7257830
GLOW=1
GLOWMARGIN=6
GLOW0=!RUBYGLOW.PNG!1!0!3
BORDERSMASK={edit}
[COMBOBOX]
PARENTCLASS=EDIT
GLYPHMASK={comboglyph}
[COMBOBTN]
COLOR=2100832
HOTCOLOR=2888824
IMAGEPERCENT=30
HOTIMAGEPERCENT=30
PATTERN={combopattern}
HOTPATTERN={combohotpattern}
BORDERSMASK={combobtn}
[GAUGE]
PARENTCLASS=EDIT
[TRACKBAR]
TRANSPARENCY=100
[SPLITTER]
PARENTCLASS=SPLITTER
COLOR=1578024
GRADIENTPERCENT=100
GRADIENTDATA=1578024;2367034;50;1;0;2367034;1578024;50;1;0

[PANEL]
COLOR=2367034
GRADIENTPERCENT=100
GRADIENTDATA=2367034;1840684;100;0;0
HOTPATTERN={diamonds}
FONTCOLOR=9077418
BORDERSMASK={panel}
IMGTOPRIGHT={filigree}
[PANEL_LOW]
PARENTCLASS=PANEL
BORDERSMASK={panellow}
[TABSHEET]
PARENTCLASS=PANEL
[GROUPBOX]
TRANSPARENCY=100
FONTCOLOR=7257830
BORDERSMASK=GROUPBOX.BMP
[DIALOG]
PARENTCLASS=FORM
[MDIAREA]
COLOR=1578024
IMAGEPERCENT=40
PATTERN=VELVET.JPG

[TABTOP]
COLOR=2367034
HOTCOLOR=2888824
BORDERSMASK={tabtop}
[TABBOTTOM]
PARENTCLASS=TABTOP
BORDERSMASK={tabbottom}
[TABLEFT]
PARENTCLASS=TABTOP
BORDERSMASK={tableft}
[TABRIGHT]
PARENTCLASS=TABTOP
BORDERSMASK={tabright}
[PAGECONTROL]
COLOR=2367034
BORDERSMASK={pagecontrol}
[PAGECONTROLBOTTOM]
PARENTCLASS=PAGECONTROL
[PAGECONTROLLEFT]
PARENTCLASS=PAGECONTROL
[PAGECONTROLRIGHT]
PARENTCLASS=PAGECONTROL
[UPDOWNBTN]
PARENTCLASS=SCROLLBTNLEFT
[STATUSBAR]
COLOR=1578024
FONTCOLOR=9077418
BORDERSMASK={statusbar}
STATUSPANELMASK={statuspanel}

[SCROLLBAR1H]
COLOR=1446432
HOTCOLOR=2100832
IMAGEPERCENT=30
HOTIMAGEPERCENT=30
PATTERN={trackpattern}
HOTPATTERN={trackhotpattern}
BORDERSMASK={track}
[SCROLLBAR2H]
PARENTCLASS=SCROLLBAR1H
[SCROLLBAR1V]
PARENTCLASS=SCROLLBAR1H
[SCROLLBAR2V]
PARENTCLASS=SCROLLBAR1H
[SCROLLBTNLEFT]
COLOR=2100832
HOTCOLOR=2888824
IMAGEPERCENT=40
HOTIMAGEPERCENT=40
PATTERN={btnpattern}
HOTPATTERN={btnhotpattern}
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
COLOR=3941526
HOTCOLOR=5255870
BORDERSMASK={sliderh}
GLYPHMASK={griph}
[SCROLLSLIDERV]
PARENTCLASS=SCROLLSLIDERH
BORDERSMASK={sliderv}
GLYPHMASK={gripv}
)";

}  // namespace

// Build order: first the master and image files, then the five Declare groups, and last Finish
// with kOptions. Everything kOptions names must be added to the builder before Finish runs.
Skin MakeGarnet() {
  SkinBuilder b("Garnet", 512);
  b.AddMaster("MASTER.BMP");
  b.AddPng("SHADOW.PNG", ShadowImage());
  // Three halos: ruby for buttons, check boxes and edits with no core fill, and large and small
  // gold halos for the title icons with a 0.15 core.
  b.AddPng("RUBYGLOW.PNG", Halo(42, 42, {8, 8, 34, 34}, 8, kRuby, 0));
  b.AddPng("GOLDGLOW.PNG", Halo(36, 32, {6, 6, 30, 26}, 6, kGold, 0.15f));
  b.AddPng("SGOLDGLOW.PNG", Halo(28, 26, {6, 6, 22, 20}, 6, kGold, 0.15f));
  b.AddJpeg("VELVET.JPG", Velvet(300, 300, Rgb(92, 22, 36), 17), 85);
  b.AddJpeg("GRAIN.JPG", Grain(299, 300, Rgb(60, 34, 40), 0.08f, 23), 80);
  // Filled in field by field instead of through Cells: three 30x30 cells with mask type 1 and
  // kBase matte.
  CellLayout group;
  group.cells = 3;
  group.width = 30;
  group.height = 30;
  group.maskType = 1;
  group.fill = kBase;
  const Canvas frame = GroupFrame();
  // Every cell draws the same prebuilt frame at the origin, so all three GROUPBOX states look
  // alike.
  b.AddBmp("GROUPBOX.BMP", RenderCells(group, [&frame](Canvas& c, int) { c.Draw(frame, 0, 0); }));
  b.AddBmp("WEAVE.BMP", RenderCells(Cells(1, 8, 8, 0), [](Canvas& c, int) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // A checker of 2x2 blocks: a pixel is warp when (x/2 + y/2) is even. For example, (0,0)
        // and (1,1) are warp, while (2,0) and (0,3) are weft.
        const bool warp = ((x / 2) + (y / 2)) % 2 == 0;
        c.Blend(x, y, warp ? Rgb(120, 30, 50) : Rgb(70, 14, 30), 1);
      }
  }));
  DeclareGlobal(b);
  DeclareFrame(b);
  DeclareMenus(b);
  DeclareControls(b);
  DeclareScrollBars(b);
  return b.Finish(kOptions);
}

}  // namespace skingen
