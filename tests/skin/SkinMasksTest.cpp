// Masks and patterns: the value syntaxes, image sources, lookups with
// PARENTCLASS and the common indexes.
#include <gtest/gtest.h>

#include <map>

#include "skin/sMaskValues.h"
#include "skin/sSkinLoad.h"
#include "tests/skin/SkinTestFiles.h"

namespace velour {
namespace {

using test::Bytes;
using test::ToBytes;

// Each parser fills one TsMaskData from a fixed-width value. In the glyph form the first four
// numbers are the source rectangle, then the image count and the mask type, so
// "@0175@0050@0189@0088@1@1" gives the rectangle 175,50,189,88 with one image and mask type 1.
TEST(MaskValues, FixedPositionForms) {
  TsMaskData glyph;
  ParseGlyphValue("@0175@0050@0189@0088@1@1", glyph);
  EXPECT_EQ(glyph.SourceRect, (TRect{175, 50, 189, 88}));
  EXPECT_EQ(glyph.ImageCount, 1);
  EXPECT_EQ(glyph.MaskType, 1);
  EXPECT_EQ(glyph.ImgType, TvlImgType::itisaGlyph);

  TsMaskData border;
  // The border form has twelve fields: four rectangle corners, four edge widths (all 1 here, so
  // their sum is 4), then four numbers that set the image count, stretch mode and border width.
  ParseBorderValue("^0088^0019^0103^0034^0001^0001^0001^0001^1^0^1^1", border);
  EXPECT_EQ(border.SourceRect, (TRect{88, 19, 103, 34}));
  EXPECT_EQ(border.WL + border.WT + border.WR + border.WB, 4);
  EXPECT_EQ(border.ImageCount, 1);
  EXPECT_EQ(border.StretchMode, 1);
  EXPECT_EQ(border.BorderWidth, 1);

  // When all four widths are zero they are filled in. Here the last field is 3 and both WL and WB
  // come out as 3.
  TsMaskData widths;
  ParseBorderValue("^0000^0000^0060^0020^0000^0000^0000^0000^3^1^0^3", widths);
  EXPECT_EQ(widths.WL, 3);
  EXPECT_EQ(widths.WB, 3);
  // With the last field also 0, the widths become a third of the 60 by 20 rectangle: 60 / 3 = 20
  // across and 20 / 3 = 6 down in integer division.
  TsMaskData cell;
  ParseBorderValue("^0000^0000^0060^0020^0000^0000^0000^0000^1^0^0^0", cell);
  EXPECT_EQ(cell.WL, 20);
  EXPECT_EQ(cell.WT, 6);

  // A texture value has five fields, the rectangle and a stretch mode. A sixth field is accepted,
  // as texture25 shows, and stretch mode 10 is kept as written.
  TsMaskData texture;
  ParseTextureValue("~0000~0081~0060~0133~00", texture);
  EXPECT_EQ(texture.MaskType, 0);
  EXPECT_EQ(texture.ImageCount, 1);
  TsMaskData texture25;
  ParseTextureValue("~0028~0028~0030~0030~10~0", texture25);
  EXPECT_EQ(texture25.StretchMode, 10);
  EXPECT_EQ(texture25.MaskType, 0);
  EXPECT_EQ(texture25.ImgType, TvlImgType::itisaTexture);
}

// The legacy form is a name, '#', then two parenthesised groups. Here the second group sets count
// 3, mask type 1 and border width 4, and WL also comes out as 4.
TEST(MaskValues, LegacyForm) {
  TsMaskData m;
  ParseLegacyValue("OLD# (0,0,60,20) (3,1,4,0)", m);
  EXPECT_EQ(m.SourceRect, (TRect{0, 0, 60, 20}));
  EXPECT_EQ(m.ImageCount, 3);
  EXPECT_EQ(m.MaskType, 1);
  EXPECT_EQ(m.BorderWidth, 4);
  EXPECT_EQ(m.StretchMode, 0);
  EXPECT_EQ(m.WL, 4);
  // Out-of-range numbers are clamped: count 0 becomes 1 and mask type -3 becomes 0. With no third
  // number in the group, the stretch mode stays 1.
  TsMaskData clamped;
  ParseLegacyValue("X# (1,2,3,4) (0,-3)", clamped);
  EXPECT_EQ(clamped.ImageCount, 1);
  EXPECT_EQ(clamped.MaskType, 0);
  EXPECT_EQ(clamped.StretchMode, 1);
}

// MaskValueForm picks the parser, just as a loader would. Each value is either missing trailing
// fields or holds a non-digit ("01x5"), and each must raise EConvertError rather than leave a
// half-filled mask.
TEST(MaskValues, ShortOrBrokenValuesRaiseTheConversionError) {
  for (const char* v : {"@0175", "@0175@0050@0189@0088@1", "^0088^", "~0000~0081~0060~0133", "@01x5@0050@0189@0088@1@1",
                        "^0088^0019^0103^0034^0001^0001^0001^0001^1^0^1"}) {
    SCOPED_TRACE(v);
    TsMaskData m;
    const TsValueForm form = MaskValueForm(v);
    EXPECT_THROW(
        {
          if (form == TsValueForm::Glyph) ParseGlyphValue(v, m);
          if (form == TsValueForm::Border) ParseBorderValue(v, m);
          if (form == TsValueForm::Texture) ParseTextureValue(v, m);
        },
        vcl::EConvertError);
  }
  TsMaskData m;
  // This legacy-looking value has a '#' but no parenthesised groups, so it must raise as well.
  EXPECT_THROW(ParseLegacyValue("Skin #2 of many", m), vcl::EConvertError);
}

// The first character chooses the form: '!' image file, '@' glyph, '^' border, '~' texture. A name
// ending in .bmp with no '#' is a plain bitmap. Any other '#' gives Legacy, but a lone "#" gives
// None. Plain numbers and JPEG names are not masks.
TEST(MaskValues, FormsOfValues) {
  struct Case {
    const char* value;
    TsValueForm form;
  };
  const Case cases[] = {{"!A.BMP!1!0!0", TsValueForm::ImageFile}, {"@0", TsValueForm::Glyph},
                        {"^0", TsValueForm::Border},               {"~0", TsValueForm::Texture},
                        {"back.bmp", TsValueForm::PlainBitmap},     {"#", TsValueForm::None},
                        {"a#b", TsValueForm::Legacy},               {"x.bmp#", TsValueForm::Legacy},
                        {"16777215", TsValueForm::None},            {"BODY_BG.JPG", TsValueForm::None}};
  for (const Case& c : cases) EXPECT_EQ(MaskValueForm(c.value), c.form) << c.value;
  // JPEG names are tested apart from MaskValueForm. The check ignores case and accepts the
  // four-letter extension.
  EXPECT_TRUE(IsJpegValue("body_bg.jpeg"));
}

// A skin loaded from an archive built in the test.
class ArchiveSkin : public ::testing::Test {
 protected:
  // Options.dat is put first so the reader takes it as the options stream. source holds raw
  // pointers to ini_ and files_, so they are fixture members and outlive this call and the
  // returned model.
  std::unique_ptr<TsSkinModel> Load(const std::string& options, std::vector<TvlPackMember> images = {}) {
    images.insert(images.begin(), {"Options.dat", ToBytes(options)});
    reader_ = std::make_unique<TvlSkinConvertor>();
    reader_->SetSource(std::make_unique<vcl::TMemoryStream>(test::Archive(images)));
    reader_->Unpack();
    ini_.LoadFromStream(*reader_->OptionsStream);
    files_ = std::make_unique<TsPackageFiles>(*reader_);
    TsSkinSource source;
    source.Options = &ini_;
    source.Files = files_.get();
    return LoadSkinModel(source, settings_, TsSkinData{});
  }

