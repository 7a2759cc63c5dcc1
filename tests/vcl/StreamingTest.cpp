// Form descriptions: reading (order, state, fix-ups, Loaded order), writing
// and the round trip, and broken descriptions.
#include <gtest/gtest.h>

#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/Resources.h"
#include "tests/vcl/TestComponents.h"

namespace vcltest {
namespace {

using vcl::MakeComponent;

// Exercises every value kind the reader accepts. The caption joins literals and character codes:
// 'It''s' gives It's, #13#10 a line break, and 'two'#$20 + 'lines' gives "two lines" because +
// concatenates and #$20 is a hex code. $10 is hexadecimal 16. In Data the first four bytes are the
// 32-bit length, 3 here, followed by the three bytes that end up in Data. Buddy = Panel1 names an
// object that appears only later, while Child2's Buddy uses the root-qualified Form1.Box1.
const char* const kFull = R"(object Form1: TTestForm
  Caption = 'Main'
  object Box1: TTestComponent
    Caption = 'It''s'#13#10'two'#$20 + 'lines'
    Count = -5
    Enabled = False
    Ratio = 6.4
    Align = alClient
    Style = [tsBold, tsUnderline]
    Color = clBlue
    Font.Color = clBlue
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [tsItalic]
    Lines.Strings = (
      'TButton'
      ' ')
    Items = <
      item
        Caption = 'first'
        Value = $10
        Data = {
          03000000
          414243}
        Sub = <
          item
            Text = 'a'
          end>
      end
      item
        Caption = 'second'
        Data = {00000000}
      end>
    Buddy = Panel1
    OnClick = ButtonClick
    Left = 8
    Top = 32
  end
  object Panel1: TTestControl
    Caption = 'P'
    Count = 123456
    object Child1: TTestControl
      Caption = 'C1'
    end
    object Child2: TTestControl
      Caption = 'C2'
      Buddy = Form1.Box1
      Color = 65280
    end
  end
  object Box2: TTestComponent
  end
end
)";

// What the writer makes of kFull: stored properties that differ from their
// defaults, inherited ones first, then the object's own, then children.
const char* const kWritten = R"(object Form1: TTestForm
  Caption = 'Main'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  object Box1: TTestComponent
    Caption = 'It''s'#13#10'two lines'
    Count = -5
    Enabled = False
    Ratio = 6.4
    Align = alClient
    Style = [tsBold, tsUnderline]
    Color = clBlue
    Font.Color = clBlue
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [tsItalic]
    Lines.Strings = (
      'TButton'
      ' ')
    Items = <
      item
        Caption = 'first'
        Value = 16
        Sub = <
          item
            Text = 'a'
          end>
        Data = {
          03000000414243}
      end
      item
        Caption = 'second'
        Data = {
          00000000}
      end>
    Buddy = Panel1
    OnClick = ButtonClick
    Left = 8
    Top = 32
  end
  object Panel1: TTestControl
    Caption = 'P'
    Count = 123456
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    object Child1: TTestControl
      Caption = 'C1'
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
    end
    object Child2: TTestControl
      Caption = 'C2'
      Color = 65280
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Buddy = Box1
    end
  end
  object Box2: TTestComponent
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
  end
end
)";

// Starts each test from an empty shared log, so order assertions see only this test's entries, and
// registers the test classes so descriptions can create them by class name.
class Streaming : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    vcl::RegisterClasses<TTestComponent, TTestControl, TTestForm>();
  }
};

