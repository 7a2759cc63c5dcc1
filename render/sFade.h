// Fading between two looks of a control: when a button or check box changes
// state under the mouse, a copy of its cached image (the old look) is kept,
// the cache is rendered in the new state, and a timer blends old into new
// over the section's FADINGITERATIONS frames, offering each frame to the
// control (VC_PAINT_FADE_FRAME) and copying it to the control's window when
// the control does not paint it itself.
//
// The fade works on the control's skin data, which lies above the rendering
// core; it sees it through TsFadeOwner, which the controls implement over
// TsCommonData (controls/sFadeStep.h holds the entry points that take the
// skin data itself).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Timers.h"

namespace velour {

class TsSkinManager;

// The animated object's skin data as the fade sees it.
class TsFadeOwner {
 public:
  virtual ~TsFadeOwner() = default;
  // The animated control.
  virtual vcl::TControl* Control() const = 0;
  // The effective manager and the section index of the skin data.
  virtual TsSkinManager* Manager() const = 0;
  virtual int32_t SkinIndex() const = 0;
  // The skin data can be painted with: manager and section valid, neither
  // the owner nor the manager being destroyed.
  virtual bool ReadyToPaint() const = 0;
  // The cached image of the control (24-bit), or none.
  virtual vcl::TBitmap* CacheBitmap() const = 0;
  virtual bool BGChanged() const = 0;
  virtual void SetBGChanged(bool value) = 0;
  // Shows or hides the control's glow for its new state.
  virtual void ShowGlow(bool clicked) = 0;
  // Marks the cache stale and invalidates the control.
  virtual void InvalidateOwner() = 0;
};

// Mouse events as AnimEventEnabled numbers them (the order of the controls'
// TvlAnimatEvent: the set bit of event e is 1 << e).
inline constexpr int32_t kFadeMouseEnter = 0;
inline constexpr int32_t kFadeMouseLeave = 1;
inline constexpr int32_t kFadeMouseDown = 2;
inline constexpr int32_t kFadeMouseUp = 3;
inline constexpr int32_t kFadeGlobalDef = 4;

// Frame period of a fade, and the most frames a section may ask for.
inline constexpr int32_t kFadeInterval = 10;
inline constexpr int32_t kMaxFadeSteps = 1000;

// True when the event is in the control's animated events (given as the
// bits of its AnimatEvents set); otherwise, when the set has the global
// default, when the corresponding button event (enter, leave, down; up for
// both up and the global default itself) is in the manager's
// AnimEffects.Buttons.Events (none: the primary manager).
bool AnimEventEnabled(int32_t event, uint64_t animat_events, TsSkinManager* manager);

// The timer of one running fade; a component owned by the animated control,
// which holds it in a field of its own (the timer field of the functions
// below, none while no fade runs).
class TsFadeTimer : public vcl::TTimer {
  VCL_CLASS(TsFadeTimer, vcl::TTimer)
  explicit TsFadeTimer(vcl::TComponent* owner);
  ~TsFadeTimer() override;

  // One frame.
  void Timer() override;

  // 0 stopped, 1 (or 2) fading.
  uint8_t Running = 0;
  std::shared_ptr<TsFadeOwner> Owner;
  int32_t StepCount = 0;
  // The frame to show next, 1-based.
  int32_t Step = 0;
  // The cached image as it was before the state change.
  std::unique_ptr<vcl::TBitmap> OldImage;
  // The frame shown last: a fade begun again while one runs starts from it,
  // so the look never jumps back to the state it was leaving.
  std::unique_ptr<vcl::TBitmap> LastFrame;

  // The weight of the old image in frame `step` of `count`:
  // clamp(255 - step * 256 div count, 0, 255); 0 (the new image) for a count
  // of 0 or less.
  static uint8_t FrameWeight(int32_t step, int32_t count);

  // Turns false when the timer is freed: a caller that sends the control a
  // message (which may stop the fade) learns whether the timer survived.
  std::shared_ptr<const bool> Liveness() const { return alive_; }

 private:
  // Stops ticking without freeing (the control did not stop the fade).
  void Halt();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The section's frame count for a fade: FADINGITERATIONS clamped to
// 0..kMaxFadeSteps, halved for a click; 0 without a valid section.
int32_t FadeStepCount(TsSkinManager* manager, int32_t skin_index, bool click);

// The state change of a control whose state flags are already updated: fades
// when `animate`, no skin switch runs, the section fades, the control has a
// cache and it is valid; otherwise stops a running fade and repaints. Either
// way the cache is marked stale and the glow follows the new state.
void ChangeStateFaded(TsFadeTimer*& timer, const std::shared_ptr<TsFadeOwner>& owner, bool click, bool animate);
// Begins a fade from the cached image (or, when a fade is running, from the
// frame it showed last) to the look the control renders for its new state
// (VC_PREPARE_CACHE).
void StartFade(TsFadeTimer*& timer, const std::shared_ptr<TsFadeOwner>& owner, bool click);
// Stops and frees the timer; the field becomes none.
void StopFade(TsFadeTimer*& timer);

}  // namespace velour
