/*
 * Runs once at program start. It records whether the system reports the NT family, copies the two
 * shadow-template resources into byte vectors and passes them to LoadShadowTemplates, then scans
 * the command line for the version switch.
 */
#include "skin/sSkinManagerStartUp.h"

#include <cstdint>
#include <vector>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ParamStr.h"
#include "platform/vcl/Resources.h"
#include "platform/win/Metrics.h"
#include "skin/sSkinManager.h"

namespace velour {

bool IsNTPlatform = false;

namespace {

// Copies the resource's bytes into a vector, so the data stays valid after the stream is destroyed
// at the end of this call.
std::vector<uint8_t> ResourceBytes(const char* name) {
  vcl::TResourceStream stream(name);
  return {stream.Memory(), stream.Memory() + stream.Size()};
}

}  // namespace

void InitializeSkinManagerUnit() {
  win::OSVERSIONINFO version;
  IsNTPlatform = win::GetVersionEx(version) && version.dwPlatformId == win::VER_PLATFORM_WIN32_NT;

  std::vector<uint8_t> active = ResourceBytes("VLSHDA");
  std::vector<uint8_t> inactive = ResourceBytes("VLSHDI");
  LoadShadowTemplates(active, inactive);

  // Arguments start at index 1. Lower-casing makes the switch match in any letter case, and the
  // break keeps a repeated switch from showing the message again.
  for (int i = 1; i <= vcl::ParamCount(); ++i) {
    if (vcl::LowerCase(vcl::ParamStr(i)) == "/vlver") {
      vcl::ShowMessage("Velour v6.52");
      break;
    }
  }
}

}  // namespace velour
