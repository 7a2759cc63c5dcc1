/*
 * Holds the one desktop's state and the slot table that turns window handles into records.
 * AddWindow reuses a freed slot or appends one, and packs the slot and its generation into the
 * handle. RemoveWindow bumps that generation, so Find stops resolving older handles. The desktop
 * window record is made on first request. The remaining helpers walk parent links to get sibling
 * lists, screen coordinates, the root window and visibility.
 */
#include "platform/win/WindowTable.h"

#include <algorithm>
#include <cctype>

#include "platform/win/Styles.h"

namespace win::detail {

Desktop& State() {
  static Desktop desktop;
  return desktop;
}

namespace {
// Slot index and generation packed so that no handle is 0, 1 or one of the
// special insert-after values.
constexpr uintptr_t kSlotBits = 20;
constexpr uintptr_t kSlotBase = 16;
}  // namespace

HWND AddWindow(std::unique_ptr<Window> w) {
  Desktop& d = State();
  uint32_t slot = 0;
  if (!d.free_slots.empty()) {
    slot = d.free_slots.back();
    d.free_slots.pop_back();
  } else {
    slot = static_cast<uint32_t>(d.slots.size());
    d.slots.emplace_back();
  }
  Desktop::Slot& s = d.slots[slot];
  // Slot 3 at generation 1 gives (1 << 20) | 19; Find and RemoveWindow undo this by masking the
  // low bits and subtracting kSlotBase.
  const HWND h{(static_cast<uintptr_t>(s.generation) << kSlotBits) | (slot + kSlotBase)};
  w->handle = h;
  s.window = std::move(w);
  return h;
}

void RemoveWindow(HWND h) {
  if (!Find(h)) return;
  Desktop& d = State();
  const auto slot = static_cast<uint32_t>((h.value & ((uintptr_t{1} << kSlotBits) - 1)) - kSlotBase);
  Desktop::Slot& s = d.slots[slot];
  // Keep the record alive until the slot is cleared, so its destructor runs
  // after the handle no longer resolves.
  std::unique_ptr<Window> dying = std::move(s.window);
  // The slot can be reused only with a higher generation, so Find's generation check rejects every
  // handle of the removed window.
  ++s.generation;
  d.free_slots.push_back(slot);
}

Window* Find(HWND h) {
  if (!h) return nullptr;
  const uintptr_t low = h.value & ((uintptr_t{1} << kSlotBits) - 1);
  // Values whose low bits fall below kSlotBase, such as HWND_BOTTOM, never name a table entry.
  if (low < kSlotBase) return nullptr;
  const uintptr_t slot = low - kSlotBase;
  const uintptr_t generation = h.value >> kSlotBits;
  Desktop& d = State();
  if (slot >= d.slots.size()) return nullptr;
  Desktop::Slot& s = d.slots[slot];
  if (s.generation != generation || !s.window) return nullptr;
  return s.window.get();
}

Window& Require(HWND h) { return *Find(h); }

HWND DesktopWindow() {
  Desktop& d = State();
  // If the desktop window's record has gone, a new one is made with a new handle.
  if (Find(d.desktop_window)) return d.desktop_window;
  static const auto desktop_class =
      std::make_shared<const WindowClass>(WindowClass{"#32769", 32769, 0, &DefWindowProc, 0, {}, {}, gfx::clNone});
  auto w = std::make_unique<Window>();
  w->cls = desktop_class;
  w->proc = desktop_class->proc;
  w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  w->rect = gfx::RectOfSize(d.screen_size.cx, d.screen_size.cy);
  w->client = w->rect;
  w->created = true;
  d.desktop_window = AddWindow(std::move(w));
  return d.desktop_window;
}

bool IsDesktop(HWND h) { return h && h == State().desktop_window && Find(h); }

std::string LowerCase(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return out;
}

std::vector<HWND>& SiblingList(const Window& w) {
  if (Window* p = Find(w.parent)) return p->children;
  return State().top_levels;
}

bool IsTopLevel(const Window& w) { return !Find(w.parent); }

TRect ScreenRect(const Window& w) {
  TRect r = w.rect;
  if (const Window* p = Find(w.parent)) {
    const TRect pc = ScreenClientRect(*p);
    // Recurses up through ScreenClientRect. A child at Left 10 in a parent whose client area
    // starts at screen x 100 lands at screen x 110.
    r = r.Offset(pc.Left, pc.Top);
  }
  return r;
}

TRect ScreenClientRect(const Window& w) {
  const TRect r = ScreenRect(w);
  return w.client.Offset(r.Left, r.Top);
}

Window* Root(Window& w) {
  Window* cur = &w;
  while (Window* p = Find(cur->parent)) cur = p;
  return cur;
}

bool Visible(const Window& w) {
  const Window* cur = &w;
  while (cur) {
    if (!(cur->style & WS_VISIBLE)) return false;
    cur = Find(cur->parent);
  }
  return true;
}

int32_t ClampSide(int64_t side) {
  // A negative side becomes 0, and 5000 becomes kMaxWindowSide (4096).
  return static_cast<int32_t>(std::clamp<int64_t>(side, 0, kMaxWindowSide));
}

}  // namespace win::detail
