// System window classes: the pop-up menu and dialog classes known by atom,
// and a registry through which native controls (BUTTON, EDIT, STATIC...) add
// their classes once at start-up. They survive desktop resets.
#pragma once

#include <memory>
#include <string_view>

#include "platform/win/Window.h"

namespace win {

// Registers a class for the life of the process; atom 0 assigns one.
void AddSystemClass(const WNDCLASS& wc, ATOM atom = 0);

namespace detail {
struct WindowClass;
std::shared_ptr<const WindowClass> FindClass(std::string_view name);
}  // namespace detail

}  // namespace win
