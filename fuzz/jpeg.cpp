// The JPEG reader on arbitrary bytes: libjpeg's errors must come back as
// InvalidImage, never as a crash, an exit() or an endless decode.
#include <cstddef>
#include <cstdint>

#include "platform/gfx/ImageFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const gfx::Bitmap image = gfx::ReadJpeg({data, size});
    if (image.Format() != gfx::PixelFormat::pf24bit || image.Empty()) __builtin_trap();
  } catch (const gfx::InvalidImage&) {
  } catch (const gfx::ImageTooLarge&) {
  }
  return 0;
}
