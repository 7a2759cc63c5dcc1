// "Birch (internal)": light and natural. Paper-white surfaces on a faint
// birch-paper texture, warm grey hairlines, traffic-light title dots with soft
// halos, white glossy buttons with a pale cyan hot tint, steel-blue accents.
#include <cmath>

#include "tools/skingen/ImageOut.h"
#include "tools/skingen/Sizing.h"
#include "tools/skingen/Skins.h"
#include "tools/skingen/Textures.h"
#include "tools/skingen/Widgets.h"

namespace skingen {

namespace {

const Color kWhite = C(16777215);
const Color kGrey239 = C(15724527);
const Color kWarmLine = C(10265768);
const Color kDarkLine = C(7765120);
const Color kText = C(2237992);
const Color kDim = C(7370360);
const Color kSelection = C(16180434);
const Color kPanel = C(15922678);
const Color kAccent = C(12482872);
const Color kBlueRim = Rgb(110, 160, 215);
const Color kSoftLine = Rgb(200, 196, 188);
const Color kEtch = Rgb(214, 210, 202);
const Color kBase = C(15395563);

// Shorthand for MakeCells that defaults the matte to kBase and leaves keyHoles off.
CellLayout Cells(int cells, int w, int h, int maskType, Color matte = kBase, bool keyHoles = false) {
  return MakeCells(cells, w, h, maskType, matte, keyHoles);
}

// A glossy round title dot; the symbol appears when hot or pressed.
CellPainter TitleDot(Color color, Symbol symbol, float diameter) {
  // Cell 0 uses the plain colour, cell 1 a lighter body and cell 2 a darker one. The layers are a
  // faint shadow disc 0.5 px lower at alpha 0.18, then the body with a ramp from lighter at the
  // top, then a one-pixel darker rim at 0.55, then the gloss.
  return [=](Canvas& canvas, int cell) {
    const float cx = canvas.Width() / 2.0f, cy = canvas.Height() / 2.0f, r = diameter / 2;
    const Color body = cell == 1 ? Lighter(color, 0.12f) : cell == 2 ? Darker(color, 0.18f) : color;
    canvas.Fill(Circle(cx, cy + 0.5f, r), Solid(Darker(color, 0.45f)), 0.18f);
    canvas.Fill(Circle(cx, cy, r), VerticalRamp(cy - r, cy + r, Lighter(body, 0.3f), body));
    canvas.Fill(Subtract(Circle(cx, cy, r), Circle(cx, cy, r - 1)), Solid(Darker(color, 0.3f)), 0.55f);
    // Gloss: a soft lens in the upper half.
    canvas.FillAlpha(
        [&](float x, float y) {
          // An elliptic distance from a centre 0.42 r above the middle, with radii 0.62 r across
          // and 0.4 r down. For diameter 14, r is 7, so the lens is about 4.3 by 2.8 px, centred
          // 2.9 px above the middle.
          const float d = std::hypot((x - cx) / (r * 0.62f), (y - (cy - r * 0.42f)) / (r * 0.4f));
          // Alpha falls linearly from 0.75 at the lens centre to 0 at its edge and stays 0
          // outside.
          return std::clamp(1 - d, 0.0f, 1.0f) * 0.75f;
        },
        Solid(kWhite));
    if (cell > 0) {
      // For diameter 14 on a 20 x 20 cell, s = round(5.88) = 6 and the symbol box is {7, 7, 13,
      // 13}. For diameter 10 on 14 x 14, s = 4 and the box is {5, 5, 9, 9}. The smaller dots also
      // get the thinner 1.3 stroke.
      const float s = std::round(diameter * 0.42f);
      const Box area{std::round(cx - s / 2), std::round(cy - s / 2), std::round(cx - s / 2) + s, std::round(cy - s / 2) + s};
      DrawSymbol(canvas, symbol, area, Darker(color, 0.62f), diameter >= 14 ? 1.6f : 1.3f);
    }
  };
}

Canvas TitleGlow(Color color) {
  // The 36-pixel canvas is the 20-pixel core {8..28} plus 8 pixels each side. This matches the 20
  // x 20 title-dot cells and the GLOWMARGIN=8 entries in kOptions.
  Canvas glow(36, 36);
  HaloStyle s;
  s.core = {8, 8, 28, 28};
  s.radius = 6;
  s.color = color;
  s.falloff = 8;
  s.peak = 0.55f;
  s.coreAlpha = 0.2f;
  DrawHalo(glow, s);
  return glow;
}

// Each triple holds one entry per cell of the three-cell glyphs that use this style.
BoxStyle CheckStyle(bool round) {
  BoxStyle s;
  s.round = round;
  s.radius = 3;
  s.inset = 1;
  s.top = {kWhite, kWhite, Rgb(224, 222, 216)};
  s.bottom = {Rgb(242, 240, 236), Rgb(232, 242, 250), Rgb(212, 210, 204)};
  s.rim = {kWarmLine, kBlueRim, kDarkLine};
  s.mark = {kAccent, kAccent, Darker(kAccent, 0.25f)};
  return s;
}

BoxStyle GrayedStyle(bool round) {
  // Copies the check style and changes only the mark colours to greys, so grayed boxes keep the
  // same body and rim.
  BoxStyle s = CheckStyle(round);
  s.mark = {Rgb(160, 158, 152), Rgb(150, 148, 142), Rgb(130, 128, 122)};
  return s;
}

void DeclareChecks(SkinBuilder& b) {
  b.Declare("boxchecked", Glyph(Cells(3, 15, 15, 1), CheckBox(CheckStyle(false), Mark::Tick)));
  b.Declare("boxunchecked", Glyph(Cells(3, 15, 15, 1), CheckBox(CheckStyle(false), Mark::None)));
  // The grayed checkbox draws a square mark, while the grayed radio below keeps the dot.
  b.Declare("boxgrayed", Glyph(Cells(3, 15, 15, 1), CheckBox(GrayedStyle(false), Mark::Square)));
  b.Declare("radiochecked", Glyph(Cells(3, 15, 15, 1), CheckBox(CheckStyle(true), Mark::Dot)));
  b.Declare("radiounchecked", Glyph(Cells(3, 15, 15, 1), CheckBox(CheckStyle(true), Mark::None)));
  b.Declare("radiograyed", Glyph(Cells(3, 15, 15, 1), CheckBox(GrayedStyle(true), Mark::Dot)));
  Piece check = Glyph(Cells(1, 14, 19, 1), [](Canvas& c, int) {
    DrawMark(c, {0, 2.5f, 14, 16.5f}, Mark::Tick, kText, 2.2f);
  });
  // Like paper and groupbox, this piece carries an explicit at position.
  check.at = gfx::TPoint{175, 50};
  b.Declare("check", check);
  b.Declare("grip", Glyph(Cells(1, 12, 12, 0, kBase), [](Canvas& c, int) {
    // Row r holds r + 1 dots, six in all, forming a triangle towards the lower right. Each dot is
    // a white 2 x 2 square with a grey one drawn over it, one pixel up and left. The last dot (row
    // 2, col 2) sits at x 2, y 10, so its grey square {0, 9, 2, 11} still fits the 12 x 12 cell.
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col <= row; ++col) {
        const float x = 10.0f - 4.0f * static_cast<float>(col), y = 2.0f + 4.0f * static_cast<float>(row);
        c.Fill(RoundRect({x - 1, y, x + 1, y + 2}, {}), Solid(kWhite));
        c.Fill(RoundRect({x - 2, y - 1, x, y + 1}, {}), Solid(Rgb(150, 146, 140)));
      }
  }));
}

void DeclareFrame(SkinBuilder& b) {
  FrameStyle frame;
  frame.width = 4;
  frame.radii = Radii::Bottom(2);
  frame.outer = {kWarmLine, kDarkLine};
  frame.band = {Rgb(236, 235, 232), Rgb(224, 222, 216)};
  frame.bandInner = {Rgb(240, 239, 236), Rgb(230, 228, 223)};
  b.Declare("form", Border(Cells(2, 12, 12, 0, kBase), 4, 4, 4, 4, 1, 0, Frame(frame)));

  TitleStyle title;
  title.frame = 4;
  title.radius = 6;
  // The title reuses the frame's outer lines and band, so the title band and the side borders meet
  // in the same colours.
  title.outer = frame.outer;
  title.frameBand = frame.band;
  title.top = {C(15791092), kWhite};
  title.bottom = {C(14804454), C(14212832)};
  title.bottomLine = {kSoftLine, kSoftLine};
  title.topLight = {kWhite, kWhite};
  title.topLightAlpha = {0.7f, 1};
  b.Declare("dragbar", Border(Cells(2, 24, 28, 0, kBase), 8, 7, 8, 1, 1, 0, TitleBand(title)));

  b.Declare("menuline", Border(Cells(2, 12, 6, 0, kBase), 4, 0, 4, 1, 1, 0, [=](Canvas& c, int cell) {
    // The cell indexes the two-entry arrays, so this painter works only with the two cells made by
    // Cells(2, ...).
    const size_t i = static_cast<size_t>(cell);
    const Color band[2] = {Rgb(236, 235, 232), Rgb(224, 222, 216)};
    const Color fill[2] = {C(15659506), C(16317178)};
    c.Fill(RoundRect(CellBox(c), {}), Solid(fill[i]));
    // Within the 12-pixel width: band columns 0..4 and 8..12, outer lines at x 0 and x 11, and an
    // etched line across the bottom row between x 4 and 8.
    c.Fill(RoundRect({0, 0, 4, 6}, {}), Solid(band[i]));
    c.Fill(RoundRect({8, 0, 12, 6}, {}), Solid(band[i]));
    c.Fill(RoundRect({0, 0, 1, 6}, {}), Solid(frame.outer[i]));
    c.Fill(RoundRect({11, 0, 12, 6}, {}), Solid(frame.outer[i]));
    c.Fill(RoundRect({4, 5, 8, 6}, {}), Solid(kEtch));
  }));
}

void DeclareMenus(SkinBuilder& b) {
  // The 60 x 52 paper texture is drawn once at the origin of the single cell.
  Piece paper = Texture(Cells(1, 60, 52, 0), 0, [](Canvas& c, int) { c.Draw(Paper(60, 52, Rgb(250, 249, 246), 0.06f, 31), 0, 0); });
  paper.at = gfx::TPoint{0, 81};
  b.Declare("paper", paper);
  // A white rounded body, then a 1-pixel warm ring over the same box and radii.
  b.Declare("mainmenu", Border(Cells(1, 12, 12, 0, kWhite), 3, 3, 3, 3, 0, 3, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), Radii::All(3)), Solid(kWhite));
    c.Fill(RoundRing(CellBox(c), Radii::All(3), 1), Solid(kWarmLine));
  }));
  PlateStyle item;
  item.radii = Radii::All(3);
  item.top = item.bottom = {kSelection, kSelection, kSelection};
  item.rim = {Rgb(150, 190, 235), Rgb(150, 190, 235), Rgb(150, 190, 235)};
  item.highlight = {0.5f, 0.5f, 0.5f};
  item.inset = {false, false, false};
  item.emptyFirstCell = true;
  b.Declare("menuitem", Border(Cells(2, 12, 12, 0, kWhite), 3, 3, 3, 3, 3, 0, Plate(item)));
  b.Declare("icoline", Border(Cells(1, 6, 6, 0), 0, 0, 1, 0, 0, 0, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), {}), Solid(C(15002348)));
    // The etched line takes the last column of the 6-pixel-wide cell.
    c.Fill(RoundRect({5, 0, 6, 6}, {}), Solid(kEtch));
  }));
  b.Declare("dividerv", Border(Cells(1, 16, 2, 0), 4, 0, 4, 0, 5, 0, Rows({kEtch, kWhite}, 4, kWhite)));
  b.Declare("toolbar", Border(Cells(1, 8, 8, 0), 1, 1, 1, 1, 1, 0, [](Canvas& c, int) {
    c.Fill(RoundRect(CellBox(c), {}), Solid(C(14476004)));
    c.Fill(RoundRing(CellBox(c), {}, 1), Solid(kSoftLine));
  }));
}

