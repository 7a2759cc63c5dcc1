/*
 * Draws a skinned bit button into a cache bitmap. PrepareCache paints background, border, caption,
 * glyph and the disabled look into SkinData.CacheBitmap, and DrawOverBorder decides whether the
 * border goes before or after the content. Window messages and mouse events go to the push_
 * helper, which calls back into PrepareCache and the base WndProc through the lambdas set in the
 * constructor. GlyphRect and CaptionBounds place the glyph and caption from Layout, Alignment,
 * Margin and Spacing, and both measure the text through CaptionSize on the cache canvas. Setters
 * store a changed value and invalidate the owner, so the next paint rebuilds the cache.
 */
#include "controls/sBitBtn.h"

#include <algorithm>

#include "controls/sBitBtnGlyph.h"
#include "controls/sControlPaint.h"
#include "platform/gfx/SysColors.h"
#include "platform/gfx/Text.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"
#include "render/sSkinText.h"
#include "skin/sSkinModel.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TsBitBtn)

void TsBitBtn::DescribeClass(vcl::TClassBuilder<TsBitBtn>& b) {
  using T = TsBitBtn;
  // The defaults given here match the field initializers in the header, so a freshly built button
  // and a streamed default agree.
  PublishPushButtonOptions(b);
  b.Event("OnPaint", &T::OnPaint);
  b.Enumeration<vcl::TAlignment>("Alignment", &T::Alignment, &T::SetAlignment, vcl::AlignmentInfo(), vcl::taCenter);
  b.Integer("Blend", &T::Blend, &T::SetBlend, 0);
  b.Set<TsDisabledGlyphKindElement>("DisabledGlyphKind", &T::DisabledGlyphKind, &T::SetDisabledGlyphKind,
                                    kDisabledGlyphKindInfo, TsDisabledGlyphKind{dgBlended});
  b.Boolean("Grayed", &T::Grayed, &T::SetGrayed, false);
  b.Integer("ImageIndex", &T::ImageIndex, &T::SetImageIndex, -1);
  b.Component<vcl::TCustomImageList>("Images", &T::Images, &T::SetImages);
  b.Boolean("Reflected", &T::Reflected, &T::SetReflected, false);
  b.Boolean("ShowCaption", &T::ShowCaption, &T::SetShowCaption, true);
  b.Boolean("DrawOverBorder", &T::DrawOverBorder, &T::SetDrawOverBorder, true);
  b.Integer("TextOffset", &T::TextOffset, &T::SetTextOffset, 0);
  b.Enumeration<vcl::TAlignment>("TextAlignment", &T::TextAlignment, &T::SetTextAlignment, vcl::AlignmentInfo(),
                                 vcl::taCenter);
}

TsBitBtn::TsBitBtn(vcl::TComponent* owner) : TBitBtn(owner) {
  ControlStyle().Exclude(vcl::csOpaque);
  SkinData.ControlKind = kind::kBitBtn;
  SetWordWrap(true);
  // push_ calls back through these lambdas to rebuild the cache and to reach the base class's
  // message handling; they capture this, which holds because push_ is a member.
  push_.PrepareCache = [this] { PrepareCache(); };
  push_.Inherited = [this](vcl::TMessage& m) { TBitBtn::WndProc(m); };
}

// Stops the helper's fade before members are torn down.
TsBitBtn::~TsBitBtn() { push_.StopFade(); }

void TsBitBtn::SetDown(bool value) {
  if (value == down_) return;
  down_ = value;
  // Down marks the background changed and repaints at once, unlike the other setters, which only
  // invalidate the owner.
  SkinData.BGChanged = true;
  Repaint();
}

void TsBitBtn::SetDisabledKind(TsDisabledKind value) {
  if (value == disabled_kind_) return;
  disabled_kind_ = value;
  SkinData.InvalidateOwner();
}

void TsBitBtn::SetShowFocus(bool value) {
  if (value == show_focus_) return;
  show_focus_ = value;
  SkinData.InvalidateOwner();
}

