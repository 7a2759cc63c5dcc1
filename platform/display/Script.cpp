/*
 * Parses the step language into ScriptStep records and plays them back one idle turn at a time.
 * ParseScript reads line by line, strips comments and tries the built-in verbs before the
 * program's own. It stops at the first bad line with a ScriptError naming that line's number.
 * ScriptRunner, installed as the message loop's idle source, runs one step per idle call; a wait
 * step only records a due time, and later idle calls move the clock toward it.
 */
#include "platform/display/Script.h"

#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

#include "platform/win/Clock.h"
#include "platform/win/Codes.h"
#include "platform/win/MessageQueue.h"

namespace display {
namespace {

using win::UINT;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Case-insensitive lookup: first the named keys, then F1 to F12, then a single letter or digit,
// whose virtual key is its upper-case character code. Example: "f" alone is the letter F, and "f7"
// gives VK_F1 + 6.
bool KeyByName(std::string_view name, UINT& vk) {
  static const std::map<std::string, UINT> names = {
      {"enter", win::VK_RETURN}, {"return", win::VK_RETURN}, {"esc", win::VK_ESCAPE},
      {"escape", win::VK_ESCAPE}, {"tab", win::VK_TAB},      {"space", win::VK_SPACE},
      {"backspace", win::VK_BACK}, {"delete", win::VK_DELETE}, {"left", win::VK_LEFT},
      {"right", win::VK_RIGHT},  {"up", win::VK_UP},         {"down", win::VK_DOWN},
      {"home", win::VK_HOME},    {"end", win::VK_END},       {"alt", win::VK_MENU},
      {"shift", win::VK_SHIFT},  {"ctrl", win::VK_CONTROL},  {"pageup", win::VK_PRIOR},
      {"pagedown", win::VK_NEXT},
  };
  const std::string key = Lower(name);
  if (const auto it = names.find(key); it != names.end()) {
    vk = it->second;
    return true;
  }
  if (key.size() >= 2 && key[0] == 'f') {
    int n = 0;
    const auto [end, ec] = std::from_chars(key.data() + 1, key.data() + key.size(), n);
    // The number must reach the name's end, so "f1x" and "f13" fail, while "f01" reads as 1 and
    // gives F1.
    if (ec == std::errc() && end == key.data() + key.size() && n >= 1 && n <= 12) {
      vk = win::VK_F1 + static_cast<UINT>(n - 1);
      return true;
    }
  }
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) {
    vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(key[0])));
    return true;
  }
  return false;
}

// Reads the next whitespace-separated token, and all of it must be an int32_t. "12px", an
// out-of-range value or a missing token each raise "line N: <what> expected".
int32_t Number(std::istringstream& in, size_t line, const char* what) {
  std::string token;
  int32_t value = 0;
  const char* end = nullptr;
  if (in >> token) {
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    if (result.ec == std::errc()) end = result.ptr;
  }
  if (end != token.data() + token.size() || token.empty()) {
    throw ScriptError("line " + std::to_string(line) + ": " + what + " expected");
  }
  return value;
}

const ScriptVerb* FindVerb(std::span<const ScriptVerb> verbs, std::string_view word) {
  for (const ScriptVerb& verb : verbs) {
    if (verb.word == word) return &verb;
  }
  return nullptr;
}

// Text takes the rest of the line, trims trailing blanks and returns early, since nothing can
// follow it; the other argument kinds fall through to the check that no extra word remains.
void ReadProgramStep(const ScriptVerb& verb, std::istringstream& in, size_t line, ScriptStep& step) {
  step.kind = ScriptStep::Kind::Program;
  step.verb = verb.word;
  switch (verb.argument) {
    case ScriptVerb::Argument::None: break;
    case ScriptVerb::Argument::Integer: step.number = Number(in, line, "number"); break;
    case ScriptVerb::Argument::Text:
      std::getline(in >> std::ws, step.text);
      while (!step.text.empty() && std::isspace(static_cast<unsigned char>(step.text.back()))) step.text.pop_back();
      if (step.text.empty()) throw ScriptError("line " + std::to_string(line) + ": " + step.verb + " needs an argument");
      return;
  }
  std::string rest;
  if (in >> rest) throw ScriptError("line " + std::to_string(line) + ": unexpected \"" + rest + "\"");
}

}  // namespace

