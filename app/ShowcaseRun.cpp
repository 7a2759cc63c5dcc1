#include "app/ShowcaseRun.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/ComponentDump.h"
#include "app/ShowcaseSteps.h"
#include "app/Unit1.h"
#include "platform/display/OpenUrl.h"
#include "platform/display/Screenshot.h"
#include "platform/display/Script.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Exceptions.h"
#include "platform/vcl/ParamStr.h"
#include "platform/win/Clock.h"
#include "platform/win/Desktop.h"
#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "skin/sSkinManagerStartUp.h"

#if VELOUR_HAVE_SDL
#include "platform/display/sdl/SdlDisplay.h"
#endif

namespace showcase {
namespace {

using velour::Form1;

win::TSize ScreenSize(const ShowcaseOptions& options) { return {options.screen_width, options.screen_height}; }

void Say(const std::string& line) { std::cerr << "showcase: " << line << '\n'; }

// Raises UsageError for a script that cannot be read or parsed.
std::unique_ptr<display::ScriptRunner> LoadScript(const std::string& file) {
  if (file.empty()) return nullptr;
  std::ifstream in(file);
  if (!in) throw UsageError("cannot read the script " + file);
  std::stringstream text;
  text << in.rdbuf();
  try {
    return std::make_unique<display::ScriptRunner>(
        display::ParseScript(text.str(), ShowcaseVerbs()),
        [](const std::string& shot) { display::SaveScreenshot(shot); }, RunShowcaseStep);
  } catch (const display::ScriptError& e) {
    throw UsageError("script " + file + ": " + e.what());
  }
}

// The form shown modally now, if any (the "/vlver" message at start).
vcl::TCustomForm* ModalForm() {
  for (int32_t i = vcl::Screen().FormCount() - 1; i >= 0; --i) {
    vcl::TCustomForm* form = vcl::Screen().Forms(i);
    if (form->FormState().Contains(vcl::fsModal)) return form;
  }
  return nullptr;
}

std::string Describe(vcl::TCustomForm& form) {
  if (auto* message = dynamic_cast<vcl::TMessageForm*>(&form)) return "message \"" + message->Message() + "\"";
  return "form \"" + form.Caption() + "\"";
}

// The desktop shown around the form in a --screenshot-form picture, room
// for its shaped corners and a glow.
constexpr int32_t kFormShotMargin = 16;

// What is written when the run ends, while the form is still on screen.
class RunOutputs {
 public:
  explicit RunOutputs(const ShowcaseOptions& options) : options_(options) {}
  // Raises std::exception subclasses naming the file that cannot be written.
  void Write() {
    if (written_) return;
    written_ = true;
    if (!options_.screenshot.empty()) {
      if (options_.screenshot_form && Form1 && Form1->HandleAllocated()) {
        win::TRect area;
        win::GetWindowRect(Form1->HandleOrZero(), area);
        display::SaveScreenshot(options_.screenshot, area.Inflate(kFormShotMargin, kFormShotMargin));
      } else {
        display::SaveScreenshot(options_.screenshot);
      }
    }
    if (!options_.dump.empty() && Form1) WriteComponentTree(*Form1, options_.dump);
  }

 private:
  const ShowcaseOptions& options_;
  bool written_ = false;
};

// The idle source of a headless run: the script's steps first; once they are
// used up and nothing is ready, a modal form still open is closed as Enter
// would close it, and otherwise the run ends.
class HeadlessDriver {
 public:
  HeadlessDriver(std::unique_ptr<display::ScriptRunner> script, RunOutputs& outputs)
      : script_(std::move(script)), outputs_(outputs) {}

  void Install() {
    win::SetIdleSource([this] { return OnIdle(); });
  }

 private:
  bool OnIdle() {
    if (script_ && script_->OnIdle()) return true;
    if (vcl::TCustomForm* modal = ModalForm()) {
      CloseModal(*modal);
      return true;
    }
    if (!vcl::Application().Terminated()) {
      outputs_.Write();
      vcl::Application().Terminate();
    }
    return true;
  }

  void CloseModal(vcl::TCustomForm& modal) {
    if (&modal != enter_sent_to_) {
      Say("the script is used up; closing the modal " + Describe(modal) + " as Enter would");
      enter_sent_to_ = &modal;
      win::InjectKey(win::VK_RETURN, true);
      win::InjectKey(win::VK_RETURN, false);
    } else {
      // Enter did not close it: end it as its OK button would.
      modal.SetModalResult(vcl::mrOk);
    }
  }

