// String lists and collections as the engine uses them.
#include <gtest/gtest.h>

#include "platform/vcl/Strings.h"
#include "tests/vcl/TestComponents.h"

namespace vcl {
namespace {

// In a sorted list, 2nd and _first come before the letters. Find reports false and sets at to
// where the string would go: Cherry falls after Birch at 3, so at is 4. Sorted lists reject Insert
// at a chosen index.
TEST(StringList, SortedAddIgnoresLetterCase) {
  TStringList list;
  list.SetSorted(true);
  for (const char* s : {"dune", "Birch", "cobalt", "_first", "Azure", "birch", "2nd"}) list.Add(s);
  // dupIgnore: "birch" is a duplicate of "Birch" without regard to case.
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"2nd", "_first", "Azure", "Birch", "cobalt", "dune"}));
  EXPECT_EQ(list.IndexOf("BIRCH"), 3);
  EXPECT_EQ(list.IndexOf("garnet"), -1);
  int32_t at = 0;
  EXPECT_FALSE(list.Find("Cherry", at));
  EXPECT_EQ(at, 4);
  try {
    list.Insert(0, "x");
    FAIL() << "no error";
  } catch (const EStringListError& e) {
    EXPECT_STREQ(e.what(), "Operation not allowed on sorted list");
  }
}

// Under dupAccept, A and a compare equal and keep the order they were added in; under dupError, X
// counts as a duplicate of x.
TEST(StringList, DuplicatesRule) {
  TStringList accept;
  accept.SetDuplicates(TDuplicates::dupAccept);
  accept.SetSorted(true);
  accept.Add("b");
  accept.Add("A");
  accept.Add("a");
  EXPECT_EQ(accept.ToVector(), (std::vector<std::string>{"A", "a", "b"}));
  TStringList error;
  error.SetDuplicates(TDuplicates::dupError);
  error.SetSorted(true);
  error.Add("x");
  try {
    error.Add("X");
    FAIL() << "no error";
  } catch (const EStringListError& e) {
    EXPECT_STREQ(e.what(), "String list does not allow duplicates");
  }
  // Unsorted lists accept everything.
  TStringList plain;
  plain.SetDuplicates(TDuplicates::dupError);
  plain.Add("x");
  plain.Add("x");
  EXPECT_EQ(plain.Count(), 2);
}

// Equal strings keep their original order: a was added before A, and b before B.
TEST(StringList, SortIsStableAndCaseInsensitive) {
  TStringList list;
  for (const char* s : {"b", "B", "a", "_", "A"}) list.Add(s);
  list.Sort();
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"_", "a", "A", "b", "B"}));
}

// Move carries the object along with its string, and IndexOf ignores case. Out-of-range indices
// throw EStringListError, whose message includes the index.
TEST(StringList, EditingAndObjects) {
  TStringList list;
  vcltest::TTestFont marker;
  list.Add("one");
  list.AddObject("three", &marker);
  list.Insert(1, "two");
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(list.GetObject(2), &marker);
  EXPECT_EQ(list.IndexOfObject(&marker), 2);
  EXPECT_EQ(list.IndexOf("TWO"), 1);
  list.Move(2, 0);
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"three", "one", "two"}));
  EXPECT_EQ(list.GetObject(0), &marker);
  list.Delete(1);
  list.Put(1, "deux");
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"three", "deux"}));
  try {
    list.Delete(5);
    FAIL() << "no error";
  } catch (const EStringListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
  }
  EXPECT_THROW(list.Get(-1), EStringListError);
}

// CR LF, a lone LF and a lone CR each end a line. An empty line between two breaks is kept, and a
// final break adds no empty item. Text rejoins the lines with CR LF after every line.
TEST(StringList, TextSplitsAtEveryLineBreak) {
  TStringList list;
  list.SetText("a\r\nb\nc\rd\r\n\r\ne");
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
  EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
  list.SetText("");
  EXPECT_EQ(list.Count(), 0);
  list.SetText("only\n");
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"only"}));
}

