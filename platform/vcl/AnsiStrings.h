// Strings of the class library. Every std::string of the platform holds text
// in one single-byte code page, Windows-1252; text becomes UTF-8 only at the
// edges (file names given to the system, the command line, the form
// description's quoted strings, text handed to the font engine).
#pragma once

#include <string>
#include <string_view>

namespace vcl {

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined map to
// the C1 controls of the same value, as the system's own conversion does.
std::string AnsiToUtf8(std::string_view text);
// UTF-8 to Windows-1252: characters outside the code page and malformed
// sequences become '?'. Returns false when that happened.
bool Utf8ToAnsi(std::string_view text, std::string& out);
std::string Utf8ToAnsi(std::string_view text);
// The code page byte of one Unicode character, or -1 when it has none.
int AnsiCharOf(char32_t code_point);

// Case mapping over the whole code page: a-z, the accented letters E0-FE
// (not F7), and the pairs 9A/8A, 9C/8C, 9E/8E, FF/9F. Other bytes unchanged.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
char UpCase(char c);
char LoCase(char c);
// Equality and order without regard to letter case. The order compares the
// lower-case forms byte by byte, so "_" sorts before letters and digits
// before letters.
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);

// Blanks and control characters (bytes up to 0x20) removed at both ends, at
// the start or at the end.
std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

}  // namespace vcl
