/*
 * Paints a check box from its cache when skinned. PrepareCache asks the parent for its background,
 * lays the skin item over it, then the caption, the box glyph and, when disabled, the disabled
 * look. The glyph comes from an image list when both indexes are set, else from GlyphChecked or
 * GlyphUnChecked, else from the skin's box mask. Strips of square cells supply normal, hot and
 * pressed cells. WndProc takes skin commands first, then focus and hover, then passes to
 * SkinnedMessage for painting, keys and clicks, which honour ReadOnly and toggle on release.
 * Unskinned, it only adds ReadOnly handling before the inherited procedure.
 */
#include "controls/sCheckBox.h"

#include <algorithm>
#include <memory>
#include <string>

#include "controls/sControlEffects.h"
#include "controls/sControlPaint.h"
#include "controls/sFadeStep.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/StdText.h"
#include "platform/win/Win.h"
#include "platform/win/controls/ControlSupport.h"
#include "render/sAlphaPaint.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"
#include "render/sMessages.h"
#include "render/sParentBg.h"
#include "render/sSkinText.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TsCheckBox)

// ImgChecked and ImgUnchecked have no default: descriptions always hold them.
void TsCheckBox::DescribeClass(vcl::TClassBuilder<TsCheckBox>& b) {
  using T = TsCheckBox;
  // AutoSize defaults to True here, matching what the constructor sets.
  b.Boolean("AutoSize", &T::AutoSize, &T::SetAutoSize, true);
  b.Object<TsCommonData>("SkinData", &T::SkinData);
  PublishDisabledKind(b, &T::DisabledKind, &T::SetDisabledKind);
  b.Object<vcl::TBitmap>("GlyphChecked", &T::GlyphChecked);
  b.Object<vcl::TBitmap>("GlyphUnChecked", &T::GlyphUnChecked);
  b.Integer("TextIndent", &T::TextIndent, &T::SetTextIndent, 0);
  b.Boolean("ShowFocus", &T::ShowFocus, &T::SetShowFocus, true);
  b.Integer("Margin", &T::Margin, &T::SetMargin, 2);
  b.Component<vcl::TCustomImageList>("Images", &T::Images, &T::SetImages);
  b.Integer("ImgChecked", &T::ImgChecked, &T::SetImgChecked);
  b.Integer("ImgUnchecked", &T::ImgUnchecked, &T::SetImgUnchecked);
  PublishAnimatEvents(b, &T::AnimatEvents);
  b.Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly, false);
}

namespace {

// Indexed by the box's vcl::TCheckBoxState in SkinBoxMask, so the order follows that state's
// values.
constexpr const char* kBoxMaskNames[] = {"BOXUNCHECKED", "BOXCHECKED", "BOXGRAYED"};

// The cell count of a strip of square cells: width div height, or one cell
// when the width is not a multiple of the height.
int32_t StripCells(int32_t width, int32_t height) {
  // Example: 48×16 gives 3 cells, while 50×16 or any zero size gives 1.
  if (width <= 0 || height <= 0 || width % height != 0) return 1;
  return width / height;
}

}  // namespace

TsCheckBox::TsCheckBox(vcl::TComponent* owner) : TCustomCheckBox(owner) {
  SkinData.ControlKind = kind::kCheckBox;
  SetWordWrap(false);
  SetAutoSize(true);
  // A change to either glyph resizes the box when AutoSize is on, and repaints it.
  GlyphChecked.OnChange = [this] { GlyphChanged(); };
  GlyphUnChecked.OnChange = [this] { GlyphChanged(); };
}

TsCheckBox::~TsCheckBox() {
  StopFadeTimer();
  // Cleared so that a bitmap change during member destruction no longer calls into this box.
  GlyphChecked.OnChange = nullptr;
  GlyphUnChecked.OnChange = nullptr;
}

void TsCheckBox::AfterConstruction() {
  TCustomCheckBox::AfterConstruction();
  // LoadedHook runs both after construction and after loading, so boxes made in code and boxes
  // read from descriptions both get it.
  SkinData.LoadedHook();
}