void TsBitBtn::SetBlend(int32_t value) {
  // Clamping comes before the equality test, so 150 is stored as 100 and -5 as 0, and a value that
  // clamps to the current one invalidates nothing.
  value = std::clamp(value, 0, 100);
  if (value == blend_) return;
  blend_ = value;
  SkinData.InvalidateOwner();
}

void TsBitBtn::SetImages(vcl::TCustomImageList* images) {
  if (images == images_) return;
  images_ = images;
  // Asks the list to report its removal, so Notification can clear images_.
  if (images) images->FreeNotification(this);
  SkinData.InvalidateOwner();
}

void TsBitBtn::Loaded() {
  TBitBtn::Loaded();
  // After streaming, the cache canvas takes the loaded font so captions are measured with it.
  if (SkinData.CacheBitmap) SkinData.CacheBitmap->Canvas().Font().Assign(Font());
  SkinData.LoadedHook();
  // When an image list supplies the glyph, the streamed Glyph is replaced by an empty bitmap.
  if (UsesImages()) SetGlyph(vcl::TBitmap());
}

void TsBitBtn::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TBitBtn::Notification(component, operation);
  SkinData.Notification(component, operation);
  if (operation == vcl::opRemove && component == images_) images_ = nullptr;
}

void TsBitBtn::CreateParams(vcl::TCreateParams& params) { TBitBtn::CreateParams(params); }

void TsBitBtn::SetButtonStyle(bool is_default) {
  // The default flag reaches push_ before the base style change and the invalidation.
  push_.ActiveDefault = is_default;
  TBitBtn::SetButtonStyle(is_default);
  SkinData.InvalidateOwner();
}

void TsBitBtn::Invalidate() {
  // A Layout change is only noticed here; it marks the background changed so the cache is rebuilt
  // rather than reused.
  if (Layout() != painted_layout_) {
    painted_layout_ = Layout();
    SkinData.BGChanged = true;
  }
  TBitBtn::Invalidate();
}

void TsBitBtn::WndProc(vcl::TMessage& message) { push_.WndProc(message); }

void TsBitBtn::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int32_t x, int32_t y) {
  push_.MouseDown(button, [&] { TBitBtn::MouseDown(button, shift, x, y); });
}

void TsBitBtn::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int32_t x, int32_t y) {
  push_.MouseUp(button, [&] { TBitBtn::MouseUp(button, shift, x, y); });
}

bool TsBitBtn::UsesImages() const { return velour::UsesImages(images_, image_index_); }

int32_t TsBitBtn::GlyphWidth() const {
  // Both glyph sources are split into NumGlyphs cells, at least one: a 64-pixel strip with 4
  // glyphs gives 16.
  const int32_t cells = std::max(1, NumGlyphs());
  if (UsesImages()) return images_->Width() / cells;
  const vcl::TBitmap& glyph = const_cast<TsBitBtn*>(this)->Glyph();
  return glyph.Width() > 0 ? glyph.Width() / cells : 0;
}

int32_t TsBitBtn::GlyphHeight() const {
  if (UsesImages()) return images_->Height();
  return std::max(0, const_cast<TsBitBtn*>(this)->Glyph().Height());
}

// Any negative margin gives offset 0, otherwise margin plus 3: Margin 4 gives 7.
int32_t TsBitBtn::MarginOffset() const { return Margin() < 0 ? 0 : Margin() + 3; }

gfx::TSize TsBitBtn::CaptionSize() {
  // An empty size lets GlyphRect and CaptionBounds place zero-sized text when the caption is
  // hidden or empty, or there is no canvas to measure on.
  if (!show_caption_ || Caption().empty() || !SkinData.CacheBitmap) return {};
  int32_t limit = Width() - 2 * Margin();
  const bool beside = Layout() == vcl::blGlyphLeft || Layout() == vcl::blGlyphRight;
  // Width 100, Margin 4, glyph 16 and Spacing 4 beside the text leave 100 - 8 - 20 = 72 pixels for
  // wrapping.
  if (beside && GlyphWidth() != 0) limit -= GlyphWidth() + Spacing();
  vcl::TCanvas& canvas = SkinData.CacheBitmap->Canvas();
  canvas.Font().Assign(Font());
  // With DT_CALCRECT the text is only measured: the rectangle grows to fit it, wrapping at the
  // limit, and a negative limit is clamped to 0.
  TRect calc{0, 0, std::max(0, limit), 0};
  DrawTextPlain(canvas.Handle(), Caption(), calc,
                gfx::DT_CALCRECT | TextFlagsFor(*this, text_alignment_) | gfx::DT_EXPANDTABS |
                    (WordWrap() ? uint32_t{gfx::DT_WORDBREAK} : 0u));
  return {calc.Width(), calc.Height()};
}

