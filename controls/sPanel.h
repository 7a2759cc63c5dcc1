// TsPanel: the platform's panel with skin data (kind 51, section "PANEL").
// It paints in the platform's own look until the skinned painting comes.
#pragma once

#include "controls/sCommonData.h"
#include "controls/sControlOptions.h"
#include "platform/vcl/ExtCtrls.h"

namespace velour {

class TsPanel : public vcl::TPanel {
  VCL_CLASS(TsPanel, vcl::TPanel)
  explicit TsPanel(vcl::TComponent* owner);

  TsCommonData SkinData{this, true};
  TPaintEvent OnPaint;

  void Loaded() override;

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
};

}  // namespace velour