  std::unique_ptr<display::ScriptRunner> script_;
  RunOutputs& outputs_;
  const vcl::TCustomForm* enter_sent_to_ = nullptr;
};

// The options that change the skin, applied once the form is built, in the
// order a user would set them.
void ApplySkinOptions(const ShowcaseOptions& options) {
  if (Form1 && Form1->sSkinProvider1) Form1->sSkinProvider1->MakeSkinMenu = options.skin_menu;
  velour::TsSkinManager* manager = Form1 ? Form1->sSkinManager1 : nullptr;
  if (!manager) return;
  // A directory typed on the command line is meant from where the program
  // was started; the manager would read a relative one from its own folder.
  if (options.skin_dir) {
    manager->SetSkinDirectory(vcl::Utf8ToAnsi(std::filesystem::absolute(*options.skin_dir).lexically_normal().string()));
  }
  if (options.skin) manager->SetSkinName(vcl::Utf8ToAnsi(*options.skin));
  if (options.hue) manager->SetHueOffset(*options.hue);
  if (options.saturation) manager->SetSaturation(*options.saturation);
}

// The program's start-up, in the order its units come alive, then the form
// and the message loop; before_run sees the finished form.
void StartAndRun(const ShowcaseOptions& options, const std::function<void()>& before_run = {}) {
  velour::InitializeSkinManagerUnit();
  vcl::Application().Initialize();
  vcl::Application().CreateForm(Form1);
  ApplySkinOptions(options);
  if (before_run) before_run();
  vcl::Application().Run();
}

int RunHeadless(const ShowcaseOptions& options, std::unique_ptr<display::ScriptRunner> script) {
  win::ResetDesktop(win::DesktopOptions{ScreenSize(options), nullptr});
  vcl::Application().SetExceptionReporter([](const std::string& message) { Say("error: " + message); });
  // Addresses a web label would open are printed instead.
  display::SetHeadlessUrlRecording(&std::cout);
  RunOutputs outputs(options);
  HeadlessDriver driver(std::move(script), outputs);
  driver.Install();
  StartAndRun(options);
  outputs.Write();
  display::SetHeadlessUrlRecording(nullptr);
  return kExitOk;
}

int RunInteractive(const ShowcaseOptions& options, std::unique_ptr<display::ScriptRunner> script) {
#if VELOUR_HAVE_SDL
  if (const auto why = display::sdl::MissingDisplay()) {
    Say(*why + " (use --headless)");
    return kExitFailure;
  }
  win::ResetDesktop(win::DesktopOptions{ScreenSize(options), std::make_shared<win::RealClock>()});
  display::sdl::SdlDisplay host("Velour showcase");
  host.Install();
  if (script) {
    // The script's steps go first, through the same input routing; then the
    // host window's events.
    display::ScriptRunner* steps = script.get();
    win::SetIdleSource([steps, &host] { return steps->OnIdle() || host.OnIdle(); });
  }
  vcl::Application().SetShowExceptionsInForm(true);
  RunOutputs outputs(options);
  StartAndRun(options, [&outputs] {
    // The screenshot shows the form as it was when the user closed it.
    Form1->OnClose.Code = [&outputs](vcl::TObject*, vcl::TCloseAction&) { outputs.Write(); };
  });
  outputs.Write();
  return kExitOk;
#else
  (void)options;
  (void)script;
  Say("no display: built without SDL2 (use --headless)");
  return kExitFailure;
#endif
}

}  // namespace

int RunShowcase(const ShowcaseOptions& options, const std::string& program) {
  std::vector<const char*> command_line{program.c_str()};
  for (const std::string& arg : options.program_args) command_line.push_back(arg.c_str());
  vcl::SetCommandLine(static_cast<int>(command_line.size()), command_line.data());
  try {
    std::unique_ptr<display::ScriptRunner> script = LoadScript(options.script);
    const int code = options.headless ? RunHeadless(options, std::move(script))
                                      : RunInteractive(options, std::move(script));
    vcl::ResetApplication();
    Form1 = nullptr;
    return code;
  } catch (const UsageError& e) {
    Say(e.what());
    return kExitUsage;
  } catch (const std::exception& e) {
    Say(e.what());
    vcl::ResetApplication();
    Form1 = nullptr;
    return kExitFailure;
  }
}

}  // namespace showcase
