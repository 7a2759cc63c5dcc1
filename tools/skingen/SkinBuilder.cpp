/*
 * Assembles a skin from declared pieces and added image members. Finish calls Pack to give every
 * piece a rectangle in one master bitmap, paints each piece's cells there, encodes the master into
 * the member slot reserved by AddMaster, and expands the options template. In that template each
 * "{id}" becomes a value built by ValueOf from the piece's rectangle and parameters. ValueOf
 * depends on the rectangles from Pack, which is why Finish runs Pack first. previews_ grows in
 * step with members_, and the master's preview is put at the front.
 */
#include "tools/skingen/SkinBuilder.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "tools/skingen/ImageOut.h"

namespace skingen {

CellLayout MakeCells(int cells, int width, int height, int maskType, Color matte, bool keyHoles) {
  CellLayout l;
  l.cells = cells;
  l.width = width;
  l.height = height;
  l.maskType = maskType;
  l.matte = matte;
  l.keyHoles = keyHoles;
  // The fill for mask type 1 holes starts as the matte colour; callers can change it afterwards.
  l.fill = matte;
  return l;
}

// Each cell is painted on its own transparent canvas and then placed side by side; for example,
// three cells 15 wide at x = 40 land at 40, 55 and 70. Mask type 0 lays partly covered pixels over
// the matte colour, and any other type writes the transparency half `height` rows below.
void PaintCells(gfx::Bitmap& dst, int x, int y, const CellLayout& layout, const CellPainter& painter) {
  for (int cell = 0; cell < layout.cells; ++cell) {
    Canvas canvas(layout.width, layout.height);
    painter(canvas, cell);
    const int cx = x + cell * layout.width;
    if (layout.maskType == 0)
      PutKeyed(dst, cx, y, canvas, layout.matte);
    else
      PutMasked(dst, cx, y, layout.height, canvas, layout.keyHoles, layout.fill);
  }
}

gfx::Bitmap RenderCells(const CellLayout& layout, const CellPainter& painter) {
  // For mask type 1 the height is doubled to hold the transparency half, using (maskType + 1) ×
  // height.
  gfx::Bitmap bitmap = KeyBitmap(layout.cells * layout.width, (layout.maskType + 1) * layout.height);
  PaintCells(bitmap, 0, 0, layout, painter);
  return bitmap;
}

Piece Border(CellLayout layout, int wl, int wt, int wr, int wb, int stretchMode, int borderWidth, CellPainter paint) {
  Piece p;
  p.form = '^';
  p.layout = layout;
  p.wl = wl;
  p.wt = wt;
  p.wr = wr;
  p.wb = wb;
  p.stretchMode = stretchMode;
  p.borderWidth = borderWidth;
  p.paint = std::move(paint);
  return p;
}

Piece Glyph(CellLayout layout, CellPainter paint) {
  Piece p;
  p.form = '@';
  p.layout = layout;
  p.paint = std::move(paint);
  return p;
}

Piece Texture(CellLayout layout, int drawMode, CellPainter paint) {
  Piece p;
  p.form = '~';
  p.layout = layout;
  p.stretchMode = drawMode;
  // Only a masked texture gets the longer '~' value, which carries the mask type.
  p.textureMaskField = layout.maskType != 0;
  p.paint = std::move(paint);
  return p;
}

Piece Legacy(CellLayout layout, int borderWidth, int stretchMode, CellPainter paint) {
  Piece p;
  p.form = '#';
  p.layout = layout;
  p.borderWidth = borderWidth;
  p.stretchMode = stretchMode;
  p.paint = std::move(paint);
  return p;
}

SkinBuilder::SkinBuilder(std::string name, int masterWidth) : name_(std::move(name)), masterWidth_(masterWidth) {}

void SkinBuilder::Declare(const std::string& id, Piece piece) {
  // Duplicate ids throw. order_ keeps declaration order for packing ties, painting, and the check
  // for unused pieces.
  if (pieces_.contains(id)) throw std::logic_error("piece declared twice: " + id);
  pieces_.emplace(id, Placed{std::move(piece), {}});
  order_.push_back(id);
}

void SkinBuilder::AddBmp(const std::string& member, const gfx::Bitmap& bitmap) {
  // Member and preview are appended together so their lists stay in the same order.
  members_.push_back({member, EncodeBmp(bitmap)});
  previews_.push_back({member, CanvasOf(bitmap)});
}

void SkinBuilder::AddPng(const std::string& member, const Canvas& premultiplied) {
  members_.push_back({member, EncodePremultipliedPng(premultiplied)});
  previews_.push_back({member, premultiplied});
}

void SkinBuilder::AddJpeg(const std::string& member, const Canvas& picture, int quality) {
  members_.push_back({member, EncodeJpeg(picture, quality)});
  previews_.push_back({member, picture});
}

Canvas CanvasOf(const gfx::Bitmap& bitmap) {
  Canvas canvas(bitmap.Width(), bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) canvas.Blend(x, y, FromTColor(static_cast<gfx::TColor>(bitmap.PixelColor(x, y))), 1);
  return canvas;
}

void SkinBuilder::AddMaster(const std::string& member) {
  // An empty member slot is reserved now and filled by Finish. This lets the master keep its place
  // among the image members in the order they were added.
  masterIndex_ = members_.size();
  members_.push_back({member, {}});
}

namespace {

// One pixel of space is kept between packed pieces.
constexpr int kGap = 1;

bool Overlaps(const gfx::TRect& a, const gfx::TRect& b) { return !gfx::Intersect(a, b).IsEmpty(); }

int PieceWidth(const Piece& p) { return p.layout.cells * p.layout.width; }
int PieceHeight(const Piece& p) { return (p.layout.maskType + 1) * p.layout.height; }

}  // namespace

// Shelf packing, tallest first, around the pieces that have fixed places.
void SkinBuilder::Pack() {
  std::vector<gfx::TRect> taken;
  // Pieces with a fixed place are positioned first. Their rectangles, grown by the gap, block the
  // free pieces.
  for (auto& [id, placed] : pieces_) {
    if (!placed.piece.at) continue;
    const gfx::TPoint at = *placed.piece.at;
    placed.rect = {at.X, at.Y, at.X + PieceWidth(placed.piece), at.Y + PieceHeight(placed.piece)};
    taken.push_back(placed.rect.Inflate(kGap, kGap));
  }
  std::vector<std::string> free;
  for (const std::string& id : order_)
    if (!pieces_.at(id).piece.at) free.push_back(id);
  // stable_sort keeps declaration order among pieces of equal height.
  std::stable_sort(free.begin(), free.end(), [this](const std::string& a, const std::string& b) {
    return PieceHeight(pieces_.at(a).piece) > PieceHeight(pieces_.at(b).piece);
  });
  int x = 0, y = 0, shelf = 0;
  for (const std::string& id : free) {
    Placed& placed = pieces_.at(id);
    const int w = PieceWidth(placed.piece), h = PieceHeight(placed.piece);
    if (w > masterWidth_) throw std::logic_error("piece wider than the master: " + id);
    for (;;) {
      // When the piece does not fit in the row, a new shelf starts below the tallest piece of the
      // current one. For width 100 with pieces 60×20 then 50×10: the first goes at (0,0), x
      // becomes 61, 61 + 50 > 100, so the second goes at (0,21).
      if (x + w > masterWidth_) {
        x = 0;
        y += shelf + kGap;
        shelf = 0;
      }
      const gfx::TRect candidate{x, y, x + w, y + h};
      const auto hit = std::find_if(taken.begin(), taken.end(), [&](const gfx::TRect& r) { return Overlaps(r, candidate); });
      if (hit == taken.end()) {
        placed.rect = candidate;
        taken.push_back(candidate);
        x += w + kGap;
        shelf = std::max(shelf, h);
        break;
      }
      // On a collision the cursor jumps past the blocking rectangle and the fit is tried again,
      // possibly on a new shelf.
      x = hit->Right;
    }
  }
}

// Coordinates are zero-padded to four digits, so every value of a form has a fixed width. For
// example, a rectangle 12,0,42,21 starts "^0012^0000^0042^0021".
std::string SkinBuilder::ValueOf(const Placed& placed) const {
  const Piece& p = placed.piece;
  const gfx::TRect& r = placed.rect;
  char buffer[80];
  switch (p.form) {
    case '^':
      std::snprintf(buffer, sizeof buffer, "^%04d^%04d^%04d^%04d^%04d^%04d^%04d^%04d^%d^%d^%d^%d", r.Left, r.Top, r.Right,
                    r.Bottom, p.wl, p.wt, p.wr, p.wb, p.layout.cells, p.layout.maskType, p.stretchMode, p.borderWidth);
      break;
    case '@':
      std::snprintf(buffer, sizeof buffer, "@%04d@%04d@%04d@%04d@%d@%d", r.Left, r.Top, r.Right, r.Bottom, p.layout.cells,
                    p.layout.maskType);
      break;
    case '#':
      std::snprintf(buffer, sizeof buffer, "#STATUS (%d,%d,%d,%d) (%d,%d,%d,%d)", r.Left, r.Top, r.Right, r.Bottom,
                    p.layout.cells, p.layout.maskType, p.borderWidth, p.stretchMode);
      break;
    default:
      if (p.textureMaskField)
        std::snprintf(buffer, sizeof buffer, "~%04d~%04d~%04d~%04d~%02d~%d", r.Left, r.Top, r.Right, r.Bottom, p.stretchMode,
                      p.layout.maskType);
      else
        std::snprintf(buffer, sizeof buffer, "~%04d~%04d~%04d~%04d~%02d", r.Left, r.Top, r.Right, r.Bottom, p.stretchMode);
      break;
  }
  return buffer;
}

// Text between placeholders is copied unchanged. An unknown id throws, and so does any declared id
// that the template never uses.
std::string SkinBuilder::ExpandOptions(const std::string& optionsTemplate) const {
  std::string out;
  std::map<std::string, int> uses;
  size_t pos = 0;
  for (;;) {
    const size_t open = optionsTemplate.find('{', pos);
    if (open == std::string::npos) break;
    const size_t close = optionsTemplate.find('}', open);
    const std::string id = optionsTemplate.substr(open + 1, close - open - 1);
    const auto found = pieces_.find(id);
    if (found == pieces_.end()) throw std::logic_error(name_ + ": no piece " + id);
    ++uses[id];
    out += optionsTemplate.substr(pos, open - pos);
    out += ValueOf(found->second);
    pos = close + 1;
  }
  out += optionsTemplate.substr(pos);
  for (const std::string& id : order_)
    if (!uses.contains(id)) throw std::logic_error(name_ + ": piece never used: " + id);
  return out;
}

Skin SkinBuilder::Finish(const std::string& optionsTemplate) {
  Pack();
  // The master is at least one row high, and otherwise as tall as the lowest piece's bottom edge.
  int height = 1;
  for (const auto& [id, placed] : pieces_) height = std::max(height, placed.rect.Bottom);
  gfx::Bitmap master = KeyBitmap(masterWidth_, height);
  for (const std::string& id : order_) {
    const Placed& placed = pieces_.at(id);
    PaintCells(master, placed.rect.Left, placed.rect.Top, placed.piece.layout, placed.piece.paint);
  }
  if (masterIndex_) {
    members_[*masterIndex_].bytes = EncodeBmp(master);
    previews_.insert(previews_.begin(), {members_[*masterIndex_].name, CanvasOf(master)});
  }

  // previews_ and members_ are moved into the result, so after Finish the builder's lists are left
  // moved-from.
  Skin skin{name_, {}, std::move(previews_)};
  const std::string text = OptionsFileText(ExpandOptions(optionsTemplate));
  // "Options.dat" is always the first member, ahead of all added images.
  skin.members.push_back({"Options.dat", {text.begin(), text.end()}});
  for (Member& m : members_) skin.members.push_back(std::move(m));
  return skin;
}

// Each "\n" becomes CR LF. A "\r" already present is copied as is, so "\r\n" in the input would
// become "\r\r\n".
std::string OptionsFileText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

}  // namespace skingen
