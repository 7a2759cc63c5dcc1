/*
 * Stores a list of equally sized images, each a 24-bit bitmap with a per-pixel transparency flag.
 * Add and AddMasked feed AddCells, which cuts a source bitmap into cells and takes the
 * transparency of each pixel from a predicate. Composed paints the transparent pixels of a stored
 * image in one colour. GetBitmap and the enabled path of Draw both use it, drawing with the key
 * 0xFF00FF as the transparent colour when BkColor is clNone. The disabled path of Draw builds its
 * own ink bitmaps instead. Changing Width or Height drops every stored image, because the stored
 * bitmaps and flag vectors are sized by the old values.
 */
#include "platform/vcl/ImageList.h"

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/vcl/ColorNames.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomImageList)
VCL_IMPLEMENT_CLASS(TImageList)

void TCustomImageList::DescribeClass(TClassBuilder<TCustomImageList>& b) {
  b.Integer("BkColor", &TCustomImageList::BkColor, &TCustomImageList::SetBkColor, gfx::clNone, &ColorIdents());
  b.Integer("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight, 16);
  b.Integer("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth, 16);
}

void TImageList::DescribeClass(TClassBuilder<TImageList>&) {}

namespace {
// The colour that stands for "masked" in composed images and GetBitmap.
constexpr TColor kMaskKey = 0xFF00FF;
}  // namespace

// Composed and Draw index Transparent as y * width_ + x, so images of another size cannot stay in
// the list.
void TCustomImageList::SetWidth(int32_t width) {
  if (width == width_) return;
  width_ = width;
  Clear();
}

void TCustomImageList::SetHeight(int32_t height) {
  if (height == height_) return;
  height_ = height;
  Clear();
}

// Returns the index the first new cell gets, or -1 when nothing was added.
int32_t TCustomImageList::AddCells(const TBitmap& image, const std::function<bool(int32_t, int32_t)>& transparent) {
  const int32_t first = Count();
  // A zero or negative cell size adds nothing and leaves HandleAllocated unchanged.
  if (width_ <= 0 || height_ <= 0) return -1;
  const gfx::Bitmap& src = image.Image();
  // Integer division drops a partial cell at the right: a 40-pixel-wide bitmap with Width 16 gives
  // 2 cells and ignores its last 8 columns. This also keeps sx below the source width.
  const int32_t cells = src.Width() / width_;
  for (int32_t cell = 0; cell < cells; ++cell) {
    TImage added{gfx::Bitmap(width_, height_, pf24bit), std::vector<bool>(static_cast<size_t>(width_) * height_)};
    for (int32_t y = 0; y < height_; ++y) {
      for (int32_t x = 0; x < width_; ++x) {
        const int32_t sx = cell * width_ + x;
        // Rows below a source that is shorter than Height become black and transparent, so only
        // the source's real pixels can show.
        const bool inside = y < src.Height();
        added.Pixels.SetPixelColor(x, y, inside ? static_cast<TColor>(src.PixelColor(sx, y)) : gfx::clBlack);
        added.Transparent[static_cast<size_t>(y) * width_ + x] = !inside || transparent(sx, y);
      }
    }
    images_.push_back(std::move(added));
  }
  // Set even when the bitmap was too narrow for one cell.
  allocated_ = true;
  return cells > 0 ? first : -1;
}

int32_t TCustomImageList::Add(const TBitmap& image, const TBitmap* mask) {
  return AddCells(image, [mask](int32_t x, int32_t y) {
    // With no mask, or where the mask is smaller than the image, the pixel is opaque.
    if (!mask || x >= mask->Width() || y >= mask->Height()) return false;
    // Only the low 24 bits are tested, so any non-black mask pixel makes the image pixel
    // transparent.
    return (mask->Image().PixelColor(x, y) & 0xFFFFFF) != 0;
  });
}

int32_t TCustomImageList::AddMasked(const TBitmap& image, TColor mask_color) {
  // ColorToRGB turns the colour into the plain RGB value that PixelColor returns, so the
  // comparison is exact.
  const auto key = static_cast<uint32_t>(gfx::ColorToRGB(mask_color));
  return AddCells(image, [&image, key](int32_t x, int32_t y) { return image.Image().PixelColor(x, y) == key; });
}

void TCustomImageList::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  images_.erase(images_.begin() + index);
}

void TCustomImageList::Clear() { images_.clear(); }

// Copies the stored pixels and overwrites only the transparent ones, leaving the stored image
// untouched.
gfx::Bitmap TCustomImageList::Composed(const TImage& image, TColor background) const {
  gfx::Bitmap out = image.Pixels;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      if (image.Transparent[static_cast<size_t>(y) * width_ + x]) out.SetPixelColor(x, y, background);
    }
  }
  return out;
}

void TCustomImageList::GetBitmap(int32_t index, TBitmap& bitmap) const {
  if (index < 0 || index >= Count()) return;
  // With clNone the masked pixels get the key colour and the bitmap is still marked opaque, so a
  // caller sees 0xFF00FF there.
  const TColor background = bk_color_ == gfx::clNone ? kMaskKey : gfx::ColorToRGB(bk_color_);
  bitmap.Image() = Composed(images_[static_cast<size_t>(index)], background);
  bitmap.SetTransparent(false);
}

void TCustomImageList::Draw(TCanvas& canvas, int32_t x, int32_t y, int32_t index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  const TImage& image = images_[static_cast<size_t>(index)];
  TBitmap cell;
  if (enabled) {
    // With a real background the cell is drawn opaque, filling its whole Width x Height rectangle.
    const bool masked = bk_color_ == gfx::clNone;
    cell.Image() = Composed(image, masked ? kMaskKey : gfx::ColorToRGB(bk_color_));
    if (masked) {
      cell.SetTransparentColor(kMaskKey);
      cell.SetTransparent(true);
    }
    canvas.Draw(x, y, cell);
    return;
  }
  // The emboss: the ink of the image, once light and offset, once dark.
  gfx::Bitmap ink(width_, height_, pf24bit);
  const auto light = gfx::ColorToRGB(gfx::clBtnHighlight);
  const auto dark = gfx::ColorToRGB(gfx::clBtnShadow);
  // The light pass runs first, one pixel down and right, and the dark pass then overwrites it, so
  // light shows only along the lower-right edges of the ink.
  for (const auto& [colour, offset] : {std::pair{light, 1}, std::pair{dark, 0}}) {
    for (int32_t py = 0; py < height_; ++py) {
      for (int32_t px = 0; px < width_; ++px) {
        const bool opaque = !image.Transparent[static_cast<size_t>(py) * width_ + px];
        // White pixels count as background, so white areas of an icon vanish in the greyed look.
        const bool white = (image.Pixels.PixelColor(px, py) & 0xFFFFFF) == 0xFFFFFF;
        ink.SetPixelColor(px, py, opaque && !white ? colour : kMaskKey);
      }
    }
    cell.Image() = ink;
    cell.SetTransparentColor(kMaskKey);
    cell.SetTransparent(true);
    canvas.Draw(x + offset, y + offset, cell);
  }
}

}  // namespace vcl
