/*
 * Decodes UTF-8 one sequence at a time. ASCII passes through unchanged. For other bytes,
 * ClassifyLead gives the length, the payload bits and the smallest value allowed for that length.
 * Continuation bytes then add six bits each, and the result is checked before it is kept.
 */
#include "platform/gfx/FontUtf8.h"

#include <cstdint>

namespace gfx {

namespace {

struct LeadByte {
  int length = 0;  // 0: not a lead byte
  char32_t bits = 0;
  char32_t smallest = 0;  // below this the form is overlong
};

constexpr LeadByte ClassifyLead(uint8_t b) {
  // Example: C3 A9 gives bits 3, then (3 << 6) | 0x29 = 0xE9. C0 80 gives 0, which is below 0x80
  // and so is overlong.
  if ((b & 0xE0) == 0xC0) return {2, char32_t{b} & 0x1F, 0x80};
  if ((b & 0xF0) == 0xE0) return {3, char32_t{b} & 0x0F, 0x800};
  if ((b & 0xF8) == 0xF0) return {4, char32_t{b} & 0x07, 0x10000};
  return {};
}

constexpr bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    const LeadByte kind = ClassifyLead(lead);
    // Stray continuation bytes and F8–FF each become one U+FFFD and use up one byte.
    if (kind.length == 0) {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    char32_t code = kind.bits;
    size_t taken = 1;
    // Accumulation stops at a byte that is not a continuation byte, and that byte then starts the
    // next sequence.
    while (taken < static_cast<size_t>(kind.length) && i + taken < text.size() &&
           IsContinuation(static_cast<uint8_t>(text[i + taken]))) {
      code = (code << 6) | (static_cast<uint8_t>(text[i + taken]) & 0x3F);
      ++taken;
    }
    i += taken;
    const bool complete = taken == static_cast<size_t>(kind.length);
    // Example: F4 90 80 80 decodes to 0x110000, which is above U+10FFFF, so it becomes U+FFFD. ED
    // A0 80 is a surrogate and is also replaced.
    const bool valid = complete && code >= kind.smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    out.push_back(valid ? code : kReplacementCharacter);
  }
  return out;
}

}  // namespace gfx
