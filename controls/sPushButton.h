// What the two skinned push buttons (TsButton, TsBitBtn) share: their
// state, the cache rebuilt at each paint with the window region cut from the
// border mask's corners, the fade of state changes, and their message
// handling. Each button owns one TsPushButton and gives it the steps that
// differ (how its cache is rebuilt) and its inherited message handling.
#pragma once

#include <cstdint>
#include <functional>

#include "controls/sCommonData.h"
#include "controls/sControlOptions.h"
#include "platform/gfx/Gdi.h"
#include "platform/vcl/StdButton.h"
#include "render/sFade.h"

namespace velour {

class TsPushButton {
 public:
  // bit_button: the few places where TsBitBtn differs from TsButton.
  // events: the button's AnimatEvents; down: its Down.
  TsPushButton(vcl::TButton& button, TsCommonData& data, const TvlAnimatEvents& events, const bool& down,
               bool bit_button);
  ~TsPushButton();
  TsPushButton(const TsPushButton&) = delete;
  TsPushButton& operator=(const TsPushButton&) = delete;

  // Set by the button: how it rebuilds its cache, and its inherited
  // message handling.
  std::function<void()> PrepareCache;
  std::function<void(vcl::TMessage&)> Inherited;

  // 0 normal, 1 hot (focused, default, hovered), 2 pressed (down, or pushed
  // natively while the mouse is over it or not held on it).
  int32_t CurrentState() const;

  // Steps of a cache rebuild: the background over the parent with a fresh
  // pending region; the border mask cutting its corner holes out of that
  // region; the disabled look.
  void PaintBackground(int32_t state);
  void PaintBorder(int32_t state);
  void PaintDisabledLook(TsDisabledKind kinds);

  // WM_PAINT and WM_PRINT: rebuilds the cache, applies the region, copies.
  void PaintButton(gfx::HDC dc);

  // The fade (or plain repaint) of a state change.
  void FadeStep(TvlAnimatEvent event);
  void StopFade();
  bool FadeRunning() const;

  // A press and a release of a skinned, enabled button around its inherited
  // handling (the only thing that runs otherwise).
  void MouseDown(vcl::TMouseButton button, const std::function<void()>& inherited);
  void MouseUp(vcl::TMouseButton button, const std::function<void()>& inherited);

  // The window procedure.
  void WndProc(vcl::TMessage& message);

  bool PressedHere = false;
  bool ActiveDefault = false;
  TRect LastBounds;
  TsFadeTimer* FadeTimer = nullptr;

  // Shown pressed while a release repaints after a cut-short fade.
  static bool ForcePressed;

 private:
  bool Ready() const;
  bool HandlesMouse() const;
  bool Visible() const;
  bool Designing() const;
  bool Destroying() const;
  void General(vcl::TMessage& m);
  void AfterGeneral(const vcl::TMessage& m);
  bool SkinCommand(vcl::TMessage& m);
  void Skinned(vcl::TMessage& m);
  // The inherited handling with the window's redrawing off.
  void InheritedWithoutRedraw(vcl::TMessage& m);
  // Owner-drawn while skinned; unskinned, as the class library's button is.
  void SetOwnerDraw(bool on);
  void DropPendingRegion();
  void ApplyRegion(bool redraw);

  vcl::TButton& button_;
  TsCommonData& data_;
  const TvlAnimatEvents& events_;
  const bool& down_;
  const bool bit_button_;
  gfx::HRGN region_{};
  bool region_applied_ = false;
};

}  // namespace velour