void TsCheckBox::Loaded() {
  TCustomCheckBox::Loaded();
  SkinData.LoadedHook();
  // Sized once every loaded property is known, since CanAutoSize defers to the base class while
  // loading.
  AdjustSize();
}

void TsCheckBox::GlyphChanged() {
  if (AutoSize()) AdjustSize();
  SkinData.InvalidateOwner();
}

void TsCheckBox::LayoutChanged() {
  if (AutoSize()) AdjustSize();
  Invalidate();
}

void TsCheckBox::SetDisabledKind(TsDisabledKind value) {
  if (value == disabled_kind_) return;
  disabled_kind_ = value;
  SkinData.InvalidateOwner();
}

void TsCheckBox::SetTextIndent(int32_t value) {
  if (value == text_indent_) return;
  text_indent_ = value;
  LayoutChanged();
}

void TsCheckBox::SetShowFocus(bool value) {
  if (value == show_focus_) return;
  show_focus_ = value;
  Invalidate();
}

void TsCheckBox::SetMargin(int32_t value) {
  if (value == margin_) return;
  margin_ = value;
  LayoutChanged();
}

void TsCheckBox::SetImgChecked(int32_t value) {
  if (value == img_checked_) return;
  img_checked_ = value;
  if (AutoSize()) AdjustSize();
  // Only the image on show needs a repaint: the checked index only while checked.
  if (Checked()) SkinData.InvalidateOwner();
}

void TsCheckBox::SetImgUnchecked(int32_t value) {
  if (value == img_unchecked_) return;
  img_unchecked_ = value;
  if (AutoSize()) AdjustSize();
  if (!Checked()) SkinData.InvalidateOwner();
}

void TsCheckBox::SetImages(vcl::TCustomImageList* images) {
  if (images == images_) return;
  images_ = images;
  // FreeNotification lets Notification clear images_ when the list is freed.
  if (images) images->FreeNotification(this);
  if (AutoSize()) AdjustSize();
  SkinData.InvalidateOwner();
}

void TsCheckBox::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TCustomCheckBox::Notification(component, operation);
  SkinData.Notification(component, operation);
  if (operation == vcl::opRemove && component == images_) images_ = nullptr;
  // The fade timer is forgotten the same way when it is removed.
  if (operation == vcl::opRemove && component == FadeTimer) FadeTimer = nullptr;
}

// A description's Checked is kept while loading; only the repaint waits.
void TsCheckBox::SetChecked(bool checked) {
  if (ComponentState().Contains(vcl::csLoading)) {
    TCustomCheckBox::SetChecked(checked);
    return;
  }
  // BGChanged marks a real change, so setting the same state repaints nothing.
  if (checked != Checked()) SkinData.BGChanged = true;
  TCustomCheckBox::SetChecked(checked);
  if (SkinData.BGChanged) Repaint();
}

vcl::TAlignment TsCheckBox::BoxAlignment() const {
  // Right-to-left reading swaps left and right; centre stays as it is.
  if (!UseRightToLeftAlignment()) return Alignment();
  switch (Alignment()) {
    case vcl::taLeftJustify:
      return vcl::taRightJustify;
    case vcl::taRightJustify:
      return vcl::taLeftJustify;
    default:
      return Alignment();
  }
}

// The list is used only when both indexes are set, though only one is drawn at a time.
bool TsCheckBox::UsesImageList() const { return images_ != nullptr && img_checked_ >= 0 && img_unchecked_ >= 0; }

// A read-only box never looks hot and never gets the hot strip cell.
bool TsCheckBox::Hot() const { return SkinData.IsActiveLooking() && !ReadOnly(); }

vcl::TBitmap* TsCheckBox::CurrentGlyph() const {
  auto* glyph = const_cast<vcl::TBitmap*>(Checked() ? &GlyphChecked : &GlyphUnChecked);
  return glyph->Empty() ? nullptr : glyph;
}

