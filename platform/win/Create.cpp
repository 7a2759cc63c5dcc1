// CreateWindowEx and DestroyWindow, with their documented message order.
#include <algorithm>

#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/MenuTable.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/WindowTable.h"

namespace win {
namespace {

using detail::Find;
using detail::State;
using detail::Window;

// Sends WM_PARENTNOTIFY to every ancestor of a child window, nearest first,
// unless the child asked not to notify.
void NotifyParents(HWND child, UINT event) {
  Window* w = Find(child);
  if (!w || !(w->style & WS_CHILD) || (w->ex_style & WS_EX_NOPARENTNOTIFY)) return;
  const WPARAM wp = MAKEWPARAM(static_cast<int32_t>(event), static_cast<int32_t>(w->id));
  std::vector<HWND> ancestors;
  for (Window* p = Find(w->parent); p; p = Find(p->parent)) {
    ancestors.push_back(p->handle);
    if (!(p->style & WS_CHILD)) break;
  }
  for (HWND a : ancestors) SendMessage(a, WM_PARENTNOTIFY, wp, ToLParam(child));
}

void DefaultPlacement(int32_t& x, int32_t& y, int32_t& cx, int32_t& cy) {
  static int32_t cascade = 0;
  if (x == CW_USEDEFAULT) {
    x = 40 + cascade;
    y = 40 + cascade;
    cascade = (cascade + 24) % 240;
  }
  if (cx == CW_USEDEFAULT) {
    cx = 400;
    cy = 300;
  }
}

void Unlink(Window& w) {
  auto& list = detail::SiblingList(w);
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

// Frees the records of a window tree, children first, after WM_NCDESTROY.
void FreeTree(HWND h) {
  Window* w = Find(h);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) FreeTree(c);
  SendMessage(h, WM_NCDESTROY, 0, 0);
  w = Find(h);
  if (!w) return;
  detail::KillTimersOf(h);
  detail::ForgetMenusOf(h);
  w = Find(h);
  if (!w) return;
  detail::ReleaseWindowDCs(*w);
  detail::ForgetWindowInInput(h);
  Unlink(*w);
  detail::RemoveWindow(h);
}

void SendDestroy(HWND h) {
  SendMessage(h, WM_DESTROY, 0, 0);
  Window* w = Find(h);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (Window* cw = Find(c)) cw->destroying = true;
    SendDestroy(c);
  }
}

}  // namespace

