// The skin data of skinned objects as a description holds it: published
// properties and their defaults, the manager reference, the default section
// of each kind, the indexes looked up in the skin; and the bound label's
// settings.
#include <gtest/gtest.h>

#include "controls/sBoundLabel.h"
#include "controls/sCommonData.h"
#include "platform/vcl/FormStreaming.h"
#include "tests/support/TestFiles.h"

namespace velour {

// A skinned object of some kind: the root of the descriptions read here.
class TSkinnedThing : public vcl::TComponent {
  VCL_CLASS(TSkinnedThing, vcl::TComponent)
  explicit TSkinnedThing(vcl::TComponent* owner) : TComponent(owner) {}
  // Made with its owner object and true; with these arguments a new object gets a 24-bit cache
  // bitmap of width 0, as the defaults test checks.
  TsCommonData SkinData{this, true};
  // Bound to SkinData by address, so the label's SkinData pointer equals the thing's own SkinData
  // for the life of the object.
  TsBoundLabel BoundLabel{&SkinData};

 protected:
  // Passes removal notices on to SkinData after the base class, so a freed manager held in
  // SkinManager is forgotten and the primary manager answers again.
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override {
    TComponent::Notification(component, operation);
    SkinData.Notification(component, operation);
  }
};

VCL_IMPLEMENT_CLASS(TSkinnedThing)

void TSkinnedThing::DescribeClass(vcl::TClassBuilder<TSkinnedThing>& b) {
  // Registered as nested objects, so descriptions set their properties with dotted names such as
  // SkinData.SkinSection and BoundLabel.Indent.
  b.Object<TsCommonData>("SkinData", &TSkinnedThing::SkinData);
  b.Object<TsBoundLabel>("BoundLabel", &TSkinnedThing::BoundLabel);
}

namespace {

// Wraps body in an object block for a TSkinnedThing named Thing; each body line must end with a
// newline, since the text is joined as it is and closed with end.
std::unique_ptr<TSkinnedThing> ReadThing(const std::string& body) {
  auto thing = vcl::MakeComponent<TSkinnedThing>();
  vcl::ReadDescription("object Thing: TSkinnedThing\n" + body + "end\n", "Thing", *thing);
  return thing;
}

TEST(SkinData, DefaultsOfANewObject) {
  TSkinnedThing thing(nullptr);
  const TsCommonData& d = thing.SkinData;
  EXPECT_EQ(d.OwnerObject, &thing);
  // Not a control: no owner control.
  EXPECT_EQ(d.OwnerControl, nullptr);
  // A new object has no section until one is set or EnsureSection runs; an empty string becomes
  // UNKNOWN only when passed to SetSkinSection.
  EXPECT_EQ(d.SkinSection(), "");
  EXPECT_FALSE(d.CustomColor());
  EXPECT_FALSE(d.CustomFont());
  // Every index starts at -1, the same value a lookup of a missing section gives.
  EXPECT_EQ(d.SkinIndex, -1);
  EXPECT_EQ(d.BorderIndex, -1);
  EXPECT_EQ(d.TextureIndex, -1);
  EXPECT_EQ(d.HotTextureIndex, -1);
  EXPECT_EQ(d.GlowId, -1);
  EXPECT_TRUE(d.BGChanged);
  EXPECT_TRUE(d.HalfVisible);
  EXPECT_EQ(d.BGFlags, 0);
  ASSERT_NE(d.CacheBitmap, nullptr);
  EXPECT_EQ(d.CacheBitmap->Width(), 0);
  EXPECT_EQ(d.CacheBitmap->PixelFormat(), vcl::pf24bit);
  // With false and no owner no cache bitmap is made at all, so code that uses CacheBitmap must
  // allow for null.
  EXPECT_EQ(TsCommonData(nullptr, false).CacheBitmap, nullptr);
  EXPECT_EQ(thing.BoundLabel.SkinData, &thing.SkinData);
  EXPECT_EQ(thing.BoundLabel.Layout(), sclLeft);
  EXPECT_TRUE(thing.BoundLabel.UseSkinColor());
  EXPECT_FALSE(thing.BoundLabel.Active());
}

TEST(SkinData, TheSectionIsKeptInCapitalsAndEmptyBecomesUnknown) {
  // The section is written in lower case here and read back in capitals.
  auto thing = ReadThing("  SkinData.SkinSection = 'button'\n  SkinData.CustomColor = True\n");
  EXPECT_EQ(thing->SkinData.SkinSection(), "BUTTON");
  EXPECT_TRUE(thing->SkinData.CustomColor());
  thing->SkinData.SetSkinSection("");
  EXPECT_EQ(thing->SkinData.SkinSection(), "UNKNOWN");
}

TEST(SkinData, DefaultSectionsOfTheKinds) {
  struct Case {
    int32_t kind;
    const char* section;
  };
  // Kinds 9, 224, 0 and -1 have no default section and give an empty string; several kinds share
  // one, e.g. 2, 3, 8, 10 and 227 all give EDIT.
  const Case cases[] = {{2, "EDIT"},       {3, "EDIT"},         {8, "EDIT"},       {9, ""},
                        {10, "EDIT"},      {11, "COMBOBOX"},    {18, "COMBOBOX"},  {19, "BAR"},
                        {32, "CHECKBOX"},  {51, "PANEL"},       {52, "PANEL_LOW"}, {56, "DRAGBAR"},
                        {93, "BUTTON"},    {94, "BUTTON"},      {141, "PAGECONTROL"}, {165, "TRACKBAR"},
                        {224, ""},         {227, "EDIT"},       {0, ""},           {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(DefaultSectionOfKind(c.kind), c.section) << c.kind;
}

// A manager with the folder skin "Birch (internal)" of the repository.
std::unique_ptr<TsSkinManager> BirchManager() {
  auto manager = vcl::MakeComponent<TsSkinManager>();
  manager->SetSkinDirectory(test::SourceFile("assets/skins"));
  manager->SetSkinName("Birch (internal)");
  return manager;
}

TEST(SkinData, IndexesAreLookedUpInTheEffectiveManagersSkin) {
  auto manager = BirchManager();
  // Creating the manager made it the primary one, and that is the skin the data below is looked up
  // in, since the data names no manager of its own.
  ASSERT_EQ(TsSkinManager::PrimaryManager(), manager.get());
  TsCommonData data(nullptr, true);
  data.ControlKind = kind::kButton;
  data.EnsureSection();
  EXPECT_EQ(data.SkinSection(), "BUTTON");
  const TsSkinModel& skin = manager->Skin();
  EXPECT_EQ(data.SkinIndex, skin.SectionIndexOf("BUTTON"));
  EXPECT_GE(data.BorderIndex, 0);
  // The border index is the section's BordersMask, not a separate lookup.
  EXPECT_EQ(data.BorderIndex, skin.SectionArray[static_cast<size_t>(data.SkinIndex)].BordersMask);
  EXPECT_TRUE(data.Skinned(true));
  data.SetSkinSection("MainMenu");
  EXPECT_EQ(data.SkinIndex, skin.SectionIndexOf("MAINMENU"));
  EXPECT_GE(data.TextureIndex, 0);
  // A section missing from the skin resets SkinIndex and TextureIndex to -1 and leaves the data
  // unskinned.
  data.SetSkinSection("NOSUCHSECTION");
  EXPECT_EQ(data.SkinIndex, -1);
  EXPECT_EQ(data.TextureIndex, -1);
  EXPECT_FALSE(data.Skinned(false));
  // A kind without a default section takes its owner's class name.
  TSkinnedThing thing(nullptr);
  thing.SkinData.ControlKind = kind::kForm;
  thing.SkinData.EnsureSection();
  EXPECT_EQ(thing.SkinData.SkinSection(), "TSKINNEDTHING");
}

TEST(SkinData, OnlyAManagerOtherThanThePrimaryIsKeptAndWritten) {
  auto host = vcl::MakeComponent<TSkinnedThing>();
  host->SetName("Thing");
  TsSkinManager& primary = vcl::CreateComponent<TsSkinManager>(*host);
  primary.SetName("Primary");
  TsSkinManager& second = vcl::CreateComponent<TsSkinManager>(*host);
  second.SetName("Second");
  ASSERT_EQ(TsSkinManager::PrimaryManager(), &primary);
  host->SkinData.SetSkinManager(&primary);
  // Set to the primary manager, the reference counts as not stored, so no SkinData.SkinManager
  // line is written.
  EXPECT_FALSE(host->SkinData.SkinManagerStored());
  EXPECT_EQ(host->SkinData.SkinManager(), &primary);
  EXPECT_EQ(vcl::WriteDescription(*host).find("SkinData.SkinManager"), std::string::npos);
  host->SkinData.SetSkinManager(&second);
  EXPECT_EQ(host->SkinData.SkinManager(), &second);
  EXPECT_NE(vcl::WriteDescription(*host).find("SkinData.SkinManager = Second"), std::string::npos);
  // A freed manager is forgotten: the primary one answers again.
  second.Free();
  EXPECT_FALSE(host->SkinData.SkinManagerStored());
  EXPECT_EQ(host->SkinData.SkinManager(), &primary);
}

TEST(SkinData, TheManagerReferenceIsResolvedAfterTheDescription) {
  // Second is named before it is declared, so the reference can only be resolved once the whole
  // description has been read.
  auto thing = ReadThing(
      "  SkinData.SkinManager = Second\n"
      "  object First: TsSkinManager\n  end\n"
      "  object Second: TsSkinManager\n  end\n");
  ASSERT_TRUE(thing->SkinData.SkinManagerStored());
  EXPECT_EQ(thing->SkinData.SkinManager(), thing->FindComponent("Second"));
}

TEST(BoundLabel, SettingsAreAlwaysWrittenAndReadBack) {
  auto thing = ReadThing(
      "  BoundLabel.Caption = 'Name:'\n  BoundLabel.Indent = 4\n  BoundLabel.Font.Color = clRed\n"
      "  BoundLabel.Layout = sclTopCenter\n  BoundLabel.MaxWidth = 80\n  BoundLabel.UseSkinColor = False\n");
  const TsBoundLabel& label = thing->BoundLabel;
  EXPECT_EQ(label.Caption(), "Name:");
  EXPECT_EQ(label.Indent(), 4);
  EXPECT_EQ(label.Font().Color(), gfx::clRed);
  EXPECT_EQ(label.Layout(), sclTopCenter);
  EXPECT_EQ(label.MaxWidth(), 80);
  EXPECT_FALSE(label.UseSkinColor());
  TSkinnedThing fresh(nullptr);
  fresh.SetName("Fresh");
  const std::string text = vcl::WriteDescription(fresh);
  // These settings are written even though they equal the initial values, while Active is left
  // out.
  for (const char* line : {"BoundLabel.Indent = 0", "BoundLabel.Layout = sclLeft", "BoundLabel.MaxWidth = 0",
                           "BoundLabel.UseSkinColor = True"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(text.find("BoundLabel.Active"), std::string::npos);
}

}  // namespace
}  // namespace velour