gfx::TSize TsCheckBox::GlyphCellSize() const {
  int32_t w = 0;
  int32_t h = 0;
  if (UsesImageList()) {
    w = images_->Width();
    h = images_->Height();
  } else if (const vcl::TBitmap* glyph = CurrentGlyph()) {
    w = glyph->Width();
    h = glyph->Height();
  }
  // With no size known, the cell is 16×16; otherwise it is one cell of the strip, so 48×16 gives
  // 16×16.
  if (w <= 0 || h <= 0) return gfx::TSize{16, 16};
  return gfx::TSize{w / StripCells(w, h), h};
}

int32_t TsCheckBox::SkinBoxMask(vcl::TCheckBoxState state) const {
  const TsSkinManager* m = SkinData.SkinManager();
  // Returns -1 without a manager, and SkinGlyphCell then finds no cell.
  if (m == nullptr) return -1;
  const TsSkinModel& skin = m->Skin();
  return skin.MaskIndexOf(skin.CommonIndexes.GlobalInfoSection, "GLOBALINFO", kBoxMaskNames[state]);
}

// The cell of a glyph-like mask: its own image holds three states over two
// halves; a rectangle of the master bitmap holds ImageCount states over
// MaskType + 1 parts. A mask whose counts would divide by zero, or whose
// cell is empty, has none.
std::optional<gfx::TSize> TsCheckBox::SkinGlyphCell(int32_t mask) const {
  const TsSkinManager* m = SkinData.SkinManager();
  if (m == nullptr || !m->Skin().IsMaskIndexValid(mask)) return std::nullopt;
  const TsMaskData& md = m->Skin().MaskArray[static_cast<size_t>(mask)];
  gfx::TSize cell;
  if (md.Image != nullptr) {
    cell = gfx::TSize{md.Image->Width() / 3, md.Image->Height() / 2};
  } else {
    if (md.ImageCount <= 0 || md.MaskType + 1 <= 0) return std::nullopt;
    cell = gfx::TSize{md.SourceRect.Width() / md.ImageCount, md.SourceRect.Height() / (md.MaskType + 1)};
  }
  if (cell.cx <= 0 || cell.cy <= 0) return std::nullopt;
  return cell;
}

TRect TsCheckBox::SkinGlyphRect(gfx::TSize cell) const {
  // taRightJustify puts the box at the left margin; other alignments put it against the right
  // edge, less the margin.
  const int32_t x = BoxAlignment() == vcl::taRightJustify ? margin_ : Width() - cell.cx - margin_;
  const int32_t y = (Height() - cell.cy) / 2;
  return TRect{x, y, x + cell.cx, y + cell.cy};
}

TRect TsCheckBox::GlyphRect() const {
  // With no image list and no checked glyph, the skin's checked-box mask sizes the box for every
  // state, falling back to 16×16.
  if (!UsesImageList() && GlyphChecked.Empty()) {
    const std::optional<gfx::TSize> cell = SkinGlyphCell(SkinBoxMask(vcl::cbChecked));
    return cell ? SkinGlyphRect(*cell) : TRect{0, 0, 16, 16};
  }
  const gfx::TSize g = GlyphCellSize();
  const int32_t top = (Height() - g.cy) / 2;
  if (BoxAlignment() == vcl::taRightJustify) return TRect{margin_, top, margin_ + g.cx, top + g.cy};
  return TRect{Width() - g.cx - margin_, top, Width() - margin_, top + g.cy};
}

bool TsCheckBox::CanAutoSize(int32_t& width, int32_t& height) {
  if (!AutoSize() || ComponentState().Contains(vcl::csLoading)) return TCustomCheckBox::CanAutoSize(width, height);
  const std::string caption = Caption();
  const gfx::TSize text = caption.empty() ? gfx::TSize{} : FontTextExtent(Font().Handle(), caption);
  if (SkinData.Skinned(false)) {
    const TRect glyph = GlyphRect();
    // Example: glyph 16×16, Margin 2, text 40×13, TextIndent 0. Width is 16 + 4 + 40 + 8 = 68 and
    // height is max(16, 17) + 2 = 19.
    width = glyph.Width() + 2 * margin_ + (caption.empty() ? 0 : text.cx + text_indent_ + 8);
    height = std::max(glyph.Height(), (caption.empty() ? 0 : text.cy) + 2 * margin_) + 2;
    return true;
  }
  // Unskinned, an estimate for the native box is filled in and false is returned.
  width = text.cx + 20;
  height = std::max(text.cy + 4, 20);
  return false;
}