void DeclareControls(SkinBuilder& b) {
  PlateStyle hover;
  hover.radii = Radii::All(4);
  hover.top = hover.bottom = {kSelection, kSelection, kSelection};
  // The hover plate fills at 0.4 and rims at 0.8 in every cell, with no highlight.
  hover.fillAlpha = {0.4f, 0.4f, 0.4f};
  hover.rim = {Rgb(150, 190, 235), Rgb(150, 190, 235), Rgb(150, 190, 235)};
  hover.rimAlpha = {0.8f, 0.8f, 0.8f};
  hover.highlight = {0, 0, 0};
  hover.inset = {false, false, false};
  hover.emptyFirstCell = true;
  b.Declare("checkbox", Border(Cells(2, 12, 12, 1), 4, 4, 4, 4, 6, 0, Plate(hover)));

  b.Declare("edit", Border(Cells(2, 8, 8, 0), 2, 2, 2, 2, 1, 0, [](Canvas& c, int cell) {
    // Cell 0 is the resting edit, white with a warm line. Cell 1 uses the selection fill and the
    // blue rim.
    c.Fill(RoundRect(CellBox(c), {}), Solid(cell == 0 ? kWhite : kSelection));
    c.Fill(RoundRing(CellBox(c), {}, 1), Solid(cell == 0 ? kWarmLine : kBlueRim));
  }));
  b.Declare("comboglyph", Glyph(Cells(3, 9, 6, 1), Arrow(Dir::Down, {kDim, kAccent, Darker(kAccent, 0.3f)}, 8, 4.5f)));
  PlateStyle combo;
  combo.radii = Radii::All(3);
  combo.top = {kPanel, kWhite, Rgb(224, 222, 216)};
  combo.bottom = {kGrey239, Rgb(238, 246, 252), Rgb(214, 212, 206)};
  combo.rim = {kSoftLine, kBlueRim, kDarkLine};
  combo.bands = 3;
  b.Declare("combobtn", Border(Cells(3, 16, 16, 1), 3, 3, 3, 3, 4, 0, Plate(combo)));

  // A factory, so one painter body serves both panel and panellow. The outer box is inset by 1 to
  // leave room for the soft shadow drawn first.
  const auto panel = [](bool low) {
    return [low](Canvas& c, int) {
      const Box line = CellBox(c).Inset(1);
      ShadowStyle shade;
      shade.window = line;
      shade.radius = 4;
      shade.spread = 1.5f;
      shade.overlap = 0;
      shade.peak = 0.16f;
      shade.dropY = 0.5f;
      DrawShadow(c, shade);
      c.Fill(RoundRect(line, Radii::All(4)), Solid(kWhite), 0.002f);
      if (low) {
        // The inner ring is cut to the top 8 rows, so only its upper half is shaded. The sunken
        // panel gets a faint dark line, and the raised one gets a strong white one.
        c.Fill(Intersection(RoundRing(line.Inset(1), Radii::All(3), 1), RoundRect({0, 0, 16, 8}, {})), Solid({0, 0, 0}), 0.08f);
      } else {
        c.Fill(Intersection(RoundRing(line.Inset(1), Radii::All(3), 1), RoundRect({0, 0, 16, 8}, {})), Solid(kWhite), 0.8f);
      }
      // The outer ring is darker for the sunken panel than the soft line of the raised one.
      c.Fill(RoundRing(line, Radii::All(4), 1), Solid(low ? Rgb(184, 180, 172) : kSoftLine));
    };
  };
  b.Declare("panel", Border(Cells(1, 16, 16, 1, kPanel, true), 6, 6, 6, 6, 0, 0, panel(false)));
  b.Declare("panellow", Border(Cells(1, 16, 16, 1, kPanel, true), 6, 6, 6, 6, 0, 0, panel(true)));
  Piece group = Border(Cells(1, 15, 15, 0, kBase), 1, 1, 1, 1, 1, 1, [](Canvas& c, int) {
    c.Fill(RoundRing(CellBox(c), Radii::All(1.5f), 1), Solid(kSoftLine));
    c.Fill(RoundRect(CellBox(c).Inset(1), {}), Solid(kBase));
  });
  group.at = gfx::TPoint{88, 19};
  b.Declare("groupbox", group);
}

