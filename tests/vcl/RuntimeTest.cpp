// Runtime items: conversions, code page, file names, command line.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Conversions.h"
#include "platform/vcl/Exceptions.h"
#include "platform/vcl/FileUtils.h"
#include "platform/vcl/ParamStr.h"

namespace vcl {
namespace {

// TryStrToInt tries each case. Accepted text must give the same value through StrToInt, and
// rejected text must make StrToIntDef return its default of 99.
TEST(StrToInt, AcceptsWhatTheClassicConversionAccepts) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } const cases[] = {
      {"  42", true, 42},       {" -7", true, -7},          {"$1F", true, 31},     {" $ff", true, 255},
      {"-$10", true, -16},      {"$80000000", true, INT32_MIN}, {"42 ", false, 0}, {"\t42", false, 0},
      {"4 2", false, 0},        {"0x10", false, 0},         {"", false, 0},        {"   ", false, 0},
      {"+", false, 0},          {"2147483648", false, 0},   {"1e3", false, 0},
  };
  // Leading blanks are accepted, but a trailing blank or a leading tab is not. Hex needs a $
  // prefix, so "0x10" fails. "$80000000" wraps to INT32_MIN, while the decimal 2147483648 is out
  // of range and rejected.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t v = 0;
    ASSERT_EQ(TryStrToInt(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
      EXPECT_EQ(StrToInt(c.text), c.value);
    } else {
      EXPECT_EQ(StrToIntDef(c.text, 99), 99);
    }
  }
}

TEST(StrToInt, ErrorNamesTheTextExactly) {
  try {
    StrToInt(" 12x");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    // The message quotes the text with its leading space kept.
    EXPECT_STREQ(e.what(), "' 12x' is not a valid integer value");
  }
}

TEST(Floats, UseAPointWhateverTheLocale) {
  // A locale with a decimal comma, where the system has one.
  const char* old = std::setlocale(LC_ALL, nullptr);
  // The name is copied because the pointer that setlocale returns may be overwritten by the next
  // setlocale call.
  const std::string saved = old ? old : "C";
  const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {6.4, "6.4"}, {-0.5, "-0.5"}, {100, "100"}, {0, "0"}, {1e20, "1E20"}, {1.5e-7, "1.5E-7"}, {0.1 + 0.2, "0.3"},
      {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {-0.0, "0"},
  };
  // FloatToStr must give short text: 0.1 + 0.2 prints "0.3", and exponents use a capital E with no
  // plus sign or padding. 123456789012345 stays plain while 1e15 switches to exponent form, and
  // negative zero prints "0". StrToFloat must read each text back to the value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatToStr(c.value), c.text);
    EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value);
  }
  // Surrounding blanks and a leading plus sign are accepted here, unlike StrToInt, which rejects a
  // trailing blank.
  EXPECT_DOUBLE_EQ(StrToFloat(" 6.4 "), 6.4);
  EXPECT_DOUBLE_EQ(StrToFloat("+2.5e1"), 25);
  // A decimal comma is rejected even under a locale that uses one.
  for (const char* bad : {"6,4", "", "abc", "1.2.3", "++1"}) {
    SCOPED_TRACE(bad);
    double v = 0;
    EXPECT_FALSE(TryStrToFloat(bad, v));
  }
  try {
    StrToFloat("6,4");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'6,4' is not a valid floating point value");
  }
  // Restores the saved locale so that later tests do not run under the German one.
  std::setlocale(LC_ALL, saved.c_str());
  if (!comma) GTEST_LOG_(INFO) << "no de_DE locale here; checked in the C locale only";
}

TEST(CodePage, Windows1252ToAndFromUtf8) {
  EXPECT_EQ(AnsiToUtf8("caf\xE9 \x80 \x9F"), "caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8");
  EXPECT_EQ(AnsiToUtf8("\x81"), "\xC2\x81");  // undefined byte: the C1 control
  std::string out;
  // Utf8ToAnsi returns false when a character has no byte, yet it still fills out and puts '?' in
  // that place.
  EXPECT_TRUE(Utf8ToAnsi("caf\xC3\xA9 \xE2\x82\xAC", out));
  EXPECT_EQ(out, "caf\xE9 \x80");
  EXPECT_FALSE(Utf8ToAnsi("\xE4\xB8\xAD x", out));  // a CJK character has no byte
  EXPECT_EQ(out, "? x");
  // A lead byte with no continuation byte is treated as unmappable too.
  EXPECT_FALSE(Utf8ToAnsi("\xC3", out));
  EXPECT_EQ(out, "?");
  std::string all;
  // Every byte from 1 to 255 must survive the round trip, so each byte, undefined ones included,
  // maps to its own distinct character.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(CodePage, CaseMappingCoversTheCodePage) {
  // Case mapping also covers bytes above 127, while some high bytes are left unchanged by both
  // UpperCase and LowerCase.
  EXPECT_EQ(UpperCase("abc\xE9\xFF\x9A\x9C\x9E\xF7\xDF_1"), "ABC\xC9\x9F\x8A\x8C\x8E\xF7\xDF_1");
  EXPECT_EQ(LowerCase("ABC\xC9\x9F\x8A\x8C\x8E\xD7"), "abc\xE9\xFF\x9A\x9C\x9E\xD7");
  EXPECT_TRUE(SameText("Caf\xC9", "cAF\xE9"));
  EXPECT_FALSE(SameText("abc", "abd"));
  // '_' is 0x5F, which is below 'a' (0x61) but above 'A' (0x41). A negative result therefore shows
  // that letters are folded to lower case before comparing.
  EXPECT_LT(CompareText("_a", "Ab"), 0);
  EXPECT_LT(CompareText("abc", "ABCD"), 0);
  EXPECT_EQ(CompareText("Birch", "bIRCH"), 0);
}