int32_t TsCheckBox::StripCell(int32_t cells) const {
  // Pressed uses cell 2 and hot cell 1, each clamped to the strip's last cell. A two-cell strip
  // shows cell 1 when pressed; a single cell always shows cell 0.
  if (Pressed) return std::min(2, cells - 1);
  if (Hot()) return std::min(1, cells - 1);
  return 0;
}

void TsCheckBox::DrawCaption() {
  const std::string caption = Caption();
  if (caption.empty()) return;
  vcl::TCanvas& canvas = SkinData.CacheBitmap->Canvas();
  const TRect glyph = GlyphRect();
  // The room left for text beside the box: Width 68, glyph 16, Margin 2 and TextIndent 0 give 46.
  const int32_t limit = Width() - glyph.Width() - text_indent_ - 2 * margin_ - 2;
  TRect measure{0, 0, limit, 0};
  const uint32_t layout = WordWrap() ? uint32_t{gfx::DT_WORDBREAK} : uint32_t{gfx::DT_SINGLELINE};
  vcl::DrawAnsiText(canvas.Handle(), caption, measure, layout | gfx::DT_CALCRECT);
  const int32_t tw = measure.Width();
  const int32_t th = measure.Height();
  const int32_t top = std::max((Height() - th) / 2, margin_);
  TRect r;
  if (BoxAlignment() == vcl::taRightJustify) {
    // With the box on the left, the text starts after it: 68 - 46 - 2 + 2 = 22.
    const int32_t x = Width() - limit - margin_ + 2;
    r = TRect{x, top, x + tw, top + th};
  } else {
    r = TRect{margin_, top, margin_ + limit, top + th};
  }
  // The text is lifted one pixel, and wrapped text is also moved one pixel left.
  r = WordWrap() ? TRect{r.Left - 1, r.Top - 1, r.Right - 1, r.Bottom - 1}
                 : TRect{r.Left, r.Top - 1, r.Right, r.Bottom - 1};
  const uint32_t flags = WordWrap() ? uint32_t{gfx::DT_WORDBREAK | gfx::DT_CENTER} : uint32_t{gfx::DT_SINGLELINE};
  PaintControlText(canvas, caption, true, Hot(), SkinData, flags, r);
  // Leaves the canvas with no pen and a solid brush for the focus rectangle.
  canvas.Pen().SetStyle(vcl::TPenStyle::psClear);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  if (Focused() && show_focus_) {
    DrawDottedFocus(canvas, TRect{r.Left - 1, r.Top, r.Right + 1, WordWrap() ? r.Bottom + 1 : r.Bottom});
  }
}

void TsCheckBox::DrawStrip(vcl::TBitmap& strip, int32_t cells) {
  strip.SetHandleType(vcl::TBitmapHandleType::bmDIB);
  // The strip gets a DIB handle, and anything but 32-bit is drawn as 24-bit.
  if (strip.PixelFormat() != vcl::pf32bit) strip.SetPixelFormat(vcl::pf24bit);
  const gfx::TSize g = GlyphCellSize();
  const int32_t i = StripCell(cells);
  PaintHalfMaskedBitmap(GlyphRect(), TRect{i * g.cx, 0, (i + 1) * g.cx, g.cy}, SkinData.CacheBitmap.get(), true,
                        NoParentBg, &strip);
}

