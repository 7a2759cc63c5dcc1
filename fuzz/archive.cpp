// Fuzzes the skin package reader: any bytes as an archive.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "skin/vlSkinPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velour::TvlSkinConvertor reader;
  reader.SetSource(std::make_unique<vcl::TMemoryStream>(std::vector<uint8_t>(data, data + size)));
  try {
    reader.Unpack();
  } catch (const vcl::Exception&) {
  }
  return 0;
}
