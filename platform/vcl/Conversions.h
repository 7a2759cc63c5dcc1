// Conversions between numbers and text. Numbers are written and read with
// "." as the decimal separator whatever the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

// Strict conversion as the platform's StrToInt: leading blanks, an optional
// sign, then decimal digits or "$" and hexadecimal digits, within 32 bits
// (hexadecimal covers the whole bit pattern: "$FFFFFFFF" is -1). Nothing may
// follow the digits. Raises EConvertError "'<text>' is not a valid integer
// value" otherwise.
int32_t StrToInt(std::string_view text);
int32_t StrToIntDef(std::string_view text, int32_t def);
// As StrToInt without raising; "0x"/"0X" hexadecimal is also accepted when
// allow_c_hex is set (the INI reader's integers).
bool TryStrToInt(std::string_view text, int32_t& value, bool allow_c_hex = false);
std::string IntToStr(int64_t value);
// Upper-case hexadecimal with at least digits digits ("00FF").
std::string IntToHex(uint64_t value, int digits);

// Shortest general form with up to 15 significant digits: "6.4", "-0.5",
// "100", "1E20", "1.5E-7" (scientific below 1E-4 and from 1E15 up); negative
// zero as "0".
std::string FloatToStr(double value);
// Leading and trailing blanks allowed; "." separator; optional exponent.
// Raises EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(std::string_view text);
bool TryStrToFloat(std::string_view text, double& value);

}  // namespace vcl
