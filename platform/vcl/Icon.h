// TIcon: an icon handle of the window system with the picture it stands for.
// The system knows no icon files here; the one icon every program has is the
// built-in application icon (IDI_APPLICATION), which the class library draws
// itself.
#pragma once

#include <memory>

#include "platform/vcl/Graphics.h"
#include "platform/win/WinTypes.h"

namespace vcl {

class TIcon : public TGraphic {
  VCL_CLASS(TIcon, TGraphic)
  TIcon() = default;
  TIcon(const TIcon& other);

  win::HICON Handle() const { return handle_; }
  void SetHandle(win::HICON handle);
  // An icon without a handle is empty.
  bool Empty() const override { return !handle_; }
  // 32 by 32, the size of the system's large icons; 0 when empty.
  int32_t Width() const override;
  int32_t Height() const override;
  // Icon files are not supported: raises EInvalidGraphic.
  void LoadFromStream(TStream& stream) override;
  // Draws the picture of the handle; masked parts leave the canvas as it was.
  void Draw(TCanvas& canvas, const TRect& rect) override;
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TIcon>(*this); }

 protected:
  void AssignFrom(const TPersistent& source) override;

 private:
  win::HICON handle_{};
};

// The picture of the built-in application icon: 32 x 32, 24-bit, transparent
// with the key colour clFuchsia.
const TBitmap& ApplicationIconImage();

}  // namespace vcl
