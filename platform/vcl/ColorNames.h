// The colour identifiers of stored descriptions ("clBtnFace", "clBlue"...):
// the names published colour properties read and write.
#pragma once

#include "platform/vcl/TypInfo.h"

namespace vcl {

const TIdentMap& ColorIdents();

}  // namespace vcl