TEST(CodePage, TrimRemovesBlanksAndControls) {
  // Control bytes such as 0x01 are trimmed like blanks, while the inner space is kept.
  EXPECT_EQ(Trim(" \t\r\n x y \x01"), "x y");
  EXPECT_EQ(TrimLeft("  x "), "x ");
  EXPECT_EQ(TrimRight("  x \n"), "  x");
  EXPECT_EQ(Trim("   "), "");
}

TEST(FileNames, BothDelimiters) {
  struct Case {
    const char* name;
    const char* path;
    const char* file;
    const char* ext;
  } const cases[] = {
      {"c:\\Skins\\Garnet.vsz", "c:\\Skins\\", "Garnet.vsz", ".vsz"},
      {"/tmp/skins/Birch", "/tmp/skins/", "Birch", ""},
      {"F:\\Temp/mixed\\a.b.c", "F:\\Temp/mixed\\", "a.b.c", ".c"},
      {"dir.d\\noext", "dir.d\\", "noext", ""},
      {"plain.txt", "", "plain.txt", ".txt"},
      {"trailing\\", "trailing\\", "", ""},
  };
  // Both '\' and '/' count as delimiters, and the path keeps its trailing delimiter. The extension
  // starts at the last dot after the last delimiter, so "dir.d\noext" has none, and a name ending
  // in a delimiter has an empty file name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtractFilePath(c.name), c.path);
    EXPECT_EQ(ExtractFileName(c.name), c.file);
    EXPECT_EQ(ExtractFileExt(c.name), c.ext);
  }
  EXPECT_EQ(ChangeFileExt("a\\b.vsz", ".dat"), "a\\b.dat");
  EXPECT_EQ(IncludeTrailingPathDelimiter("c:\\Skins"), "c:\\Skins\\");
  // A delimiter is appended only when neither kind already ends the path.
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/"), "/tmp/");
  // Backslashes become slashes, and the name is converted from the code page to UTF-8.
  EXPECT_EQ(ToSystemPath("a\\b\\caf\xE9"), "a/b/caf\xC3\xA9");
}

class FileSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the fixture address make the directory name unique across runs and
    // fixtures.
    dir_ = std::filesystem::temp_directory_path() /
           ("vcl-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir_ / "Skins" / "Folder");
    std::ofstream(dir_ / "Skins" / "Garnet.vsz") << "x";
    std::ofstream(dir_ / "Skins" / "caf\xC3\xA9.vsz") << "yy";
    std::ofstream(dir_ / "Skins" / ".hidden") << "z";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The tail is appended directly to the directory path, so each tail starts with its own
  // delimiter of either kind.
  std::string Ansi(const std::string& tail) const { return dir_.string() + tail; }
  std::filesystem::path dir_;
};

TEST_F(FileSystem, ExistenceWithEitherDelimiter) {
  EXPECT_TRUE(FileExists(Ansi("\\Skins\\Garnet.vsz")));
  EXPECT_TRUE(FileExists(Ansi("/Skins/Garnet.vsz")));
  // The file was created under its UTF-8 name but is found through its code-page spelling.
  EXPECT_TRUE(FileExists(Ansi("\\Skins\\caf\xE9.vsz")));
  EXPECT_FALSE(FileExists(Ansi("\\Skins\\Folder")));
  EXPECT_TRUE(DirectoryExists(Ansi("\\Skins\\Folder")));
  EXPECT_FALSE(DirectoryExists(Ansi("\\Skins\\Garnet.vsz")));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(DirectoryExists(Ansi("\\Nothing")));
}

TEST_F(FileSystem, FindFirstSkipsDotNamesAndHonoursDirectories) {
  std::set<std::string> found;
  TSearchRec rec;
  // FindFirst and FindNext return 0 while they have a match. Each entry joins the name, a slash
  // for a directory, and the size, so "Folder/0" is the directory. ".", ".." and ".hidden" must
  // not appear.
  for (int r = FindFirst(Ansi("\\Skins\\*.*"), faAnyFile, rec); r == 0; r = FindNext(rec)) {
    found.insert(rec.Name + (rec.Attr & faDirectory ? "/" : "") + std::to_string(rec.Size));
  }
  FindClose(rec);
  EXPECT_EQ(found, (std::set<std::string>{"Folder/0", "Garnet.vsz1", "caf\xE9.vsz2"}));
  found.clear();
  // An attribute mask of 0 leaves out directories, and "*.VSZ" matches the lower-case ".vsz"
  // files.
  for (int r = FindFirst(Ansi("/Skins/*.VSZ"), 0, rec); r == 0; r = FindNext(rec)) found.insert(rec.Name);
  EXPECT_EQ(found, (std::set<std::string>{"Garnet.vsz", "caf\xE9.vsz"}));
  EXPECT_NE(FindFirst(Ansi("\\Missing\\*.*"), faAnyFile, rec), 0);
}

// ParamCount leaves out the program name. Arguments are converted from UTF-8 to the code page, and
// an index outside 0 to ParamCount gives an empty string.
TEST(CommandLine, ParamStrIsInTheCodePage) {
  const char* argv[] = {"/usr/bin/showcase", "/VLVER", "caf\xC3\xA9"};
  SetCommandLine(3, argv);
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_EQ(ParamStr(0), "/usr/bin/showcase");
  EXPECT_EQ(ParamStr(1), "/VLVER");
  EXPECT_EQ(ParamStr(2), "caf\xE9");
  EXPECT_EQ(ParamStr(3), "");
  EXPECT_EQ(ParamStr(-1), "");
}

}  // namespace
}  // namespace vcl
