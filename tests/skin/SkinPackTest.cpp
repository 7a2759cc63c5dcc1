// The package archive: reading, writing, and archives that lie about
// themselves.
#include <gtest/gtest.h>

#include "skin/sStoredSkins.h"
#include "skin/vlSkinPack.h"
#include "tests/skin/SkinTestFiles.h"

namespace velour {
namespace {

using test::ArchiveBuilder;
using test::Bytes;
using test::ToBytes;

// Wraps a copy of the archive in a memory stream and unpacks it. Unpack errors pass straight to
// the caller.
std::unique_ptr<TvlSkinConvertor> Unpacked(const Bytes& archive) {
  auto reader = std::make_unique<TvlSkinConvertor>();
  reader->SetSource(std::make_unique<vcl::TMemoryStream>(archive));
  reader->Unpack();
  return reader;
}

// Seven entries give a LastIndex of 6, while Options.dat goes to OptionsStream instead of Members.
// BitmapFlag is set only when the final extension is .bmp in any case, so "dir\x.bmp.png" is not a
// bitmap.
TEST(SkinPack, ReadsMembersInOrderWithOptionsApart) {
  const Bytes options = ToBytes("[GLOBALINFO]\r\nVERSION=6.4\r\n");
  const Bytes archive = test::Archive({{"Options.dat", options},
                                       {"BIMAX.BMP", ToBytes("bmp")},
                                       {"Biclose.bmp", ToBytes("b2")},
                                       {"GlowRed.png", ToBytes("png")},
                                       {"body_bg.jpg", ToBytes("")},
                                       {"dir\\x.bmp.png", ToBytes("1")},
                                       {"a.b\\noext", ToBytes("2")}});
  const auto reader_ptr = Unpacked(archive);
  TvlSkinConvertor& reader = *reader_ptr;
  EXPECT_EQ(reader.LastIndex, 6);
  ASSERT_TRUE(reader.OptionsStream);
  EXPECT_EQ(reader.OptionsStream->Bytes(), options);
  ASSERT_EQ(reader.Members.size(), 6u);
  const std::pair<const char*, bool> expected[] = {{"BIMAX.BMP", true},    {"Biclose.bmp", true},
                                                   {"GlowRed.png", false}, {"body_bg.jpg", false},
                                                   {"dir\\x.bmp.png", false}, {"a.b\\noext", false}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(reader.Members[i].MemberName, expected[i].first);
    EXPECT_EQ(reader.Members[i].BitmapFlag, expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(reader.Members[0].Content->Bytes(), ToBytes("bmp"));
  // An empty member still gets a content stream, of size 0.
  EXPECT_EQ(reader.Members[3].Content->Size(), 0);
}

// A count of 0 leaves LastIndex at -1 and gives no options stream.
TEST(SkinPack, EmptyArchiveHasNothing) {
  const auto reader_ptr = Unpacked(ArchiveBuilder().Magic().Int(0).Build());
  TvlSkinConvertor& reader = *reader_ptr;
  EXPECT_EQ(reader.LastIndex, -1);
  EXPECT_TRUE(reader.Members.empty());
  EXPECT_FALSE(reader.OptionsStream);
}

// Both names match Options.dat when case is ignored. Neither becomes a member, and the later
// content replaces the earlier one.
TEST(SkinPack, OptionsMemberNameIgnoresCaseAndTheLastOneWins) {
  const auto reader_ptr = Unpacked(
      test::Archive({{"options.dat", ToBytes("first")}, {"OPTIONS.DAT", ToBytes("second")}}));
  TvlSkinConvertor& reader = *reader_ptr;
  EXPECT_TRUE(reader.Members.empty());
  ASSERT_TRUE(reader.OptionsStream);
  EXPECT_EQ(reader.OptionsStream->Bytes(), ToBytes("second"));
}

TEST(SkinPack, WriterUsesDefaultCompressionAndRoundTrips) {
  const std::vector<TvlPackMember> members = {{"Options.dat", ToBytes("[A]\nB=1\n")},
                                              {"Master.bmp", test::SolidBmp(9, 5, 0x123456)}};
  const Bytes archive = WritePackage(members);
  // The first member's compressed stream starts after the 8 header bytes, its 4-byte name length,
  // the 11 bytes of "Options.dat" and its 4-byte size. 0x78 0x9C is the zlib header for default
  // compression.
  ASSERT_GE(archive.size(), 8u + 4 + 11 + 4 + 2);
  EXPECT_EQ(archive[8 + 4 + 11 + 4], 0x78);
  EXPECT_EQ(archive[8 + 4 + 11 + 4 + 1], 0x9C);
  std::vector<TvlPackMember> read;
  vcl::TMemoryStream source(archive);
  ReadPackageMembers(source, [&](std::string name, std::vector<uint8_t> content) {
    read.push_back({std::move(name), std::move(content)});
  });
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Name, "Options.dat");
  EXPECT_EQ(read[1].Content, members[1].Content);
  // Writing back what was read must reproduce the archive byte for byte.
  EXPECT_EQ(WritePackage(read), archive);
}

// Archives that must be refused without reading or allocating beyond them.
TEST(SkinPack, HostileArchivesRaiseWithoutOverreading) {
  // truncated loses 3 of the 4 Adler-32 trailer bytes, and cut ends inside the deflate data of a
  // 64 by 64 bitmap. bad_adler flips the last checksum byte, and bomb_stream is 1 MiB of zeros
  // compressed small.
  const Bytes hello = ToBytes("hello");
  Bytes truncated = ArchiveBuilder().Magic().Int(1).Member("A.BMP", hello).Build();
  truncated.resize(truncated.size() - 3);
  Bytes cut = ArchiveBuilder().Magic().Int(1).Member("A.BMP", test::SolidBmp(64, 64, 0x123456)).Build();
  cut.resize(40);
  Bytes bad_adler = ArchiveBuilder().Magic().Int(1).Member("A.BMP", hello).Build();
  bad_adler.back() ^= 0xFF;
  Bytes bomb_stream = test::Zlib(Bytes(1 << 20, 0));
  struct Case {
    const char* what;
    Bytes archive;
    enum { NotPackage, Corrupt, ReadError } error;
  };
  // A declared size that is too large, or a declared count or name length that is too large, must
  // fail before anything of that size is allocated. A stream that inflates past its declared size
  // counts as corrupt, and one that ends short counts as a read error. The preset-dictionary case
  // sets the zlib FDICT flag bit, which is refused.
  const Case cases[] = {
      {"empty", {}, Case::NotPackage},
      {"short magic", ToBytes("VSz"), Case::NotPackage},
      {"lower-case magic", ArchiveBuilder().Magic("vszf").Int(0).Build(), Case::NotPackage},
      {"no count", ArchiveBuilder().Magic().Build(), Case::ReadError},
      {"negative count", ArchiveBuilder().Magic().Int(-1).Build(), Case::Corrupt},
      {"huge count", ArchiveBuilder().Magic().Int(0x7FFFFFFF).Build(), Case::Corrupt},
      {"count beyond members", ArchiveBuilder().Magic().Int(3).Member("A.BMP", hello).Build(), Case::Corrupt},
      {"negative name length", ArchiveBuilder().Magic().Int(1).Int(-5).Raw(Bytes(32, 0)).Build(), Case::Corrupt},
      {"name beyond file", ArchiveBuilder().Magic().Int(1).Int(1000).Raw(Bytes(20, 'a')).Build(), Case::Corrupt},
      {"name over cap", ArchiveBuilder().Magic().Int(1).Int(5000).Raw(Bytes(6000, 'a')).Build(), Case::Corrupt},
      {"negative size", ArchiveBuilder().Magic().Int(1).Int(1).Text("A").Int(-1).Raw(test::Zlib(hello)).Build(),
       Case::Corrupt},
      {"size over cap", ArchiveBuilder().Magic().Int(1).Int(1).Text("A").Int(0x7FFFFFFF).Raw(bomb_stream).Build(),
       Case::Corrupt},
      {"stream longer than size", ArchiveBuilder().Magic().Int(1).Int(1).Text("A").Int(2).Raw(test::Zlib(hello)).Build(),
       Case::Corrupt},
      {"stream shorter than size", ArchiveBuilder().Magic().Int(1).Int(1).Text("A").Int(9).Raw(test::Zlib(hello)).Build(),
       Case::ReadError},
      {"stream without its trailer", truncated, Case::Corrupt},
      {"stream cut in its data", cut, Case::ReadError},
      {"bad adler", bad_adler, Case::Corrupt},
      {"not zlib", ArchiveBuilder().Magic().Int(1).Int(1).Text("A").Int(5).Raw(Bytes(16, 0xAB)).Build(),
       Case::Corrupt},
      {"preset dictionary", ArchiveBuilder().Magic().Int(1).Int(1).Text("A").Int(5).Raw({0x78, 0xBB, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}).Build(),
       Case::Corrupt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TvlSkinConvertor reader;
    reader.SetSource(std::make_unique<vcl::TMemoryStream>(c.archive));
    switch (c.error) {
      // A failed magic check also releases the source stream.
      case Case::NotPackage:
        EXPECT_THROW(reader.Unpack(), EvlNotPackage);
        EXPECT_FALSE(reader.Source());
        break;
      case Case::Corrupt:
        EXPECT_THROW(reader.Unpack(), EvlCorruptPackage);
        break;
      case Case::ReadError:
        EXPECT_THROW(reader.Unpack(), vcl::EReadError);
        break;
    }
  }
}

// The exception's text is fixed, so callers can compare or show it as is.
TEST(SkinPack, NotPackageMessageIsTheSystemsOwn) {
  EXPECT_STREQ(EvlNotPackage().what(), "Loaded data is not packed Velour file");
}

// Reading stops after the counted members, and trailing bytes are never examined.
TEST(SkinPack, GarbageAfterTheLastMemberIsIgnored) {
  const Bytes archive = ArchiveBuilder().Magic().Int(1).Member("A.BMP", ToBytes("x")).Raw(Bytes(40, 7)).Build();
  EXPECT_EQ(Unpacked(archive)->Members.size(), 1u);
}

// A missing file is not an error and leaves reader null. A good file creates a reader that has
// dropped its source after unpacking. A bad file raises and resets reader to null.
TEST(OpenPackageFile, MissingFileLeavesTheReaderAloneAndErrorsEmptyIt) {
  test::TempDir dir("openpackage");
  std::unique_ptr<TvlSkinConvertor> reader;
  OpenPackageFile((dir.Path() / "none.vsz").string(), reader, true);
  EXPECT_FALSE(reader);

  dir.Write("good.vsz", test::Archive({{"Options.dat", ToBytes("[A]")}, {"X.BMP", ToBytes("1")}}));
  OpenPackageFile((dir.Path() / "good.vsz").string(), reader, true);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->Members.size(), 1u);
  EXPECT_FALSE(reader->Source());

  dir.Write("bad.vsz", ToBytes("PK\3\4"));
  EXPECT_THROW(OpenPackageFile((dir.Path() / "bad.vsz").string(), reader, true), EvlNotPackage);
  EXPECT_FALSE(reader);
  // A directory named like a package is not read.
  std::filesystem::create_directories(dir.Path() / "dir.vsz");
  // A directory with a package name raises EvlCorruptPackage and is not opened as a file.
  EXPECT_THROW(OpenPackageFile((dir.Path() / "dir.vsz").string(), reader, true), EvlCorruptPackage);
}

// BorrowSource does not take ownership. Two failed unpacks must leave skin.Data alive and its
// bytes unchanged.
TEST(StoredSkin, ABorrowedSourceSurvivesABrokenArchive) {
  TsStoredSkins skins;
  TsStoredSkin& skin = skins.Add();
  skin.Data = vcl::TMemoryStream(ToBytes("not an archive at all"));
  for (int i = 0; i < 2; ++i) {
    TvlSkinConvertor reader;
    reader.BorrowSource(&skin.Data);
    EXPECT_THROW(reader.Unpack(), EvlNotPackage);
  }
  EXPECT_EQ(skin.Data.Bytes(), ToBytes("not an archive at all"));
}

// An empty Data is written as a 4-byte length with no bytes after it. A length of 1000 followed by
// only "short" raises EReadError rather than reading past the stream.
TEST(StoredSkin, DataValueRoundTripsAndRefusesLengthsBeyondTheStream) {
  TsStoredSkins skins;
  TsStoredSkin& empty = skins.Add();
  vcl::TMemoryStream out;
  empty.WriteData(out);
  EXPECT_EQ(out.Size(), 4);
  out.SetPosition(0);
  TsStoredSkin& back = skins.Add();
  back.ReadData(out);
  EXPECT_EQ(back.Data.Size(), 0);

  vcl::TMemoryStream lying(ArchiveBuilder().Int(1000).Text("short").Build());
  EXPECT_THROW(back.ReadData(lying), vcl::EReadError);
}

// The lower-case name finds the second entry, index 1. Assign copies Name and Data, but raises
// EConvertError once the source has a GeneralData entry. Assigning a one-item collection leaves
// this one with 3 items.
TEST(StoredSkin, DefaultsIndexOfNameAndAssign) {
  TsStoredSkins skins;
  TsStoredSkin& a = skins.Add();
  EXPECT_EQ(a.Shadow1Blur, -1);
  EXPECT_EQ(a.BorderColor, 0xFF00FF);
  a.Name = "Birch (internal)";
  a.Data = vcl::TMemoryStream(ToBytes("abc"));
  TsStoredSkin& b = skins.Add();
  b.Name = "birch (internal)";
  EXPECT_EQ(skins.IndexOfName("birch (internal)"), 1);
  EXPECT_EQ(skins.IndexOfName("Nope"), -1);
  TsStoredSkin& c = skins.Add();
  c.Assign(a);
  EXPECT_EQ(c.Name, a.Name);
  EXPECT_EQ(c.Data.Bytes(), ToBytes("abc"));
  a.GeneralData.Add();
  EXPECT_THROW(c.Assign(a), vcl::EConvertError);
  TsStoredSkins other;
  other.Add();
  skins.Assign(other);
  EXPECT_EQ(skins.Count(), 3);
}

}  // namespace
}  // namespace velour