void DeclareScrollBars(SkinBuilder& b) {
  PlateStyle track;
  track.radii = Radii::All(3);
  track.margin = {1, 1, 1, 1};
  // Fill and rim share one colour. Only their alpha changes per cell, rising from the first cell
  // to the other two.
  track.top = track.bottom = {Rgb(120, 116, 108), Rgb(120, 116, 108), Rgb(120, 116, 108)};
  track.fillAlpha = {0.07f, 0.16f, 0.16f};
  track.rim = track.top;
  track.rimAlpha = {0.1f, 0.2f, 0.2f};
  track.highlight = {0, 0, 0};
  track.inset = {false, false, false};
  b.Declare("track", Border(Cells(2, 12, 12, 1), 4, 4, 4, 4, 4, 0, Plate(track)));

  PlateStyle button;
  button.radii = Radii::All(3);
  button.margin = {1, 1, 1, 1};
  button.top = {kWhite, kWhite, Rgb(220, 218, 212)};
  button.bottom = {kWhite, Rgb(240, 246, 252), Rgb(210, 208, 202)};
  // In the first cell the body is at 0.3 and the rim alpha is 0, so the button shows no rim. Only
  // the middle cell has a highlight.
  button.fillAlpha = {0.3f, 1, 1};
  button.rim = {kSoftLine, kBlueRim, kDarkLine};
  button.rimAlpha = {0, 1, 1};
  button.highlight = {0, 0.8f, 0};
  button.bands = 3;
  b.Declare("scrollbtn", Border(Cells(3, 16, 16, 1), 4, 4, 4, 4, 4, 0, Plate(button)));
  const PerState<Color> arrow = {kDim, kAccent, Darker(kAccent, 0.3f)};
  b.Declare("arrowleft", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Left, arrow, 7, 4)));
  b.Declare("arrowright", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Right, arrow, 7, 4)));
  b.Declare("arrowup", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Up, arrow, 7, 4)));
  b.Declare("arrowdown", Glyph(Cells(3, 7, 7, 1), Arrow(Dir::Down, arrow, 7, 4)));

  const PerState<Color> thumb = {C(13554902), Rgb(190, 188, 182), Rgb(170, 168, 160)};
  const auto slider = [thumb](bool vertical) {
    return [thumb, vertical](Canvas& c, int cell) {
      // One thumb colour per cell, so this needs the three cells given to sliderh and sliderv.
      const Color base = thumb[static_cast<size_t>(cell)];
      // Only the corners may hold holes: the sides are copied opaque.
      const Box box = CellBox(c);
      // The ramp runs across the thumb's short side: left to right for the vertical slider, top to
      // bottom for the horizontal one.
      const Paint shade = vertical ? HorizontalRamp(box.left, box.right, Lighter(base, 0.35f), Darker(base, 0.06f))
                                   : VerticalRamp(box.top, box.bottom, Lighter(base, 0.35f), Darker(base, 0.06f));
      c.Fill(RoundRect(box, Radii::All(4)), shade);
      c.Fill(RoundRing(box, Radii::All(4), 1), Solid(Darker(base, 0.12f)), 0.7f);
    };
  };
  const Color track0 = C(15001576);
  b.Declare("sliderh", Border(Cells(3, 24, 12, 0, track0), 6, 4, 6, 4, 5, 0, slider(false)));
  b.Declare("sliderv", Border(Cells(3, 12, 24, 0, track0), 4, 6, 4, 6, 5, 0, slider(true)));
  const auto grip = [thumb](bool vertical) {
    return [thumb, vertical](Canvas& c, int cell) {
      const Color dark = Darker(thumb[static_cast<size_t>(cell)], 0.32f);
      for (int k = 0; k < 3; ++k) {
        // With p = 1, 3 and 5, the dark lines land at 1, 3 and 5 and the light ones at 2, 4 and 6.
        // The last light line ends at 7, inside the 8-pixel length.
        const float p = 1.0f + 2.0f * static_cast<float>(k);
        const Box line = vertical ? Box{0, p, 6, p + 1} : Box{p, 0, p + 1, 6};
        const Box light = vertical ? Box{0, p + 1, 6, p + 2} : Box{p + 1, 0, p + 2, 6};
        // The light line is filled before the dark one; the two boxes do not overlap.
        c.Fill(RoundRect(light, {}), Solid(Lighter(thumb[static_cast<size_t>(cell)], 0.6f)));
        c.Fill(RoundRect(line, {}), Solid(dark));
      }
    };
  };
  b.Declare("griph", Glyph(Cells(3, 8, 6, 0), grip(false)));
  b.Declare("gripv", Glyph(Cells(3, 6, 8, 0), grip(true)));
}

