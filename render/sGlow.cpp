#include "render/sGlow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/win/Win.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"
#include "skin/sSkinManager.h"

namespace velour {

namespace {

// Marks the system's own auxiliary forms, which the control adapter leaves
// alone.
constexpr int32_t kAuxiliaryFormTag = -98;

// A 32-bit copy of the rectangle of src at `origin` with `size`.
std::unique_ptr<TBitmap> CutImage(TBitmap& src, gfx::TPoint origin, gfx::TSize size) {
  auto out = NewBitmap32(size.cx, size.cy);
  const size_t row_bytes = static_cast<size_t>(size.cx) * 4;
  for (int32_t y = 0; y < size.cy; ++y) {
    std::memcpy(out->ScanLine(y), src.ScanLine(origin.Y + y) + static_cast<size_t>(origin.X) * 4, row_bytes);
  }
  return out;
}

bool IsTopmost(win::HWND h) {
  return h && (win::GetWindowLong(h, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST) != 0;
}

}  // namespace

bool GlowPlacement(const gfx::TRect& r, const gfx::TRect& v, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, int32_t margin, TvlGlowPlacement& out) {
  if (v.IsEmpty() || r.IsEmpty()) return false;
  // Worked in 64 bits: a hostile margin or border width must not overflow.
  const int64_t rw = r.Width(), rh = r.Height();
  const int64_t w = rw + left + right - 2 * int64_t{margin};
  const int64_t h = rh + top + bottom - 2 * int64_t{margin};
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  out.ImageSize = {static_cast<int32_t>(w), static_cast<int32_t>(h)};

  int64_t cut_l = 0, cut_t = 0, cut_r = 0, cut_b = 0;
  if (v.Width() != rw || v.Height() != rh) {
    const int64_t vw = v.Width(), vh = v.Height();
    if (v.Left != 0) cut_l = left + int64_t{v.Left} - margin;
    if (v.Top != 0) cut_t = top + int64_t{v.Top} - margin;
    if (v.Right != rw) cut_r = cut_l != 0 ? w - cut_l - vw : rw + right - vw - margin;
    if (v.Bottom != rh) cut_b = cut_t != 0 ? h - cut_t - vh : rh + bottom - vh - margin;
    // A cut never reaches outside the image, and the far cut never eats
    // into what the near one left.
    cut_l = std::clamp<int64_t>(cut_l, 0, w);
    cut_t = std::clamp<int64_t>(cut_t, 0, h);
    cut_r = std::clamp<int64_t>(cut_r, 0, w - cut_l);
    cut_b = std::clamp<int64_t>(cut_b, 0, h - cut_t);
  }
  const int64_t ww = w - cut_l - cut_r, wh = h - cut_t - cut_b;
  if (ww <= 0 || wh <= 0) return false;
  const int64_t x = int64_t{r.Left} + margin - left + cut_l;
  const int64_t y = int64_t{r.Top} + margin - top + cut_t;
  out.Window = {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + ww),
                static_cast<int32_t>(y + wh)};
  out.ImageOrigin = {static_cast<int32_t>(cut_l), static_cast<int32_t>(cut_t)};
  return true;
}

TvlGlowEffect::TvlGlowEffect(TsSkinManager* manager)
    : SkinManager(manager ? manager : TsSkinManager::PrimaryManager()) {}

TvlGlowEffect::~TvlGlowEffect() { Destroy(true); }

void TvlGlowEffect::Destroy(bool at_once) {
  AlphaBmp.reset();
  if (!wnd_) return;
  // The window must never call into an effect that is gone.
  wnd_->SetWindowProc(old_wnd_proc_);
  const win::HWND h = wnd_->HandleOrZero();
  // A form whose window is gone could never receive its release.
  if (at_once || !win::IsWindow(h)) {
    wnd_.reset();
    return;
  }
  win::ShowWindow(h, win::SW_HIDE);
  // The form frees itself once the messages queued for it are handled.
  wnd_.release()->Release();
}

void TvlGlowEffect::PrepareImage(int32_t width, int32_t height) {
  AlphaBmp = NewBitmap32(width, height);  // transparent black
  if (!SkinManager || !SkinManager->Skin().IsMaskIndexValid(MaskIndex)) return;
  PaintMaskRect(AlphaBmp.get(), gfx::TRect{0, 0, width, height}, false, NoParentBg,
                SkinManager->Skin().MaskArray[static_cast<size_t>(MaskIndex)], 0, false);
}

bool TvlGlowEffect::Show(const gfx::TRect& r, const gfx::TRect& v, win::HWND host) {
  if (wnd_) return true;
  if (!SkinManager || !SkinManager->Skin().IsMaskIndexValid(MaskIndex)) return false;
  TsSkinModel& skin = SkinManager->Skin();
  TvlGlowPlacement at;
  if (!GlowPlacement(r, v, skin.MaskBorderLeft(MaskIndex), skin.MaskBorderTop(MaskIndex),
                     skin.MaskBorderRight(MaskIndex), skin.MaskBorderBottom(MaskIndex), Margin, at)) {
    return false;
  }
  PrepareImage(at.ImageSize.cx, at.ImageSize.cy);
  const gfx::TSize size{at.Window.Width(), at.Window.Height()};
  if (at.ImageOrigin.X != 0 || at.ImageOrigin.Y != 0 || size.cx != at.ImageSize.cx || size.cy != at.ImageSize.cy) {
    AlphaBmp = CutImage(*AlphaBmp, at.ImageOrigin, size);
  }

  wnd_ = vcl::MakeComponent<vcl::TForm>(vcl::kCreateNew);
  wnd_->SetTag(kAuxiliaryFormTag);
  wnd_->SetBorderStyle(vcl::bsNone);
  wnd_->ControlStyle().Exclude(vcl::csCaptureMouse);
  if (IsTopmost(host)) wnd_->SetFormStyle(vcl::fsStayOnTop);
  old_wnd_proc_ = wnd_->WindowProc();
  wnd_->SetWindowProc(vcl::TWndMethod::Of<&TvlGlowEffect::GlowWndProc>(this));
  const win::HWND h = wnd_->Handle();
  win::SetWindowPos(h, nullptr, at.Window.Left, at.Window.Top, size.cx, size.cy,
                    win::SWP_NOZORDER | win::SWP_NOACTIVATE);
  // Layered with per-pixel alpha, and out of the way of the mouse and the
  // activation: the mouse over a glow still reaches the control below.
  win::SetWindowLong(h, win::GWL_EXSTYLE,
                     win::GetWindowLong(h, win::GWL_EXSTYLE) | win::WS_EX_LAYERED | win::WS_EX_TOOLWINDOW |
                         win::WS_EX_TRANSPARENT | win::WS_EX_NOACTIVATE);
  const win::BLENDFUNCTION blend{win::AC_SRC_OVER, 0, 255, win::AC_SRC_ALPHA};
  const gfx::TPoint origin{0, 0};
  {
    TsScreenDC screen;
    win::UpdateLayeredWindow(h, screen.Get(), nullptr, &size, AlphaBmp->Canvas().Handle(), &origin, 0, &blend,
                             win::ULW_ALPHA);
  }
  win::ShowWindow(h, win::SW_SHOWNOACTIVATE);
  // The layered window keeps its own copy of the pixels.
  AlphaBmp.reset();
  return true;
}

void TvlGlowEffect::GlowWndProc(vcl::TMessage& message) {
  if (message.Msg == win::WM_NCHITTEST) {
    message.Result = win::HTTRANSPARENT;
    return;
  }
  old_wnd_proc_(message);
}

namespace {

// The process-wide list: slot i holds the effect of identifier base + i.
struct GlowList {
  std::vector<std::unique_ptr<TvlGlowEffect>> Slots;
  int32_t Base = 0;
};

// Never freed by a static destructor: freeing forms then would run after the
// window system and the class library are gone. The skin manager empties the
// list when it removes its skin, and what a program leaves at exit goes with
// the process.
GlowList& Glows() {
  static auto* list = new GlowList;
  return *list;
}

// The slot of an identifier of the current list, or -1.
int64_t SlotOf(int32_t id) {
  const GlowList& list = Glows();
  const int64_t slot = int64_t{id} - list.Base;
  return id >= 0 && slot >= 0 && slot < static_cast<int64_t>(list.Slots.size()) ? slot : -1;
}

}  // namespace

bool LayeredWindowsAvailable() { return win::IsOptionalFunctionAvailable("UpdateLayeredWindow"); }

int32_t ShowGlowEffect(const gfx::TRect& control_rect, const gfx::TRect& visible, std::string_view section,
                       TsSkinManager* manager, win::HWND host, int32_t margin, std::string_view property) {
  if (!LayeredWindowsAvailable()) return -1;
  auto effect = std::make_unique<TvlGlowEffect>(manager);
  if (!effect->SkinManager) return -1;
  effect->MaskIndex = effect->SkinManager->Skin().MaskIndexByName(section, std::string(property) + "0");
  if (effect->MaskIndex < 0) return -1;
  effect->Margin = margin;
  if (!effect->Show(control_rect, visible, host)) return -1;
  GlowList& list = Glows();
  if (list.Slots.size() >= static_cast<size_t>(INT32_MAX - list.Base)) {
    // Identifiers ran out (after two thousand million glows): start over.
    HideAllGlowEffects();
    list.Base = 0;
  }
  list.Slots.push_back(std::move(effect));
  return list.Base + static_cast<int32_t>(list.Slots.size() - 1);
}

void HideGlowEffect(int32_t id) {
  const int64_t slot = SlotOf(id);
  if (slot < 0) return;
  // Taken out of its slot first: freeing it may run other code.
  std::unique_ptr<TvlGlowEffect> effect = std::move(Glows().Slots[static_cast<size_t>(slot)]);
  if (effect) effect->Destroy(RemovingSkin);
}

void HideAllGlowEffects() {
  GlowList& list = Glows();
  std::vector<std::unique_ptr<TvlGlowEffect>> slots = std::move(list.Slots);
  list.Slots.clear();
  const int64_t next = int64_t{list.Base} + static_cast<int64_t>(slots.size());
  list.Base = next < INT32_MAX ? static_cast<int32_t>(next) : 0;
  for (auto& effect : slots) {
    if (effect) effect->Destroy(RemovingSkin);
  }
}

TvlGlowEffect* GlowEffect(int32_t id) {
  const int64_t slot = SlotOf(id);
  return slot < 0 ? nullptr : Glows().Slots[static_cast<size_t>(slot)].get();
}

int32_t GlowEffectCount() {
  const auto& slots = Glows().Slots;
  return static_cast<int32_t>(std::count_if(slots.begin(), slots.end(), [](const auto& e) { return e != nullptr; }));
}

}  // namespace velour
