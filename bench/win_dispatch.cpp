// Message dispatch: synchronous sends and posted messages through the loop.
#include <benchmark/benchmark.h>

#include "platform/win/Win.h"

namespace {

using namespace win;

// WM_USER answers wParam plus one; every other message gets default processing.
LRESULT CountingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER) return static_cast<LRESULT>(wp) + 1;
  return DefWindowProc(h, msg, wp, lp);
}

HWND MakeWindow() {
  ResetDesktop();
  WNDCLASS wc;
  wc.lpfnWndProc = &CountingProc;
  wc.lpszClassName = "BenchDispatch";
  RegisterClass(wc);
  // A 10 x 10 popup is enough, since only message delivery is timed.
  return CreateWindowEx(0, "BenchDispatch", "", WS_POPUP, 0, 0, 10, 10, {});
}

void BM_SendMessage(benchmark::State& state) {
  const HWND h = MakeWindow();
  WPARAM n = 0;
  // Feeding each result into the next send makes every call depend on the one before.
  for (auto _ : state) benchmark::DoNotOptimize(n = static_cast<WPARAM>(SendMessage(h, WM_USER, n, 0)));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendMessage);

void BM_PostAndDispatch(benchmark::State& state) {
  const HWND h = MakeWindow();
  MSG msg;
  for (auto _ : state) {
    // Each iteration posts 64 messages and then drains the queue until PeekMessage finds none.
    for (int i = 0; i < 64; ++i) PostMessage(h, WM_USER, 0, 0);
    while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) DispatchMessage(msg);
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_PostAndDispatch);

}  // namespace
