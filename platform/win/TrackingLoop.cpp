/*
 * Fetches the next message without blocking forever: it runs the idle source while that has work
 * and waits on a real clock for the next timer; otherwise it gives up.
 */
#include "platform/win/TrackingLoop.h"

#include "platform/win/Clock.h"
#include "platform/win/Codes.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowTable.h"

namespace win::detail {

bool NextTrackingMessage(MSG& msg) {
  for (;;) {
    if (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) return true;
    if (State().idle && State().idle()) continue;
    DWORD due = 0;
    if (CurrentClock().IsVirtual() || !NextTimerDue(due)) return false;
    CurrentClock().WaitUntil(due);
  }
}

}  // namespace win::detail