void TsCheckBox::DrawGlyph() {
  vcl::TBitmap* cache = SkinData.CacheBitmap.get();
  if (UsesImageList()) {
    const int32_t index = Checked() ? img_checked_ : img_unchecked_;
    if (index < 0) return;
    const int32_t w = images_->Width();
    const int32_t h = images_->Height();
    const int32_t cells = StripCells(w, h);
    // A list image that is not a strip of square cells is drawn whole at the glyph rect.
    if (cells < 2) {
      const TRect r = GlyphRect();
      images_->Draw(cache->Canvas(), r.Left, r.Top, index, true);
      return;
    }
    vcl::TBitmap strip;
    images_->GetBitmap(index, strip);
    DrawStrip(strip, cells);
    return;
  }
  if (vcl::TBitmap* glyph = CurrentGlyph()) {
    DrawStrip(*glyph, StripCells(glyph->Width(), glyph->Height()));
    return;
  }
  // The skin mask follows State(), so a grayed box uses BOXGRAYED.
  const int32_t mask = SkinBoxMask(State());
  const std::optional<gfx::TSize> cell = SkinGlyphCell(mask);
  // Nothing is drawn for a mask without a usable cell or for an empty cache.
  if (!cell || cache->Width() < 1) return;
  const TRect r = SkinGlyphRect(*cell);
  const int32_t state = Pressed ? 2 : (Hot() ? 1 : 0);
  // Mask state 2 while pressed, 1 while hot and 0 otherwise, matching the strip cells.
  PaintMaskState(cache, gfx::TPoint{r.Left, r.Top}, state, 1,
                 SkinData.SkinManager()->Skin().MaskArray[static_cast<size_t>(mask)], MakeParentBg(cache, 0, 0));
}

void TsCheckBox::PrepareCache() {
  SkinData.InitCacheBitmap();
  vcl::TBitmap* cache = SkinData.CacheBitmap.get();
  cache->Canvas().Font().Assign(Font());
  TsBgRequest request;
  request.DC = cache->Canvas().Handle();
  request.PleaseDraw = true;
  request.X = Left();
  request.Y = Top();
  request.Rect = gfx::RectOfSize(Width(), Height());
  if (Parent() != nullptr) RequestParentBg(request, *Parent(), false);
  // The parent painted itself into the cache instead of answering: a copy
  // of that is the background, so that what is painted over it (the item,
  // its corners, the disabled look) still finds the parent's pixels behind.
  std::unique_ptr<vcl::TBitmap> painted_parent;
  if (request.Kind == kBgNoAnswer) {
    painted_parent = std::make_unique<vcl::TBitmap>(*cache);
    request.Bmp = painted_parent.get();
    request.Kind = kBgCachedBitmap;
    request.X = -Left();
    request.Y = -Top();
  }
  const TsParentBg bg = ParentBgFromRequest(request);
  const gfx::TPoint offset{Left(), Top()};
  // The item is drawn in state 1 while hot, else 0. The offset ties the background to the box's
  // place in its parent.
  PaintControlItem(SkinData, bg, true, false, cache, offset, gfx::RectOfSize(cache->Width(), Height()), Hot() ? 1 : 0);
  DrawCaption();
  DrawGlyph();
  // The disabled look goes on last, over the caption and glyph.
  if (!Enabled()) PaintDisabledLook(cache, disabled_kind_, Parent(), offset, bg);
  SkinData.BGChanged = false;
}

void TsCheckBox::Paint(gfx::HDC dc) {
  const int32_t saved = gfx::SaveDC(dc);
  // While a fade runs, this paint draws nothing; the DC is only saved and restored.
  if (FadeTimer == nullptr || FadeTimer->Running == 0) {
    PrepareCache();
    RefreshBorderCorners(SkinData, 0);
    gfx::BitBlt(dc, 0, 0, Width(), Height(), SkinData.CacheBitmap->Canvas().Handle(), 0, 0, gfx::SRCCOPY);
  }
  gfx::RestoreDC(dc, saved);
}

void TsCheckBox::StopFadeTimer() { StopFade(FadeTimer); }

