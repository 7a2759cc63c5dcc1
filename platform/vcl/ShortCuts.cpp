// Shortcut keys as text ("Ctrl+S", "Alt+F4", "Shift+Del") and from the
// keyboard.
#include <array>
#include <utility>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Codes.h"
#include "platform/win/Input.h"

namespace vcl {
namespace {

constexpr std::array<std::pair<uint16_t, const char*>, 15> kKeyNames{{
    {win::VK_BACK, "BkSp"},
    {win::VK_TAB, "Tab"},
    {win::VK_ESCAPE, "Esc"},
    {win::VK_RETURN, "Enter"},
    {win::VK_SPACE, "Space"},
    {win::VK_PRIOR, "PgUp"},
    {win::VK_NEXT, "PgDn"},
    {win::VK_END, "End"},
    {win::VK_HOME, "Home"},
    {win::VK_LEFT, "Left"},
    {win::VK_UP, "Up"},
    {win::VK_RIGHT, "Right"},
    {win::VK_DOWN, "Down"},
    {win::VK_INSERT, "Ins"},
    {win::VK_DELETE, "Del"},
}};

constexpr std::array<std::pair<TShortCut, const char*>, 3> kModifiers{{
    {scShift, "Shift+"},
    {scCtrl, "Ctrl+"},
    {scAlt, "Alt+"},
}};

std::string KeyName(uint16_t key) {
  // Digits and capital letters use their own character codes as key codes, so the name is that
  // character.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  // For example, VK_F1 + 4 gives "F5".
  if (key >= win::VK_F1 && key <= win::VK_F12) return "F" + std::to_string(key - win::VK_F1 + 1);
  for (const auto& [code, name] : kKeyNames) {
    if (code == key) return name;
  }
  return {};
}

}  // namespace

std::string ShortCutToText(TShortCut shortcut) {
  // The low byte holds the key code. Modifiers are added in kModifiers order, so "Shift+Ctrl+Alt+"
  // always read in that order; a key with no name gives empty text even with modifiers.
  const std::string key = KeyName(shortcut & 0xFF);
  if (key.empty()) return {};
  std::string text;
  for (const auto& [bit, name] : kModifiers) {
    if (shortcut & bit) text += name;
  }
  return text + key;
}

TShortCut TextToShortCut(std::string_view text) {
  TShortCut modifiers = 0;
  // Prefixes are stripped repeatedly in any order, ignoring case, so "ctrl+shift+A" gives Ctrl and
  // Shift with "A" left. The size check keeps at least one character after a prefix, so "Shift+"
  // alone is not taken as a modifier.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [bit, name] : kModifiers) {
      const std::string_view prefix(name);
      if (text.size() > prefix.size() && SameText(text.substr(0, prefix.size()), prefix)) {
        modifiers |= bit;
        text.remove_prefix(prefix.size());
        found = true;
      }
    }
  }
  // The key is found by naming each code from 1 to 255 and comparing without case; text with no
  // match gives 0.
  for (uint16_t key = 1; key <= 0xFF; ++key) {
    const std::string name = KeyName(key);
    if (!name.empty() && SameText(name, text)) return ShortCut(key, modifiers);
  }
  return 0;
}

TShortCut ShortCutFromKeyDown(uint16_t key) {
  TShortCut modifiers = 0;
  // GetKeyState returns a negative value while the key is held down.
  if (win::GetKeyState(win::VK_SHIFT) < 0) modifiers |= scShift;
  if (win::GetKeyState(win::VK_CONTROL) < 0) modifiers |= scCtrl;
  if (win::GetKeyState(win::VK_MENU) < 0) modifiers |= scAlt;
  return ShortCut(key, modifiers);
}

}  // namespace vcl
