// Test parents that answer their children's background requests.
#pragma once

#include "platform/vcl/ControlMessages.h"
#include "render/sMessages.h"
#include "render/sParentBg.h"

namespace velour::test {

// Answers VC_GET_CACHE_INFO with the bitmap (kind 2, the child's origin at
// (0, 0) of it) or, without one, with the colour (kind 1). False for any
// other message.
inline bool AnswerBackground(const vcl::TMessage& m, TBitmap* bitmap, TColor color) {
  if (SkinCmdOfMessage(m) != VC_GET_CACHE_INFO) return false;
  auto* request = reinterpret_cast<TsBgRequest*>(m.LParam);
  if (bitmap != nullptr) {
    request->Kind = kBgCachedBitmap;
    request->Bmp = bitmap;
    request->X = 0;
    request->Y = 0;
  } else {
    request->Kind = kBgPlainColor;
    request->Color = color;
  }
  return true;
}

}  // namespace velour::test
