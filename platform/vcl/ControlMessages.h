// The class library's own messages (CM_*), the reflected notifications
// (CN_* = CN_BASE + the window message), the message record controls pass
// around, and the replaceable window method.
#pragma once

#include <functional>
#include <memory>

#include "platform/win/Messages.h"
#include "platform/win/WinTypes.h"

namespace vcl {

using win::LPARAM;
using win::LRESULT;
using win::UINT;
using win::WPARAM;

enum : UINT {
  CM_BASE = 0xB000,
  CM_ACTIVATE = CM_BASE + 0,
  CM_DEACTIVATE = CM_BASE + 1,
  CM_GOTFOCUS = CM_BASE + 2,
  CM_LOSTFOCUS = CM_BASE + 3,
  CM_CANCELMODE = CM_BASE + 4,
  CM_DIALOGKEY = CM_BASE + 5,
  CM_DIALOGCHAR = CM_BASE + 6,
  CM_FOCUSCHANGED = CM_BASE + 7,
  CM_PARENTFONTCHANGED = CM_BASE + 8,
  CM_PARENTCOLORCHANGED = CM_BASE + 9,
  CM_HITTEST = CM_BASE + 10,
  CM_VISIBLECHANGED = CM_BASE + 11,
  CM_ENABLEDCHANGED = CM_BASE + 12,
  CM_COLORCHANGED = CM_BASE + 13,
  CM_FONTCHANGED = CM_BASE + 14,
  CM_CURSORCHANGED = CM_BASE + 15,
  CM_CTL3DCHANGED = CM_BASE + 16,
  CM_PARENTCTL3DCHANGED = CM_BASE + 17,
  CM_TEXTCHANGED = CM_BASE + 18,
  CM_MOUSEENTER = CM_BASE + 19,
  CM_MOUSELEAVE = CM_BASE + 20,
  CM_MENUCHANGED = CM_BASE + 21,
  CM_APPKEYDOWN = CM_BASE + 22,
  CM_APPSYSCOMMAND = CM_BASE + 23,
  CM_BUTTONPRESSED = CM_BASE + 24,
  CM_SHOWINGCHANGED = CM_BASE + 25,
  CM_ENTER = CM_BASE + 26,
  CM_EXIT = CM_BASE + 27,
  CM_DESIGNHITTEST = CM_BASE + 28,
  CM_ICONCHANGED = CM_BASE + 29,
  CM_WANTSPECIALKEY = CM_BASE + 30,
  CM_INVOKEHELP = CM_BASE + 31,
  CM_WINDOWHOOK = CM_BASE + 32,
  CM_RELEASE = CM_BASE + 33,
  CM_SHOWHINTCHANGED = CM_BASE + 34,
  CM_PARENTSHOWHINTCHANGED = CM_BASE + 35,
  CM_SYSCOLORCHANGE = CM_BASE + 36,
  CM_WININICHANGE = CM_BASE + 37,
  CM_FONTCHANGE = CM_BASE + 38,
  CM_TIMECHANGE = CM_BASE + 39,
  CM_TABSTOPCHANGED = CM_BASE + 40,
  CM_UIACTIVATE = CM_BASE + 41,
  CM_UIDEACTIVATE = CM_BASE + 42,
  CM_DOCWINDOWACTIVATE = CM_BASE + 43,
  CM_CONTROLLISTCHANGE = CM_BASE + 44,
  CM_GETDATALINK = CM_BASE + 45,
  CM_CHILDKEY = CM_BASE + 46,
  CM_DRAG = CM_BASE + 47,
  CM_HINTSHOW = CM_BASE + 48,
  CM_DIALOGHANDLE = CM_BASE + 49,
  CM_ISTOOLCONTROL = CM_BASE + 50,
  CM_RECREATEWND = CM_BASE + 51,
  CM_INVALIDATE = CM_BASE + 52,
  CM_SYSFONTCHANGED = CM_BASE + 53,
  CM_CONTROLCHANGE = CM_BASE + 54,
  CM_CHANGED = CM_BASE + 55,
  CM_DOCKCLIENT = CM_BASE + 56,
  CM_UNDOCKCLIENT = CM_BASE + 57,
  CM_FLOAT = CM_BASE + 58,
  CM_BORDERCHANGED = CM_BASE + 59,
  CM_BIDIMODECHANGED = CM_BASE + 60,
  CM_PARENTBIDIMODECHANGED = CM_BASE + 61,
  CM_ALLCHILDRENFLIPPED = CM_BASE + 62,
  CM_ACTIONUPDATE = CM_BASE + 63,
  CM_ACTIONEXECUTE = CM_BASE + 64,
  CM_HINTSHOWPAUSE = CM_BASE + 65,
  CM_DOCKNOTIFICATION = CM_BASE + 66,
  CM_MOUSEWHEEL = CM_BASE + 67,

