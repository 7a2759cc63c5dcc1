// Building the showcase form from its stored description ("TFORM1"): every
// component constructed and read, references fixed up, Loaded run, the
// window handles made when the form is shown; once as stored (the manager
// loads its skin inside the SkinName setter) and once with the SkinName line
// taken out, so the difference is the skin load's share.
#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "app/Unit1.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/Resources.h"
#include "platform/win/Desktop.h"
#include "platform/win/MessageQueue.h"

namespace {

std::string StoredDescription() {
  std::span<const uint8_t> bytes;
  vcl::FindResource("TFORM1", vcl::RT_RCDATA, bytes);
  return {bytes.begin(), bytes.end()};
}

std::string WithoutSkinName(std::string text) {
  const size_t at = text.find("SkinName = ");
  if (at != std::string::npos) text.erase(at, text.find('\n', at) - at + 1);
  return text;
}

void BuildForm(benchmark::State& state, const std::string& description) {
  win::ResetDesktop(win::DesktopOptions{{1024, 768}, nullptr});
  size_t sections = 0;
  for (auto _ : state) {
    auto form = vcl::MakeComponent<velour::TForm1>(vcl::kCreateNew);
    vcl::ReadDescription(description, "Unit1", *form);
    form->Show();
    win::ProcessPendingMessages();
    sections = form->sSkinManager1->Skin().SectionArray.size();
  }
  // The sections of the skin the manager loaded (0 without a skin).
  state.counters["sections"] = static_cast<double>(sections);
  vcl::ResetApplication();
}

void BM_BuildShowcaseForm(benchmark::State& state) { BuildForm(state, StoredDescription()); }
void BM_BuildShowcaseFormWithoutSkin(benchmark::State& state) {
  BuildForm(state, WithoutSkinName(StoredDescription()));
}

BENCHMARK(BM_BuildShowcaseForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildShowcaseFormWithoutSkin)->Unit(benchmark::kMillisecond);

}  // namespace
