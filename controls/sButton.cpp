#include "controls/sButton.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TsButton)

void TsButton::DescribeClass(vcl::TClassBuilder<TsButton>& b) { PublishPushButtonOptions(b); }

TsButton::TsButton(vcl::TComponent* owner) : TButton(owner) {
  SkinData.ControlKind = kind::kButton;
  SetWordWrap(true);
}

void TsButton::Loaded() {
  TButton::Loaded();
  SkinData.EnsureSection();
}

void TsButton::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TButton::Notification(component, operation);
  SkinData.Notification(component, operation);
}

}  // namespace velour
