// Options sections: inheritance through PARENTCLASS, the metrics of
// GLOBALINFO, the expanded form of stored skins and CommonSections.
#include <gtest/gtest.h>

#include "platform/gfx/SysColors.h"
#include "skin/sSkinSections.h"

namespace velour {
namespace {

using vcl::TMemIniFile;

// Throws when the name is absent, so a missing section fails the test instead of reading past the
// array.
const TsGeneralData& Record(const TsGeneralDataArray& a, const std::string& name) {
  for (const TsGeneralData& d : a) {
    if (d.SectionName == name) return d;
  }
  throw std::runtime_error("no section " + name);
}

// A value is taken from the section, else from its PARENTCLASS chain. Parent names ignore case. In
// CHILD a value of -1 counts as absent, and in BADCOLOR "abc" does too, so both inherit BASE's
// 255.
TEST(SkinSections, InheritedValuesTable) {
  const TMemIniFile ini(
      "[BASE]\nCOLOR=255\nSHOWFOCUS=true\nGRADIENTDATA=1;2;3;0;0\nFADINGITERATIONS=20\n"
      "[CHILD]\nPARENTCLASS=base\nCOLOR=-1\n"
      "[BADCOLOR]\nPARENTCLASS=BASE\nCOLOR=abc\nGRADIENTDATA=?\n"
      "[EDIT]\nPARENTCLASS=EDIT\n"
      "[ORPHAN]\nPARENTCLASS=MISSING\n"
      "[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=A\n"
      "[SELF]\nPARENTCLASS=self\n");
  struct Case {
    const char* section;
    const char* key;
    int32_t expected;
  };
  const Case ints[] = {
      {"CHILD", "COLOR", 255},        {"BADCOLOR", "COLOR", 255},    {"EDIT", "COLOR", 0xFFFFFF},
      {"ORPHAN", "COLOR", 0xFFFFFF},  {"A", "COLOR", 0xFFFFFF},       {"SELF", "COLOR", 0xFFFFFF},
      {"CHILD", "FADINGITERATIONS", 20},
  };
  for (const Case& c : ints) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    // The default is 0xFFFFFF only in rows that expect it and 5 elsewhere. The rows expecting 255
    // or 20 therefore prove the value came from the chain, and the self, missing and cyclic
    // parents prove a fallback to the default.
    EXPECT_EQ(InheritedInteger(ini, c.section, c.key, 0xFFFFFF == c.expected ? 0xFFFFFF : 5), c.expected);
  }
  EXPECT_TRUE(InheritedBool(ini, "CHILD", "SHOWFOCUS"));
  // BADCOLOR's "?" is passed over for BASE's gradient, and the A/B cycle returns the given default
  // " ".
  EXPECT_EQ(InheritedString(ini, "BADCOLOR", "GRADIENTDATA", " "), "1;2;3;0;0");
  EXPECT_EQ(InheritedString(ini, "A", "GRADIENTDATA", " "), " ");
}

// Any case of the word "true" gives true, but "1" gives false.
TEST(SkinSections, BooleansAreTrueOnlyForTheWordTrue) {
  const TMemIniFile ini("[S1]\nSHOWFOCUS=True\n[S2]\nSHOWFOCUS=TRUE\n[S3]\nSHOWFOCUS=true\n[S4]\nSHOWFOCUS=1\n");
  const TsGeneralDataArray records = ReadSectionRecords(ini);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_TRUE(records[0].ShowFocus);
  EXPECT_TRUE(records[1].ShowFocus);
  EXPECT_TRUE(records[2].ShowFocus);
  EXPECT_FALSE(records[3].ShowFocus);
}

// EDIT names itself as parent and so gets the defaults shown. BTN's $8000000F is a system-colour
// value: Color is converted to its RGB, but HotColor keeps the raw value. Glow sizes keep the low
// byte, so 257 gives 1.
TEST(SkinSections, RecordDefaultsAndConversions) {
  const TMemIniFile ini(
      "[EDIT]\nPARENTCLASS=EDIT\n"
      "[BTN]\nCOLOR=$8000000F\nHOTCOLOR=$8000000F\nHGSIZE=257\nGSIZE=255\nGCOL=0x0000FF\n");
  const TsGeneralDataArray records = ReadSectionRecords(ini);
  const TsGeneralData& edit = Record(records, "EDIT");
  EXPECT_EQ(edit.ParentClass, "EDIT");
  EXPECT_EQ(edit.Color, 0xFFFFFF);
  EXPECT_EQ(edit.FontColor, kDefaultFontColors);
  EXPECT_EQ(edit.FadingIterations, 5);
  EXPECT_EQ(edit.GradientData, " ");
  EXPECT_TRUE(edit.GradientItems.empty());
  EXPECT_EQ(edit.HotGradientData, "");
  EXPECT_EQ(edit.BordersMask, -1);
  const TsGeneralData& btn = Record(records, "BTN");
  EXPECT_EQ(btn.Color, gfx::ColorToRGB(gfx::clBtnFace));
  EXPECT_EQ(btn.HotColor, gfx::clBtnFace);
  EXPECT_EQ(btn.HotGlowSize, 1);
  EXPECT_EQ(btn.GlowSize, 255);
  EXPECT_EQ(btn.GlowColor, 0xFF);
}

// Both [BUTTON] headers give a record, and each reads COLOR from the later block, 2.
TEST(SkinSections, ARepeatedSectionGivesTwoRecordsOfTheLaterValues) {
  const TMemIniFile ini("[BUTTON]\nCOLOR=1\n[X]\n[BUTTON]\nCOLOR=2\n");
  const TsGeneralDataArray records = ReadSectionRecords(ini);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Color, 2);
  EXPECT_EQ(records[2].Color, 2);
}

