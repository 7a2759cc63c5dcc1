// The native controls on the virtual screen: a window with a default push
// button, a check box, an edit and a label that follows what happens.
//
//   velour_controls_demo                       an SDL2 window (needs a display)
//   velour_controls_demo --headless --script FILE [--screenshot FILE]
//
// Scripts use the step language of platform/display/Script.h; "shot FILE"
// steps write screenshots while the script runs.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/display/Screenshot.h"
#include "platform/display/Script.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#if VELOUR_HAVE_SDL
#include "platform/display/sdl/SdlDisplay.h"
#endif

namespace {

using namespace win;

// Ids given to CreateWindowEx for each child; MainProc tells WM_COMMAND senders apart by them and
// finds the label by kLabel.
constexpr uintptr_t kButton = 1;
constexpr uintptr_t kCheck = 2;
constexpr uintptr_t kEdit = 3;
constexpr uintptr_t kLabel = 4;

// Counts BN_CLICKED notices from the push button for the label text.
int clicks = 0;

// Walks from the first child through its siblings comparing GWL_ID; returns an empty HWND when no
// child has the id.
HWND ChildWithId(HWND parent, uintptr_t id) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (static_cast<uintptr_t>(GetWindowLong(c, GWL_ID)) == id) return c;
  }
  return {};
}

LRESULT MainProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND: {
      const HWND text = ChildWithId(h, kLabel);
      const HWND from = HwndFromLParam(lp);
      // The low word of WParam is the sender's id, the high word the notice; e.g. the first click
      // makes the label read "Clicked 1 time", the second "Clicked 2 times".
      if (LOWORD(wp) == kButton && HIWORD(wp) == BN_CLICKED) {
        ++clicks;
        SetWindowText(text, "Clicked " + std::to_string(clicks) + " time" + (clicks == 1 ? "" : "s"));
      } else if (LOWORD(wp) == kCheck && HIWORD(wp) == BN_CLICKED) {
        // BM_GETCHECK is read after the auto check box has toggled, so nonzero means it is now
        // checked.
        SetWindowText(text, SendMessage(from, BM_GETCHECK, 0, 0) ? "Checked" : "Unchecked");
      } else if (LOWORD(wp) == kEdit && HIWORD(wp) == EN_CHANGE) {
        SetWindowText(text, "Typed: " + GetWindowText(from));
      }
      return 0;
    }
    // Closing the main window ends the program: the quit message makes GetMessage return false in
    // RunLoop.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}

void BuildWindows() {
  // The native control classes must be registered before the BUTTON, EDIT and STATIC children
  // below are created.
  RegisterNativeControls();
  WNDCLASS wc;
  wc.lpfnWndProc = &MainProc;
  wc.hbrBackground = gfx::clBtnFace;
  wc.lpszClassName = "ControlsDemo";
  RegisterClass(wc);
  const HWND main = CreateWindowEx(0, "ControlsDemo", "Velour controls", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40,
                                   40, 340, 200, {});
  CreateWindowEx(0, "BUTTON", "&Push me", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 12, 12, 90, 26,
                 main, kButton);
  CreateWindowEx(0, "BUTTON", "Check box", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 120, 15, 120, 20,
                 main, kCheck);
  CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 12, 50, 228, 21,
                 main, kEdit);
  CreateWindowEx(0, "STATIC", "Click, check or type.", WS_CHILD | WS_VISIBLE | SS_LEFT, 12, 84, 300, 18, main,
                 kLabel);
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
}

int RunLoop() {
  MSG msg;
  while (GetMessage(msg, {}, 0, 0)) {
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  // WM_QUIT's WParam carries PostQuitMessage's code, 0 here, as the exit code.
  return static_cast<int>(msg.wParam);
}

int RunHeadless(const std::string& script_file, const std::string& screenshot) {
  // A 640 by 480 desktop with no clock given, unlike the interactive run's real clock.
  ResetDesktop(DesktopOptions{{640, 480}, nullptr});
  BuildWindows();
  std::unique_ptr<display::ScriptRunner> runner;
  if (!script_file.empty()) {
    std::ifstream in(script_file);
    if (!in) {
      std::cerr << "cannot read " << script_file << "\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Each "shot FILE" step calls this lambda, which saves the screen at that point of the script.
    runner = std::make_unique<display::ScriptRunner>(display::ParseScript(text.str()),
                                                     [](const std::string& file) { display::SaveScreenshot(file); });
    runner->Install();
  }
  // The loop ends when the script has run and nothing else can happen.
  RunLoop();
  // Taken after the loop ends, so it shows the state the script left.
  if (!screenshot.empty()) display::SaveScreenshot(screenshot);
  return 0;
}

int RunInteractive() {
#if VELOUR_HAVE_SDL
  if (const auto why = display::sdl::MissingDisplay()) {
    std::cerr << *why << "\n";
    return 1;
  }
  ResetDesktop(DesktopOptions{{640, 480}, std::make_shared<RealClock>()});
  try {
    display::sdl::SdlDisplay host("Velour controls");
    BuildWindows();
    host.Install();
    return RunLoop();
  } catch (const display::sdl::DisplayUnavailable& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
#else
  std::cerr << "no display: built without SDL2 (run with --headless)\n";
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::string script;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else {
      std::cerr << "usage: velour_controls_demo [--headless [--script FILE] [--screenshot FILE]]\n";
      return 2;
    }
  }
  try {
    return headless ? RunHeadless(script, screenshot) : RunInteractive();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
