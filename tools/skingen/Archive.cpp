/*
 * Builds the archive in one buffer. PutInt32 writes each count and size as four little-endian
 * bytes and throws std::length_error for negative values or values above INT32_MAX. Each member's
 * content goes through ZlibCompress.
 */
#include "tools/skingen/Archive.h"

#include <zlib.h>

#include <stdexcept>

namespace skingen {

namespace {

void PutInt32(std::vector<uint8_t>& out, int64_t value) {
  if (value < 0 || value > INT32_MAX) throw std::length_error("archive field beyond 32 bits");
  const auto v = static_cast<uint32_t>(value);
  // Lowest byte first: 300 is written as 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& bytes) {
  // compressBound gives the worst-case size; compress2 lowers size to the bytes it actually wrote,
  // and resize trims the rest.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib compression failed");
  out.resize(size);
  return out;
}

std::vector<uint8_t> PackArchive(const std::vector<Member>& members) {
  std::vector<uint8_t> out = {'V', 'S', 'z', 'f'};
  PutInt32(out, static_cast<int64_t>(members.size()));
  for (const Member& m : members) {
    PutInt32(out, static_cast<int64_t>(m.name.size()));
    out.insert(out.end(), m.name.begin(), m.name.end());
    PutInt32(out, static_cast<int64_t>(m.bytes.size()));
    // The compressed length is never written, so only the zlib stream's own end marks where the
    // next member begins.
    const std::vector<uint8_t> stream = ZlibCompress(m.bytes);
    out.insert(out.end(), stream.begin(), stream.end());
  }
  return out;
}

}  // namespace skingen