// S999 reaches S1000 in one step. S0 needs 1000 steps, hits the depth limit and gets the default
// 0.
TEST(SkinSections, ALongParentChainEndsAtTheDepthLimit) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "[S" + std::to_string(i) + "]\nPARENTCLASS=S" + std::to_string(i + 1) + "\n";
  text += "[S1000]\nCOLOR=7\n";
  const TMemIniFile ini(text);
  EXPECT_EQ(InheritedInteger(ini, "S1000", "COLOR", 0), 7);
  EXPECT_EQ(InheritedInteger(ini, "S999", "COLOR", 0), 7);
  EXPECT_EQ(InheritedInteger(ini, "S0", "COLOR", 0), 0);
}

// MAXHEIGHT=0 makes MaxTitleHeight take TitleHeight's 24. "$3" is read as hex 3, BORDERWIDTH 65537
// reads as 1, and "0x10" reads as 16.
TEST(SkinSections, GlobalMetrics) {
  const TMemIniFile ini(
      "[GLOBALINFO]\nVERSION=6.4\nAUTHOR=Me\nTITLEHEIGHT=24\nMAXHEIGHT=0\nSHADOW1OFFSET=1\nSHADOW1BLUR=$3\n"
      "SHADOW1COLOR=5131854\nBIKEEPHUE=1\nBICONCLOSEGLOW=1\nBORDERWIDTH=65537\nBORDERCOLOR=0x10\n");
  TsSkinData m;
  ReadGlobalMetrics(ini, m);
  EXPECT_DOUBLE_EQ(m.Version, 6.4);
  EXPECT_EQ(m.Author, "Me");
  EXPECT_EQ(m.TitleHeight, 24);
  EXPECT_EQ(m.MaxTitleHeight, 24);
  EXPECT_EQ(m.Shadow1Offset, 1);
  EXPECT_EQ(m.Shadow1Blur, 3);
  EXPECT_EQ(m.Shadow1Color, 5131854);
  EXPECT_EQ(m.TitleButtonsKeepHue, 1);
  EXPECT_EQ(m.CloseGlow, 1);
  EXPECT_EQ(m.BorderWidth, 1);
  EXPECT_EQ(m.BorderColor, 16);
  EXPECT_EQ(m.FormOffset, 8);

  // With no GLOBALINFO, Shadow1Blur is -1 and MaxTitleHeight is 30.
  TsSkinData defaults;
  ReadGlobalMetrics(TMemIniFile(""), defaults);
  EXPECT_EQ(defaults.Shadow1Blur, -1);
  EXPECT_EQ(defaults.MaxTitleHeight, 30);
}

