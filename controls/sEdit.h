// TsEdit: the platform's edit in a skin section (kind 3, "EDIT"). The native
// edit keeps painting its text; the skin gives the text area its colours
// (the hot ones while the edit is focused or hovered) and paints the frame
// from the cache. A disabled edit, and a printed one, come wholly from the
// cache. Every edit carries a bound label, which follows it.
#pragma once

#include <cstdint>

#include "controls/sBoundLabel.h"
#include "controls/sCommonData.h"
#include "controls/sControlOptions.h"
#include "platform/vcl/StdEdit.h"

namespace velour {

class TsEdit : public vcl::TEdit {
  VCL_CLASS(TsEdit, vcl::TEdit)
  explicit TsEdit(vcl::TComponent* owner);
  ~TsEdit() override;

  TsCommonData SkinData{this, true};
  // Also decides whether the bound label is disabled with the edit.
  TsDisabledKind DisabledKind() const { return disabled_kind_; }
  void SetDisabledKind(TsDisabledKind value);
  TsBoundLabel BoundLabel{&SkinData};

  void AfterConstruction() override;
  void Loaded() override;
  void WndProc(vcl::TMessage& message) override;
  void SetParent(vcl::TWinControl* parent) override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

  // Renders the whole look (background, frame, text, disabled look) into
  // the cache.
  virtual void PrepareCache();
  // The text (or the password characters) into the cache.
  virtual void PaintText();
  // Ctl3D + 1 with a border, else 0.
  int32_t FrameWidth() const;

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  // The skin's colours (hot or normal) into Color and the font colour.
  void ApplySkinColors();
  void PaintFrame();
  void PaintWhole(gfx::HDC dc);
  void PrintSkinned(vcl::TMessage& message);
  // The handling shared by the skinned messages.
  void SkinnedDefault(vcl::TMessage& message);
  void FollowWithLabel(const vcl::TMessage& message);
  void SendNCPaint();

  TsDisabledKind disabled_kind_ = dkBlended;
};

}  // namespace velour
