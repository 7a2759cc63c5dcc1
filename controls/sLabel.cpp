/*
 * Implements the skinned labels around one paint sequence. Paint first asks PaintFont for the
 * colour and copies it into the label's font. It does this under a global flag, so WndProc ignores
 * the CM_FONTCHANGED that the copy raises. If the label's own section is active in the skin, Paint
 * then draws that section behind the inherited text painting. TsLabel and TsWebLabel change only
 * PaintFont and the handling of skin removal. TsWebLabel also tracks mouse enter and leave to
 * switch between its normal and hover fonts, and opens its URL on a left press.
 */
#include "controls/sLabel.h"

#include "controls/sBoundLabel.h"
#include "controls/sCommonData.h"
#include "platform/display/OpenUrl.h"
#include "platform/gfx/SysColors.h"
#include "platform/vcl/StdText.h"
#include "platform/win/Win.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"
#include "render/sParentBg.h"
#include "render/sStyleSimply.h"
#include "skin/sSkinManager.h"

namespace velour {

namespace {

// The names follow the order of TsWindowShowMode, so a streamed ShowMode maps name to ordinal by
// position.
const vcl::TEnumInfo kShowModeInfo{"TsWindowShowMode",
                                   {"soHide", "soNormal", "soShowMinimized", "soMaximize", "soShowNoActivate",
                                    "soShow", "soMinimize", "soShowMinNoActive", "soShowNA", "soRestore",
                                    "soDefault"}};

// Set while a label takes its paint font: the font change that causes is
// not a change the label must react to.
bool g_in_paint_font = false;

// Sets the flag for the life of the scope and clears it on exit. It cannot be copied, so each
// scope clears the flag exactly once.
class PaintFontScope {
 public:
  PaintFontScope() { g_in_paint_font = true; }
  ~PaintFontScope() { g_in_paint_font = false; }
  PaintFontScope(const PaintFontScope&) = delete;
  PaintFontScope& operator=(const PaintFontScope&) = delete;
};

// Returns the primary manager only when its global metrics are ready, otherwise null.
TsSkinManager* ReadyManager() {
  TsSkinManager* m = TsSkinManager::PrimaryManager();
  return m != nullptr && m->GlobalMetrics().Ready ? m : nullptr;
}

// The manager is active and its skin has the section.
int32_t ActiveSectionIndex(const std::string& section) {
  // Returns -1 for an empty section, a missing manager or an inactive manager; otherwise the
  // skin's own lookup decides.
  TsSkinManager* m = TsSkinManager::PrimaryManager();
  if (section.empty() || m == nullptr || !m->Active()) return -1;
  return m->Skin().SectionIndexOf(section);
}

}  // namespace

VCL_IMPLEMENT_CLASS(TsCustomLabel)
VCL_IMPLEMENT_CLASS(TsLabel)
VCL_IMPLEMENT_CLASS(TsEditLabel)
VCL_IMPLEMENT_CLASS(TsWebLabel)

void TsCustomLabel::DescribeClass(vcl::TClassBuilder<TsCustomLabel>& b) {
  b.String("SkinSection", &TsCustomLabel::SkinSection, &TsCustomLabel::SetSkinSection);
  // The default is true, which matches the constructor's SetTransparent(true).
  b.Boolean("Transparent", &TsCustomLabel::Transparent, &TsCustomLabel::SetTransparent, true);
}

TsCustomLabel::TsCustomLabel(vcl::TComponent* owner) : TCustomLabel(owner) { SetTransparent(true); }

void TsCustomLabel::SetSkinSection(const std::string& value) {
  // Setting the same name again does not repaint.
  if (value == skin_section_) return;
  skin_section_ = value;
  Invalidate();
}

vcl::TFont& TsCustomLabel::PaintFont() {
  TsSkinManager* m = ReadyManager();
  // With no ready manager the font is returned untouched.
  if (m == nullptr) return Font();
  const TsSkinModel& skin = m->Skin();
  const int32_t idx = TsCommonData::ParentSectionIndex(this, -1, m);
  // TransparentKey is the "no colour found" mark: if neither the parent section nor GLOBALINFO
  // supplies one, the font keeps its current colour.
  TColor color = TransparentKey;
  if (skin.IsSectionIndexValid(idx)) {
    color = skin.SectionArray[static_cast<size_t>(idx)].FontColor[0];
  } else if (const TsGeneralData* global = skin.GlobalInfo()) {
    color = global->FontColor[0];
  }
  // The colour is set only when it differs, so an unchanged colour raises no font-change notice.
  if (color != TransparentKey && color != Font().Color()) Font().SetColor(color);
  return Font();
}

void TsCustomLabel::Paint() {
  if (BeingDestroyed()) return;
  // When the flag is already set, the font step is skipped and the label paints with the font it
  // already has.
  if (!g_in_paint_font) {
    const PaintFontScope scope;
    vcl::TFont& f = PaintFont();
    // A subclass may return a different font object (TsWebLabel returns its working copy). That
    // font is copied into Font() so the inherited paint uses it.
    if (&f != &Font()) Font().Assign(f);
    // A colour from the label's own active section overrides the one taken from the parents.
    const int32_t own = ActiveSectionIndex(skin_section_);
    if (own >= 0) {
      const TColor color = TsSkinManager::PrimaryManager()->Skin().SectionArray[static_cast<size_t>(own)].FontColor[0];
      if (color != Font().Color()) Font().SetColor(color);
    }
  }
  const int32_t section = ActiveSectionIndex(skin_section_);
  if (section < 0) {
    TCustomLabel::Paint();
    return;
  }
  TsBgRequest request;
  // Without a parent the request keeps its defaults, and the section is painted over those.
  if (Parent() != nullptr) RequestParentBg(request, *Parent(), false);
  PaintSectionItemDC(section, skin_section_, ParentBgFromRequest(request), -1, -1, TsSkinManager::PrimaryManager(),
                     Canvas().Handle(), gfx::TPoint{Left(), Top()}, gfx::RectOfSize(Width(), Height()), 0, true);
  // The section is the background: an opaque label draws only its text
  // over it.
  const bool opaque = ControlStyle().Contains(vcl::csOpaque);
  ControlStyle().Exclude(vcl::csOpaque);
  TCustomLabel::Paint();
  // The opaque style is restored only if the label had it before.
  if (opaque) ControlStyle().Include(vcl::csOpaque);
}

void TsCustomLabel::DoDrawText(gfx::TRect& rect, uint32_t flags) {
  // Enabled labels, and labels with no ready manager, draw text the inherited way.
  if (Enabled() || ReadyManager() == nullptr) {
    TCustomLabel::DoDrawText(rect, flags);
    return;
  }
  std::string text = GetLabelText();
  // An empty text, or a lone accelerator mark, still measures one line.
  if ((flags & gfx::DT_CALCRECT) != 0 && (text.empty() || (ShowAccelChar() && text == "&"))) text.push_back(' ');
  if (!ShowAccelChar()) flags |= gfx::DT_NOPREFIX;
  flags = DrawTextBiDiModeFlags(flags);
  vcl::TCanvas& canvas = Canvas();
  // Only the canvas font gets the blended colour; the label's own Font keeps its colour.
  canvas.Font().Assign(Font());
  canvas.Font().SetColor(MixColors(gfx::ColorToRGB(Font().Color()), ColorOfControl(Parent()), 0.4));
  vcl::DrawAnsiText(canvas.Handle(), text, rect, flags);
}

void TsCustomLabel::WndProc(vcl::TMessage& message) {
  // CM_FONTCHANGED never reaches the inherited handler. Inside a paint-font update it is dropped;
  // otherwise the label resizes if AutoSize is on and repaints.
  if (message.Msg == vcl::CM_FONTCHANGED && !BeingDestroyed()) {
    if (g_in_paint_font) return;
    if (AutoSize()) AdjustBounds();
    Invalidate();
    return;
  }
  TCustomLabel::WndProc(message);
  // VC_SKIN_REMOVE from the primary manager is handled after the inherited code and resets the
  // text to the system window-text colour.
  if (SkinCmdOfMessage(message) == VC_SKIN_REMOVE && !BeingDestroyed() &&
      message.LParam == reinterpret_cast<win::LPARAM>(TsSkinManager::PrimaryManager())) {
    Font().SetColor(gfx::clWindowText);
  }
}

void TsLabel::DescribeClass(vcl::TClassBuilder<TsLabel>& b) {
  b.Boolean("UseSkinColor", &TsLabel::UseSkinColor, &TsLabel::UseSkinColor, true);
}

vcl::TFont& TsLabel::PaintFont() {
  // With UseSkinColor off, or while the label is being destroyed, the label's own font is used
  // unchanged.
  if (!UseSkinColor || BeingDestroyed()) return Font();
  return TsCustomLabel::PaintFont();
}

void TsLabel::WndProc(vcl::TMessage& message) {
  // VC_SKIN_REMOVE is not passed on to TsCustomLabel::WndProc. The colour is reset only when the
  // primary manager sent the command and UseSkinColor is on.
  if (SkinCmdOfMessage(message) != VC_SKIN_REMOVE) {
    TsCustomLabel::WndProc(message);
    return;
  }
  if (message.LParam == reinterpret_cast<win::LPARAM>(TsSkinManager::PrimaryManager()) && UseSkinColor &&
      !BeingDestroyed()) {
    Font().SetColor(gfx::clWindowText);
  }
}

void TsEditLabel::DescribeClass(vcl::TClassBuilder<TsEditLabel>&) {}

TsEditLabel::~TsEditLabel() {
  // Tells the bound label that this label is gone.
  if (BoundLabel != nullptr) BoundLabel->LabelDestroyed(this);
}

void TsWebLabel::DescribeClass(vcl::TClassBuilder<TsWebLabel>& b) {
  using T = TsWebLabel;
  // The streamed "Font" property is normal_font_, so loaded and designer values land there rather
  // than in the working font.
  b.Object<vcl::TFont>("Font", &T::NormalFont);
  b.Integer("Cursor", &T::Cursor, &T::SetCursor, vcl::crHandPoint, &vcl::CursorIdents());
  b.Object<vcl::TFont>("HoverFont", &T::HoverFont);
  b.Enumeration<TsWindowShowMode>("ShowMode", &T::ShowMode, &T::ShowMode, kShowModeInfo, soDefault);
  b.String("URL", &T::URL, &T::URL);
}

TsWebLabel::TsWebLabel(vcl::TComponent* owner) : TsLabel(owner) {
  SetCursor(vcl::crHandPoint);
  ControlStyle().Include(vcl::csOpaque);
  normal_font_.Assign(Font());
  // Every change to the normal font is copied into the working font.
  normal_font_.OnChange = [this] { Font().Assign(normal_font_); };
}

// Clears the callback, which captures this, before the members are destroyed.
TsWebLabel::~TsWebLabel() { normal_font_.OnChange = nullptr; }

void TsWebLabel::Loaded() {
  TsLabel::Loaded();
  // After streaming, the loaded normal font becomes the working font.
  Font().Assign(normal_font_);
}

vcl::TFont& TsWebLabel::PaintFont() {
  TsSkinManager* m = TsSkinManager::PrimaryManager();
  const TsGeneralData* global = nullptr;
  if (UseSkinColor && m != nullptr && m->Active()) {
    const int32_t gi = m->Skin().CommonIndexes.GlobalInfoSection;
    if (m->Skin().IsSectionIndexValid(gi)) global = &m->Skin().SectionArray[static_cast<size_t>(gi)];
  }
  // Hover is ignored at design time, so the designer always shows the normal font.
  const bool hover = mouse_above_ && !ComponentState().Contains(vcl::csDesigning);
  const vcl::TFont& source = hover ? HoverFont : normal_font_;
  // Example: hovering with skin colours in use reads FontColor[2]. If that entry is -1, the colour
  // falls back to clRed.
  TColor color = global != nullptr ? global->FontColor[hover ? 2 : 4] : source.Color();
  if (color == -1) color = hover ? gfx::clRed : gfx::clBlue;
  paint_font_.Assign(source);
  paint_font_.SetColor(color);
  return paint_font_;
}

void TsWebLabel::MouseMoved(bool above) {
  mouse_above_ = above;
  // With AutoSize on, Invalidate and Update repaint with the new font before AdjustBounds runs.
  if (AutoSize()) {
    Invalidate();
    Update();
    AdjustBounds();
  }
  // The label is painted by its parent, so the parent's area under the label is invalidated and
  // erased.
  if (Parent() != nullptr && Parent()->HandleAllocated()) {
    const TRect bounds = BoundsRect();
    win::InvalidateRect(Parent()->Handle(), &bounds, true);
  }
}

void TsWebLabel::WndProc(vcl::TMessage& message) {
  switch (message.Msg) {
    case vcl::CM_MOUSEENTER:
    case vcl::CM_MOUSELEAVE:
      TsLabel::WndProc(message);
      // Only the label's own notice, not one a child passes up.
      if (message.LParam == 0) MouseMoved(message.Msg == vcl::CM_MOUSEENTER);
      return;
    case win::WM_ERASEBKGND:
      // Background erasing is swallowed, and the label paints opaquely.
      return;
    case win::WM_LBUTTONDOWN:
      TsLabel::WndProc(message);
      // The URL opens after the inherited press handling; an empty URL opens nothing.
      if (!URL.empty()) display::OpenUrl(URL, ShowMode);
      return;
    default:
      TsLabel::WndProc(message);
  }
}

}  // namespace velour
