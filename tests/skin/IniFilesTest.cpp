// The memory INI reader and the integer conversions the options rely on.
#include <gtest/gtest.h>

#include "platform/vcl/IniFiles.h"

namespace vcl {
namespace {

// One text with the expected success and value from the strict call (no third argument) and the
// lenient call (third argument true).
struct IntCase {
  const char* text;
  bool strict_ok;
  int32_t strict_value;
  bool lenient_ok;
  int32_t lenient_value;
};

// Both modes take a signed decimal and "$" hex after leading spaces; only the lenient one also
// takes "0x" or "0X". "$FFFFFFFF" fits 32 bits and reads as -1, while "2147483648" and
// "$100000000" overflow and fail. Tabs, trailing blanks, a blank after the sign and a lone "-" or
// "$" fail in both modes.
TEST(StrToInt, AcceptsDecimalAndDollarHexOnlyWhenStrict) {
  const IntCase cases[] = {
      {"42", true, 42, true, 42},
      {"-001", true, -1, true, -1},
      {"+7", true, 7, true, 7},
      {"$FF", true, 255, true, 255},
      {"$FFFFFFFF", true, -1, true, -1},
      {"0x1F", false, 0, true, 31},
      {"0X1f", false, 0, true, 31},
      {"2147483647", true, 2147483647, true, 2147483647},
      {"-2147483648", true, INT32_MIN, true, INT32_MIN},
      {"2147483648", false, 0, false, 0},
      {"$100000000", false, 0, false, 0},
      {"", false, 0, false, 0},
      {"abc", false, 0, false, 0},
      {"12 ", false, 0, false, 0},
      {" 42", true, 42, true, 42},
      {"   -5", true, -5, true, -5},
      {"  $10", true, 16, true, 16},
      {" 0x10", false, 0, true, 16},
      {"- 5", false, 0, false, 0},
      {"\t5", false, 0, false, 0},
      {"  ", false, 0, false, 0},
      {"-", false, 0, false, 0},
      {"$", false, 0, false, 0},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.text);
    // v is reused for both calls, and its value is compared only after a call that succeeds.
    int32_t v = 0;
    EXPECT_EQ(TryStrToInt(c.text, v), c.strict_ok);
    if (c.strict_ok) {
      EXPECT_EQ(v, c.strict_value);
    }
    EXPECT_EQ(TryStrToInt(c.text, v, true), c.lenient_ok);
    if (c.lenient_ok) {
      EXPECT_EQ(v, c.lenient_value);
    }
  }
}

// The message text is compared exactly, quotes included.
TEST(StrToInt, RaisesThePlatformConversionError) {
  try {
    StrToInt("abc");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
  EXPECT_THROW(StrToInt(""), EConvertError);
}

TEST(MemIniFile, ReadingRules) {
  // Worked: "[ First ]" is trimmed to First, and First and FIRST stay separate in ReadSections
  // though lookups ignore case and use the last one, whose only key is "other", so "name" gives
  // "?". CR, LF and CRLF all end lines; the key before any header, the comment and the line
  // without "=" give no key.
  const TMemIniFile ini(
      "KEY=before any section\r\n"
      "  [ First ]  \r"
      "; comment=1\n"
      "\tName = Value with = sign \t\n"
      "no equals sign here\n"
      "key2=\n"
      "[second]\n"
      "a=1\n"
      "A=2\n"
      "[FIRST]\n"
      "other=x\n");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"First", "second", "FIRST"}));
  // Repeated sections and keys: lookups find the last occurrence.
  EXPECT_EQ(ini.ReadString("first", "other", "?"), "x");
  EXPECT_EQ(ini.ReadString("first", "name", "?"), "?");
  EXPECT_EQ(ini.ReadString("SECOND", "a", "?"), "2");
  // ReadSection lists both spellings as written, though ReadString answers with the later one.
  EXPECT_EQ(ini.ReadSection("second"), (std::vector<std::string>{"a", "A"}));
  EXPECT_FALSE(ini.SectionExists("KEY"));
  EXPECT_EQ(ini.ReadInteger("second", "a", -1), 2);
}

TEST(MemIniFile, ValuesAreTrimmedAndSplitAtTheFirstEquals) {
  // Worked: "  Name = Value with = sign \t" splits at the first "=" into key Name and value "Value
  // with = sign".
  const TMemIniFile ini("[S]\n  Name = Value with = sign \t\nEmpty=\n");
  EXPECT_EQ(ini.ReadString("s", "NAME", "?"), "Value with = sign");
  EXPECT_TRUE(ini.ValueExists("s", "empty"));
  EXPECT_EQ(ini.ReadString("s", "empty", "?"), "");
  // An empty value exists and reads as "", but as an integer it falls back to the default 7.
  EXPECT_EQ(ini.ReadInteger("s", "empty", 7), 7);
}

TEST(MemIniFile, AByteOrderMarkHidesTheFirstHeader) {
  // The UTF-8 byte order mark stays part of the first line, so that line is no GLOBALINFO header;
  // the next section reads normally.
  const TMemIniFile ini("\xEF\xBB\xBF[GLOBALINFO]\nVERSION=6.4\n[NEXT]\nA=1\n");
  EXPECT_FALSE(ini.SectionExists("GLOBALINFO"));
  EXPECT_EQ(ini.ReadString("NEXT", "A", ""), "1");
}

TEST(MemIniFile, StringListsKeepTheFirstRepeatedKey) {
  TMemIniFile ini;
  // With FirstWins the first of keys that differ only in case answers.
  ini.SetStrings({"[S]", "A=1", "a=2"}, TIniRepeats::FirstWins);
  EXPECT_EQ(ini.ReadString("S", "A", ""), "1");
}

TEST(MemIniFile, NulBytesAndLongLinesAreJustText) {
  // Worked: a 2^20-character value, then a NUL and "y", reads back as 2^20 + 2 characters; the NUL
  // ends neither line nor value, and B on the next line still parses.
  std::string text = "[S]\nA=";
  text += std::string(1 << 20, 'x');
  text += '\0';
  text += "y\nB=2";
  const TMemIniFile ini(text);
  EXPECT_EQ(ini.ReadString("S", "A", "").size(), (1u << 20) + 2);
  EXPECT_EQ(ini.ReadInteger("S", "B", 0), 2);
}

}  // namespace
}  // namespace vcl
