#include "controls/sCheckBox.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TsCheckBox)

// ImgChecked and ImgUnchecked have no default: descriptions always hold them.
void TsCheckBox::DescribeClass(vcl::TClassBuilder<TsCheckBox>& b) {
  using T = TsCheckBox;
  b.Boolean("AutoSize", &T::AutoSize, &T::SetAutoSize, true);
  b.Object<TsCommonData>("SkinData", &T::SkinData);
  PublishDisabledKind(b, &T::DisabledKind);
  b.Object<vcl::TBitmap>("GlyphChecked", &T::GlyphChecked);
  b.Object<vcl::TBitmap>("GlyphUnChecked", &T::GlyphUnChecked);
  b.Integer("TextIndent", &T::TextIndent, &T::TextIndent, 0);
  b.Boolean("ShowFocus", &T::ShowFocus, &T::ShowFocus, true);
  b.Integer("Margin", &T::Margin, &T::Margin, 2);
  b.Component<vcl::TCustomImageList>("Images", &T::Images, &T::SetImages);
  b.Integer("ImgChecked", &T::ImgChecked, &T::ImgChecked);
  b.Integer("ImgUnchecked", &T::ImgUnchecked, &T::ImgUnchecked);
  PublishAnimatEvents(b, &T::AnimatEvents);
  b.Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly, false);
}

TsCheckBox::TsCheckBox(vcl::TComponent* owner) : TCustomCheckBox(owner) {
  SkinData.ControlKind = kind::kCheckBox;
  SetAutoSize(true);
}

void TsCheckBox::SetImages(vcl::TCustomImageList* images) {
  if (images == images_) return;
  images_ = images;
  if (images) images->FreeNotification(this);
}

void TsCheckBox::Loaded() {
  TCustomCheckBox::Loaded();
  SkinData.EnsureSection();
}

void TsCheckBox::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TCustomCheckBox::Notification(component, operation);
  SkinData.Notification(component, operation);
  if (operation == vcl::opRemove && component == images_) images_ = nullptr;
}

}  // namespace velour
