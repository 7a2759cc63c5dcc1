/*
 * Records, as "<name>:<event>" strings in one process-wide journal, what reaches the test
 * controls, and builds the fixture each test starts from. TRecWin and TRecGraphic add a line
 * before handing each watched message, paint, mouse-down or click on to their base class, so the
 * journal order is the order the controls saw things. JournalOf filters that journal. SetUp resets
 * the desktop and registers the classes, clears the journal, and then creates and pumps the host
 * window.
 */
#include "tests/vcl/ControlTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/win/controls/Controls.h"

namespace vcl::test {

std::vector<std::string>& Journal() {
  // A function-local static, built on first use and shared by every control and test, so SetUp
  // clears it before each test.
  static std::vector<std::string> journal;
  return journal;
}

namespace {
// A suffix test: only lines ending in exactly ":paint" count as paints.
bool IsPaint(const std::string& line) { return line.size() >= 6 && line.compare(line.size() - 6, 6, ":paint") == 0; }
}  // namespace

std::vector<std::string> JournalOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : Journal()) {
    // rfind from position 0 can only match at the start, so this is a prefix test; an empty prefix
    // matches every line, which JournalWithoutPaint relies on.
    if (line.rfind(prefix, 0) == 0 && !IsPaint(line)) out.push_back(line);
  }
  return out;
}

std::vector<std::string> JournalWithoutPaint() { return JournalOf(""); }

namespace {
std::string Hex(UINT msg) {
  char buf[16];
  // At least four upper-case hex digits, zero-padded: 0xB00D gives "B00D" and 0x111 gives "0111".
  std::snprintf(buf, sizeof buf, "%04X", msg);
  return buf;
}
bool Watched(const std::vector<UINT>& watched, UINT msg) {
  return std::find(watched.begin(), watched.end(), msg) != watched.end();
}
// Enter and leave name the control they are about (lParam) when passed on.
std::string Line(const std::string& name, const TMessage& m) {
  std::string line = name + ":" + Hex(m.Msg);
  if ((m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) && m.LParam != 0) {
    line += "(" + reinterpret_cast<TControl*>(m.LParam)->Name() + ")";
  }
  return line;
}
}  // namespace

VCL_IMPLEMENT_CLASS(TRecWin)
void TRecWin::DescribeClass(TClassBuilder<TRecWin>&) {}

void TRecWin::Dispatch(TMessage& m) {
  // The line is written before the base class handles the message, so anything sent on while
  // handling it appears after it.
  if (Watched(watched, m.Msg)) Journal().push_back(Line(Name(), m));
  TWinControl::Dispatch(m);
}

void TRecWin::PaintWindow(gfx::HDC dc) {
  Journal().push_back(Name() + ":paint");
  // With a fill colour the base painting is skipped entirely.
  if (fill != gfx::clNone) {
    gfx::FillSolidRect(dc, ClientRect(), fill);
    return;
  }
  TWinControl::PaintWindow(dc);
}

void TRecWin::CreateParams(TCreateParams& params) {
  // The base fills params first, and the extra style bits are ORed on afterwards so the base
  // cannot clear them.
  TWinControl::CreateParams(params);
  params.Style |= extra_style;
  if (!native_class.empty()) CreateSubClass(params, native_class);
}

VCL_IMPLEMENT_CLASS(TRecGraphic)
void TRecGraphic::DescribeClass(TClassBuilder<TRecGraphic>&) {}

void TRecGraphic::Paint() {
  Journal().push_back(Name() + ":paint");
  Canvas().Brush().SetColor(fill);
  Canvas().FillRect(RectOfSize(Width(), Height()));
}

void TRecGraphic::Dispatch(TMessage& m) {
  if (Watched(watched, m.Msg)) Journal().push_back(Line(Name(), m));
  TGraphicControl::Dispatch(m);
}

void TRecGraphic::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  Journal().push_back(Name() + ":down " + std::to_string(x) + "," + std::to_string(y));
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TRecGraphic::Click() {
  Journal().push_back(Name() + ":click");
  TGraphicControl::Click();
}

void ControlTest::SetUp() {
  win::ResetDesktop();
  win::RegisterNativeControls();
  RegisterClasses<TRecWin, TRecGraphic>();
  Journal().clear();
  win::WNDCLASS wc;
  wc.lpfnWndProc = &win::DefWindowProc;
  wc.hbrBackground = gfx::clWhite;
  wc.lpszClassName = "VclTestHost";
  win::RegisterClass(wc);
  // No parent window; the tests add 50 to client coordinates when they sample the screen.
  host_ = win::CreateWindowEx(0, "VclTestHost", "Host", win::WS_POPUP | win::WS_VISIBLE, 50, 50, 400, 300, {});
  ASSERT_TRUE(host_);
  // Lets the host's own first messages finish before the test body runs.
  Pump();
}

void ControlTest::TearDown() {
  ResetApplication();
  SetControlExceptionHandler(nullptr);
  win::SetIdleSource(nullptr);
  win::ResetDesktop();
}

TColor ControlTest::ScreenPixel(int32_t x, int32_t y) {
  // Only the low 24 bits are kept, dropping the pixel's top byte, so results compare equal to
  // plain colours.
  return static_cast<TColor>(win::ComposedScreen().PixelColor(x, y) & 0xFFFFFF);
}

}  // namespace vcl::test
