// The clipboard within the process: one text, shared by every edit.
#include <optional>
#include <utility>

#include "platform/win/controls/Controls.h"

namespace win {
namespace {
std::optional<std::string>& Clip() {
  static std::optional<std::string> text;
  return text;
}
}  // namespace

void SetClipboardText(std::string text) { Clip() = std::move(text); }
std::string GetClipboardText() { return Clip().value_or(std::string()); }
bool IsClipboardTextAvailable() { return Clip().has_value(); }
void EmptyClipboard() { Clip().reset(); }

}  // namespace win
