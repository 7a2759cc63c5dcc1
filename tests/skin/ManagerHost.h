// A root component for descriptions that hold a skin manager.
#pragma once

#include "platform/vcl/Component.h"
#include "skin/sSkinManager.h"

namespace velour {

// A root for descriptions that hold a manager.
class TManagerHost : public vcl::TComponent {
  VCL_CLASS(TManagerHost, vcl::TComponent)
  using TComponent::TComponent;
  TsSkinManager* sSkinManager1 = nullptr;
  void SkinChanged(vcl::TObject*) { ++changes; }
  int changes = 0;
};

}  // namespace velour
