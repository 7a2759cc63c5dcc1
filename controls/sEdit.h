// TsEdit: the platform's edit with skin data (kind 3, section "EDIT") and the
// settings of its bound label. It paints in the platform's own look until the
// skinned painting comes; the label itself is made with the labels.
#pragma once

#include "controls/sCommonData.h"
#include "controls/sControlOptions.h"
#include "platform/vcl/StdEdit.h"

namespace velour {

class TsEdit : public vcl::TEdit {
  VCL_CLASS(TsEdit, vcl::TEdit)
  explicit TsEdit(vcl::TComponent* owner);

  TsCommonData SkinData{this, true};
  // Also decides whether the bound label is disabled with the edit.
  TsDisabledKind DisabledKind = dkBlended;
  TsBoundLabel BoundLabel{&SkinData};

  void Loaded() override;

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
};

}  // namespace velour
