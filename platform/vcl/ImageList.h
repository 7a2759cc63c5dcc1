// TCustomImageList/TImageList: equally sized images with masks, drawn
// masked (or on the list's background colour) and greyed when disabled.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/vcl/Component.h"
#include "platform/vcl/Graphics.h"

namespace vcl {

class TCustomImageList : public TComponent {
  VCL_CLASS(TCustomImageList, TComponent)
  explicit TCustomImageList(TComponent* owner) : TComponent(owner) {}

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Changing the size empties the list, as the classic list does.
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);
  int32_t Count() const { return static_cast<int32_t>(images_.size()); }
  // clNone: masked parts are left out when drawing, and GetBitmap fills
  // them with the key colour 0xFF00FF; another colour fills them.
  TColor BkColor() const { return bk_color_; }
  void SetBkColor(TColor color) { bk_color_ = color; }
  // True once the list has held an image (the classic list makes its
  // handle then).
  bool HandleAllocated() const { return allocated_; }

  // Adds the bitmap cut into cells of Width x Height (left to right); a
  // mask bitmap marks transparent pixels white (any non-black colour), no
  // mask makes the images opaque. Returns the index of the first image added.
  int32_t Add(const TBitmap& image, const TBitmap* mask);
  // As Add, with the pixels of mask_color transparent.
  int32_t AddMasked(const TBitmap& image, TColor mask_color);
  void Delete(int32_t index);
  void Clear();

  // Draws image index at (x, y): masked parts as BkColor says; a disabled
  // image is drawn embossed in clBtnHighlight (offset by one pixel) and
  // clBtnShadow wherever it is opaque and not white. An index out of range
  // draws nothing.
  void Draw(TCanvas& canvas, int32_t x, int32_t y, int32_t index, bool enabled = true) const;
  // Makes bitmap a 24-bit Width x Height copy of image index on the
  // background colour (0xFF00FF for clNone).
  void GetBitmap(int32_t index, TBitmap& bitmap) const;

 private:
  struct TImage {
    gfx::Bitmap Pixels;  // 24-bit
    std::vector<bool> Transparent;  // per pixel, row by row
  };
  int32_t AddCells(const TBitmap& image, const std::function<bool(int32_t x, int32_t y)>& transparent);
  gfx::Bitmap Composed(const TImage& image, TColor background) const;

  int32_t width_ = 16;
  int32_t height_ = 16;
  TColor bk_color_ = gfx::clNone;
  bool allocated_ = false;
  std::vector<TImage> images_;
};

class TImageList : public TCustomImageList {
  VCL_CLASS(TImageList, TCustomImageList)
  using TCustomImageList::TCustomImageList;
};

}  // namespace vcl