  TsLoadSettings settings_;
  std::unique_ptr<TvlSkinConvertor> reader_;
  vcl::TMemIniFile ini_;
  std::unique_ptr<TsPackageFiles> files_;
};

// BROKEN names a PNG that does not decode, so it gets no mask. The ZERO key still gets one, which
// leaves three masks from five keys.
TEST_F(ArchiveSkin, ImageFileMasks) {
  const auto skin = Load(
      "[GLOBALINFO]\nBICONCLOSE=!REDBTN.BMP!3!1!2!0007!0007!0007!0007\nBICONMAX=!redbtn.bmp!3!1!2\n"
      "GLOW0=!GLOWBLUE.PNG!1!0!4\nZERO=!REDBTN.BMP!0!-1!2\nBROKEN=!BAD.PNG!1!0!3\n",
      {{"redbtn.bmp", test::SolidBmp(30, 20, 0x0000FF)},
       {"GlowBlue.png", test::SolidPng(60, 20, 0xFF0000, 128)},
       {"bad.png", ToBytes("\x89PNG broken")}});
  // The masks are in key order: BICONCLOSE, GLOW0, ZERO. BICONMAX names the same image as
  // BICONCLOSE but adds no mask.
  ASSERT_EQ(skin->MaskArray.size(), 3u);
  const TsMaskData& close = skin->MaskArray[0];
  EXPECT_EQ(close.PropertyName, "BICONCLOSE");
  ASSERT_TRUE(close.Image);
  // A BMP source becomes 24-bit, while the PNG of GLOW0 stays 32-bit. With no rectangle given,
  // SourceRect covers the whole 30 by 20 image.
  EXPECT_EQ(close.Image->PixelFormat(), vcl::pf24bit);
  EXPECT_EQ(close.ImageCount, 3);
  EXPECT_EQ(close.MaskType, 1);
  EXPECT_EQ(close.ImgType, TvlImgType::itisaGlyph);
  EXPECT_EQ(close.StretchMode, 4);
  // The four trailing "0007" fields are kept as widths, so 4 × 7 = 28.
  EXPECT_EQ(close.WL + close.WT + close.WR + close.WB, 28);
  EXPECT_EQ(close.SourceRect, (TRect{0, 0, 30, 20}));
  const TsMaskData& glow = skin->MaskArray[1];
  EXPECT_EQ(glow.ImgType, TvlImgType::itisaPngGlyph);
  EXPECT_EQ(glow.Image->PixelFormat(), vcl::pf32bit);
  // GLOW0 gives no widths, so they are a third of its 60 by 20 cell: 20 across and 6 down.
  EXPECT_EQ(glow.WL, 20);
  EXPECT_EQ(glow.WR, 20);
  EXPECT_EQ(glow.WT, 6);
  EXPECT_EQ(glow.WB, 6);
  // Counts that would divide by zero give zero widths.
  const TsMaskData& zero = skin->MaskArray[2];
  EXPECT_EQ(zero.PropertyName, "ZERO");
  EXPECT_EQ(zero.WL, 0);
  EXPECT_EQ(zero.WT, 0);
  EXPECT_EQ(skin->MaskIndexByName("GLOBALINFO", "BROKEN"), -1);
}

// The last number picks the image kind. 99 gives the same kind as 4 (itisaPngGlyph), and -3 gives
// itisaBorder.
TEST_F(ArchiveSkin, KindsAboveFourAreTakenAsFour) {
  const auto skin = Load("[S]\nK=!A.BMP!1!0!99\nN=!A.BMP!1!0!-3\n", {{"a.bmp", test::SolidBmp(3, 3, 0)}});
  ASSERT_EQ(skin->MaskArray.size(), 2u);
  EXPECT_EQ(skin->MaskArray[0].ImgType, TvlImgType::itisaPngGlyph);
  EXPECT_EQ(skin->MaskArray[1].ImgType, TvlImgType::itisaBorder);
}

// A plain bitmap becomes a mask with 3 images and mask type 1. The 18 by 12 file gives a 6 by 6
// cell (18 / 3, 12 / 2), so each width is 6 / 3 = 2. File names match case-insensitively.
TEST_F(ArchiveSkin, MasterBitmapAndPlainBitmaps) {
  const auto skin = Load("[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n[PANEL]\nBORDERSMASK=panel.bmp\n",
                         {{"Master.bmp", test::SolidBmp(40, 30, 0x00FF00)}, {"PANEL.bmp", test::SolidBmp(18, 12, 0)}});
  ASSERT_TRUE(skin->MasterBitmap);
  EXPECT_EQ(skin->MasterBitmap->Width(), 40);
  EXPECT_EQ(skin->MasterBitmap->PixelFormat(), vcl::pf24bit);
  EXPECT_TRUE(skin->MasterBitmap->Transparent());
  ASSERT_EQ(skin->MaskArray.size(), 1u);
  const TsMaskData& plain = skin->MaskArray[0];
  EXPECT_EQ(plain.SectionName, "PANEL");
  EXPECT_EQ(plain.ImageCount, 3);
  EXPECT_EQ(plain.MaskType, 1);
  EXPECT_EQ(plain.WL, 2);
  EXPECT_EQ(plain.WT, 2);
  // Section 0 is GLOBALINFO and section 1 is PANEL, whose record points at mask 0.
  EXPECT_EQ(skin->SectionArray[1].BordersMask, 0);
}

// An unresolved MASTERBITMAP still yields a bitmap object, just empty and 24-bit, so callers need
// not test for null.
TEST_F(ArchiveSkin, MissingMasterIsAnEmptyKeyedBitmap) {
  const auto skin = Load("[GLOBALINFO]\nMASTERBITMAP=NONE.BMP\n");
  ASSERT_TRUE(skin->MasterBitmap);
  EXPECT_TRUE(skin->MasterBitmap->Empty());
  EXPECT_EQ(skin->MasterBitmap->PixelFormat(), vcl::pf24bit);
}

// The 300 by 300 JPEG becomes a pattern. The one 299 wide is kept as a texture mask with an empty
// SourceRect, so only PATTERN appears in PatternArray.
TEST_F(ArchiveSkin, JpegPatternsBySize) {
  const auto skin = Load("[FORM]\nPATTERN=big.jpg\nHOTPATTERN=SMALL.JPEG\n[GLOBALINFO]\nDESCRIPTION=none\n",
                         {{"BIG.JPG", test::SolidJpeg(300, 300, 0x808080)},
                          {"small.jpeg", test::SolidJpeg(299, 300, 0x808080)}});
  ASSERT_EQ(skin->PatternArray.size(), 1u);
  EXPECT_EQ(skin->PatternArray[0].SectionName, "FORM");
  EXPECT_EQ(skin->PatternArray[0].PropertyName, "PATTERN");
  const int32_t form = skin->SectionIndexOf("FORM");
  EXPECT_EQ(skin->PatternIndexOf(form, "FORM", "PATTERN"), 0);
  const int32_t texture = skin->TextureIndexOf(form, "FORM", "HOTPATTERN");
  ASSERT_GE(texture, 0);
  const TsMaskData& m = skin->MaskArray[static_cast<size_t>(texture)];
  EXPECT_EQ(m.ImgType, TvlImgType::itisaTexture);
  EXPECT_TRUE(m.SourceRect.IsEmpty());
  EXPECT_EQ(m.Image->Width(), 299);
}

// The masks are numbered in file order: BOXCHECKED 0, EXBORDER 1, COMBOBOX GLYPHMASK 2, TABBOTTOM
// BORDERSMASK 3. MaskIndexOf follows PARENTCLASS from EDIT to COMBOBOX, but MaskIndexByName
// matches only the named section.
TEST_F(ArchiveSkin, LookupsFollowParentsButNotByName) {
  const auto skin = Load(
      "[GLOBALINFO]\nBOXCHECKED=@0000@0000@0030@0010@3@0\nEXBORDER=^0000^0000^0010^0010^0000^0000^0000^0000^1^0^0^0\n"
      "[COMBOBOX]\nGLYPHMASK=@0000@0000@0010@0010@1@0\n"
      "[EDIT]\nPARENTCLASS=COMBOBOX\n"
      "[TABBOTTOM]\nBORDERSMASK=^0000^0000^0030^0010^0003^0003^0003^0003^3^0^0^0\n"
      "[LOOPA]\nPARENTCLASS=LOOPB\n[LOOPB]\nPARENTCLASS=LOOPA\n"
      "[CHILD]\nPARENTCLASS=TABBOTTOM\n");
  const int32_t edit = skin->SectionIndexOf("EDIT");
  EXPECT_EQ(skin->MaskIndexOf(edit, "EDIT", "GLYPHMASK"), skin->MaskIndexByName("COMBOBOX", "GLYPHMASK"));
  EXPECT_EQ(skin->MaskIndexByName("EDIT", "GLYPHMASK"), -1);
  // LOOPA and LOOPB are each other's parent. The lookup must stop and return -1 instead of walking
  // the cycle forever.
  EXPECT_EQ(skin->MaskIndexOf(skin->SectionIndexOf("LOOPA"), "LOOPA", "BORDERSMASK"), -1);
  EXPECT_EQ(skin->PatternIndexOf(skin->SectionIndexOf("LOOPA"), "LOOPA", "PATTERN"), -1);
  // A section index of -1 or an empty section name gives -1 before any search.
  EXPECT_EQ(skin->MaskIndexOf(-1, "EDIT", "GLYPHMASK"), -1);
  EXPECT_EQ(skin->MaskIndexOf(edit, "", "GLYPHMASK"), -1);
  const TsCommonIndexes& ci = skin->CommonIndexes;
  EXPECT_EQ(ci.GlobalInfoSection, 0);
  EXPECT_EQ(ci.TabSections[0], -1);
  EXPECT_EQ(ci.TabBorders[0], -1);
  // TabBorders[1] holds TABBOTTOM's border mask. The other tab slot, the scroll-button slot and
  // CheckMasks[1] have no sections behind them and stay -1.
  EXPECT_GE(ci.TabBorders[1], 0);
  EXPECT_EQ(ci.CheckMasks[0], 0);
  EXPECT_EQ(ci.CheckMasks[1], -1);
  EXPECT_EQ(ci.ExtBorderMask, 1);
  EXPECT_EQ(ci.ComboBoxGlyph, 2);
  EXPECT_EQ(ci.ScrollButtonSections[0], -1);
  // Section records take their borders through the parent chain; GLOBALINFO keeps -1.
  EXPECT_EQ(skin->SectionArray[static_cast<size_t>(skin->SectionIndexOf("CHILD"))].BordersMask, ci.TabBorders[1]);
  EXPECT_EQ(skin->SectionArray[0].BordersMask, -1);
}

// The cell sizes divide the rectangle by the image count and by mask type + 1. For B, 30 / 3 = 10
// and 20 / (1 + 1) = 10.
TEST_F(ArchiveSkin, CellAndBorderHelpersGuardTheirDivisors) {
  const auto skin = Load("[S]\nA=^0000^0000^0030^0020^0000^0000^0000^0000^0^0^0^0\nB=@0000@0000@0030@0020@3@1\n");
  ASSERT_EQ(skin->MaskArray.size(), 2u);
  // A's count of 0 is stored as 1, yet its cell width reads 0, while MaskBorderLeft gives the full
  // width of 30.
  EXPECT_EQ(MaskCellWidth(skin->MaskArray[0]), 0);
  EXPECT_EQ(skin->MaskBorderLeft(0), 30);
  EXPECT_EQ(skin->MaskArray[0].ImageCount, 1);
  EXPECT_EQ(skin->MaskCellSize(1), (gfx::TSize{10, 10}));
  EXPECT_EQ(skin->MaskBorderTop(1), 10);
  // An index past the end of MaskArray gives an empty size.
  EXPECT_EQ(skin->MaskCellSize(7), (gfx::TSize{}));
  // A negative count or mask type gives 0 from the cell helpers instead of dividing by it.
  TsMaskData negative;
  negative.SourceRect = {0, 0, 10, 10};
  negative.MaskType = -1;
  negative.ImageCount = -2;
  EXPECT_EQ(MaskCellHeight(negative), 0);
  EXPECT_EQ(MaskCellWidth(negative), 0);
}

// A bad number fails the whole load; the key is not skipped. The cases are a cut border value, a
// non-numeric count, and an image value with four numbers, which is neither the three-number nor
// the seven-number form.
TEST_F(ArchiveSkin, ANumberThatDoesNotConvertEndsTheLoad) {
  EXPECT_THROW(Load("[S]\nA=^0088^0019\n"), vcl::EConvertError);
  EXPECT_THROW(Load("[S]\nA=!A.BMP!x!0!0\n", {{"A.BMP", test::SolidBmp(3, 3, 0)}}), vcl::EConvertError);
  EXPECT_THROW(Load("[S]\nA=!A.BMP!1!0!0!1\n", {{"A.BMP", test::SolidBmp(3, 3, 0)}}), vcl::EConvertError);
}

// ResolveSkinFile drops the folder's trailing backslash and turns backslashes into slashes. It
// refuses "..", rooted names, drive letters and the empty name.
TEST(FolderFiles, NamesStayInsideTheSkinFolder) {
  struct Case {
    const char* name;
    const char* resolved;
  };
  const Case cases[] = {{"MASTER.BMP", "/skins/A/MASTER.BMP"},
                        {"sub\\X.BMP", "/skins/A/sub/X.BMP"},
                        {"..\\..\\X.BMP", nullptr},
                        {"a/../X.BMP", nullptr},
                        {"/etc/passwd.bmp", nullptr},
                        {"\\etc\\X.BMP", nullptr},
                        {"C:\\X.BMP", nullptr},
                        {"c:/tmp/x.bmp", nullptr},
                        {"/opt/a:b.bmp", "/opt/a:b.bmp"},
                        {"", nullptr}};
  for (const Case& c : cases) {
    const std::optional<std::string> got = ResolveSkinFile("/skins/A\\", c.name);
    if (c.resolved) {
      EXPECT_EQ(got.value_or("(none)"), c.resolved) << c.name;
    } else {
      EXPECT_FALSE(got) << c.name;
    }
  }
  // ReadRegularFile refuses a device file and a directory, even under a size cap of 1 MiB.
  EXPECT_FALSE(ReadRegularFile("/dev/zero", 1 << 20));
  EXPECT_FALSE(ReadRegularFile("/", 1 << 20));
}


// Files that count how often each is read.
class CountingFiles : public TsSkinFiles {
 public:
  // Find is const, so the counter map is mutable. Every call is counted, including names that have
  // no file.
  std::optional<std::vector<uint8_t>> Find(const std::string& name) const override {
    ++reads[name];
    if (name == "GLOW.PNG") return test::SolidPng(6, 2, 0x0000FF, 200);
    if (name == "BG.JPG") return test::SolidJpeg(300, 300, 0x808080);
    return std::nullopt;
  }
  mutable std::map<std::string, int> reads;
};

// bg.jpg and BG.JPG are counted under one upper-case key. Each name, even the missing NONE.PNG, is
// looked up only once. The two GLOW0 masks get separate picture objects that share equal pixels.
TEST(SkinFiles, AFileNamedByManyKeysIsReadOnceAndEachMaskOwnsItsPicture) {
  const vcl::TMemIniFile ini(
      "[A]\nGLOW0=!GLOW.PNG!1!0!3\nPATTERN=bg.jpg\n[B]\nGLOW0=!GLOW.PNG!1!0!3\nPATTERN=BG.JPG\nX=!NONE.PNG!1!0!3\n"
      "[C]\nX=!NONE.PNG!1!0!3\n");
  const CountingFiles files;
  TsSkinSource source;
  source.Options = &ini;
  source.Files = &files;
  const auto skin = LoadSkinModel(source, TsLoadSettings{}, TsSkinData{});
  EXPECT_EQ(files.reads, (std::map<std::string, int>{{"BG.JPG", 1}, {"GLOW.PNG", 1}, {"NONE.PNG", 1}}));
  ASSERT_EQ(skin->MaskArray.size(), 2u);
  ASSERT_EQ(skin->PatternArray.size(), 2u);
  EXPECT_NE(skin->MaskArray[0].Image.get(), skin->MaskArray[1].Image.get());
  EXPECT_EQ(skin->MaskArray[0].Image->Image(), skin->MaskArray[1].Image->Image());
  EXPECT_NE(skin->PatternArray[0].Image.get(), skin->PatternArray[1].Image.get());
  EXPECT_EQ(skin->PatternArray[1].Image->Width(), 300);
}
}  // namespace
}  // namespace velour
