// The class table. System classes ("#32768", "#32770" and the native
// controls that register through AddSystemClass) survive desktop resets.
#include "platform/win/SystemClasses.h"

#include <algorithm>

#include "platform/gfx/SysColors.h"
#include "platform/win/PopupMenuWindow.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"
#include "platform/win/controls/Controls.h"

namespace win {
namespace detail {
namespace {

// A function-local static, built on first use, holding the menu and dialog classes; AddSystemClass
// appends to it.
std::vector<std::pair<WNDCLASS, ATOM>>& SystemClassList() {
  static std::vector<std::pair<WNDCLASS, ATOM>> list = {
      {WNDCLASS{CS_DBLCLKS | CS_SAVEBITS, &PopupMenuProc, 0, {}, {}, gfx::clMenu, "#32768"}, kPopupMenuAtom},
      {WNDCLASS{CS_DBLCLKS | CS_SAVEBITS, nullptr, 0, {}, {}, gfx::clBtnFace, "#32770"}, kDialogAtom},
  };
  return list;
}

void EnsureSystemClasses();

// Names are compared in lower case. An empty name or one already registered returns 0 and leaves
// the existing class in place; an atom of 0 takes the desktop's next atom.
ATOM Enter(const WNDCLASS& wc, ATOM atom) {
  // System classes go in first, so a caller registering one of their names afterwards gets 0.
  EnsureSystemClasses();
  Desktop& d = State();
  const std::string key = LowerCase(wc.lpszClassName);
  if (key.empty() || d.classes.count(key)) return 0;
  auto cls = std::make_shared<WindowClass>();
  cls->name = wc.lpszClassName;
  cls->atom = atom ? atom : d.next_atom++;
  cls->style = wc.style;
  // A class with no window procedure uses DefWindowProc, as the dialog class does.
  cls->proc = wc.lpfnWndProc ? wc.lpfnWndProc : &DefWindowProc;
  // A negative cbWndExtra is stored as 0.
  cls->extra_bytes = std::max(0, wc.cbWndExtra);
  cls->cursor = wc.hCursor;
  cls->icon = wc.hIcon;
  cls->background = wc.hbrBackground;
  d.classes[key] = cls;
  return cls->atom;
}

void EnsureSystemClasses() {
  Desktop& d = State();
  if (d.system_classes_ready) return;
  // The flag is set before the loop because Enter calls EnsureSystemClasses again; the flag ends
  // that recursion.
  d.system_classes_ready = true;
  for (const auto& [wc, atom] : SystemClassList()) Enter(wc, atom);
}

}  // namespace

std::shared_ptr<const WindowClass> FindClass(std::string_view name) {
  // The native controls are system classes: creating a "BUTTON" by name needs
  // no registration by the caller.
  RegisterNativeControls();
  EnsureSystemClasses();
  const auto& classes = State().classes;
  const auto it = classes.find(LowerCase(name));
  return it == classes.end() ? nullptr : it->second;
}

}  // namespace detail

void AddSystemClass(const WNDCLASS& wc, ATOM atom) {
  // The class is kept in the list and also entered into the current table at once; if the name is
  // already taken, Enter rejects it here but the list keeps it.
  detail::SystemClassList().emplace_back(wc, atom);
  detail::Enter(wc, atom);
}

ATOM RegisterClass(const WNDCLASS& wc) { return detail::Enter(wc, 0); }

bool UnregisterClass(std::string_view name) {
  auto& classes = detail::State().classes;
  // The entry leaves the table; a WindowClass still held through a shared_ptr stays alive.
  return classes.erase(detail::LowerCase(name)) > 0;
}

bool GetClassInfo(std::string_view name, WNDCLASS& out) {
  const auto cls = detail::FindClass(name);
  if (!cls) return false;
  out.style = cls->style;
  out.lpfnWndProc = cls->proc;
  out.cbWndExtra = cls->extra_bytes;
  out.hCursor = cls->cursor;
  out.hIcon = cls->icon;
  out.hbrBackground = cls->background;
  out.lpszClassName = cls->name;
  return true;
}

std::string GetClassName(HWND h) {
  const detail::Window* w = detail::Find(h);
  return w ? w->cls->name : std::string();
}

LONG_PTR GetClassLong(HWND h, int index) {
  const detail::Window* w = detail::Find(h);
  if (!w) return 0;
  switch (index) {
    case GCL_STYLE: return static_cast<LONG_PTR>(w->cls->style);
    case GCLP_HCURSOR: return static_cast<LONG_PTR>(w->cls->cursor.value);
    // Any other index answers 0, as does an unknown window.
    default: return 0;
  }
}

}  // namespace win