TRect TsBitBtn::GlyphRect() {
  const int32_t w = Width(), h = Height(), gw = GlyphWidth(), gh = GlyphHeight(), m = MarginOffset();
  const gfx::TSize text = CaptionSize();
  const bool has_text = !Caption().empty();
  const int32_t s = has_text ? Spacing() : 0;
  // Half the room left after glyph, spacing and text, minus the margin offset: w 100, glyph 16,
  // spacing 4, text 40 and offset 0 give dx 20.
  const int32_t dx = (w - gw - s - text.cx) / 2 - m;
  const int32_t dy = (h - gh - s - text.cy) / 2 - m;
  int32_t x = 0, y = (h - gh) / 2;
  switch (Layout()) {
    case vcl::blGlyphLeft:
      // Left-justified sits at the margin, right-justified at m + 2dx, and centered at m + dx (20
      // in the example above).
      x = alignment_ == vcl::taLeftJustify ? m : alignment_ == vcl::taRightJustify ? m + 2 * dx : m + dx;
      break;
    case vcl::blGlyphRight: {
      const int32_t s2 = show_caption_ && gw >= 1 && has_text ? Spacing() : 0;
      x = alignment_ == vcl::taLeftJustify    ? w - m - 2 * dx - s2 - gw
          : alignment_ == vcl::taRightJustify ? w - gw - m
                                             : (w + s + text.cx - gw) / 2;
      break;
    }
    case vcl::blGlyphTop:
      x = (w - gw) / 2 + 1;
      y = m + dy;
      break;
    case vcl::blGlyphBottom:
      x = (w - gw) / 2 + 1;
      y = h - m - dy - gh;
      break;
  }
  // The pressed state shifts the glyph one pixel right and down, as DrawCaption does for the text.
  if (CurrentState() == 2) ++x, ++y;
  TRect r{x, y, x + gw, y + gh};
  // A reflected glyph is raised by a sixth of its width, leaving room below it: 24 pixels lift it
  // 4.
  return reflected_ ? r.Offset(0, -(gw / 6)) : r;
}

TRect TsBitBtn::CaptionBounds() {
  const int32_t cw = Width(), ch = Height(), gw = GlyphWidth(), gh = GlyphHeight();
  const gfx::TSize text = CaptionSize();
  const int32_t tw = text.cx, th = text.cy;
  const bool beside = Layout() == vcl::blGlyphLeft || Layout() == vcl::blGlyphRight;
  int32_t s = Spacing();
  int32_t m = Margin();
  int32_t tx = 0, ty = 0;
  if (beside) {
    // The text is centered across the axis the layout does not use; the +1 rounds odd remainders
    // up.
    ty = (ch - th + 1) / 2;
  } else {
    tx = (cw - tw + 1) / 2;
  }
  // Spacing drops to zero when either text or glyph is absent.
  if (tw == 0 || gw == 0) s = 0;
  const int32_t free_room = beside ? cw - (gw + tw) : ch - (gh + th);
  // Only -1 means automatic. With negative spacing, margin and spacing each take a third of the
  // free room. Otherwise a centered button centers the block: free 60, spacing 4 gives (60 - 4 +
  // 1) / 2 = 28, and other alignments get 2.
  if (m == -1) {
    if (s < 0) {
      m = free_room / 3;
      s = m;
    } else {
      m = alignment_ == vcl::taCenter ? (free_room - s + 1) / 2 : 2;
    }
  } else if (s < 0) {
    // Free room 60 and margin 4 give spacing 28.
    s = (free_room - m) / 2;
  }
  switch (Layout()) {
    case vcl::blGlyphLeft:
      tx = alignment_ == vcl::taLeftJustify    ? m + gw + s
           : alignment_ == vcl::taRightJustify ? cw - m - tw
                                              : (cw - tw - s - gw) / 2 + s + gw;
      break;
    case vcl::blGlyphRight:
      tx = alignment_ == vcl::taLeftJustify    ? m
           : alignment_ == vcl::taRightJustify ? (cw - m - gw) - s - tw
                                              : (cw - tw - s - gw) / 2;
      break;
    case vcl::blGlyphTop:
      ty = (ch - gh - s - th) / 2 + gh + s;
      break;
    case vcl::blGlyphBottom:
      // The bottom layout puts the text above the glyph, mirroring the top layout's block.
      ty = (ch - gh - (ch - gh - s - th) / 2) - s - th;
      break;
  }
  return TRect{tx, ty, tx + tw, ty + th};
}