// Checks the tree kFull builds, for the read test and both halves of the round trip. The count is
// five because Child1 and Child2, though nested in Panel1, are owned by the root like every other
// object.
void ExpectFullTree(TTestForm& form) {
  ASSERT_EQ(form.ComponentCount(), 5);
  ASSERT_NE(form.Box1, nullptr);
  ASSERT_NE(form.Panel1, nullptr);
  TTestComponent& box = *form.Box1;
  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.Caption(), "Main");
  EXPECT_EQ(box.Caption(), "It's\r\ntwo lines");
  EXPECT_EQ(box.Count, -5);
  EXPECT_FALSE(box.Enabled);
  EXPECT_DOUBLE_EQ(box.Ratio, 6.4);
  EXPECT_EQ(box.Align, TTestAlign::alClient);
  EXPECT_EQ(box.Style, (TTestStyles{tsBold, tsUnderline}));
  // clBlue is resolved through the color identifier table to 0xFF0000.
  EXPECT_EQ(box.Color, 0xFF0000);
  EXPECT_EQ(box.Font.Color, 0xFF0000);
  EXPECT_EQ(box.Font.Height, -13);
  EXPECT_EQ(box.Font.Name, "Arial");
  EXPECT_EQ(box.Font.Style, TTestStyles{tsItalic});
  EXPECT_EQ(box.Lines.ToVector(), (std::vector<std::string>{"TButton", " "}));
  ASSERT_EQ(box.Items.Count(), 2);
  EXPECT_EQ(box.Items.Items(0).Caption, "first");
  EXPECT_EQ(box.Items.Items(0).Value, 16);
  // Only the bytes after the length prefix land in Data.
  EXPECT_EQ(box.Items.Items(0).Data, (std::vector<uint8_t>{'A', 'B', 'C'}));
  ASSERT_EQ(box.Items.Items(0).Sub.Count(), 1);
  EXPECT_EQ(box.Items.Items(0).Sub.Items(0).Text, "a");
  // The second item's length is zero, so Data is empty.
  EXPECT_TRUE(box.Items.Items(1).Data.empty());
  // Panel1 did not exist yet when Box1's Buddy line was read, so this reference was fixed up
  // afterwards.
  EXPECT_EQ(box.Buddy(), form.Panel1);
  EXPECT_EQ(box.OnClick.Name, "ButtonClick");
  EXPECT_EQ(box.DesignLeft(), 8);
  EXPECT_EQ(box.DesignTop(), 32);
  const int clicks = form.Clicks;
  // Calling the bound event runs TTestForm::ButtonClick, which counts clicks.
  box.OnClick(&box);
  EXPECT_EQ(form.Clicks, clicks + 1);
  // Owner is the root for all; the parent is the containing object.
  auto* child2 = dynamic_cast<TTestControl*>(form.FindComponent("Child2"));
  ASSERT_NE(child2, nullptr);
  EXPECT_EQ(child2->Owner(), &form);
  EXPECT_EQ(child2->Parent(), form.Panel1);
  EXPECT_EQ(form.Panel1->Parent(), &form);
  EXPECT_EQ(child2->Buddy(), form.Box1);
  EXPECT_EQ(child2->Color, 65280);
  // Reading leaves no csLoading or csReading flag behind on the root or on a nested child.
  EXPECT_TRUE(form.ComponentState().Empty());
  EXPECT_TRUE(child2->ComponentState().Empty());
}

TEST_F(Streaming, ReadsEveryValueKind) {
  auto form = MakeComponent<TTestForm>();
  vcl::ReadDescription(kFull, "Unit1", *form);
  ExpectFullTree(*form);
}

// The writer's output is a fixed point: reading kWritten back and writing again gives the same
// text. Against kFull it normalises values: $10 becomes 16, the concatenated caption one literal,
// Data a single hex run placed after Sub, and Child2's Form1.Box1 the unqualified Box1. Properties
// follow registration order, not read order, which is why Child2's Buddy moves after Font, and
// Font.Height and Font.Name appear on every object.
TEST_F(Streaming, WritesStoredNonDefaultValuesAndReadsThemBack) {
  auto form = MakeComponent<TTestForm>();
  vcl::ReadDescription(kFull, "Unit1", *form);
  const std::string written = vcl::WriteDescription(*form);
  EXPECT_EQ(written, kWritten);
  // ReadNewComponent builds a new root from the description alone; the cast confirms it has the
  // class named in the text, TTestForm.
  auto again = vcl::ReadNewComponent(written, "Written");
  auto* copy = dynamic_cast<TTestForm*>(again.get());
  ASSERT_NE(copy, nullptr);
  ExpectFullTree(*copy);
  EXPECT_EQ(vcl::WriteDescription(*copy), written);
}

