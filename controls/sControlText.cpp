// A control's caption in its section's colours, with the section's glow.
#include <memory>

#include "controls/sControlPaint.h"
#include "platform/gfx/Text.h"
#include "render/sGraphUtils.h"
#include "render/sSkinText.h"
#include "render/sTextGlow.h"
#include "skin/sSkinModel.h"

namespace velour {
namespace {

// Kinds whose captions, when transparent and of the parent's font, borrow
// the text colours of the parent that lends them.
bool BorrowsParentFont(int32_t control_kind) {
  return control_kind == 32 || control_kind == 33 || control_kind == 74;
}

// The section whose colours the caption is drawn in.
int32_t TextSection(TsCommonData& data, TsSkinModel& skin, bool hot) {
  const int32_t own = data.SkinIndex;
  vcl::TControl* owner = data.OwnerControl;
  if (owner == nullptr || !skin.IsSectionIndexValid(own)) return own;
  const bool windowless = dynamic_cast<vcl::TWinControl*>(owner) == nullptr;
  const TsGeneralData& section = skin.SectionArray[static_cast<size_t>(own)];
  const int32_t transparency = hot ? section.HotTransparency : section.Transparency;
  // The own section is kept unless the control is of a borrowing kind or windowless, uses
  // ParentFont, has a parent, and its transparency for the state is at least 1.
  if (!(BorrowsParentFont(data.ControlKind) || windowless) || !owner->ParentFont() || owner->Parent() == nullptr ||
      transparency < 1) {
    return own;
  }
  const int32_t lent = TsCommonData::ParentSectionIndex(owner, own, data.SkinManager());
  // An invalid index for the lending parent falls back to the control's own section.
  return skin.IsSectionIndexValid(lent) ? lent : own;
}

}  // namespace

void PaintControlText(vcl::TCanvas& canvas, std::string_view text, bool enabled, bool hot, TsCommonData& data,
                      uint32_t flags, const TRect& r) {
  TsSkinManager* manager = data.SkinManager();
  if (manager == nullptr) return;
  if (vcl::TControl* owner = data.OwnerControl; owner != nullptr) {
    canvas.Font().Assign(owner->Font());
    // Hot WEBBUTTON captions add an underline to the owner's font.
    if (hot && data.SkinSection() == "WEBBUTTON") {
      vcl::TFontStyles style = canvas.Font().Style();
      canvas.Font().SetStyle(style.Include(vcl::fsUnderline));
    }
  }
  const TsSavedDC saved(canvas.Handle());
  gfx::IntersectClipRect(canvas.Handle(), r.Left, r.Top, r.Right, r.Bottom);
  // bsClear keeps the text from filling the background of its cell.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);

  TsSkinModel& skin = manager->Skin();
  const int32_t index = TextSection(data, skin, hot);
  TRect rect = r;
  // Without a valid section, the text is drawn plainly in the font's colour.
  if (!skin.IsSectionIndexValid(index)) {
    DrawTextPlain(canvas.Handle(), text, rect, flags);
    return;
  }
  const TsGeneralData& section = skin.SectionArray[static_cast<size_t>(index)];
  const int32_t glow = hot ? section.HotGlowSize : section.GlowSize;
  // The glow goes into the cache bitmap, not onto the canvas, and only when the glow size for the
  // state is nonzero.
  if (data.CacheBitmap && glow != 0) {
    std::unique_ptr<TBitmap> mask;
    PaintTextGlow(data.CacheBitmap.get(), text, r, mask, hot ? section.HotGlowColor : section.GlowColor, glow,
                  kGlowAllSides, flags);
  }
  if (!enabled) {
    // Disabled text mixes the first normal font colour with the skin's base colour by
    // kDisabledTextWeight.
    canvas.Font().SetColor(MixColors(section.FontColor[0], skin.BaseColor(), kDisabledTextWeight));
    DrawTextPlain(canvas.Handle(), text, rect, flags);
  } else if (data.CustomFont()) {
    // With CustomFont the caption keeps the font's own colour, and DT_NOCLIP leaves clipping to
    // the clip region set above.
    DrawTextPlain(canvas.Handle(), text, rect, flags | gfx::DT_NOCLIP);
  } else {
    // Otherwise DrawContouredText receives the whole colour array for the state.
    DrawContouredText(canvas, text, hot ? section.HotFontColor : section.FontColor, r, flags, flags | gfx::DT_NOCLIP);
  }
}

}  // namespace velour
