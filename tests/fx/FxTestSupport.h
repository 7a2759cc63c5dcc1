// What the glow and fade tests share: a plain window to put things in, a
// skin from assets/skins, and time passing on the virtual clock.
#pragma once

#include <string>

#include "platform/win/Win.h"
#include "render/sFade.h"
#include "skin/sSkinManager.h"
#include "tests/support/TestFiles.h"

namespace velour::test {

// Registers a window class with a procedure and a background colour.
inline void RegisterPlainClass(const char* name, gfx::TColor background, win::WNDPROC proc = &win::DefWindowProc) {
  win::WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  win::RegisterClass(wc);
}

// A visible borderless top-level window at the screen's origin, filled with
// a colour.
inline win::HWND PlainHost(const char* class_name, gfx::TColor background, int32_t width, int32_t height) {
  RegisterPlainClass(class_name, background);
  return win::CreateWindowEx(0, class_name, "", win::WS_POPUP | win::WS_VISIBLE, 0, 0, width, height, {});
}

// Loads one of the project's skins into the manager.
inline void LoadSkin(TsSkinManager& manager, const std::string& name) {
  manager.SetSkinDirectory(SourceFile("assets/skins"));
  manager.SetSkinName(name);
}

// Lets n fade periods pass on the virtual clock, handling what falls due.
inline void FadeTicks(int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    win::Sleep(kFadeInterval);
    win::ProcessPendingMessages();
  }
}

}  // namespace velour::test
