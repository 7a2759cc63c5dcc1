// UTF-8 decoding for the text engine.
#pragma once

#include <string>
#include <string_view>

namespace gfx {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code points of text. Each malformed sequence (a stray continuation
// byte, a lead byte cut short by the end or by a non-continuation byte, an
// overlong form, a surrogate, a value beyond U+10FFFF, bytes F8-FF) becomes
// one U+FFFD; nothing is read past the end.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace gfx
