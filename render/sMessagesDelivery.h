// What the send and relay helpers of the skin command share.
#pragma once

#include "platform/vcl/Controls.h"

namespace velour {

bool BeingDestroyed(const vcl::TComponent& component);
// A control gets a message through its window when it has one, else
// directly (Perform); no window is made for it.
win::LRESULT Deliver(vcl::TControl& control, const vcl::TMessage& message);

}  // namespace velour