void TsBitBtn::DrawCaption() {
  if (!SkinData.CacheBitmap) return;
  vcl::TCanvas& canvas = SkinData.CacheBitmap->Canvas();
  canvas.Font().Assign(Font());
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  const int32_t state = CurrentState();
  TRect rect = CaptionBounds();
  if (state == 2) rect = rect.Offset(1, 1);
  const uint32_t flags =
      TextFlagsFor(*this, text_alignment_) | gfx::DT_EXPANDTABS | (WordWrap() ? uint32_t{gfx::DT_WORDBREAK} : 0u);
  PaintControlText(canvas, Caption(), true, state != 0, SkinData, DrawTextBiDiModeFlags(flags), rect);
  const TsGeneralData* section = SkinData.Section();
  // The dotted focus frame needs every condition here and grows by FocusMargin on each side.
  if (Enabled() && Focused() && !Caption().empty() && section != nullptr && section->ShowFocus && show_focus_ &&
      show_caption_) {
    rect = TRect{rect.Left - FocusMargin, rect.Top - FocusMargin, rect.Right + FocusMargin, rect.Bottom + FocusMargin};
    DrawDottedFocus(canvas, rect);
  }
}

void TsBitBtn::DrawGlyph() {
  TsBitBtnGlyph g;
  g.Glyph = &Glyph();
  g.NumGlyphs = NumGlyphs();
  g.Images = images_;
  g.ImageIndex = image_index_;
  g.Enabled = Enabled();
  g.DisabledGrayed = disabled_glyph_kind_.Contains(dgGrayed);
  g.DisabledBlended = disabled_glyph_kind_.Contains(dgBlended);
  g.State = CurrentState();
  g.Blend = blend_;
  g.Down = down_;
  g.Grayed = grayed_;
  g.ActiveLooking = SkinData.IsActiveLooking();
  g.Reflected = reflected_;
  const TsGeneralData* section = SkinData.Section();
  // Falls back to the system button-face color when the skin has no section.
  g.SectionColor = section != nullptr ? section->Color : gfx::ColorToRGB(gfx::clBtnFace);
  DrawBitBtnGlyph(SkinData.CacheBitmap.get(), GlyphRect(), g);
}

void TsBitBtn::PrepareCache() {
  const int32_t state = CurrentState();
  // With DrawOverBorder the border is painted first, so caption and glyph land on top of it;
  // otherwise it is painted after them. The disabled look and OnPaint come last, over everything.
  push_.PaintBackground(state);
  if (draw_over_border_) push_.PaintBorder(state);
  if (show_caption_) DrawCaption();
  DrawGlyph();
  if (!draw_over_border_) push_.PaintBorder(state);
  push_.PaintDisabledLook(disabled_kind_);
  if (OnPaint && SkinData.CacheBitmap) OnPaint(this, SkinData.CacheBitmap.get());
  // Clearing the flag marks the cache as current for the painted state.
  SkinData.BGChanged = false;
}

}  // namespace velour
