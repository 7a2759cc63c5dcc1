// The BMP reader on arbitrary bytes: it may refuse them, never crash, hang or
// read outside them. What it accepts must survive a round trip through the
// writer unchanged.
#include <cstddef>
#include <cstdint>

#include "platform/gfx/ImageFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const gfx::Bitmap image = gfx::ReadBmp({data, size});
    gfx::Bitmap back = gfx::ReadBmp(gfx::WriteBmp(image));
    back.SetOrder(image.Order());
    if (!(back == image)) __builtin_trap();
  } catch (const gfx::InvalidImage&) {
  } catch (const gfx::ImageTooLarge&) {
  }
  return 0;
}
