#include "render/sFade.h"

#include <algorithm>

#include "platform/vcl/Application.h"
#include "platform/win/Win.h"
#include "render/sMessages.h"
#include "render/vlFast.h"
#include "skin/sSkinManager.h"

namespace velour {

namespace {

const TsGeneralData* SectionOf(TsSkinManager* manager, int32_t skin_index) {
  if (!manager || !manager->Skin().IsSectionIndexValid(skin_index)) return nullptr;
  return &manager->Skin().SectionArray[static_cast<size_t>(skin_index)];
}

bool SectionFades(const TsFadeOwner& owner) {
  const TsGeneralData* section = SectionOf(owner.Manager(), owner.SkinIndex());
  return section && section->FadingEnabled;
}

win::LRESULT SendCommand(vcl::TControl& control, win::WORD cmd, win::LPARAM lparam = 0) {
  return control.Perform(SM_VELOURCMD, SkinCmdWParam(cmd), lparam);
}

// Copies the frame to the control's place on screen: into its own window, or
// into its parent's at its position, cut to its bounds, for a graphic control.
void CopyFrameToControl(vcl::TControl& control, TBitmap& frame) {
  win::HWND wnd;
  gfx::TPoint at{0, 0};
  if (auto* windowed = dynamic_cast<vcl::TWinControl*>(&control)) {
    wnd = windowed->HandleOrZero();
  } else if (control.Parent()) {
    wnd = control.Parent()->HandleOrZero();
    at = {control.Left(), control.Top()};
  }
  if (!wnd) return;
  const gfx::HDC dc = win::GetDC(wnd);
  if (!dc) return;
  const int32_t saved = gfx::SaveDC(dc);
  gfx::IntersectClipRect(dc, at.X, at.Y, at.X + control.Width(), at.Y + control.Height());
  gfx::BitBlt(dc, at.X, at.Y, frame.Width(), frame.Height(), frame.Canvas().Handle(), 0, 0, gfx::SRCCOPY);
  gfx::RestoreDC(dc, saved);
  win::ReleaseDC(wnd, dc);
}

}  // namespace

bool AnimEventEnabled(int32_t event, uint64_t animat_events, TsSkinManager* manager) {
  auto has = [animat_events](int32_t e) { return e >= 0 && e < 64 && ((animat_events >> e) & 1) != 0; };
  if (has(event)) return true;
  if (!has(kFadeGlobalDef)) return false;
  if (!manager) manager = TsSkinManager::PrimaryManager();
  if (!manager) return false;
  TvlBtnEvent button_event;
  switch (event) {
    case kFadeMouseEnter: button_event = beMouseEnter; break;
    case kFadeMouseLeave: button_event = beMouseLeave; break;
    case kFadeMouseDown: button_event = beMouseDown; break;
    case kFadeMouseUp:
    case kFadeGlobalDef: button_event = beMouseUp; break;
    default: return false;
  }
  return manager->AnimEffects.Buttons.Events.Contains(button_event);
}

VCL_IMPLEMENT_CLASS(TsFadeTimer)

void TsFadeTimer::DescribeClass(vcl::TClassBuilder<TsFadeTimer>&) {}

TsFadeTimer::TsFadeTimer(vcl::TComponent* owner) : vcl::TTimer(owner) {
  SetEnabled(false);
  SetInterval(kFadeInterval);
}

TsFadeTimer::~TsFadeTimer() { *alive_ = false; }

uint8_t TsFadeTimer::FrameWeight(int32_t step, int32_t count) {
  if (count <= 0) return 0;
  return static_cast<uint8_t>(std::clamp<int64_t>(255 - int64_t{step} * 256 / count, 0, 255));
}

void TsFadeTimer::Halt() {
  Running = 0;
  SetEnabled(false);
}

void TsFadeTimer::Timer() {
  const std::shared_ptr<const bool> alive = alive_;
  vcl::TControl* control = Owner ? Owner->Control() : nullptr;
  if (!control || control->ComponentState().Contains(vcl::csDestroying) || vcl::Application().Terminated()) {
    Halt();
    return;
  }
  // The last frame was shown, or the skin went away under the fade (its
  // section is gone and the cache may be empty): the control ends the fade
  // and paints itself as usual.
  if (Step > StepCount || Step < 0 || !Owner->ReadyToPaint() || !OldImage) {
    const std::shared_ptr<TsFadeOwner> owner = Owner;
    try {
      SendCommand(*control, VC_STOP_ANIMATION);
    } catch (...) {
      // A failing control must not take the message loop down with it.
    }
    // A control that did not stop the fade itself is painted afresh.
    if (*alive && Running != 0) {
      Halt();
      owner->InvalidateOwner();
    }
    return;
  }
  if (Running == 0 || StepCount <= 0) return;
  if (!control->Enabled()) {
    SetEnabled(false);
    StepCount = 0;
    Owner->InvalidateOwner();
    return;
  }
  // The frame starts as the old image; the new one is mixed in when both
  // have the same size (a control resized meanwhile shows the old image).
  // Held here while the control sees it: the control may free the timer.
  std::unique_ptr<TBitmap> frame = LastFrame ? std::move(LastFrame) : std::make_unique<TBitmap>();
  *frame = *OldImage;
  TBitmap* cache = Owner->CacheBitmap();
  if (cache && cache->Width() == frame->Width() && cache->Height() == frame->Height()) {
    BlendBitmaps(*frame, *cache, FrameWeight(Step, StepCount), {0, 0}, {0, 0, frame->Width(), frame->Height()});
  }
  const win::LRESULT painted = SendCommand(*control, VC_PAINT_FADE_FRAME, reinterpret_cast<win::LPARAM>(frame.get()));
  if (!*alive) return;
  if (painted == 0) CopyFrameToControl(*control, *frame);
  LastFrame = std::move(frame);
  ++Step;
}

int32_t FadeStepCount(TsSkinManager* manager, int32_t skin_index, bool click) {
  const TsGeneralData* section = SectionOf(manager, skin_index);
  if (!section) return 0;
  const int32_t steps = std::clamp(section->FadingIterations, 0, kMaxFadeSteps);
  return click ? steps / 2 : steps;
}

void StartFade(TsFadeTimer*& timer, const std::shared_ptr<TsFadeOwner>& owner, bool click) {
  if (!owner || !SectionFades(*owner)) return;
  vcl::TControl* control = owner->Control();
  if (!control) return;
  if (!timer) timer = &vcl::CreateComponent<TsFadeTimer>(*control);
  TsFadeTimer& t = *timer;
  const std::shared_ptr<const bool> alive = t.Liveness();
  t.Owner = owner;
  TBitmap* cache = owner->CacheBitmap();
  if (owner->BGChanged() && (!cache || cache->Empty())) {
    SendCommand(*control, VC_PREPARE_CACHE);
    if (!*alive) return;
    cache = owner->CacheBitmap();
  }
  const bool shown = t.Running != 0 && t.Step > 1 && t.LastFrame && cache &&
                     t.LastFrame->Width() == cache->Width() && t.LastFrame->Height() == cache->Height();
  if (shown) {
    t.OldImage = std::move(t.LastFrame);
  } else {
    t.OldImage = cache ? std::make_unique<TBitmap>(*cache) : std::make_unique<TBitmap>(0, 0, vcl::pf24bit);
  }
  t.LastFrame.reset();
  t.SetInterval(kFadeInterval);
  t.StepCount = FadeStepCount(owner->Manager(), owner->SkinIndex(), click);
  t.Step = 1;
  SendCommand(*control, VC_PREPARE_CACHE);
  if (!*alive) return;
  t.Running = 1;
  t.SetEnabled(true);
}

void StopFade(TsFadeTimer*& timer) {
  TsFadeTimer* t = timer;
  timer = nullptr;
  if (!t || t->ComponentState().Contains(vcl::csDestroying)) return;
  t->SetEnabled(false);
  t->Running = 0;
  t->Free();
}

void ChangeStateFaded(TsFadeTimer*& timer, const std::shared_ptr<TsFadeOwner>& owner, bool click, bool animate) {
  if (!owner || !owner->ReadyToPaint()) return;
  vcl::TControl* control = owner->Control();
  const TBitmap* cache = owner->CacheBitmap();
  const bool fade = animate && !SkinSwitchInProgress && SectionFades(*owner) && cache && !cache->Empty() &&
                    !owner->BGChanged() && control;
  owner->SetBGChanged(true);
  if (fade) {
    StartFade(timer, owner, click);
  } else {
    StopFade(timer);
    if (control) control->Repaint();
  }
  owner->ShowGlow(click);
}

}  // namespace velour
