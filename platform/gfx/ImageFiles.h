// Readers and writers of the image file formats the platform knows itself:
// BMP (all common variants) and JPEG (through libjpeg-turbo). PNG has its own
// reader in the rendering core.
//
// Readers take the whole file as bytes, refuse anything malformed with
// InvalidImage (one line saying what is wrong) and refuse sizes beyond the
// bitmap limits with ImageTooLarge; they never read outside the bytes given.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/gfx/Bitmap.h"

namespace gfx {

class InvalidImage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when the bytes start like a BMP file ("BM").
bool LooksLikeBmp(std::span<const uint8_t> bytes);
// True when the bytes start like a JPEG file (FF D8 FF).
bool LooksLikeJpeg(std::span<const uint8_t> bytes);

// Decodes a BMP file: 1, 4, 8 bits with palettes (kept as paletted bitmaps
// with 2^bits entries, black beyond the file's own), 16 bits (5-5-5 or bit
// fields) and 24 bits (as 24-bit), 32 bits (as 32-bit, alpha kept when the
// file has an alpha mask, else 255), RLE4 and RLE8, bottom-up and top-down,
// core and info headers of every version. The row order of the result
// follows the file. Uncompressed pixel data that ends early is refused; RLE
// data that ends early keeps what was decoded (the rest is index 0).
Bitmap ReadBmp(std::span<const uint8_t> bytes);

// The length of the BMP file that starts the bytes, as its file header
// declares it, or all the bytes when the header declares no usable length.
// Lets a reader take one BMP from a longer stream.
size_t BmpFileLength(std::span<const uint8_t> bytes);

// Encodes a bitmap as a BMP file with a BITMAPINFOHEADER (a BITMAPV4HEADER
// with an alpha mask for 32-bit bitmaps), bottom-up, palette included.
// Raises std::invalid_argument for an empty bitmap, which no BMP can hold.
std::vector<uint8_t> WriteBmp(const Bitmap& bitmap);

// Decodes a baseline or progressive JPEG (grey, YCbCr, RGB, CMYK, YCCK) into
// a 24-bit bottom-up bitmap. libjpeg's errors become InvalidImage; it never
// exits the process. Data that ends early (even by only its end marker),
// damaged entropy-coded data and files of more than 1000 scans are refused.
Bitmap ReadJpeg(std::span<const uint8_t> bytes);

}  // namespace gfx
