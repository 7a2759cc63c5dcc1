// Fuzzes the whole load of a skin from an archive: unpack, decode the images,
// read masks, patterns and sections, resolve the indexes, recolour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "skin/sSkinLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    velour::TvlSkinConvertor reader;
    reader.SetSource(std::make_unique<vcl::TMemoryStream>(std::vector<uint8_t>(data, data + size)));
    reader.Unpack();
    velour::TsLoadSettings settings;
    settings.HueOffset = size % 2 ? 30 : 0;
    settings.Saturation = size % 3 ? -20 : 0;
    settings.ExtendedBorders = true;
    const auto skin = velour::LoadSkinModelFromArchive(&reader, settings, velour::TsSkinData{});
    for (size_t i = 0; i < skin->MaskArray.size(); ++i) {
      const auto index = static_cast<int32_t>(i);
      skin->MaskBorderLeft(index);
      skin->MaskBorderBottom(index);
      skin->MaskCellSize(index);
    }
  } catch (const vcl::Exception&) {
  }
  return 0;
}
