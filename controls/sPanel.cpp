#include "controls/sPanel.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TsPanel)

void TsPanel::DescribeClass(vcl::TClassBuilder<TsPanel>& b) {
  b.Object<TsCommonData>("SkinData", &TsPanel::SkinData);
  b.Event("OnPaint", &TsPanel::OnPaint);
}

TsPanel::TsPanel(vcl::TComponent* owner) : TPanel(owner) { SkinData.ControlKind = kind::kPanel; }

void TsPanel::Loaded() {
  TPanel::Loaded();
  SkinData.EnsureSection();
}

void TsPanel::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TPanel::Notification(component, operation);
  SkinData.Notification(component, operation);
}

}  // namespace velour
