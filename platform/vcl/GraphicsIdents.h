// The names descriptions give colours ("clBtnFace") and font character sets
// ("DEFAULT_CHARSET"), for integer properties of those kinds.
#pragma once

#include "platform/vcl/TypInfo.h"

namespace vcl {

// The sixteen basic colours, the extra named ones, clNone, clDefault and the
// system colours. Where two names share a value the first is written.
const TIdentMap& ColorIdents();
const TIdentMap& CharsetIdents();

}  // namespace vcl
