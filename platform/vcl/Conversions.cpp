/*
 * Parses and formats integers and floating-point numbers with a fixed "." separator. The throwing
 * and defaulting forms call the Try parsers, so all of them accept the same text. FloatToStr
 * rewrites the library's exponent form into an upper-case, unpadded one.
 */
#include "platform/vcl/Conversions.h"

#include <charconv>
#include <cmath>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Exceptions.h"

namespace vcl {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool TryStrToInt(std::string_view text, int32_t& value, bool allow_c_hex) {
  // Only spaces are skipped, and only before the sign; trailing blanks make the text invalid.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (allow_c_hex && i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Fails when nothing follows the sign or prefix, as for "", "-" or "$".
  if (i >= text.size()) return false;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int d = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (d < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    // Checked after each digit, so a long input fails before the 64-bit sum can wrap.
    if (magnitude > 0xFFFFFFFFu) return false;
  }
  if (hex) {
    // Hexadecimal keeps the bit pattern: negation wraps in 64 bits and the low 32 bits are kept,
    // so "$FFFFFFFF" and "-$1" both give -1.
    const auto bits = static_cast<uint32_t>(negative ? (0 - magnitude) : magnitude);
    value = static_cast<int32_t>(bits);
    return true;
  }
  // Decimal allows one more on the negative side: "-2147483648" passes, "2147483648" fails.
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (magnitude > limit) return false;
  value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
  return true;
}

int32_t StrToInt(std::string_view text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

int32_t StrToIntDef(std::string_view text, int32_t def) {
  int32_t value = 0;
  return TryStrToInt(text, value) ? value : def;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string IntToHex(uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  do {
    out.insert(out.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value != 0);
  // Zero still yields "0" from the loop above. Shorter results get leading zeros and longer ones
  // are never cut: IntToHex(255, 4) gives "00FF".
  if (static_cast<int>(out.size()) < digits) out.insert(0, static_cast<size_t>(digits) - out.size(), '0');
  return out;
}

std::string FloatToStr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Negative zero is written as "0": "-0" would read back as an integer.
  if (value == 0) value = 0;
  char buf[64];
  // Shortest text that reads back as the same value, but no more than 15
  // significant digits, as the platform writes them.
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string text(buf, r.ptr);
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // "1.5e-07" -> "1.5E-7", "1e+20" -> "1E20".
  std::string mantissa = text.substr(0, e);
  int exponent = 0;
  // Integer parsing takes a "-" but not a "+", so a "+" sign is stepped over: "1e+20" gives 20,
  // "1.5e-07" gives -7.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  return mantissa + "E" + std::to_string(exponent);
}

bool TryStrToFloat(std::string_view text, double& value) {
  text = Trim(text);
  // The standard parser rejects a leading "+", so one is removed here; a second "+" ("++1") is
  // refused on the next line.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The whole trimmed text must be consumed; "1.5x" parses "1.5" but fails this check.
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

double StrToFloat(std::string_view text) {
  double value = 0;
  if (!TryStrToFloat(text, value)) throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  return value;
}

}  // namespace vcl