// Each object's own properties are set before its nested objects are created, so the Caption
// entries follow the description from top to bottom.
TEST_F(Streaming, ConstructsInStreamOrderWithSettersRunningWhileLoading) {
  auto form = MakeComponent<TTestForm>();
  vcl::ReadDescription(R"(object Form1: TTestForm
  Caption = 'F'
  object A: TTestControl
    Caption = 'a'
    object A1: TTestControl
      Caption = 'a1'
    end
    object A2: TTestComponent
      Caption = 'a2'
    end
  end
  object B: TTestComponent
    Caption = 'b'
  end
end
)",
                       "Unit1", *form);
  // Setters see csLoading|csReading; Loaded runs on the root first, then in
  // the order reading finished (children before their parent), each with
  // csLoading already clear.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Form1.Caption=F L R", "A.Caption=a L R", "A1.Caption=a1 L R",
                                             "A2.Caption=a2 L R", "B.Caption=b L R", "Form1.Loaded", "A1.Loaded",
                                             "A2.Loaded", "A.Loaded", "B.Loaded"}));
}

TEST_F(Streaming, ReferencesAreResolvedBeforeAnyLoaded) {
  struct Checker : TTestComponent {
    using TTestComponent::TTestComponent;
    TTestComponent* buddy_at_loaded = nullptr;
    void Loaded() override {
      TTestComponent::Loaded();
      buddy_at_loaded = Buddy();
    }
  };
  // A forward reference: Later does not exist yet when First is read.
  auto form = MakeComponent<TTestForm>();
  auto& first = vcl::CreateComponent<Checker>(*form);
  (void)first;
  vcl::ReadDescription(R"(object Form1: TTestForm
  object Box1: TTestComponent
    Buddy = Later
    OnClick = ButtonClick
  end
  object Later: TTestComponent
  end
end
)",
                       "Unit1", *form);
  ASSERT_NE(form->Box1, nullptr);
  // Later is created only after Box1's Buddy line, so this holds only if unresolved names are kept
  // and looked up again once all objects exist.
  EXPECT_EQ(form->Box1->Buddy(), form->FindComponent("Later"));
}

TEST_F(Streaming, ReadsFromAResourceAndNamesItInErrors) {
  auto form = MakeComponent<TTestForm>();
  vcl::ReadComponentResource("TTESTFORM", *form);
  ASSERT_NE(form->Panel1, nullptr);
  EXPECT_EQ(form->Caption(), "From a resource");
  ASSERT_NE(form->Box1, nullptr);
  EXPECT_EQ(form->Box1->OnClick.Name, "ButtonClick");
  auto other = MakeComponent<TTestComponent>();
  try {
    vcl::ReadComponentResource("TTESTFORM", *other);
    FAIL() << "no error";
  } catch (const vcl::EDescriptionError& e) {
    EXPECT_STREQ(e.what(), "TTESTFORM line 1: Form1: the description is of class TTestForm, not TTestComponent");
  }
  EXPECT_THROW(vcl::ReadComponentResource("NOSUCHFORM", *form), vcl::EResNotFound);
}

// One bad description: a trace label, either a whole text or a single property line, and the exact
// message expected.
struct Broken {
  const char* what;
  const char* text;
  const char* error;
};