void TsCheckBox::FadeStep(TvlAnimatEvent event) {
  // Mouse down and up count as clicks for the fade.
  const bool click = event == aeMouseDown || event == aeMouseUp;
  ChangeStateFaded(FadeTimer, SkinData, click, AnimEventEnabled(event, AnimatEvents, SkinData.SkinManager()));
}

// Returns true when the message is fully handled here and must not reach the inherited procedure.
bool TsCheckBox::SkinnedMessage(vcl::TMessage& message) {
  const bool usable = Enabled() && !Designing();
  switch (message.Msg) {
    case win::WM_ENABLE:
    case win::WM_NCPAINT:
      return true;
    case win::WM_PAINT: {
      // While Updating, painting is put off; a later VC_PARENT_READY clears it and repaints.
      SkinData.Updating = SkinData.CheckUpdating();
      const gfx::HDC given = win::controls::DcFromWParam(message.WParam);
      win::PAINTSTRUCT ps{};
      // A DC passed in WParam is painted directly; otherwise a normal BeginPaint and EndPaint pair
      // is used.
      const gfx::HDC dc = given ? given : win::BeginPaint(Handle(), ps);
      if (!SkinData.Updating) Paint(dc);
      if (!given) win::EndPaint(Handle(), ps);
      return true;
    }
    case win::WM_ERASEBKGND:
      // Erasing is reported as done, since Paint covers the whole box from the cache.
      message.Result = 1;
      return true;
    case win::BM_SETCHECK:
      // A native check change stops any fade, and the native button never sees the message.
      StopFadeTimer();
      return true;
    case win::WM_KEYDOWN:
      if (!usable || message.WParam != win::VK_SPACE) return false;
      if (ReadOnly()) return true;
      // Space presses the box like the mouse does; the toggle waits for key up.
      Pressed = true;
      if (CanFocus() && !Focused()) {
        // Focus is taken with clicks disabled, so that focusing does not itself click.
        SetClicksDisabled(true);
        SetFocus();
        SetClicksDisabled(false);
      }
      Repaint();
      if (OnKeyDown) {
        uint16_t key = win::VK_SPACE;
        OnKeyDown(this, key, vcl::TShiftState{});
      }
      return true;
    case win::WM_KEYUP:
      if (!usable) return false;
      if (ReadOnly()) return true;
      // Only a press that started on this box toggles it on release.
      if (Pressed) {
        Pressed = false;
        Toggle();
      }
      if (OnKeyUp) {
        auto key = static_cast<uint16_t>(message.WParam);
        OnKeyUp(this, key, vcl::TShiftState{});
      }
      return true;
    case win::WM_UPDATEUISTATE:
      return true;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
      // When DragMode is not manual, the press is left to the inherited handling.
      if (!usable || DragMode() != vcl::dmManual) return false;
      if (ReadOnly()) return true;
      Pressed = true;
      FadeStep(aeMouseDown);
      if (CanFocus() && !Focused()) {
        SetClicksDisabled(true);
        SetFocus();
        SetClicksDisabled(false);
      }
      if (message.Msg == win::WM_LBUTTONDBLCLK) {
        if (OnDblClick) OnDblClick(this);
      } else if (OnMouseDown) {
        OnMouseDown(this, vcl::mbLeft, KeysToShiftState(message.WParam), win::GET_X_LPARAM(message.LParam),
                    win::GET_Y_LPARAM(message.LParam));
      }
      return true;
    case win::WM_LBUTTONUP:
      if (!usable) return false;
      if (ReadOnly()) return true;
      if (Pressed) {
        Pressed = false;
        Toggle();
      }
      if (OnMouseUp) {
        OnMouseUp(this, vcl::mbLeft, KeysToShiftState(message.WParam), win::GET_X_LPARAM(message.LParam),
                  win::GET_Y_LPARAM(message.LParam));
      }
      return true;
    case win::WM_PRINT:
      SkinData.Updating = false;
      Paint(win::controls::DcFromWParam(message.WParam));
      // Returns false so the inherited procedure also sees WM_PRINT.
      return false;
    case vcl::CM_ENABLEDCHANGED:
      TCustomCheckBox::WndProc(message);
      Repaint();
      return true;
    case vcl::CM_TEXTCHANGED:
      if (AutoSize()) AdjustSize();
      Repaint();
      return true;
    case vcl::CM_CHANGED:
      if (Designing()) {
        SkinData.InvalidateOwner();
      } else {
        // Outside design, a state change fades as a mouse-up.
        FadeStep(aeMouseUp);
      }
      return false;
    default:
      if (SkinCmdOfMessage(message) == VC_PARENT_READY && (SkinData.CheckUpdating() || SkinData.HalfVisible)) {
        SkinData.Updating = false;
        if (!Designing()) Repaint();
      }
      return false;
  }
}