// Unquoted spaces and commas both separate items, so f g gives two. Spaces around a quoted item
// are dropped, a doubled quote gives one quote, and ,, gives an empty item. On output, items with
// a space, a quote or nothing at all are quoted.
TEST(StringList, CommaText) {
  TStringList list;
  list.SetCommaText(R"(a, "b c" ,"d""e",,f g)");
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"a", "b c", "d\"e", "", "f", "g"}));
  EXPECT_EQ(list.CommaText(), R"(a,"b c","d""e","",f,g)");
  TStringList back;
  back.SetCommaText(list.CommaText());
  EXPECT_EQ(back.ToVector(), list.ToVector());
}

// Name lookup ignores case and takes the first match, so skin gives Birch. SetValue replaces an
// existing value and appends a missing name. With an empty value it deletes the first match:
// Skin=Birch goes while Skin=Other stays.
TEST(StringList, NamesAndValues) {
  TStringList list;
  list.SetText("Skin=Birch\nHue=10\nnovalue\nSkin=Other");
  EXPECT_EQ(list.Values("skin"), "Birch");
  EXPECT_EQ(list.Names(1), "Hue");
  EXPECT_EQ(list.ValueFromIndex(1), "10");
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.Values("missing"), "");
  list.SetValue("Hue", "20");
  list.SetValue("Saturation", "5");
  list.SetValue("Skin", "");
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"Hue=20", "novalue", "Skin=Other", "Saturation=5"}));
}

// Between BeginUpdate and EndUpdate changes are held back and reported once at EndUpdate. SetText
// counts as one change though it adds two lines.
TEST(StringList, ChangesAreReportedOncePerUpdate) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&](TStrings&) { ++changes; };
  list.Add("a");
  EXPECT_EQ(changes, 1);
  list.BeginUpdate();
  list.Add("b");
  list.Add("c");
  EXPECT_EQ(changes, 1);
  list.EndUpdate();
  EXPECT_EQ(changes, 2);
  list.SetText("x\ny");
  EXPECT_EQ(changes, 3);
}

// Assign drops b's old line and shares the object pointer rather than copying the object.
TEST(StringList, AssignCopiesStringsAndObjects) {
  TStringList a, b;
  vcltest::TTestFont marker;
  a.AddObject("x", &marker);
  b.Add("old");
  b.Assign(a);
  EXPECT_EQ(b.ToVector(), (std::vector<std::string>{"x"}));
  EXPECT_EQ(b.GetObject(0), &marker);
}

// Indices follow the items: after Insert(0), a is at 1. Move(0, 2) gives a, b, first, and
// Delete(0) removes a, leaving b first.
TEST(Collection, ItemsKnowTheirCollectionAndPlace) {
  TCollectionOf<vcltest::TTestSubItem> c;
  auto& a = c.Add();
  auto& b = c.Add();
  auto& first = static_cast<vcltest::TTestSubItem&>(c.Insert(0));
  a.Text = "a";
  b.Text = "b";
  first.Text = "first";
  EXPECT_EQ(first.Index(), 0);
  EXPECT_EQ(a.Index(), 1);
  EXPECT_EQ(b.Collection(), &c);
  EXPECT_EQ(b.GetOwner(), &c);
  c.Move(0, 2);
  EXPECT_EQ(first.Index(), 2);
  c.Delete(0);
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Items(0).Text, "b");
}

// TTestItem does not override Assign, so copying it falls to the base item, which raises
// EConvertError. Assign also rejects a source that is not a collection.
TEST(Collection, AssignCopiesThroughTheItems) {
  TCollectionOf<vcltest::TTestSubItem> source, dest;
  source.Add().Text = "one";
  source.Add().Text = "two";
  dest.Add().Text = "old";
  dest.Assign(source);
  ASSERT_EQ(dest.Count(), 2);
  EXPECT_EQ(dest.Items(1).Text, "two");
  // Items that do not say how to copy themselves refuse.
  TCollectionOf<vcltest::TTestItem> plain, other;
  plain.Add();
  try {
    other.Assign(plain);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TTestItem to a TTestItem");
  }
  // A collection takes no other kind of object.
  vcltest::TTestFont font;
  try {
    dest.Assign(font);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TTestFont to a TCollection");
  }
}

}  // namespace
}  // namespace vcl
