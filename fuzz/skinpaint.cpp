// Fuzzes painting with a hostile skin: the archive is loaded through a skin
// manager, then every section is painted as an item in states 0, 1 and 2 at
// an ordinary and a one-pixel size (also away from its bitmap's origin with
// nothing known behind), with its caption and glow, and every mask in every
// state. Painters must clip and never crash, whatever sizes,
// counts and images the skin declares.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/gfx/Dc.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"
#include "render/sSkinText.h"
#include "render/sStyleSimply.h"
#include "render/sTextGlow.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinModel.h"

namespace {

namespace fs = std::filesystem;
using namespace velour;

// Each process writes its inputs to a folder of its own, removed at exit.
class TempSkinFolder {
 public:
  TempSkinFolder()
      : path_(fs::temp_directory_path() / ("velour-fuzz-skinpaint-" + std::to_string(getpid()))) {
    fs::create_directories(path_);
  }
  ~TempSkinFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempSkinFolder(const TempSkinFolder&) = delete;
  TempSkinFolder& operator=(const TempSkinFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& SkinFolder() {
  static const TempSkinFolder folder;
  return folder.Path();
}

// Bounds the work of one input, so the fuzzer explores instead of painting.
constexpr size_t kMaxSections = 64;
constexpr size_t kMaxMasks = 64;

void PaintItems(TsSkinManager& manager, TBitmap& parent) {
  const auto& sections = manager.Skin().SectionArray;
  for (size_t i = 0; i < std::min(sections.size(), kMaxSections); ++i) {
    const auto index = static_cast<int32_t>(i);
    const TsGeneralData& data = sections[i];
    for (int32_t state = 0; state < 3; ++state) {
      for (const gfx::TSize size : {gfx::TSize{37, 19}, gfx::TSize{1, 1}}) {
        auto item = NewBitmap24(size.cx, size.cy);
        const gfx::TRect r = gfx::RectOfSize(size.cx, size.cy);
        PaintSectionItem(index, data.SectionName, MakeParentBg(&parent, 3, 5), -1, -1, &manager, item.get(), {2, 1},
                         r, state, true);
        // Also away from the bitmap's origin, with nothing known behind.
        auto sheet = NewBitmap24(size.cx + 5, size.cy + 4);
        TsParentBg nothing = NoParentBg;
        nothing.FillColor = gfx::clFuchsia;
        PaintSectionItem(index, data.SectionName, nothing, -1, -1, &manager, sheet.get(), {2, 1},
                         r.Offset(3, 2), state, true);
        std::unique_ptr<TBitmap> mask;
        const int32_t glow = state != 0 ? data.HotGlowSize : data.GlowSize;
        if (glow != 0) PaintTextGlow(item.get(), "Ab", r, mask, data.GlowColor, glow, kGlowAllSides, 0);
        PaintSectionText(item->Canvas(), "Ab", state != 2, &manager, state != 0, index, 0, r);
      }
    }
  }
}

void PaintMasks(TsSkinManager& manager, TBitmap& parent) {
  const auto& masks = manager.Skin().MaskArray;
  auto target = NewBitmap32(41, 23);
  for (size_t i = 0; i < std::min(masks.size(), kMaxMasks); ++i) {
    for (int32_t state = 0; state < 3; ++state) {
      PaintMaskRect(target.get(), {-3, 2, 44, 21}, true, MakeParentBg(&parent, 0, 0), masks[i], state, true);
      PaintMaskState(target.get(), {2, 2}, state, 1 + state % 2, masks[i], NoParentBg);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = SkinFolder() / "Fuzz.vsz";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  TsSkinManager manager;
  try {
    manager.SetSkinDirectory(SkinFolder().string());
    manager.SetSkinName("Fuzz");
  } catch (const std::exception&) {
    return 0;
  }
  if (!manager.Active() || manager.SkinName() != "Fuzz") return 0;
  auto parent = NewBitmap24(64, 48);
  PaintItems(manager, *parent);
  PaintMasks(manager, *parent);
  return 0;
}