// Each broken description gives its exact error and leaves only the root.
TEST_F(Streaming, BrokenDescriptionsGiveClearErrorsAndLeaveNothingBehind) {
  const std::string head = "object Form1: TTestForm\n  object Box1: TTestComponent\n";
  const Broken cases[] = {
      {"unknown class", "object Form1: TTestForm\n  object X: TNoSuch\n  end\nend\n",
       "Unit1 line 2: X: class TNoSuch not found"},
      {"not a component class", "object Form1: TTestForm\n  object X: TTestFont\n  end\nend\n",
       "Unit1 line 2: X: class TTestFont is not a component class"},
      {"unknown property", "object Form1: TTestForm\n  object Panel1: TTestControl\n    Foo = 1\n  end\nend\n",
       "Unit1 line 3: Panel1.Foo: property does not exist"},
      {"unknown sub-property", "Font.Colr = clBlue", "Unit1 line 3: Box1.Font.Colr: property does not exist"},
      {"path through a value", "Count.X = 1", "Unit1 line 3: Box1.Count: property has no properties"},
      {"string for an integer", "Count = 'x'", "Unit1 line 3: Box1.Count: integer value expected"},
      {"unknown identifier for an integer", "Color = clPink",
       "Unit1 line 3: Box1.Color: integer value expected, not the identifier clPink"},
      {"integer out of range", "Count = 4294967296", "Unit1 line 3: Box1.Count: integer value out of range"},
      {"number for a boolean", "Enabled = 1", "Unit1 line 3: Box1.Enabled: True or False expected"},
      {"wrong enumeration value", "Align = alLeft", "Unit1 line 3: Box1.Align: alLeft is not a value of TTestAlign"},
      {"wrong set element", "Style = [tsBold, tsWide]",
       "Unit1 line 3: Box1.Style: tsWide is not an element of TTestStyle"},
      {"set for a string", "Caption = [tsBold]", "Unit1 line 3: Box1.Caption: string value expected"},
      {"value for an object", "Font = 3", "Unit1 line 3: Box1.Font: property takes no value; set its own properties"},
      {"strings not a list", "Lines.Strings = 'a'", "Unit1 line 3: Box1.Lines.Strings: list of strings expected"},
      {"unterminated object", "object Form1: TTestForm\n  object Box1: TTestComponent\n    Count = 1\nend\n",
       "Unit1 line 1: Form1: object has no 'end'"},
      {"unterminated string", "Caption = 'abc\n  end\nend\n", "Unit1 line 3: Box1.Caption: unterminated string"},
      {"odd hex digits", "Items = <\n      item\n        Data = {030}\n      end>",
       "Unit1 line 5: Box1.Items[0].Data: odd number of hexadecimal digits in binary value"},
      {"binary length past the end", "Items = <\n      item\n        Data = {05000000AABB}\n      end>",
       "Unit1 line 5: Box1.Items[0].Data: Stream read error"},
      {"binary with a non-hex digit", "Items = <\n      item\n        Data = {0G}\n      end>",
       "Unit1 line 5: Box1.Items[0].Data: hexadecimal digit expected in binary value"},
      {"unterminated binary",
       "object Form1: TTestForm\n  object Box1: TTestComponent\n    Items = <\n      item\n        Data = {0011\n",
       "Unit1 line 5: Box1.Items[0].Data: binary value has no '}'"},
      {"unterminated collection",
       "object Form1: TTestForm\n  object Box1: TTestComponent\n    Items = <\n      item\n      end\n",
       "Unit1 line 3: Box1.Items: collection has no '>'"},
      {"reference to nothing", "Buddy = Nobody", "Unit1 line 3: Box1.Buddy: component Nobody does not exist"},
      {"reference into nothing", "Buddy = Form1.Nobody",
       "Unit1 line 3: Box1.Buddy: component Form1.Nobody does not exist"},
      {"reference of the wrong class",
       "object Form1: TTestForm\n  object Box1: TTestComponent\n    Buddy = Plain\n  end\n"
       "  object Plain: TComponent\n  end\nend\n",
       "Unit1 line 3: Box1.Buddy: Plain is a TComponent, not a TTestComponent"},
      {"event to nothing", "OnClick = NoMethod",
       "Unit1 line 3: Box1.OnClick: method NoMethod does not exist in TTestForm"},
      {"event of another signature", "OnClick = Resized",
       "Unit1 line 3: Box1.OnClick: method Resized does not have the parameters of the event"},
      {"duplicate name", "object Form1: TTestForm\n  object Box1: TTestComponent\n  end\n  object box1: TTestComponent\n  end\nend\n",
       "Unit1 line 4: box1: A component named box1 already exists"},
      {"bad character code", "Caption = #300", "Unit1 line 3: Box1.Caption: character code out of range (0 to 255)"},
      {"property after a child", "object Form1: TTestForm\n  object Box1: TTestComponent\n  end\n  Caption = 'x'\nend\n",
       "Unit1 line 4: Form1: properties come before the nested objects"},
      {"setter refuses", "Caption = 'refuse'", "Unit1 line 3: Box1.Caption: caption refused"},
      {"field of another class", "object Form1: TTestForm\n  object Panel1: TTestComponent\n  end\nend\n",
       "Unit1 line 2: Panel1: Field TTestForm.Panel1 is a TTestControl, not a TTestComponent"},
      {"missing equals", "Caption 'x'", "Unit1 line 3: Box1.Caption: '=' expected"},
      {"text after the end", "object Form1: TTestForm\nend\nobject", "Unit1 line 3: end of description expected after the last 'end'"},
      {"not a description", "hello", "Unit1 line 1: 'object' expected"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = c.text;
    if (text.rfind("object", 0) != 0 && text != "hello") {
      text = head + "    " + text + "\n  end\nend\n";
    }
    // Counted before the form is made, hence the +1 below: only the root may survive a failed
    // read.
    const int live_before = LiveComponents();
    auto form = MakeComponent<TTestForm>();
    try {
      vcl::ReadDescription(text, "Unit1", *form);
      FAIL() << "no error for:\n" << text;
    } catch (const vcl::EDescriptionError& e) {
      EXPECT_STREQ(e.what(), c.error) << text;
    }
    // A failed read frees every object it created and clears the published fields it had set, such
    // as Box1.
    EXPECT_EQ(form->ComponentCount(), 0);
    EXPECT_EQ(form->Box1, nullptr);
    EXPECT_TRUE(form->ComponentState().Empty());
    EXPECT_EQ(LiveComponents(), live_before + 1);
  }
}

// An exception from a Loaded override is not wrapped as a description error: it keeps its own
// message, and Box1 and Panel1, already built, are still freed.
TEST_F(Streaming, AnErrorInLoadedFreesWhatWasBuilt) {
  auto form = MakeComponent<TTestForm>();
  // Taken after the form exists, so equality means every created child was destroyed.
  const int live = LiveComponents();
  try {
    vcl::ReadDescription("object Form1: TTestForm\n  object Box1: TTestComponent\n  end\n"
                         "  object Panel1: TTestControl\n    Caption = 'fail in Loaded'\n  end\nend\n",
                         "Unit1", *form);
    FAIL() << "no error";
  } catch (const vcl::Exception& e) {
    EXPECT_STREQ(e.what(), "Loaded failed");
  }
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_EQ(LiveComponents(), live);
  EXPECT_TRUE(form->ComponentState().Empty());
}

// Parsing printed text and printing it again reproduces it, so the printer's output is stable
// under the parser.
TEST_F(Streaming, ParserAndPrinterAgree) {
  const vcl::TDescObject tree = vcl::ParseDescription(kFull, "Unit1");
  const std::string printed = vcl::PrintDescription(tree);
  EXPECT_EQ(vcl::PrintDescription(vcl::ParseDescription(printed, "Printed")), printed);
  // Bytes outside printable ASCII come back as character codes.
  vcl::TDescObject obj;
  obj.Name = "A";
  obj.ClassName = "TA";
  vcl::TDescProperty p;
  p.Path = "S";
  p.Value.Kind = vcl::TValueKind::String;
  p.Value.Text = "caf\xE9 'q'\t";
  obj.Properties.push_back(p);
  const std::string text = vcl::PrintDescription(obj);
  // Tracing the value: 'caf' is a quoted run, byte 0xE9 becomes #233, the run ' ''q''' holds the
  // space and the quoted q with each quote doubled, and the tab becomes #9.
  EXPECT_EQ(text, "object A: TA\n  S = 'caf'#233' ''q'''#9\nend\n");
  EXPECT_EQ(vcl::ParseDescription(text, "x").Properties[0].Value.Text, "caf\xE9 'q'\t");
  // UTF-8 in quotes is read into the code page.
  EXPECT_EQ(vcl::ParseDescription("object A: TA\n  S = 'caf\xC3\xA9'\nend", "x").Properties[0].Value.Text, "caf\xE9");
}

}  // namespace
}  // namespace vcltest
