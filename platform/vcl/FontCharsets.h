// The names descriptions give font character sets ("DEFAULT_CHARSET"); the
// colour names are in ColorNames.h.
#pragma once

#include "platform/vcl/TypInfo.h"

namespace vcl {

const TIdentMap& CharsetIdents();

}  // namespace vcl
