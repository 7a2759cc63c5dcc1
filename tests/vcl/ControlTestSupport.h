// Controls for the class-library tests: windowed and graphic controls that
// record what reaches them, and a fixture with a fresh desktop and a plain
// top-level window to put them in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/win/Win.h"

namespace vcl::test {

// What the recording controls saw, as "<name>:<event>" lines.
std::vector<std::string>& Journal();
// Only the lines that start with a prefix, without the paints.
std::vector<std::string> JournalOf(const std::string& prefix);
// Everything but the paints.
std::vector<std::string> JournalWithoutPaint();

// A windowed control; with a native class it subclasses that class.
class TRecWin : public TWinControl {
  VCL_CLASS(TRecWin, TWinControl)
  explicit TRecWin(TComponent* owner) : TWinControl(owner) { ControlStyle().Include(csAcceptsControls); }
  std::string native_class;
  win::DWORD extra_style = 0;
  TColor fill = gfx::clNone;
  // Messages to record by number (the CM_ and CN_ ones the tests follow).
  std::vector<UINT> watched;
  void Dispatch(TMessage& m) override;
  void PaintWindow(gfx::HDC dc) override;

 protected:
  void CreateParams(TCreateParams& params) override;
};

// A graphic control filling its area with a colour.
class TRecGraphic : public TGraphicControl {
  VCL_CLASS(TRecGraphic, TGraphicControl)
  explicit TRecGraphic(TComponent* owner) : TGraphicControl(owner) {}
  TColor fill = gfx::clRed;
  std::vector<UINT> watched;
  void Paint() override;
  void Dispatch(TMessage& m) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
  void Click() override;
};

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A plain visible top-level window (client 400 x 300 at 50, 50).
  HWND Host() const { return host_; }
  void Pump() { win::ProcessPendingMessages(); }
  // The colour at a point of the composed screen.
  static TColor ScreenPixel(int32_t x, int32_t y);

 private:
  HWND host_;
};

}  // namespace vcl::test
