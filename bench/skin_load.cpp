// Loading a skin from its archive to a ready model: unpack (inflate), decode
// the images, read masks, patterns and sections, resolve the indexes; also
// with HueOffset 30, which recolours every image. A second benchmark does only
// the inflate and the image decoding of the same archive, so their share of a
// load is the ratio of the two medians.
//
// The skins are the generated ones in assets/skins when present; otherwise a
// synthetic archive of similar make is built here.
//
// LoadManySections loads options texts of 1k to 50k sections, each with a
// parent, a colour, a gradient and a borders mask: its cost per section must
// stay flat (the fitted complexity is reported as O(N)).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/ImageFiles.h"
#include "platform/vcl/IniFiles.h"
#include "skin/sSkinLoad.h"

namespace {

using velour::TvlPackMember;

std::vector<uint8_t> SyntheticBmp(int32_t w, int32_t h) {
  gfx::Bitmap bmp(w, h, gfx::PixelFormat::pf24bit);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) bmp.SetPixelColor(x, y, gfx::RGB(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), 90));
  }
  return gfx::WriteBmp(bmp);
}

std::vector<uint8_t> SyntheticArchive() {
  std::string options = "[GLOBALINFO]\r\nVERSION=6.4\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=15395563\r\n";
  for (int i = 0; i < 40; ++i) {
    char rect[80];
    std::snprintf(rect, sizeof rect, "^%04d^0000^%04d^0030^0004^0004^0004^0004^3^1^0^0", i * 10, i * 10 + 30);
    options += "[SECTION" + std::to_string(i) + "]\r\nPARENTCLASS=SECTION" + std::to_string(i / 2) +
               "\r\nCOLOR=" + std::to_string(i * 4000) + "\r\nBORDERSMASK=" + rect +
               "\r\nGRADIENTDATA=16777215;15724527;97;0;0;15724527;15724527;0;0;0\r\n";
  }
  options += "[BUTTON]\r\nGLYPH=!BTN.BMP!3!1!2!0007!0007!0007!0007\r\n";
  const std::vector<TvlPackMember> members = {{"Options.dat", {options.begin(), options.end()}},
                                              {"Master.bmp", SyntheticBmp(512, 300)},
                                              {"btn.bmp", SyntheticBmp(90, 40)}};
  return velour::WritePackage(members);
}

// name -> archive bytes
const std::map<std::string, std::vector<uint8_t>>& Archives() {
  static const std::map<std::string, std::vector<uint8_t>> archives = [] {
    std::map<std::string, std::vector<uint8_t>> found;
    const std::filesystem::path dir = std::filesystem::path(VELOUR_SOURCE_DIR) / "assets" / "skins";
    std::error_code ec;
    for (const char* name : {"Birch (internal)", "Cobalt (internal)", "Dune (internal)"}) {
      const std::filesystem::path file = dir / (std::string(name) + ".vsz");
      if (std::filesystem::is_regular_file(file, ec)) found[name] = vcl::ReadFileBytes(file.string());
    }
    if (found.empty()) found["synthetic"] = SyntheticArchive();
    return found;
  }();
  return archives;
}

void LoadSkin(benchmark::State& state, const std::string& name, int32_t hue) {
  const std::vector<uint8_t>& bytes = Archives().at(name);
  for (auto _ : state) {
    velour::TvlSkinConvertor reader;
    reader.SetSource(std::make_unique<vcl::TMemoryStream>(bytes));
    reader.Unpack();
    velour::TsLoadSettings settings;
    settings.HueOffset = hue;
    auto skin = velour::LoadSkinModelFromArchive(&reader, settings, velour::TsSkinData{});
    benchmark::DoNotOptimize(skin.get());
  }
}

void InflateAndDecode(benchmark::State& state, const std::string& name) {
  const std::vector<uint8_t>& bytes = Archives().at(name);
  for (auto _ : state) {
    velour::TvlSkinConvertor reader;
    reader.SetSource(std::make_unique<vcl::TMemoryStream>(bytes));
    reader.Unpack();
    for (const velour::TvlImageItem& item : reader.Members) {
      const std::vector<uint8_t>& content = item.Content->Bytes();
      std::unique_ptr<vcl::TBitmap> image;
      if (item.BitmapFlag) {
        image = velour::DecodeBmp(content);
      } else if (velour::HasExtension(item.MemberName, ".PNG")) {
        image = velour::DecodePng(content);
      } else {
        image = velour::DecodeJpeg(content);
      }
      benchmark::DoNotOptimize(image.get());
    }
  }
}

std::string ManySectionsOptions(int64_t sections) {
  std::string options = "[GLOBALINFO]\r\nVERSION=6.4\r\n";
  for (int64_t i = 0; i < sections; ++i) {
    char rect[80];
    std::snprintf(rect, sizeof rect, "^%04d^0000^%04d^0030^0004^0004^0004^0004^3^1^0^0", static_cast<int>(i % 100),
                  static_cast<int>(i % 100 + 30));
    options += "[SECTION" + std::to_string(i) + "]\r\nPARENTCLASS=SECTION" + std::to_string(i - i % 8) +
               "\r\nCOLOR=" + std::to_string(i * 40) + "\r\nBORDERSMASK=" + rect +
               "\r\nGRADIENTDATA=16777215;15724527;97;0;0\r\n";
  }
  return options;
}

void LoadManySections(benchmark::State& state) {
  const std::string options = ManySectionsOptions(state.range(0));
  const std::vector<TvlPackMember> members = {{"Options.dat", {options.begin(), options.end()}}};
  const std::vector<uint8_t> bytes = velour::WritePackage(members);
  for (auto _ : state) {
    velour::TvlSkinConvertor reader;
    reader.SetSource(std::make_unique<vcl::TMemoryStream>(bytes));
    reader.Unpack();
    auto skin = velour::LoadSkinModelFromArchive(&reader, velour::TsLoadSettings{}, velour::TsSkinData{});
    benchmark::DoNotOptimize(skin.get());
  }
  state.SetComplexityN(state.range(0));
  state.counters["per_section"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(LoadManySections)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

const bool registered = [] {
  for (const auto& [name, bytes] : Archives()) {
    benchmark::RegisterBenchmark(("LoadSkin/" + name).c_str(), LoadSkin, name, 0)
        ->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(("LoadSkinHue30/" + name).c_str(), LoadSkin, name, 30)
        ->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(("InflateAndDecode/" + name).c_str(), InflateAndDecode, name)
        ->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
  }
  return true;
}();

}  // namespace