// Every name in braces here is one passed to Declare in this file. The capitalised file names
// refer to files that MakeBirch adds under lower-case or mixed-case names.
const char* const kOptions = R"([GLOBALINFO]
VERSION=6.4
AUTHOR=Showcase project
DESCRIPTION=Birch - light natural skin
MASTERBITMAP=MASTER.BMP
COLOR=15395563
HOTCOLOR=16777215
FONTCOLOR=0
TCLEFT=16777215
TCTOP=255
TCRIGHT=-1
TCBOTTOM=12482872
SHADOW1COLOR=5131854
SHADOW1OFFSET=1
SHADOW1BLUR=3
BIKEEPHUE=1
BICONCLOSEGLOW=1
BICONCLOSEGLOWMARGIN=8
BICONMAXGLOW=1
BICONMAXGLOWMARGIN=8
BICONMINGLOW=1
BICONMINGLOWMARGIN=8
BISPACE=4
BIRIGHT=4
BILEFT=2
BORDERWIDTH=4
TITLEHEIGHT=28
BORDERCOLOR=10265768
BICONCLOSE=!REDBTN.BMP!3!1!2!0007!0007!0007!0007
BICONMAX=!GREENBTN.BMP!3!1!2
BICONMIN=!YELLOWBTN.BMP!3!1!2
BICONNORM={biconnorm}
BICONHELP={biconhelp}
SICONCLOSE={siconclose}
SICONMAX={siconmax}
SICONMIN={siconmin}
SICONNORM={siconnorm}
BICONCLOSEGLOW0=!GLOWRED.PNG!1!0!3
BICONMAXGLOW0=!GLOWBLUE.PNG!1!0!3
BICONMINGLOW0=!GLOWYELLOW.PNG!1!0!3
BOXCHECKED={boxchecked}
BOXUNCHECKED={boxunchecked}
BOXGRAYED={boxgrayed}
RADIOCHECKED={radiochecked}
RADIOUNCHECKED={radiounchecked}
RADIOGRAYED={radiograyed}
CHECK={check}
GRIPIMAGE={grip}

