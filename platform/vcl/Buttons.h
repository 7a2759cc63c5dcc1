// TBitBtn: a push button with a glyph, always owner-drawn; the classic
// drawing (frame, glyph cell by state, disabled look, caption, focus
// rectangle) runs on CN_DRAWITEM.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/vcl/ImageList.h"
#include "platform/vcl/StdButton.h"
#include "platform/win/OwnerDraw.h"

namespace vcl {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// The glyph cells of a strip, in this order.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
const TEnumInfo& ButtonLayoutInfo();
const TEnumInfo& BitBtnKindInfo();

// Where glyph and caption go inside a button's client rectangle.
struct TButtonLayoutResult {
  TPoint GlyphPos;
  TRect TextBounds;
};
// The classic layout: glyph and text centred across the layout direction;
// along it, Margin from the edge (-1: the block centred) and Spacing between
// them (-1: as much as the margins).
TButtonLayoutResult CalcButtonLayout(TCanvas& canvas, const TRect& client, const std::string& caption,
                                     TSize glyph_size, TButtonLayout layout, int32_t margin, int32_t spacing);

class TBitBtn : public TButton {
  VCL_CLASS(TBitBtn, TButton)
  explicit TBitBtn(TComponent* owner);
  ~TBitBtn() override;

  // A strip of NumGlyphs equal cells: up, disabled, down, exclusive.
  TBitmap& Glyph() { return glyph_; }
  // Copies the glyph; a strip whose width is 1 to 4 times its height sets
  // NumGlyphs to that count.
  void SetGlyph(const TBitmap& glyph);
  int32_t NumGlyphs() const { return num_glyphs_; }
  void SetNumGlyphs(int32_t count);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout layout);
  int32_t Margin() const { return margin_; }
  void SetMargin(int32_t margin);
  int32_t Spacing() const { return spacing_; }
  void SetSpacing(int32_t spacing);
  // A standard button: caption, ModalResult, Default/Cancel of its kind.
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind kind);

  void SetButtonStyle(bool is_default) override;
  void Dispatch(TMessage& message) override;
  // The classic owner drawing of one WM_DRAWITEM.
  void DrawItem(const win::DRAWITEMSTRUCT& item);
  // The cell of the glyph strip drawn for a state (the up cell where the
  // strip has none); bsDisabled without its own cell draws the up cell
  // embossed.
  int32_t GlyphCell(TButtonState state) const;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  // The glyph cells as an image list, made when first drawn.
  const TCustomImageList& GlyphList();
  void GlyphChanged();

  TBitmap glyph_;
  std::unique_ptr<TCustomImageList> glyph_list_;
  int32_t num_glyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  int32_t margin_ = -1;
  int32_t spacing_ = 4;
  TBitBtnKind kind_ = bkCustom;
  bool is_focused_ = false;
};

}  // namespace vcl