void TsCheckBox::WndProc(vcl::TMessage& message) {
  switch (SkinCmdOfMessage(message)) {
    case VC_SKIN_SET:
      StopFadeTimer();
      SkinData.CommonWndProc(message);
      return;
    case VC_SKIN_REMOVE:
      StopFadeTimer();
      SkinData.CommonWndProc(message);
      // On leaving the skin, the native button is told the current state so that it shows it.
      if (HandleAllocated()) win::SendMessage(Handle(), win::BM_SETCHECK, static_cast<win::WPARAM>(State()), 0);
      Repaint();
      return;
    case VC_SKIN_REFRESH:
      StopFadeTimer();
      SkinData.CommonWndProc(message);
      AdjustSize();
      Repaint();
      return;
    case VC_IS_SKINNED:
      message.Result = 1;
      return;
    case VC_STOP_ANIMATION:
      StopFadeTimer();
      return;
    case VC_PREPARE_CACHE:
      PrepareCache();
      // The cache is rebuilt and the message still goes on to the handling below.
      break;
    case VC_GET_APPLICATION:
      message.Result = reinterpret_cast<win::LRESULT>(&vcl::Application());
      return;
    default:
      break;
  }

  // Focus and hover tracking runs only while the box is skinned, enabled and not being designed.
  if (SkinData.Skinned(true) && !Designing() && Enabled()) {
    switch (message.Msg) {
      case win::WM_SETFOCUS:
      case vcl::CM_ENTER:
        TCustomCheckBox::WndProc(message);
        SkinData.BGChanged = true;
        Repaint();
        return;
      case win::WM_KILLFOCUS:
      case vcl::CM_EXIT:
        StopFadeTimer();
        TCustomCheckBox::WndProc(message);
        SkinData.Focused = false;
        SkinData.MouseAbove = false;
        SkinData.InvalidateOwner();
        return;
      case vcl::CM_MOUSEENTER:
        if (!SkinData.MouseAbove) {
          SkinData.MouseAbove = true;
          FadeStep(aeMouseEnter);
        }
        break;
      case vcl::CM_MOUSELEAVE:
        SkinData.MouseAbove = false;
        // Leaving cancels a press, so releasing the button outside the box does not toggle it.
        Pressed = false;
        FadeStep(aeMouseLeave);
        break;
      default:
        break;
    }
  }

  if (ReadyToPaint(this)) {
    if (SkinData.CommonWndProc(message)) return;
    if (SkinData.Skinned(true)) {
      if (SkinnedMessage(message)) return;
    } else {
      // Unskinned, a read-only box keeps its state through the native
      // button's own toggling.
      switch (message.Msg) {
        case win::BM_SETCHECK:
        case win::BM_SETSTATE:
          // A read-only box ignores the native button's check and state changes while pressed,
          // except while its window is being created.
          if (Pressed && ReadOnly() && !ControlState().Contains(vcl::csCreating)) return;
          break;
        case win::WM_LBUTTONDBLCLK:
          if (ReadOnly()) return;
          break;
        case win::WM_KEYDOWN:
        case win::WM_LBUTTONDOWN:
          Pressed = true;
          break;
        case win::WM_KEYUP:
        case win::WM_LBUTTONUP:
          Pressed = false;
          break;
        default:
          break;
      }
    }
  }
  TCustomCheckBox::WndProc(message);
}

}  // namespace velour
