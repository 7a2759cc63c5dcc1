// Our skins are generated: the committed assets must be exactly what the
// generator draws today, and they must hold what the program relies on
// (member lists of the internal skins, Birch's base values, version 6.4,
// master rectangles inside their master).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "skin/vlSkinPack.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Runs the skin generator once for the whole suite into a temporary folder, compares what it draws
// byte for byte with the committed assets, and checks the committed .vsz archives. Archives are
// decoded through ReadPackageMembers, their Options.dat is split into sections by ReadOptions, and
// values are looked up through Keys. Members are found by name without regard to case through
// Upper and FindMember. The checks cover member counts and file sizes, pinned option values,
// agreement with the unpacked folders, and master rectangles lying inside the master bitmap.
// ReadAll returns a whole file as bytes.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Member {
  std::string name;
  std::vector<uint8_t> content;
};

// Little-endian 32-bit read: bytes 36 00 00 00 give 54; at() throws out_of_range when fewer than
// four bytes remain.
int32_t Int32At(const std::vector<uint8_t>& b, size_t pos) {
  return static_cast<int32_t>(b.at(pos) | (b.at(pos + 1) << 8) | (b.at(pos + 2) << 16) |
                              (static_cast<uint32_t>(b.at(pos + 3)) << 24));
}

// Reads a whole archive and insists that its last stream ends at its last byte.
std::vector<Member> ReadArchive(const std::vector<uint8_t>& bytes) {
  vcl::TMemoryStream source(bytes);
  std::vector<Member> members;
  velour::ReadPackageMembers(source, [&](std::string name, std::vector<uint8_t> content) {
    members.push_back({std::move(name), std::move(content)});
  });
  // Leftover bytes are thrown as an error, which fails the calling test.
  if (source.Position() != source.Size()) throw std::runtime_error("bytes after the last member");
  return members;
}

using Section = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

// The options text as sections of key/value pairs, in file order.
std::vector<Section> ReadOptions(const std::vector<uint8_t>& text) {
  // Lines break at CR or LF, so CRLF yields an empty line that flush skips. Lines starting with
  // ';' are dropped, as are keys before any section. A key line splits at its first '=', so
  // "A=b=c" gives key A and value "b=c". No spaces are trimmed.
  std::vector<Section> sections;
  std::string line;
  const auto flush = [&] {
    if (line.empty() || line[0] == ';') return;
    // "[GLOBALINFO]" becomes section GLOBALINFO.
    if (line.front() == '[' && line.back() == ']') {
      sections.push_back({line.substr(1, line.size() - 2), {}});
    } else if (const size_t eq = line.find('='); eq != std::string::npos && !sections.empty()) {
      sections.back().second.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
  };
  for (const uint8_t c : text) {
    if (c == '\r' || c == '\n') {
      flush();
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  // Catches a last line with no line break after it.
  flush();
  return sections;
}

// Uses the first section of that name; a missing one gives an empty map, so a later .at() throws.
// Among duplicate keys in a section, the map range constructor keeps the first.
std::map<std::string, std::string> Keys(const std::vector<Section>& sections, const std::string& name) {
  for (const auto& [section, keys] : sections)
    if (section == name) return {keys.begin(), keys.end()};
  return {};
}

std::string Upper(std::string s) {
  // The cast to unsigned char keeps toupper defined for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// upperName must already be in capitals, since only the member names are upper-cased here.
const Member* FindMember(const std::vector<Member>& members, const std::string& upperName) {
  const auto it = std::find_if(members.begin(), members.end(), [&](const Member& m) { return Upper(m.name) == upperName; });
  return it == members.end() ? nullptr : &*it;
}

// Garnet is packed but not internal; the last two tests go over all four skins.
const char* const kSkins[] = {"Birch (internal)", "Cobalt (internal)", "Dune (internal)", "Garnet"};

class SkinGenerator : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process number keeps concurrent runs apart. The path lives on the heap so that setup and
    // teardown share it across the suite.
    out_ = new fs::path(fs::temp_directory_path() / ("skingen-test-" + std::to_string(::getpid())));
    fs::remove_all(*out_);
    // Both paths are quoted so that spaces in them survive the shell.
    const std::string command = std::string("\"") + SKINGEN_PATH + "\" \"" + out_->string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*out_);
    delete out_;
  }
  // Reads the committed archive from the source tree, not the generator's output.
  static std::vector<Member> Archive(const std::string& skin) {
    return ReadArchive(ReadAll(fs::path(velour::test::SourceFile("assets/skins")) / (skin + ".vsz")));
  }
  static fs::path* out_;
};

fs::path* SkinGenerator::out_ = nullptr;

// Keys are paths relative to root, so both trees compare name for name.
std::map<std::string, std::vector<uint8_t>> FilesUnder(const fs::path& root) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = ReadAll(entry.path());
  return files;
}

