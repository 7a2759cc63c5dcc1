// Assembles one skin: the options text with its image values, the master
// bitmap those values cut from, and the image files, in archive member order.
//
// A skin's options are written as text in which "{id}" stands for a value cut
// from the master bitmap; each id is declared once as a Piece (geometry plus a
// painter). The builder packs the pieces into the master, paints them and
// replaces every "{id}" by its fixed-width value.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/Raster.h"

namespace skingen {

// Paints state cell `cell` (0 normal/inactive, 1 hot/active, 2 pressed) into
// a transparent canvas of one cell's size.
using CellPainter = std::function<void(Canvas& canvas, int cell)>;

// How a set of cells becomes pixels of a 24-bit image.
struct CellLayout {
  int cells = 1;
  int width = 0;   // of one cell
  int height = 0;  // of one cell, without the transparency half
  int maskType = 0;
  // Mask type 0: partly covered pixels are laid over this colour.
  Color matte{};
  // Mask type 1: fully transparent pixels become key-coloured holes (window
  // regions, corner holes) instead of `fill`.
  bool keyHoles = false;
  Color fill{};
};

// A layout whose holes and partly covered pixels both take the matte colour.
CellLayout MakeCells(int cells, int width, int height, int maskType, Color matte, bool keyHoles = false);

// Draws all cells side by side, the transparency half below (mask type 1),
// into `dst` at (x, y).
void PaintCells(gfx::Bitmap& dst, int x, int y, const CellLayout& layout, const CellPainter& painter);
// The same into a new bitmap of exactly the cells' size.
gfx::Bitmap RenderCells(const CellLayout& layout, const CellPainter& painter);

// A value cut from the master bitmap.
struct Piece {
  // '^' border, '@' glyph, '~' texture, '#' the legacy form
  // "#NAME (L,T,R,B) (count,masktype,borderwidth,stretchmode)".
  char form = '^';
  CellLayout layout;
  int wl = 0, wt = 0, wr = 0, wb = 0;
  int stretchMode = 0;  // '^': draw mode digit; '~': texture draw mode
  int borderWidth = 0;
  // '~' only: write the 25-character form that carries the mask type.
  bool textureMaskField = false;
  std::optional<gfx::TPoint> at;  // a fixed place in the master
  CellPainter paint;
};

// Shorthands for the three forms.
Piece Border(CellLayout layout, int wl, int wt, int wr, int wb, int stretchMode, int borderWidth, CellPainter paint);
Piece Glyph(CellLayout layout, CellPainter paint);
Piece Texture(CellLayout layout, int drawMode, CellPainter paint);
Piece Legacy(CellLayout layout, int borderWidth, int stretchMode, CellPainter paint);

struct Member {
  std::string name;  // as stored in the archive
  std::vector<uint8_t> bytes;
};

// What an image member looks like, for contact sheets.
struct Preview {
  std::string name;
  Canvas image;
};

struct Skin {
  std::string name;
  std::vector<Member> members;  // "Options.dat" first
  std::vector<Preview> previews;
};

class SkinBuilder {
 public:
  SkinBuilder(std::string name, int masterWidth);

  void Declare(const std::string& id, Piece piece);
  // Add an image file as the next archive member.
  void AddBmp(const std::string& member, const gfx::Bitmap& bitmap);
  void AddPng(const std::string& member, const Canvas& premultiplied);
  void AddJpeg(const std::string& member, const Canvas& picture, int quality);
  // The master bitmap becomes the next archive member under this name.
  void AddMaster(const std::string& member);
  // Options text with "{id}" placeholders, lines separated by "\n" (written
  // with CR LF).
  Skin Finish(const std::string& optionsTemplate);

 private:
  struct Placed {
    Piece piece;
    gfx::TRect rect;
  };
  void Pack();
  std::string ValueOf(const Placed& placed) const;
  std::string ExpandOptions(const std::string& optionsTemplate) const;

  std::string name_;
  int masterWidth_;
  std::map<std::string, Placed> pieces_;
  std::vector<std::string> order_;
  std::vector<Member> members_;
  std::vector<Preview> previews_;
  std::optional<size_t> masterIndex_;
};

// A bitmap as an opaque canvas (key colour kept visible).
Canvas CanvasOf(const gfx::Bitmap& bitmap);

// The options text as stored: CR LF line ends.
std::string OptionsFileText(const std::string& text);

}  // namespace skingen
