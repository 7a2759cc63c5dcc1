/*
 * Converts between Windows-1252 bytes and UTF-8, and does case mapping, case-insensitive
 * comparison and trimming on code-page text. Bytes 0x80-0x9F go through a 32-entry table of
 * Unicode values, and every other byte is its own code point; the same rule is used in both
 * directions. Case work is byte by byte on the code page. The trim functions return views into the
 * caller's text rather than copies.
 */
#include "platform/vcl/AnsiStrings.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/gfx/FontUtf8.h"

namespace vcl {
namespace {

// Unicode of the bytes 0x80-0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t UnicodeOf(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : c; }

// Writes one to three bytes, never four: every value UnicodeOf yields is below 0x10000. Example:
// code point 0xE9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string AnsiToUtf8(std::string_view text) {
  std::string out;
  // Only a lower bound: each input byte becomes at least one output byte, and up to three.
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, UnicodeOf(static_cast<unsigned char>(c)));
  return out;
}

// Code points 0x80-0x9F only map back when the table holds them, and then to their own byte. Code
// points missing from both ranges give -1 after the linear search.
int AnsiCharOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

bool Utf8ToAnsi(std::string_view text, std::string& out) {
  out.clear();
  bool exact = true;
  for (char32_t cp : gfx::DecodeUtf8(text)) {
    // A malformed sequence decodes to kReplacementCharacter and so becomes '?'.
    const int c = cp == gfx::kReplacementCharacter ? -1 : AnsiCharOf(cp);
    // The loop does not stop at the first failure, so the whole text is converted and only the
    // flag records the loss.
    exact = exact && c >= 0;
    out += c >= 0 ? static_cast<char>(c) : '?';
  }
  return exact;
}

std::string Utf8ToAnsi(std::string_view text) {
  std::string out;
  Utf8ToAnsi(text, out);
  return out;
}

// Letters 0xE0-0xFE sit 0x20 above their capitals, skipping 0xF7. Three pairs are 0x10 apart, and
// 0xFF pairs with 0x9F. Any other byte comes back unchanged.
char UpCase(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char>(c - 0x20);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<char>(c - 0x10);
  if (c == 0xFF) return static_cast<char>(0x9F);
  return ch;
}

// The exact inverse of UpCase over the same pairs. Example: 0x8A becomes 0x9A.
char LoCase(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char>(c + 0x20);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<char>(c + 0x10);
  if (c == 0x9F) return static_cast<char>(0xFF);
  return ch;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpCase(c);
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LoCase(c);
  return out;
}

// Compares the lower-case forms as unsigned bytes, so bytes from 0x80 up sort after all ASCII.
// When one text is a prefix of the other, the shorter sorts first. Examples: ("Ab", "aB") gives 0,
// and ("a", "ab") gives -1.
int CompareText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(LoCase(a[i]));
    const auto y = static_cast<unsigned char>(LoCase(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The length test comes first, so texts of different lengths skip the byte loop.
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

// The result points into text and is only valid while the caller's buffer lives.
std::string_view TrimLeft(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  return text.substr(b);
}

std::string_view TrimRight(std::string_view text) {
  size_t e = text.size();
  while (e > 0 && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(0, e);
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

}  // namespace vcl
