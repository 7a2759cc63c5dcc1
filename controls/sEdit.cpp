#include "controls/sEdit.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TsEdit)

void TsEdit::DescribeClass(vcl::TClassBuilder<TsEdit>& b) {
  b.Object<TsCommonData>("SkinData", &TsEdit::SkinData);
  PublishDisabledKind(b, &TsEdit::DisabledKind);
  b.Object<TsBoundLabel>("BoundLabel", &TsEdit::BoundLabel);
}

TsEdit::TsEdit(vcl::TComponent* owner) : TEdit(owner) { SkinData.ControlKind = kind::kEdit; }

void TsEdit::Loaded() {
  TEdit::Loaded();
  SkinData.EnsureSection();
}

void TsEdit::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TEdit::Notification(component, operation);
  SkinData.Notification(component, operation);
}

}  // namespace velour
