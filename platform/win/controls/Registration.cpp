// Registers the native control classes once per process.
#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/Styles.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/controls/ControlClasses.h"
#include "platform/win/controls/Controls.h"

namespace win {

void RegisterNativeControls() {
  static const bool registered = [] {
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    // The controls paint their whole client area themselves (colours from
    // the parent), so the classes erase nothing.
    AddSystemClass(WNDCLASS{CS_DBLCLKS, &controls::ButtonProc, 0, arrow, {}, gfx::clNone, "Button"});
    AddSystemClass(WNDCLASS{CS_DBLCLKS, &controls::EditProc, 0, LoadCursor(0, IDC_IBEAM), {}, gfx::clNone, "Edit"});
    AddSystemClass(WNDCLASS{CS_DBLCLKS, &controls::StaticProc, 0, arrow, {}, gfx::clNone, "Static"});
    return true;
  }();
  (void)registered;
}

}  // namespace win