[FORM]
COLOR=15395563
HOTCOLOR=15395563
IMAGEPERCENT=60
HOTIMAGEPERCENT=60
PATTERN=BODY_BG.JPG
HOTPATTERN=BODY_BG.JPG
FONTCOLOR=0
HOTFONTCOLOR=0
BORDERSMASK={form}

[DRAGBAR]
COLOR=15264748
HOTCOLOR=16777215
GRADIENTPERCENT=100
GRADIENTDATA=15791092;14804454;100;0;0
HOTGRADIENTPERCENT=100
HOTGRADIENTDATA=16777215;14212832;100;0;0
FONTCOLOR=7370360
HOTFONTCOLOR=2237992
HGSIZE=4
HGCOL=16777215
BORDERSMASK={dragbar}

[MENULINE]
COLOR=15659506
HOTCOLOR=16317178
FONTCOLOR=2237992
HOTFONTCOLOR=0
BORDERSMASK={menuline}

[WEBBUTTON]
PARENTCLASS=MENULINE

[MAINMENU]
COLOR=16777215
IMAGEPERCENT=15
PATTERN={paper}
BORDERSMASK={mainmenu}

[MENUITEM]
TRANSPARENCY=100
HOTTRANSPARENCY=0
COLOR=16777215
HOTCOLOR=16180434
FONTCOLOR=2237992
HOTFONTCOLOR=0
BORDERSMASK={menuitem}