std::vector<ScriptStep> ParseScript(std::string_view text, std::span<const ScriptVerb> program_verbs) {
  std::vector<ScriptStep> steps;
  std::istringstream lines{std::string(text)};
  std::string raw;
  size_t line = 0;
  while (std::getline(lines, raw)) {
    ++line;
    // Everything from the first "#" is dropped, including inside type text or a shot file name.
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream in(raw);
    std::string word;
    // Blank and comment-only lines are skipped but still counted, so error numbers match the
    // text's own lines.
    if (!(in >> word)) continue;
    const std::string verb = Lower(word);
    ScriptStep step;
    if (verb == "move" || verb == "click" || verb == "dblclick") {
      step.kind = verb == "move" ? ScriptStep::Kind::Move
                  : verb == "click" ? ScriptStep::Kind::Click
                                    : ScriptStep::Kind::DoubleClick;
      step.point.X = Number(in, line, "X");
      step.point.Y = Number(in, line, "Y");
    } else if (verb == "down" || verb == "up") {
      step.kind = verb == "down" ? ScriptStep::Kind::Down : ScriptStep::Kind::Up;
      std::string which;
      if (in >> which) {
        which = Lower(which);
        if (which == "right") step.button = win::MouseButton::Right;
        else if (which == "middle") step.button = win::MouseButton::Middle;
        else if (which != "left") throw ScriptError("line " + std::to_string(line) + ": unknown button \"" + which + "\"");
      }
    } else if (verb == "key") {
      step.kind = ScriptStep::Kind::Key;
      std::string combo;
      if (!(in >> combo)) throw ScriptError("line " + std::to_string(line) + ": key name expected");
      size_t start = 0;
      // Splits at each "+" and keeps the keys in written order. An empty part, as in "Ctrl+" or
      // "a++", fails as an unknown key "".
      while (start <= combo.size()) {
        const size_t plus = combo.find('+', start);
        const std::string part = combo.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        UINT vk = 0;
        if (!KeyByName(part, vk)) throw ScriptError("line " + std::to_string(line) + ": unknown key \"" + part + "\"");
        step.keys.push_back(vk);
        if (plus == std::string::npos) break;
        start = plus + 1;
      }
    } else if (verb == "type") {
      step.kind = ScriptStep::Kind::Type;
      std::getline(in >> std::ws, step.text);
    } else if (verb == "wait") {
      step.kind = ScriptStep::Kind::Wait;
      const int32_t ms = Number(in, line, "milliseconds");
      // Negative values are refused before the cast to the unsigned DWORD.
      if (ms < 0) throw ScriptError("line " + std::to_string(line) + ": negative wait");
      step.ms = static_cast<win::DWORD>(ms);
    } else if (verb == "shot") {
      step.kind = ScriptStep::Kind::Shot;
      std::getline(in >> std::ws, step.text);
      if (step.text.empty()) throw ScriptError("line " + std::to_string(line) + ": file name expected");
    } else if (const ScriptVerb* own = FindVerb(program_verbs, verb)) {
      ReadProgramStep(*own, in, line, step);
    } else {
      throw ScriptError("line " + std::to_string(line) + ": unknown step \"" + word + "\"");
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, ShotHandler shot, ProgramHandler program)
    : steps_(std::move(steps)), shot_(std::move(shot)), program_(std::move(program)) {}

void ScriptRunner::Install() {
  // The lambda captures this, so the runner must outlive its time as the idle source.
  win::SetIdleSource([this] { return OnIdle(); });
}

bool ScriptRunner::OnIdle() {
  if (waiting_) {
    win::DWORD due = 0;
    // When a timer falls due no later than the wait's end, the clock advances only to that timer
    // and the wait stays pending, so the timer runs before the next idle turn. The signed
    // difference keeps the comparison right across DWORD wraparound. Example: a wait ending at
    // 1000 with a timer at 600 goes to 600 now and to 1000 on a later turn.
    if (win::NextTimerDue(due) && static_cast<int32_t>(wait_until_ - due) >= 0) {
      win::CurrentClock().WaitUntil(due);
    } else {
      win::CurrentClock().WaitUntil(wait_until_);
      waiting_ = false;
    }
    return true;
  }
  // False only once no wait is pending and every step has run; each step or wait slice returns
  // true.
  if (next_ >= steps_.size()) return false;
  Run(steps_[next_++]);
  return true;
}

namespace {

void Press(UINT vk) {
  win::InjectKey(vk, true);
  win::InjectKey(vk, false);
}

// Letters, digits and space go as key presses whose virtual key equals the character code, with
// upper case wrapped in Shift; any other byte is injected directly as a character.
void TypeText(const std::string& text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isupper(u)) {
      win::InjectKey(win::VK_SHIFT, true);
      Press(u);
      win::InjectKey(win::VK_SHIFT, false);
    } else if (std::islower(u)) {
      Press(static_cast<UINT>(std::toupper(u)));
    } else if (std::isdigit(u) || c == ' ') {
      Press(u);
    } else {
      win::InjectChar(u);
    }
  }
}

}  // namespace

void ScriptRunner::Run(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::Move: win::InjectMouseMove(step.point); break;
    case ScriptStep::Kind::Down: win::InjectMouseButton(step.button, true); break;
    case ScriptStep::Kind::Up: win::InjectMouseButton(step.button, false); break;
    case ScriptStep::Kind::Click:
    case ScriptStep::Kind::DoubleClick:
      win::InjectMouseMove(step.point);
      for (int i = 0; i < (step.kind == ScriptStep::Kind::Click ? 1 : 2); ++i) {
        win::InjectMouseButton(win::MouseButton::Left, true);
        win::InjectMouseButton(win::MouseButton::Left, false);
      }
      break;
    case ScriptStep::Kind::Key:
      // Keys go down in written order and come up in reverse, so modifiers stay held around the
      // main key, as in Alt+F4.
      for (UINT vk : step.keys) win::InjectKey(vk, true);
      for (auto it = step.keys.rbegin(); it != step.keys.rend(); ++it) win::InjectKey(*it, false);
      break;
    case ScriptStep::Kind::Type: TypeText(step.text); break;
    case ScriptStep::Kind::Wait:
      waiting_ = true;
      // Only the due time is recorded here; OnIdle does the waiting on later turns.
      wait_until_ = win::CurrentClock().Now() + step.ms;
      break;
    case ScriptStep::Kind::Shot:
      if (shot_) shot_(step.text);
      break;
    case ScriptStep::Kind::Program:
      if (program_) program_(step);
      break;
  }
}

}  // namespace display