TEST_F(SkinGenerator, CommittedAssetsAreWhatTheGeneratorDraws) {
  // Checks both ways: every generated file must be committed and identical, and every committed
  // file must still be generated.
  for (const char* folder : {"skins", "shadows"}) {
    const auto committed = FilesUnder(fs::path(velour::test::SourceFile("assets")) / folder);
    const auto generated = FilesUnder(*out_ / folder);
    // Keeps an empty output from passing vacuously.
    ASSERT_FALSE(generated.empty());
    for (const auto& [name, bytes] : generated) {
      const auto it = committed.find(name);
      ASSERT_NE(it, committed.end()) << "not committed: assets/" << folder << "/" << name;
      EXPECT_TRUE(it->second == bytes) << "differs from the generator's output: assets/" << folder << "/" << name
                                       << " (run scripts/generate-skins)";
    }
    for (const auto& [name, bytes] : committed)
      EXPECT_TRUE(generated.contains(name)) << "no longer generated: assets/" << folder << "/" << name;
  }
}

TEST_F(SkinGenerator, InternalArchivesHoldTheStatedMembers) {
  const struct {
    const char* skin;
    size_t members;
    size_t bytes;
  } cases[] = {{"Birch (internal)", 10, 41407}, {"Cobalt (internal)", 6, 32689}, {"Dune (internal)", 11, 113463}};
  for (const auto& c : cases) {
    EXPECT_EQ(fs::file_size(fs::path(velour::test::SourceFile("assets/skins")) / (std::string(c.skin) + ".vsz")), c.bytes)
        << c.skin;
    const auto members = Archive(c.skin);
    ASSERT_EQ(members.size(), c.members) << c.skin;
    EXPECT_EQ(members.front().name, "Options.dat") << c.skin;
    // Options.dat must come first, and only once in any letter case.
    EXPECT_EQ(std::count_if(members.begin(), members.end(), [](const Member& m) { return Upper(m.name) == "OPTIONS.DAT"; }), 1)
        << c.skin;
  }
  std::vector<std::string> names;
  for (const Member& m : Archive("Birch (internal)")) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Options.dat", "ButtonHuge.bmp", "greenbtn.bmp", "Master.bmp", "redbtn.bmp",
                                             "yellowbtn.bmp", "GlowBlue.png", "GlowRed.png", "GlowYellow.png", "body_bg.jpg"}));
  // The options member: 13118 bytes, 2730 bytes as a zlib stream.
  const Member options = Archive("Birch (internal)").front();
  EXPECT_EQ(options.content.size(), 13118u);
  const velour::TvlPackMember alone{options.name, options.content};
  // The expected size adds the 4-byte name length, the 11 letters of Options.dat, the 4-byte size
  // field and the 2730-byte stream to 8 further bytes.
  EXPECT_EQ(velour::WritePackage({&alone, 1}).size(), 8 + 4 + 11 + 4 + 2730u);
}

TEST_F(SkinGenerator, BirchCarriesItsBaseValues) {
  const auto global = Keys(ReadOptions(Archive("Birch (internal)").front().content), "GLOBALINFO");
  const std::map<std::string, std::string> expected = {
      {"VERSION", "6.4"},      {"COLOR", "15395563"},      {"HOTCOLOR", "16777215"},     {"FONTCOLOR", "0"},
      {"TCLEFT", "16777215"},  {"TCTOP", "255"},           {"TCRIGHT", "-1"},            {"TCBOTTOM", "12482872"},
      {"SHADOW1OFFSET", "1"},  {"SHADOW1BLUR", "3"},       {"SHADOW1COLOR", "5131854"}, {"BIKEEPHUE", "1"},
      {"BICONCLOSEGLOW", "1"}, {"BICONCLOSE", "!REDBTN.BMP!3!1!2!0007!0007!0007!0007"}};
  // Only the listed keys are checked; at() throws if one is missing.
  for (const auto& [key, value] : expected) EXPECT_EQ(global.at(key), value) << key;
}