[ICOLINE]
COLOR=15002348
BORDERSMASK={icoline}

[DIVIDERV]
BORDERSMASK={dividerv}

[TOOLBAR]
COLOR=14476004
FONTCOLOR=7370360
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
COLOR=16777215
HOTCOLOR=16777215
GRADIENTPERCENT=100
GRADIENTDATA=16777215;15724527;97;0;0;15724527;15724527;0;0;0
HOTGRADIENTPERCENT=100
HOTGRADIENTDATA=16777215;16777215;24;2;0;16777215;16777215;24;2;0;16777215;16249037;24;2;0;16249037;16777215;24;2;0;16777215;16777215;0;2;0
FONTCOLOR=0
TCBOTTOM=16777215
HOTFONTCOLOR=0
HOTTCBOTTOM=16777215
SHOWFOCUS=TRUE
FADINGENABLED=TRUE
FADINGITERATIONS=20
GLOW=1
GLOWMARGIN=4
GLOW0=!GLOWBLUE.PNG!1!0!4
BORDERSMASK=!BUTTONHUGE.BMP!3!1!0!0010!0010!0010!0010

[CHECKBOX]
TRANSPARENCY=100
HOTTRANSPARENCY=100
FONTCOLOR=0
HOTFONTCOLOR=7879700
FADINGENABLED=TRUE
FADINGITERATIONS=20
BORDERSMASK={checkbox}