  CN_BASE = 0xBC00,
  CN_COMMAND = CN_BASE + win::WM_COMMAND,
  CN_CTLCOLORBTN = CN_BASE + win::WM_CTLCOLORBTN,
  CN_CTLCOLORDLG = CN_BASE + win::WM_CTLCOLORDLG,
  CN_CTLCOLOREDIT = CN_BASE + win::WM_CTLCOLOREDIT,
  CN_CTLCOLORLISTBOX = CN_BASE + win::WM_CTLCOLORLISTBOX,
  CN_CTLCOLORMSGBOX = CN_BASE + win::WM_CTLCOLORMSGBOX,
  CN_CTLCOLORSCROLLBAR = CN_BASE + win::WM_CTLCOLORSCROLLBAR,
  CN_CTLCOLORSTATIC = CN_BASE + win::WM_CTLCOLORSTATIC,
  CN_DRAWITEM = CN_BASE + win::WM_DRAWITEM,
  CN_HSCROLL = CN_BASE + win::WM_HSCROLL,
  CN_MEASUREITEM = CN_BASE + win::WM_MEASUREITEM,
  CN_NOTIFY = CN_BASE + win::WM_NOTIFY,
  CN_KEYDOWN = CN_BASE + win::WM_KEYDOWN,
  CN_KEYUP = CN_BASE + win::WM_KEYUP,
  CN_CHAR = CN_BASE + win::WM_CHAR,
  CN_SYSKEYDOWN = CN_BASE + win::WM_SYSKEYDOWN,
  CN_SYSCHAR = CN_BASE + win::WM_SYSCHAR,
  CN_VSCROLL = CN_BASE + win::WM_VSCROLL,
};

// A message on its way through a control: the window message's parameters
// and the answer the handlers leave.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// A control's window method: what receives every message first. It can be
// replaced (a skin provider puts its own in front and keeps the old one to
// pass messages on), compared with the one in place and put back.
//
// Two bound methods are equal when they call the same member function of the
// same object; a method made from a function is equal only to its copies.
class TWndMethod {
 public:
  TWndMethod() = default;

  // Method is a member function taking TMessage&; the object is seen as an
  // instance of the method's class, so that the same method of the same
  // object is equal whatever pointer type it was bound through.
  template <auto Method, class C>
  static TWndMethod Of(C* object) {
    using Owner = typename MemberClass<decltype(Method)>::Type;
    TWndMethod m;
    m.object_ = static_cast<Owner*>(object);
    m.thunk_ = &CallMember<Method, Owner>;
    return m;
  }
  static TWndMethod FromFunction(std::function<void(TMessage&)> function) {
    TWndMethod m;
    m.function_ = std::make_shared<std::function<void(TMessage&)>>(std::move(function));
    return m;
  }

  explicit operator bool() const { return thunk_ != nullptr || function_ != nullptr; }
  void operator()(TMessage& message) const {
    if (thunk_) {
      thunk_(object_, message);
    } else if (function_) {
      (*function_)(message);
    }
  }
  friend bool operator==(const TWndMethod& a, const TWndMethod& b) {
    return a.object_ == b.object_ && a.thunk_ == b.thunk_ && a.function_ == b.function_;
  }

 private:
  using Thunk = void (*)(void*, TMessage&);
  template <class M>
  struct MemberClass;
  template <class C>
  struct MemberClass<void (C::*)(TMessage&)> {
    using Type = C;
  };
  template <auto Method, class C>
  static void CallMember(void* object, TMessage& message) {
    (static_cast<C*>(object)->*Method)(message);
  }

  void* object_ = nullptr;
  Thunk thunk_ = nullptr;
  std::shared_ptr<std::function<void(TMessage&)>> function_;
};

}  // namespace vcl
