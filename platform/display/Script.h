// Scripted input: a small step language that drives the same input routing
// as a real mouse and keyboard. One step per line; "#" starts a comment.
//
//   move X Y          the cursor to screen point (X, Y)
//   down [left|right|middle]   press a button (left by default)
//   up [left|right|middle]     release it
//   click X Y         move, press and release the left button
//   dblclick X Y      two clicks in a row
//   key NAME          press and release a key: Enter, Esc, Tab, Space,
//                     Backspace, Delete, Left, Right, Up, Down, Home, End,
//                     F1..F12, a letter or digit; modifiers as Alt+F4,
//                     Shift+Tab, Ctrl+A
//   type TEXT         type the rest of the line
//   wait MS           let MS milliseconds pass (timers run meanwhile)
//   shot FILE         write the composed screen to FILE as PNG
//
// A program adds steps of its own (ScriptVerb): a word followed by nothing,
// an integer or the rest of the line, run by the program's handler.
//
// Each step runs when the message loop is idle, so everything a step causes
// (messages, paints, due timers) happens before the next one.
#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Input.h"
#include "platform/win/WinTypes.h"

namespace display {

struct ScriptStep {
  enum class Kind { Move, Down, Up, Click, DoubleClick, Key, Type, Wait, Shot, Program } kind = Kind::Move;
  win::TPoint point;
  win::MouseButton button = win::MouseButton::Left;
  std::vector<win::UINT> keys;  // modifiers first, then the key
  std::string text;             // Type: the text; Shot: the file; Program: a text argument
  win::DWORD ms = 0;
  std::string verb;             // Program: the step's word, in lower case
  int32_t number = 0;           // Program: an integer argument
};

// A step a program adds to the language, with the argument it takes.
struct ScriptVerb {
  enum class Argument { None, Integer, Text };
  std::string_view word;  // lower case
  Argument argument = Argument::None;
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises ScriptError "line N: ..." for a step it cannot read. The program's
// own verbs cannot replace the built-in ones.
std::vector<ScriptStep> ParseScript(std::string_view text, std::span<const ScriptVerb> program_verbs = {});

// Feeds steps to the message loop as its idle source.
class ScriptRunner {
 public:
  using ShotHandler = std::function<void(const std::string& file)>;
  using ProgramHandler = std::function<void(const ScriptStep& step)>;
  ScriptRunner(std::vector<ScriptStep> steps, ShotHandler shot, ProgramHandler program = nullptr);
  // Installs the runner as the message loop's idle source.
  void Install();
  // One idle turn: false once every step has run and no wait is pending.
  bool OnIdle();
  bool Finished() const { return next_ >= steps_.size() && !waiting_; }

 private:
  void Run(const ScriptStep& step);
  std::vector<ScriptStep> steps_;
  ShotHandler shot_;
  ProgramHandler program_;
  size_t next_ = 0;
  bool waiting_ = false;
  win::DWORD wait_until_ = 0;
};

}  // namespace display