[RADIOBUTTON]
PARENTCLASS=CHECKBOX

[EDIT]
COLOR=16777215
HOTCOLOR=16776442
FONTCOLOR=0
HOTFONTCOLOR=7879700
BORDERSMASK={edit}

[COMBOBOX]
PARENTCLASS=EDIT
GLYPHMASK={comboglyph}
[COMBOBTN]
COLOR=15922678
HOTCOLOR=16777215
BORDERSMASK={combobtn}

[PANEL]
COLOR=15922678
GRADIENTPERCENT=100
GRADIENTDATA=16185850;15133934;100;0;0
FONTCOLOR=7370360
BORDERSMASK={panel}
[PANEL_LOW]
PARENTCLASS=PANEL
BORDERSMASK={panellow}
[GROUPBOX]
TRANSPARENCY=100
FONTCOLOR=2237992
BORDERSMASK={groupbox}
[DIALOG]
PARENTCLASS=FORM

[SCROLLBAR1H]
COLOR=15001576
HOTCOLOR=14212832
BORDERSMASK={track}
[SCROLLBAR2H]
PARENTCLASS=SCROLLBAR1H
[SCROLLBAR1V]
PARENTCLASS=SCROLLBAR1H
[SCROLLBAR2V]
PARENTCLASS=SCROLLBAR1H
[SCROLLBTNLEFT]
COLOR=15922678
HOTCOLOR=16777215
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
COLOR=13554902
HOTCOLOR=13554902
BORDERSMASK={sliderh}
GLYPHMASK={griph}
[SCROLLSLIDERV]
PARENTCLASS=SCROLLSLIDERH
BORDERSMASK={sliderv}
GLYPHMASK={gripv}
)";

}  // namespace

