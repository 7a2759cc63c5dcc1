/*
 * Implements the bit button: a TButton with owner drawing, a glyph bitmap cut into one to four
 * equal cells, and standard kinds. A standard kind sets the caption, the default and cancel flags,
 * and the modal result. Setters store the value and invalidate. Any glyph change also drops the
 * cached image list, which GlyphList rebuilds from the bitmap on the next paint. DescribeClass
 * registers the streamed properties with their defaults.
 */
#include "platform/vcl/Buttons.h"

#include <array>

#include "platform/win/controls/Controls.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TBitBtn)

const TEnumInfo& ButtonLayoutInfo() {
  static const TEnumInfo info{"TButtonLayout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}};
  return info;
}

const TEnumInfo& BitBtnKindInfo() {
  static const TEnumInfo info{"TBitBtnKind",
                              {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort",
                               "bkRetry", "bkIgnore", "bkAll"}};
  return info;
}

void TBitBtn::DescribeClass(TClassBuilder<TBitBtn>& b) {
  b.Object<TBitmap>("Glyph", &TBitBtn::Glyph);
  b.Enumeration<TBitBtnKind>("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, BitBtnKindInfo(), bkCustom);
  b.Enumeration<TButtonLayout>("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout, ButtonLayoutInfo(), blGlyphLeft);
  b.Integer("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1);
  b.Integer("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1);
  b.Integer("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4);
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
  ControlStyle().Include(csReflector);
  // Runs on every change of the bitmap, including changes made through Glyph(), so the cached list
  // never outlives its bitmap.
  glyph_.OnChange = [this] { GlyphChanged(); };
}

TBitBtn::~TBitBtn() = default;

void TBitBtn::GlyphChanged() {
  glyph_list_.reset();
  Invalidate();
}

void TBitBtn::SetGlyph(const TBitmap& glyph) {
  glyph_.Assign(glyph);
  // Infers the cell count from a strip of square cells. Example: 64x16 gives 4. More than four
  // cells gives 1, and a width that is not a multiple of the height leaves NumGlyphs unchanged. A
  // zero width gives 0, which SetNumGlyphs clamps to 1.
  if (glyph_.Height() > 0 && glyph_.Width() % glyph_.Height() == 0) {
    const int32_t cells = glyph_.Width() / glyph_.Height();
    SetNumGlyphs(cells > 4 ? 1 : cells);
  }
}

void TBitBtn::SetNumGlyphs(int32_t count) {
  // Clamps to 1-4; for example 7 becomes 4.
  count = count < 1 ? 1 : (count > 4 ? 4 : count);
  if (count == num_glyphs_) return;
  num_glyphs_ = count;
  GlyphChanged();
}

void TBitBtn::SetLayout(TButtonLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  Invalidate();
}

void TBitBtn::SetMargin(int32_t margin) {
  // Values below -1 are ignored; -1 asks CalcButtonLayout to compute the margin.
  if (margin == margin_ || margin < -1) return;
  margin_ = margin;
  Invalidate();
}

// Not range-checked; -1 asks CalcButtonLayout to compute the spacing.
void TBitBtn::SetSpacing(int32_t spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  Invalidate();
}

void TBitBtn::SetKind(TBitBtnKind kind) {
  if (kind == kind_) return;
  if (kind != bkCustom) {
    struct Standard {
      const char* Caption;
      TModalResult Result;
    };
    // Indexed by kind, so the entries must stay in TBitBtnKind's order, with bkCustom first.
    static constexpr std::array<Standard, 11> kStandard{{{"", mrNone},
                                                          {"OK", mrOk},
                                                          {"Cancel", mrCancel},
                                                          {"&Help", mrNone},
                                                          {"&Yes", mrYes},
                                                          {"&No", mrNo},
                                                          {"&Close", mrNone},
                                                          {"Abort", mrAbort},
                                                          {"&Retry", mrRetry},
                                                          {"&Ignore", mrIgnore},
                                                          {"&All", mrAll}}};
    // Every standard kind sets both flags, clearing them for kinds that are neither default nor
    // cancel. bkCustom leaves caption, flags and result as they are.
    SetDefault(kind == bkOK || kind == bkYes);
    SetCancel(kind == bkCancel || kind == bkNo);
    // A stored caption read before Kind stays.
    if (!ComponentState().Contains(csLoading) || Caption().empty()) SetCaption(kStandard[kind].Caption);
    SetModalResult(kStandard[kind].Result);
  }
  kind_ = kind;
  Invalidate();
}

void TBitBtn::CreateParams(TCreateParams& params) {
  TButton::CreateParams(params);
  // Replaces the button type TButton chose with owner-draw, so painting goes through DrawItem.
  params.Style = (params.Style & ~win::BS_TYPEMASK) | win::BS_OWNERDRAW;
}

// Owner drawing shows the active-default look itself.
void TBitBtn::SetButtonStyle(bool is_default) {
  // is_focused_ records the default look that TButton asks for, and DrawItem reads it.
  if (is_default == is_focused_) return;
  is_focused_ = is_default;
  Invalidate();
}

void TBitBtn::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_DRAWITEM:
      // LParam carries the DRAWITEMSTRUCT; a Result of 1 reports the item as drawn.
      DrawItem(*reinterpret_cast<const win::DRAWITEMSTRUCT*>(message.LParam));
      message.Result = 1;
      return;
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
      // The base class handles the change first, then the face is repainted because the
      // owner-drawn look depends on the enabled state, the font and the caption.
      TButton::Dispatch(message);
      Invalidate();
      return;
    default:
      TButton::Dispatch(message);
  }
}

int32_t TBitBtn::GlyphCell(TButtonState state) const {
  const auto cell = static_cast<int32_t>(state);
  // A state without a cell of its own uses cell 0. Example: with NumGlyphs 2, a state whose value
  // is 2 or more draws cell 0.
  return cell < num_glyphs_ ? cell : 0;
}

const TCustomImageList& TBitBtn::GlyphList() {
  if (!glyph_list_) {
    glyph_list_ = MakeComponent<TCustomImageList>();
    if (!glyph_.Empty()) {
      // Each cell is the width divided by the cell count; a remainder is dropped.
      glyph_list_->SetWidth(glyph_.Width() / num_glyphs_);
      glyph_list_->SetHeight(glyph_.Height());
      // The bottom-left pixel is the glyph's transparent colour.
      glyph_list_->AddMasked(glyph_, glyph_.TransparentMode() == TTransparentMode::tmAuto
                                         ? static_cast<TColor>(glyph_.Image().PixelColor(0, glyph_.Height() - 1))
                                         : glyph_.TransparentColor());
    }
  }
  // An empty glyph yields an empty list with Count 0. DrawItem then draws no glyph and lays out a
  // 0x0 glyph.
  return *glyph_list_;
}

}  // namespace vcl
