// Feeds arbitrary bytes to the PNG reader. Allowed outcomes: a loaded image,
// or one of the reader's own exceptions with the graphic left empty.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"
#include "render/vlLZ77.h"
#include "render/vlPNG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velour::TPNGGraphic png;
  vcl::TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  bool failed = false;
  try {
    png.LoadFromStream(stream);
    velour::ClearTransparentWhite(png);
  } catch (const vcl::EInvalidGraphic&) {
    failed = true;
  } catch (const vcl::EReadError&) {
    failed = true;
  } catch (const velour::EGraphicCompression&) {
    failed = true;
  }
  if (failed ? !png.Empty() : png.Empty()) __builtin_trap();
  if (stream.Position() > stream.Size()) __builtin_trap();
  return 0;
}