// Values whose places in the master are fixed, not allocated.
TEST_F(SkinGenerator, FixedMasterValuesKeepTheirPlaces) {
  const struct {
    const char* skin;
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"Birch (internal)", "GLOBALINFO", "CHECK", "@0175@0050@0189@0088@1@1"},
      {"Birch (internal)", "GROUPBOX", "BORDERSMASK", "^0088^0019^0103^0034^0001^0001^0001^0001^1^0^1^1"},
      {"Birch (internal)", "MAINMENU", "PATTERN", "~0000~0081~0060~0133~00"},
      {"Birch (internal)", "BUTTON", "GLOW0", "!GLOWBLUE.PNG!1!0!4"},
      {"Birch (internal)", "FORM", "PATTERN", "BODY_BG.JPG"},
      {"Dune (internal)", "DRAGBAR", "PATTERN", "~0028~0028~0030~0030~10~0"},
  };
  for (const auto& c : cases) {
    // Each case reads and parses its archive anew.
    EXPECT_EQ(Keys(ReadOptions(Archive(c.skin).front().content), c.section).at(c.key), c.value)
        << c.skin << " " << c.section << " " << c.key;
  }
}

TEST_F(SkinGenerator, EveryPackedSkinIsVersion64AndMatchesItsFolder) {
  for (const char* skin : kSkins) {
    const auto members = Archive(skin);
    EXPECT_EQ(Keys(ReadOptions(members.front().content), "GLOBALINFO").at("VERSION"), "6.4") << skin;
    const fs::path folder = fs::path(velour::test::SourceFile("assets/skins")) / skin;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      ++files;
      const std::string name = entry.path().filename().string();
      // Every file in the folder must be a member with the same bytes. Together with the count
      // check below, this leaves no extra members.
      const Member* m = FindMember(members, Upper(name));
      ASSERT_NE(m, nullptr) << skin << "/" << name;
      EXPECT_TRUE(m->content == ReadAll(entry.path())) << skin << "/" << name;
      if (name != "Options.dat") {
        EXPECT_EQ(name, Upper(name)) << "folder files are named in capitals";
      }
    }
    EXPECT_EQ(files, members.size()) << skin;
  }
}

// Every rectangle cut from the master lies inside it, every section that
// glows names its own glow image, and no value carries a trailing note.
TEST_F(SkinGenerator, OptionValuesAreSound) {
  for (const char* skin : kSkins) {
    const auto members = Archive(skin);
    const auto options = ReadOptions(members.front().content);
    // MASTERBITMAP is used as the upper-case name as it stands, so it must be written in capitals.
    const Member* master = FindMember(members, Keys(options, "GLOBALINFO").at("MASTERBITMAP"));
    ASSERT_NE(master, nullptr) << skin;
    ASSERT_GE(master->content.size(), 30u);
    // BMP header offsets: 18 width, 22 height and 28 the 16-bit bit count, masked from the 32-bit
    // read. Height is taken as absolute because a negative one marks top-down rows.
    EXPECT_EQ(Int32At(master->content, 28) & 0xFFFF, 24) << skin << ": master is 24-bit";
    const int32_t width = Int32At(master->content, 18), height = std::abs(Int32At(master->content, 22));
    for (const auto& [section, keys] : options) {
      std::map<std::string, std::string> byKey(keys.begin(), keys.end());
      // A GLOW of "0", or none at all, needs no GLOW0.
      if (byKey.contains("GLOW") && byKey.at("GLOW") != "0") {
        EXPECT_TRUE(byKey.contains("GLOW0")) << skin << " " << section;
      }
      for (const auto& [key, value] : keys) {
        EXPECT_EQ(value.find(" ;"), std::string::npos) << skin << " " << section << " " << key;
        // Rectangles are a marker followed by four 4-digit fields at 1, 6, 11 and 16.
        // "@0175@0050@0189@0088@1@1" gives l=175, t=50, r=189, b=88, which must satisfy l<r<=width
        // and t<b<=height.
        if (value.empty() || (value[0] != '^' && value[0] != '@' && value[0] != '~')) continue;
        const int l = std::stoi(value.substr(1, 4)), t = std::stoi(value.substr(6, 4)), r = std::stoi(value.substr(11, 4)),
                  b = std::stoi(value.substr(16, 4));
        EXPECT_TRUE(0 <= l && l < r && r <= width && 0 <= t && t < b && b <= height)
            << skin << " " << section << " " << key << "=" << value;
      }
    }
  }
}

}  // namespace