// These keys are strict: "abc", an empty value and "0x3" all raise, though "$3" is accepted above.
// The message quotes the offending text.
TEST(SkinSections, StrictMetricsRaiseOnValuesThatDoNotConvert) {
  for (const char* text : {"[GLOBALINFO]\nSHADOW1OFFSET=abc\n", "[GLOBALINFO]\nBICONMINGLOWMARGIN=\n",
                           "[GLOBALINFO]\nSHADOW1BLUR=0x3\n"}) {
    SCOPED_TRACE(text);
    TsSkinData m;
    EXPECT_THROW(ReadGlobalMetrics(TMemIniFile(text), m), vcl::EConvertError);
  }
  try {
    TsSkinData m;
    ReadGlobalMetrics(TMemIniFile("[GLOBALINFO]\nSHADOW1OFFSET=abc\n"), m);
  } catch (const vcl::EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

// Only a '.' decimal point is accepted, whatever the locale. A comma, "nan", an overflowing
// exponent, an empty value or trailing text all give 0.
TEST(SkinSections, VersionIgnoresTheLocaleAndRefusesNonNumbers) {
  struct Case {
    const char* text;
    double expected;
  };
  for (const Case& c : {Case{"6.4", 6.4}, Case{"7.0", 7.0}, Case{"6,4", 0}, Case{"nan", 0}, Case{"1e999", 0},
                        Case{"", 0}, Case{"6.4x", 0}}) {
    EXPECT_DOUBLE_EQ(ReadSkinVersion(c.text), c.expected) << c.text;
  }
}

TEST(SkinSections, AGradientWordThatIsNotANumberRaises) {
  EXPECT_THROW(ReadSectionRecords(TMemIniFile("[S]\nGRADIENTDATA=1;2;x;0;0\n")), vcl::EConvertError);
}

// Normalising trims spaces around names and '=' and leaves comments as they are. Merging keeps the
// existing BUTTON (Color stays 255, not 1) and adds MYBTN and LONE. MYBTN's parent is upper-cased,
// its -1 values inherit BUTTON's, and its GlowMargin stays 0.
TEST(CommonSections, MergeAddsOnlyMissingSectionsWithParentFallback) {
  TsGeneralDataArray sections = ReadSectionRecords(TMemIniFile(
      "[BUTTON]\nCOLOR=255\nGLOW=3\nGLOWMARGIN=4\nSHOWFOCUS=TRUE\nGRADIENTDATA=1;2;3;0;0\n"));
  const std::vector<std::string> lines = NormalizeCommonSections(
      {"; comment stays", "[ BUTTON ]", "COLOR = 1", "[MYBTN]", "PARENTCLASS = button", "GLOW=-1", "COLOR=-1",
       "HOTCOLOR=abc", "[LONE]", "COLOR=5", "COLOR=6"});
  EXPECT_EQ(lines[0], "; comment stays");
  EXPECT_EQ(lines[4], "PARENTCLASS=button");
  MergeCommonSections(lines, sections);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].Color, 255);
  const TsGeneralData& mine = sections[1];
  EXPECT_EQ(mine.SectionName, "MYBTN");
  EXPECT_EQ(mine.ParentClass, "BUTTON");
  EXPECT_EQ(mine.Color, 255);
  EXPECT_EQ(mine.GlowCount, 3);
  EXPECT_EQ(mine.GlowMargin, 0);
  EXPECT_TRUE(mine.ShowFocus);
  EXPECT_EQ(mine.GradientItems.size(), 1u);
  const TsGeneralData& lone = sections[2];
  // With no parent, ParentClass is "-1". Of the two COLOR lines the first, 5, is kept.
  EXPECT_EQ(lone.ParentClass, "-1");
  EXPECT_EQ(lone.Color, 5);
  EXPECT_EQ(lone.HotColor, 0xFFFFFF);
  EXPECT_EQ(lone.GradientData, " ");
}

// FontColor needs exactly five words, so "1 2 3" gives the defaults. HotGlowSize 0x1FF keeps its
// low byte, 0xFF. The metrics take the stored Version, Shadow1Blur and BorderColor, while
// TitleHeight keeps the 99 set before the call.
TEST(StoredSections, FiveWordFontColorsOrDefaults) {
  TsStoredSkins skins;
  TsStoredSkin& skin = skins.Add();
  skin.Version = 6.4;
  skin.Shadow1Blur = 3;
  TsSkinGeneral& g = skin.GeneralData.Add();
  g.SectionName = "BUTTON";
  g.FontColor = "0 16777215 255 -1 12482872";
  g.HotFontColor = "1 2 3";
  g.HotGlowSize = 0x1FF;
  g.GradientData = "1;2;3;0;0";
  TsSkinData metrics;
  metrics.TitleHeight = 99;
  const TsGeneralDataArray records = ReadStoredSections(skin, metrics);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].FontColor, (TsFontColors{0, 16777215, 255, -1, 12482872}));
  EXPECT_EQ(records[0].HotFontColor, kDefaultFontColors);
  EXPECT_EQ(records[0].HotGlowSize, 0xFF);
  EXPECT_EQ(records[0].GradientItems.size(), 1u);
  EXPECT_DOUBLE_EQ(metrics.Version, 6.4);
  EXPECT_EQ(metrics.Shadow1Blur, 3);
  EXPECT_EQ(metrics.BorderColor, 0xFF00FF);
  EXPECT_EQ(metrics.TitleHeight, 99);
}

}  // namespace
}  // namespace velour