HWND CreateWindowEx(DWORD ex_style, std::string_view class_name, std::string_view window_name, DWORD style,
                    int32_t x, int32_t y, int32_t width, int32_t height, HWND parent, uintptr_t menu_or_id,
                    void* param) {
  const auto cls = detail::FindClass(class_name);
  if (!cls) return {};
  // The desktop as parent makes a top-level window.
  if (detail::IsDesktop(parent)) {
    parent = {};
    style &= ~static_cast<DWORD>(WS_CHILD);
  }
  Window* parent_window = Find(parent);
  if (parent && !parent_window) return {};
  if ((style & WS_CHILD) && !parent_window) return {};
  // A window on its way out takes no new children.
  if ((style & WS_CHILD) && parent_window->destroying) return {};

  auto w = std::make_unique<Window>();
  w->cls = cls;
  w->proc = cls->proc;
  w->style = style & ~WS_VISIBLE;
  w->ex_style = ex_style;
  // Overlapped windows always have a caption and clip their siblings.
  if (!(style & (WS_CHILD | WS_POPUP))) w->style |= WS_CAPTION | WS_CLIPSIBLINGS;
  if (style & WS_CHILD) {
    w->parent = parent;
    w->id = menu_or_id;
  } else if (parent_window) {
    w->owner = detail::Root(*parent_window)->handle;
  }
  w->text = std::string(window_name);
  w->extra.assign(static_cast<size_t>(cls->extra_bytes + static_cast<int32_t>(sizeof(LONG_PTR)) - 1) /
                      sizeof(LONG_PTR),
                  0);
  w->icon_big = cls->icon;
  DefaultPlacement(x, y, width, height);
  w->rect = TRect{x, y, x + detail::ClampSide(width), y + detail::ClampSide(height)};
  w->client = detail::SizeOnly(w->rect);
  w->restore_rect = w->rect;
  w->scroll[0].nMax = 100;
  w->scroll[1].nMax = 100;
  const bool child = (style & WS_CHILD) != 0;
  // A top-level window hears its size and place when first shown (or placed).
  w->size_move_pending = !child;
  const HWND h = detail::AddWindow(std::move(w));
  Window& placed = detail::Require(h);
  // Children go to the bottom of their siblings (so creation order is tab
  // order); top-level windows to the top of their band.
  auto& siblings = detail::SiblingList(placed);
  if (child) {
    siblings.push_back(h);
  } else {
    detail::InsertTopLevel(h, (ex_style & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
  }

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hMenu = menu_or_id;
  cs.hwndParent = parent;
  cs.x = placed.rect.Left;
  cs.y = placed.rect.Top;
  cs.cx = placed.rect.Width();
  cs.cy = placed.rect.Height();
  cs.style = style;
  cs.dwExStyle = ex_style;
  cs.lpszName = std::string(window_name);
  cs.lpszClass = cls->name;
  cs.classAtom = cls->atom >= 0xC000 ? 0 : cls->atom;

  auto abandon = [h]() {
    if (Window* dead = Find(h)) {
      Unlink(*dead);
      detail::RemoveWindow(h);
    }
    return HWND{};
  };

  CBT_CREATEWND cbt{&cs, child ? HWND_BOTTOM : HWND_TOP};
  if (detail::CallCbtHooks(HCBT_CREATEWND, ToWParam(h), PtrToLParam(&cbt)) != 0) return abandon();
  if (!Find(h)) return {};

  if ((style & WS_THICKFRAME) || !(style & (WS_CHILD | WS_POPUP))) {
    MINMAXINFO mmi = detail::DefaultMinMaxInfo(h);
    SendMessage(h, WM_GETMINMAXINFO, 0, PtrToLParam(&mmi));
    if (Window* sized = Find(h)) {
      const int32_t cx = std::min(sized->rect.Width(), mmi.ptMaxTrackSize.X);
      const int32_t cy = std::min(sized->rect.Height(), mmi.ptMaxTrackSize.Y);
      sized->rect.Right = sized->rect.Left + std::max(0, cx);
      sized->rect.Bottom = sized->rect.Top + std::max(0, cy);
      cs.cx = sized->rect.Width();
      cs.cy = sized->rect.Height();
    }
  }
  if (SendMessage(h, WM_NCCREATE, 0, PtrToLParam(&cs)) == 0) {
    // Never created, so never destroyed: only WM_NCDESTROY.
    if (Window* refused = Find(h)) {
      refused->destroying = true;
      FreeTree(h);
    }
    return {};
  }
  if (!Find(h)) return {};
  detail::Require(h).created = true;
  detail::RecalcClient(h, false, detail::Require(h).rect);
  if (SendMessage(h, WM_CREATE, 0, PtrToLParam(&cs)) == -1) {
    if (Find(h)) DestroyWindow(h);
    return {};
  }
  if (!Find(h)) return {};
  if (child) {
    const TRect pos = detail::ClientOriginInParent(detail::Require(h));
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(pos.Width(), pos.Height()));
    if (Find(h)) SendMessage(h, WM_MOVE, 0, MAKELPARAM(pos.Left, pos.Top));
    NotifyParents(h, WM_CREATE);
  }
  if (!Find(h)) return {};
  if (style & WS_VISIBLE) ShowWindow(h, child ? SW_SHOWNA : SW_SHOW);
  return Find(h) ? h : HWND{};
}

bool DestroyWindow(HWND h) {
  Window* w = Find(h);
  if (!w || w->destroying || detail::IsDesktop(h)) return false;
  if (detail::CallCbtHooks(HCBT_DESTROYWND, ToWParam(h), 0) != 0) return false;
  w = Find(h);
  if (!w || w->destroying) return false;
  w->destroying = true;

  // The parent hears of it first; then the window hides (a child with its
  // WM_SHOWWINDOW), which hands the focus back to the parent.
  NotifyParents(h, WM_DESTROY);
  w = Find(h);
  if (w && (w->style & WS_VISIBLE)) {
    if (detail::IsTopLevel(*w)) {
      SetWindowPos(h, {}, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      ShowWindow(h, SW_HIDE);
    }
  }
  if (Window* still = Find(h); still && detail::IsTopLevel(*still)) {
    // Owned windows go first.
    for (HWND other : TopLevelWindows()) {
      if (Window* o = Find(other); o && o->owner == h) DestroyWindow(other);
    }
  }
  if (!Find(h)) return true;
  detail::ReleaseInputOf(h);
  if (State().active == h) detail::ActivateAfterLoss(h);
  SendDestroy(h);
  w = Find(h);
  if (!w) return true;
  // The parent's surface keeps the child's last pixels until it repaints.
  if (Window* parent = Find(w->parent)) {
    const TRect old = w->rect;
    InvalidateRect(parent->handle, &old, true);
  }
  if (Find(h) && detail::IsTopLevel(detail::Require(h))) detail::MarkScreenDirty();
  FreeTree(h);
  return true;
}

}  // namespace win
