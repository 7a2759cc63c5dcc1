// The bounds on what a skin may declare, and the name indexes that keep
// resolving the masks of every section linear.
#include <gtest/gtest.h>

#include <functional>

#include "skin/sSkinLimits.h"
#include "skin/sSkinLoad.h"

namespace velour {
namespace {

// The source points at an INI that lives only for this call.
std::unique_ptr<TsSkinModel> LoadOptions(const std::string& text) {
  const vcl::TMemIniFile ini(text);
  TsSkinSource source;
  source.Options = &ini;
  return LoadSkinModel(source, TsLoadSettings{}, TsSkinData{});
}

// Builds count empty headers [S0], [S1] and so on.
std::string Sections(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += "[S" + std::to_string(i) + "]\n";
  return text;
}

// Builds one section [S] with count keys K0, K1 and so on, all holding value.
std::string Keys(size_t count, const std::string& value) {
  std::string text = "[S]\n";
  for (size_t i = 0; i < count; ++i) text += "K" + std::to_string(i) + "=" + value + "\n";
  return text;
}

// A case with a null message must load without throwing; any other must throw EvlSkinLimit with
// exactly that text, and a load that returns is a failure. Worked: [A] plus kMaxSkinSections
// headers makes 65537 sections.
TEST(SkinLimits, ASkinBeyondABoundDoesNotLoad) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<TsSkinModel>()> load;
    const char* message;  // null: loads
  };
  const Case cases[] = {
      {"one section more", [] { return LoadOptions(Sections(kMaxSkinSections + 1)); },
       "The skin declares more than 65536 sections"},
      {"a section header repeated", [] { return LoadOptions("[A]\nX=1\n" + Sections(kMaxSkinSections)); },
       "The skin declares more than 65536 sections"},
      {"keys read again under each repeated header",
       [] {
         std::string text;
         // Keys adds one more [S], so 61 headers each read the 20000 keys: 1220000, above 1048576.
         for (int i = 0; i < 60; ++i) text += "[S]\n";
         // Every header reads the keys of the last one.
         return LoadOptions(text + Keys(20000, "1"));
       },
       "The skin declares more than 1048576 keys"},
      {"masks at the bound", [] { return LoadOptions(Keys(kMaxSkinMasks, "@0000@0000@0001@0001@1@0")); }, nullptr},
      {"one mask more", [] { return LoadOptions(Keys(kMaxSkinMasks + 1, "@0000@0000@0001@0001@1@0")); },
       "The skin declares more than 65536 masks"},
      {"patterns of a stored skin",
       [] {
         TsStoredSkins skins;
         TsStoredSkin& stored = skins.Add();
         // The loop runs from 0 through kMaxSkinPatterns, adding kMaxSkinPatterns + 1 patterns,
         // one over the bound.
         for (size_t i = 0; i <= kMaxSkinPatterns; ++i) stored.Patterns.Add();
         TsSkinSource source;
         source.Stored = &stored;
         return LoadSkinModel(source, TsLoadSettings{}, TsSkinData{});
       },
       "The skin declares more than 1024 patterns"},
      {"sections added by CommonSections",
       [] {
         TsStoredSkins skins;
         TsStoredSkin& stored = skins.Add();
         // Exactly kMaxSkinSections stored sections sit at the bound; the EXTRA section from
         // CommonSections makes one too many.
         for (size_t i = 0; i < kMaxSkinSections; ++i) stored.GeneralData.Add().SectionName = "S" + std::to_string(i);
         TsSkinSource source;
         source.Stored = &stored;
         TsLoadSettings settings;
         settings.CommonSections = {"[EXTRA]", "COLOR=1"};
         return LoadSkinModel(source, settings, TsSkinData{});
       },
       "The skin declares more than 65536 sections"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.message) {
      EXPECT_NO_THROW(c.load());
      continue;
    }
    try {
      c.load();
      ADD_FAILURE() << "loaded";
    } catch (const EvlSkinLimit& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Lookups by section index follow ParentClass: B has none of its own, so MaskIndexOf finds A's
// GLYPHMASK at 0 and TextureIndexOf the texture at 1, while MaskIndexByName on "B" does not follow
// the parent and gives -1. Entries pushed after earlier lookups must still be found.
TEST(SkinIndexes, FollowTheArraysWhenTheyChange) {
  TsSkinModel skin;
  skin.SectionArray.resize(2);
  skin.SectionArray[0].SectionName = "A";
  skin.SectionArray[1].SectionName = "B";
  skin.SectionArray[1].ParentClass = "A";
  EXPECT_EQ(skin.SectionIndexOf("B"), 1);
  // Asked while MaskArray is empty, before the masks below are pushed.
  EXPECT_EQ(skin.MaskIndexOf(1, "B", "GLYPHMASK"), -1);
  TsMaskData glyph;
  glyph.SectionName = "A";
  glyph.PropertyName = "GLYPHMASK";
  skin.MaskArray.push_back(std::move(glyph));
  TsMaskData texture;
  texture.SectionName = "A";
  texture.PropertyName = "GLYPHMASK";
  texture.ImgType = TvlImgType::itisaTexture;
  skin.MaskArray.push_back(std::move(texture));
  EXPECT_EQ(skin.MaskIndexOf(1, "B", "GLYPHMASK"), 0);
  EXPECT_EQ(skin.TextureIndexOf(1, "B", "GLYPHMASK"), 1);
  EXPECT_EQ(skin.MaskIndexByName("B", "GLYPHMASK"), -1);
  skin.SectionArray.push_back({});
  skin.SectionArray.back().SectionName = "C";
  EXPECT_EQ(skin.SectionIndexOf("C"), 2);
  skin.PatternArray.push_back({nullptr, "A", "PATTERN"});
  // C has no parent and no pattern of its own, so only B, through A, finds PATTERN.
  EXPECT_EQ(skin.PatternIndexOf(2, "C", "PATTERN"), -1);
  EXPECT_EQ(skin.PatternIndexOf(1, "B", "PATTERN"), 0);
}

}  // namespace
}  // namespace velour
