// A window-system sample: a captioned main window with a push area that
// counts clicks, a text line that shows typed characters, and a layered
// window fading in on a timer. Runs headless from a script and writes
// screenshots:  win_demo SCRIPT [OUTPUT_DIR]
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/display/Screenshot.h"
#include "platform/display/Script.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/Win.h"

namespace {

using namespace win;

// Shared by ButtonProc and main; g_pressed holds only between a press on the push area and the
// release that follows.
int g_clicks = 0;
bool g_pressed = false;
std::string g_typed;
HWND g_button;
HWND g_layer;
// The layered window's constant alpha, raised by the fade timer from 0 to 255.
BYTE g_alpha = 0;

// A brush is made for each fill and deleted right after, so none is kept between paints.
void Fill(HDC dc, const TRect& r, gfx::TColor c) {
  const gfx::HBRUSH b = gfx::CreateSolidBrush(gfx::ColorToRGB(c));
  gfx::FillRect(dc, r, b);
  gfx::DeleteObject(b);
}

LRESULT ButtonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      g_pressed = true;
      // Capture sends the release here even if the pointer leaves the push area, so g_pressed is
      // cleared; a release counts only after a press here.
      SetCapture(h);
      // No erase is asked for because WM_PAINT fills the whole client area itself.
      InvalidateRect(h, nullptr, false);
      return 0;
    case WM_LBUTTONUP:
      if (g_pressed) ++g_clicks;
      g_pressed = false;
      ReleaseCapture();
      InvalidateRect(h, nullptr, false);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(h, ps);
      TRect r;
      GetClientRect(h, r);
      Fill(dc, r, gfx::clBtnFace);
      TRect edge = r;
      gfx::DrawEdge(dc, edge, g_pressed ? gfx::EDGE_SUNKEN : gfx::EDGE_RAISED, gfx::BF_RECT);
      gfx::SetBkMode(dc, gfx::TRANSPARENT);
      const std::string caption = "Clicked " + std::to_string(g_clicks) + " times";
      gfx::DrawText(dc, caption, r, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
      EndPaint(h, ps);
      return 0;
    }
    default: return DefWindowProc(h, msg, wp, lp);
  }
}

LRESULT MainProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CHAR:
      // Characters below 32, such as backspace or Enter, are not stored, yet the window is still
      // invalidated.
      if (wp >= 32) g_typed.push_back(static_cast<char>(wp));
      InvalidateRect(h, nullptr, true);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(h, ps);
      gfx::SetBkMode(dc, gfx::TRANSPARENT);
      TRect line{20, 20, 300, 40};
      gfx::DrawText(dc, "Typed: " + g_typed, line, gfx::DT_LEFT | gfx::DT_SINGLELINE);
      EndPaint(h, ps);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}

// The layered window's content: a soft disc, premultiplied, shown with a
// constant alpha that the timer raises.
void UpdateLayer() {
  // A 120 by 120 top-down 32-bit image, rebuilt whole on each call.
  gfx::Bitmap image(120, 120, gfx::PixelFormat::pf32bit, gfx::RowOrder::TopDown);
  for (int32_t y = 0; y < 120; ++y) {
    for (int32_t x = 0; x < 120; ++x) {
      const int32_t dx = x - 60;
      const int32_t dy = y - 60;
      const int32_t d2 = dx * dx + dy * dy;
      // Alpha falls off with the squared distance from the centre (60, 60) and is 0 from radius 60
      // out; e.g. at distance 30, d2 = 900 and a = 255 - 229500/3600 = 255 - 63 = 192.
      const auto a = static_cast<uint8_t>(d2 >= 3600 ? 0 : 255 - d2 * 255 / 3600);
      uint8_t* p = image.ScanLine(y) + 4 * x;
      // The three color bytes are a scaled by 40, 160 and 255 out of 255, so none exceeds the
      // alpha byte, as premultiplied pixels need.
      p[0] = static_cast<uint8_t>(a * 40 / 255);
      p[1] = static_cast<uint8_t>(a * 160 / 255);
      p[2] = a;
      p[3] = a;
    }
  }
  const HDC dc = gfx::CreateBitmapDC(image);
  // The per-pixel alpha is scaled by g_alpha, the constant that fades the whole window in.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, g_alpha, AC_SRC_ALPHA};
  const TSize size{120, 120};
  const TPoint origin{};
  UpdateLayeredWindow(g_layer, {}, nullptr, &size, dc, &origin, 0, &blend, ULW_ALPHA);
  gfx::DeleteDC(dc);
}

void CALLBACK_Fade(HWND, UINT, UINT_PTR id, DWORD) {
  // The sum is taken as int, so it cannot wrap: 0, 25, ..., 250 after ten ticks, then min(255,
  // 275) = 255 on the eleventh, which stops the timer, about 440 ms at 40 ms a tick.
  g_alpha = static_cast<BYTE>(std::min(255, g_alpha + 25));
  UpdateLayer();
  if (g_alpha == 255) KillTimer({}, id);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: win_demo SCRIPT [OUTPUT_DIR]\n";
    return 2;
  }
  std::ifstream file(argv[1]);
  if (!file) {
    std::cerr << "win_demo: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << file.rdbuf();
  // A trailing slash lets screenshot names join onto the directory; without one, files go to the
  // working directory.
  const std::string out_dir = argc > 2 ? std::string(argv[2]) + "/" : std::string();

  WNDCLASS main_class;
  main_class.style = CS_DBLCLKS;
  main_class.lpfnWndProc = &MainProc;
  main_class.hbrBackground = gfx::clWindow;
  main_class.lpszClassName = "DemoMain";
  RegisterClass(main_class);
  WNDCLASS button_class;
  button_class.lpfnWndProc = &ButtonProc;
  button_class.lpszClassName = "DemoButton";
  RegisterClass(button_class);
  WNDCLASS layer_class;
  layer_class.lpszClassName = "DemoLayer";
  RegisterClass(layer_class);

  const HWND main = CreateWindowEx(0, "DemoMain", "Velour window system", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   100, 50, 360, 240, {});
  g_button = CreateWindowEx(0, "DemoButton", "", WS_CHILD | WS_VISIBLE, 30, 90, 180, 30, main, 1);
  g_layer = CreateWindowEx(WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOPMOST, "DemoLayer", "", WS_POPUP, 380, 220,
                           120, 120, {});
  ShowWindow(main, SW_SHOW);
  // The layer gets its first content, fully transparent at alpha 0, before it is shown.
  UpdateLayer();
  ShowWindow(g_layer, SW_SHOWNOACTIVATE);
  SetTimer({}, 0, 40, &CALLBACK_Fade);

  try {
    display::ScriptRunner runner(display::ParseScript(text.str()), [&](const std::string& name) {
      display::SaveScreenshot(out_dir + name);
      std::cout << "wrote " << out_dir + name << "\n";
    });
    runner.Install();
    MSG msg;
    // The loop ends only when the script has finished; the script advances on idle turns when no
    // message is waiting.
    while (!runner.Finished()) {
      if (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
      } else {
        runner.OnIdle();
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "win_demo: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
