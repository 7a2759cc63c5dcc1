// What the parts of TsCommonData ask about their owner.
#pragma once

#include "platform/vcl/Component.h"

namespace velour {

// The component is being loaded from a description or destroyed.
inline bool IsLoadingOrDestroyed(const vcl::TComponent& component) {
  const vcl::TComponentState state = component.ComponentState();
  return state.Contains(vcl::csLoading) || state.Contains(vcl::csDestroying);
}

}  // namespace velour
