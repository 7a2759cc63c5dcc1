/*
 * Creates and shows the hint window in its constructor. It measures the text word-wrapped within
 * 800 pixels, sizes the window to that with a small padding, and clamps its place to the work
 * area. Paint fills the background and draws the text inside the same padding.
 */
#include "forms/sTitleHint.h"

#include <algorithm>

#include "platform/win/Win.h"
#include "render/sGraphUtils.h"
#include "render/sSkinText.h"

namespace velour {

namespace {

constexpr int32_t kMaxHintWidth = 800;
// Auxiliary windows of the engine carry this tag.
constexpr int32_t kAuxiliaryFormTag = -98;
constexpr uint32_t kHintFlags = gfx::DT_LEFT | gfx::DT_NOPREFIX | gfx::DT_WORDBREAK;

}  // namespace

TsTitleHint::TsTitleHint(const std::string& text) : text_(text) {
  wnd_ = vcl::MakeComponent<vcl::TForm>(vcl::kCreateNew);
  // The tag marks this form as one of the engine's auxiliary windows.
  wnd_->SetTag(kAuxiliaryFormTag);
  wnd_->SetBorderStyle(vcl::bsNone);
  wnd_->SetColor(gfx::clInfoBk);
  wnd_->SetFormStyle(vcl::fsStayOnTop);
  wnd_->OnPaint = vcl::TNotifyEvent::Of(this, &TsTitleHint::Paint);
  const win::HWND h = wnd_->Handle();
  // The tool-window and no-activate styles keep it off the taskbar and stop it from taking
  // activation when clicked.
  win::SetWindowLong(h, win::GWL_EXSTYLE,
                     win::GetWindowLong(h, win::GWL_EXSTYLE) | win::WS_EX_TOOLWINDOW | win::WS_EX_NOACTIVATE);
  TRect r{0, 0, kMaxHintWidth, 0};
  DrawTextPlain(wnd_->Canvas().Handle(), text_, r, kHintFlags | gfx::DT_CALCRECT);
  // For example, text measuring 100 by 13 gives a 106 by 19 window; Paint insets the text 3 pixels
  // on each side and 1 pixel top and bottom.
  const int32_t w = r.Width() + 6;
  const int32_t hgt = r.Height() + 2 + 4;
  gfx::TPoint cursor;
  win::GetCursorPos(cursor);
  TRect work;
  win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &work, 0);
  // Clamped into the work area; when the window is wider than the work area, the left edge wins.
  const int32_t x = std::max(work.Left, std::min(cursor.X + 8, work.Right - w));
  const int32_t y = std::max(work.Top, std::min(cursor.Y + 16, work.Bottom - hgt));
  win::SetWindowPos(h, win::HWND_TOPMOST, x, y, w, hgt, win::SWP_NOACTIVATE);
  win::ShowWindow(h, win::SW_SHOWNOACTIVATE);
  win::UpdateWindow(h);
}

TsTitleHint::~TsTitleHint() = default;

void TsTitleHint::Paint(vcl::TObject*) {
  vcl::TCanvas& canvas = wnd_->Canvas();
  TRect r = wnd_->ClientRect();
  FillDCRect(canvas.Handle(), r, gfx::clInfoBk);
  gfx::SetBkMode(canvas.Handle(), gfx::TRANSPARENT);
  gfx::SetTextColor(canvas.Handle(), gfx::ColorToRGB(gfx::clInfoText));
  r = TRect{r.Left + 3, r.Top + 1, r.Right - 3, r.Bottom - 1};
  DrawTextPlain(canvas.Handle(), text_, r, kHintFlags);
}

}  // namespace velour
