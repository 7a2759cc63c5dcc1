/*
 * Registers the streamed properties and events of a user title button, copies settings between
 * buttons, and ties a button's glow to the life of its TitleButtonData, so destroying the data
 * also hides the glow.
 */
#include "forms/sTitleButtons.h"

#include "forms/sSkinProvider.h"
#include "forms/sTitleHint.h"
#include "render/sGlow.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TsTitleButton)

void TsTitleButton::DescribeClass(vcl::TClassBuilder<TsTitleButton>& b) {
  using T = TsTitleButton;
  // The defaults registered as true here match the member initializers in the header.
  b.Boolean("Enabled", &T::Enabled, &T::Enabled, true);
  b.Object<vcl::TBitmap>("Glyph", &T::Glyph);
  b.String("Hint", &T::Hint, &T::Hint);
  b.String("Name", &T::Name, &T::Name);
  b.Boolean("UseSkinData", &T::UseSkinData, &T::UseSkinData, true);
  b.Boolean("Visible", &T::Visible, &T::Visible, true);
  b.Event("OnMouseDown", &T::OnMouseDown);
  b.Event("OnMouseUp", &T::OnMouseUp);
}

TitleButtonData::~TitleButtonData() { HideGlow(); }

// Setting GlowId back to -1 is what lets UpdateGlow show a new glow the next time the button turns
// hot.
void TitleButtonData::HideGlow() {
  HideGlowEffect(GlowId);
  GlowId = -1;
}

TsTitleButton::TsTitleButton(vcl::TCollection* collection) : TCollectionItem(collection), Name(ClassName()) {}

TsTitleButton::~TsTitleButton() = default;

// A source that is not a TsTitleButton goes to the base class. From a title button, the published
// settings and handlers are copied, while Data and HintWindow stay with this button.
void TsTitleButton::Assign(const vcl::TCollectionItem& source) {
  const auto* other = dynamic_cast<const TsTitleButton*>(&source);
  if (!other) {
    TCollectionItem::Assign(source);
    return;
  }
  Enabled = other->Enabled;
  Glyph.Assign(other->Glyph);
  Hint = other->Hint;
  Name = other->Name;
  UseSkinData = other->UseSkinData;
  OnMouseDown = other->OnMouseDown;
  OnMouseUp = other->OnMouseUp;
}

// The owning provider is reported as the collection's owner.
vcl::TPersistent* TsTitleButtons::GetOwner() const { return Provider; }

}  // namespace velour