Skin MakeBirch() {
  SkinBuilder b("Birch (internal)", 256);
  const Color green = Rgb(98, 190, 84), amber = Rgb(244, 188, 62), red = Rgb(234, 94, 86);
  PlateStyle huge;
  huge.radii = Radii::All(5);
  huge.top = huge.bottom = {kWhite, kWhite, kWhite};
  // Near-zero fill alpha leaves the button body almost clear, so the rim and highlight carry its
  // look. The highlight is strongest in the middle cell and absent from the last.
  huge.fillAlpha = {0.002f, 0.002f, 0.002f};
  huge.rim = {kWarmLine, kBlueRim, kDarkLine};
  huge.highlight = {0.9f, 1, 0};
  // ButtonHuge.bmp is the image named by BORDERSMASK in the [BUTTON] section of kOptions.
  b.AddBmp("ButtonHuge.bmp", RenderCells(Cells(3, 60, 40, 1, kWhite, true), Plate(huge)));
  b.AddBmp("greenbtn.bmp", RenderCells(Cells(3, 20, 20, 1, kWhite), TitleDot(green, Symbol::Max, 14)));
  b.AddMaster("Master.bmp");
  b.AddBmp("redbtn.bmp", RenderCells(Cells(3, 20, 20, 1, kWhite), TitleDot(red, Symbol::Close, 14)));
  b.AddBmp("yellowbtn.bmp", RenderCells(Cells(3, 20, 20, 1, kWhite), TitleDot(amber, Symbol::Min, 14)));
  b.AddPng("GlowBlue.png", TitleGlow(Rgb(110, 170, 230)));
  b.AddPng("GlowRed.png", TitleGlow(Rgb(235, 90, 80)));
  b.AddPng("GlowYellow.png", TitleGlow(Rgb(240, 190, 60)));
  b.AddJpeg("body_bg.jpg", Paper(320, 320, Rgb(240, 238, 232), 0.07f, 7), 88);

  const Color grey = Rgb(184, 182, 176);
  // The restore, help and small title dots have no BICON image files. They are declared glyphs
  // that the braced options entries refer to.
  b.Declare("biconnorm", Glyph(Cells(3, 20, 20, 1, kWhite), TitleDot(green, Symbol::Restore, 14)));
  b.Declare("biconhelp", Glyph(Cells(3, 20, 20, 1, kWhite), TitleDot(grey, Symbol::Help, 14)));
  b.Declare("siconclose", Glyph(Cells(3, 14, 14, 1, kWhite), TitleDot(red, Symbol::Close, 10)));
  b.Declare("siconmax", Glyph(Cells(3, 14, 14, 1, kWhite), TitleDot(green, Symbol::Max, 10)));
  b.Declare("siconmin", Glyph(Cells(3, 14, 14, 1, kWhite), TitleDot(amber, Symbol::Min, 10)));
  b.Declare("siconnorm", Glyph(Cells(3, 14, 14, 1, kWhite), TitleDot(green, Symbol::Restore, 10)));
  DeclareChecks(b);
  DeclareFrame(b);
  DeclareMenus(b);
  DeclareControls(b);
  DeclareScrollBars(b);
  // PadOptions and PadArchive act on the finished skin, so both must come after Finish.
  Skin skin = b.Finish(kOptions);
  // The program knows its first internal skin by these sizes: the options
  // text, its packed stream and the whole archive.
  PadOptions(skin, 13118, 2730);
  PadArchive(skin, "body_bg.jpg", 41407);
  return skin;
}

}  // namespace skingen
