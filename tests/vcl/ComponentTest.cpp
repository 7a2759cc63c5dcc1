// Ownership, names, notifications, class information and assignment.
#include <gtest/gtest.h>

#include "platform/vcl/Component.h"
#include "platform/vcl/Strings.h"
#include "tests/vcl/TestComponents.h"

namespace vcltest {
namespace {

using vcl::CreateComponent;
using vcl::MakeComponent;
using vcl::opInsert;
using vcl::opRemove;
using Notice = TTestComponent::Notice;

TEST(Ownership, OwnerFreesWhatItOwnsWholeTree) {
  // Counting relative to before keeps the test independent of components that other tests left
  // alive.
  const int before = LiveComponents();
  {
    auto root = MakeComponent<TTestForm>();
    auto& a = CreateComponent<TTestComponent>(*root);
    CreateComponent<TTestComponent>(a);  // owned one level down
    CreateComponent<TTestComponent>(*root);
    EXPECT_EQ(root->ComponentCount(), 2);
    EXPECT_EQ(a.ComponentCount(), 1);
    // Four components: the root, a, a's child one level down, and the second child.
    EXPECT_EQ(LiveComponents(), before + 4);
  }
  // Freeing the root freed the grandchild as well.
  EXPECT_EQ(LiveComponents(), before);
}

TEST(Ownership, InsertReachesOwnerEverySiblingAndTheNewcomer) {
  auto root = MakeComponent<TTestForm>();
  auto& a = CreateComponent<TTestComponent>(*root);
  auto& b = CreateComponent<TTestComponent>(*root);
  auto& deep = CreateComponent<TTestComponent>(a);  // owned by a sibling
  // Clearing the records of the existing components leaves only c's insert notification to check.
  root->Seen.clear();
  a.Seen.clear();
  b.Seen.clear();
  deep.Seen.clear();
  auto& c = CreateComponent<TTestComponent>(*root);
  const std::vector<Notice> insert_c{{opInsert, &c}};
  EXPECT_EQ(root->Seen, insert_c);
  EXPECT_EQ(a.Seen, insert_c);
  EXPECT_EQ(b.Seen, insert_c);
  EXPECT_EQ(c.Seen, insert_c);
  // The notification travels down the owner tree, as the classic one does.
  EXPECT_EQ(deep.Seen, insert_c);
}

TEST(Ownership, InsertSeesTheFinishedObject) {
  // A sibling that tests the class of the newcomer must see its real class.
  struct Watcher : TTestComponent {
    using TTestComponent::TTestComponent;
    bool saw_control = false;
    void Notification(TComponent* c, vcl::TOperation op) override {
      TTestComponent::Notification(c, op);
      // dynamic_cast sees the derived class only once that class's construction has finished, so a
      // true result shows the insert notification is sent after the newcomer is fully built.
      if (op == opInsert && dynamic_cast<TTestControl*>(c)) saw_control = true;
    }
  };
  auto root = MakeComponent<TTestForm>();
  auto& w = CreateComponent<Watcher>(*root);
  CreateComponent<TTestControl>(*root);
  EXPECT_TRUE(w.saw_control);
}

TEST(Ownership, RemoveClearsReferencesOfSiblingsAndOthers) {
  auto root = MakeComponent<TTestForm>();
  auto other_root = MakeComponent<TTestForm>();
  auto& a = CreateComponent<TTestComponent>(*root);
  auto& b = CreateComponent<TTestComponent>(*root);
  auto& bystander = CreateComponent<TTestComponent>(*root);
  auto& far = CreateComponent<TTestComponent>(*other_root);
  a.SetBuddy(&b);
  far.SetBuddy(&b);  // another owner: reached through the free notification
  a.Seen.clear();
  far.Seen.clear();
  bystander.Seen.clear();
  // Freeing b clears both references: a is a sibling under the same owner, and far is reached only
  // through the free notification that SetBuddy requested.
  b.Free();
  EXPECT_EQ(a.Buddy(), nullptr);
  EXPECT_EQ(far.Buddy(), nullptr);
  const std::vector<Notice> remove_b{{opRemove, &b}};
  EXPECT_EQ(bystander.Seen, remove_b);
  EXPECT_EQ(far.Seen, remove_b);
  // A sibling that also asked for a free notification hears it both ways,
  // as on the original platform.
  EXPECT_EQ(a.Seen, (std::vector<Notice>{{opRemove, &b}, {opRemove, &b}}));
  // Only b left the root; a and the bystander remain.
  EXPECT_EQ(root->ComponentCount(), 2);
}

TEST(Ownership, DestroyingAnOwnerWithCrossReferencesIsSafe) {
  auto other = MakeComponent<TTestForm>();
  auto& watcher = CreateComponent<TTestComponent>(*other);
  {
    auto root = MakeComponent<TTestForm>();
    auto& a = CreateComponent<TTestComponent>(*root);
    auto& b = CreateComponent<TTestComponent>(*root);
    a.SetBuddy(&b);
    b.SetBuddy(&a);
    // a and b refer to each other, and watcher, outside the root, refers to a. Freeing the root
    // must clear watcher's reference without touching freed objects.
    watcher.SetBuddy(&a);
  }
  EXPECT_EQ(watcher.Buddy(), nullptr);
}

TEST(Ownership, FreeNotificationCanBeWithdrawn) {
  auto r1 = MakeComponent<TTestForm>();
  auto r2 = MakeComponent<TTestForm>();
  auto& a = CreateComponent<TTestComponent>(*r1);
  auto& b = CreateComponent<TTestComponent>(*r2);
  b.FreeNotification(&a);
  // After the request is withdrawn, a, under another owner, has no reason left to hear of b's
  // freeing.
  b.RemoveFreeNotification(&a);
  a.Seen.clear();
  b.Free();
  EXPECT_TRUE(a.Seen.empty());
}

TEST(Ownership, RemoveAndInsertMoveOwnership) {
  auto r1 = MakeComponent<TTestForm>();
  auto r2 = MakeComponent<TTestForm>();
  auto& a = CreateComponent<TTestComponent>(*r1);
  a.SetName("Moved");
  // RemoveComponent hands ownership to the caller as a unique_ptr.
  std::unique_ptr<TComponent> held = r1->RemoveComponent(a);
  ASSERT_EQ(held.get(), &a);
  EXPECT_EQ(a.Owner(), nullptr);
  EXPECT_EQ(r1->ComponentCount(), 0);
  r2->InsertComponent(std::move(held));
  EXPECT_EQ(a.Owner(), r2.get());
  // Name lookup ignores case, and the moved component is first in its new owner's list.
  EXPECT_EQ(r2->FindComponent("moved"), &a);
  EXPECT_EQ(a.ComponentIndex(), 0);
}

TEST(Names, ValidatedAndUniqueAmongSiblings) {
  auto root = MakeComponent<TTestForm>();
  auto& a = CreateComponent<TTestComponent>(*root);
  auto& b = CreateComponent<TTestComponent>(*root);
  a.SetName("Box1");
  struct Case {
    const char* name;
    const char* error;
  } const cases[] = {
      {"1Box", "'1Box' is not a valid component name"},
      {"Box 2", "'Box 2' is not a valid component name"},
      {"Bo\xE9", "'Bo\xE9' is not a valid component name"},
      {"box1", "A component named box1 already exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      b.SetName(c.name);
      FAIL() << "no error";
    } catch (const vcl::EComponentError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    // A rejected name leaves the previous, empty name in place.
    EXPECT_EQ(b.Name(), "");
  }
  b.SetName("_Box2");
  a.SetName("BOX1");  // renaming itself in another case is allowed
  EXPECT_EQ(root->FindComponent("box1"), &a);
  EXPECT_EQ(root->FindComponent("_box2"), &b);
  EXPECT_EQ(root->FindComponent(""), nullptr);
  b.SetName("");
  a.SetName("");  // several components may be unnamed
  // An empty name is never found, and unnamed components do not clash with each other.
  EXPECT_EQ(root->FindComponent("_Box2"), nullptr);
}

TEST(Names, PublishedFieldsFollowTheNamedComponent) {
  auto root = MakeComponent<TTestForm>();
  auto& p = CreateComponent<TTestControl>(*root);
  EXPECT_EQ(root->Panel1, nullptr);
  p.SetName("Panel1");
  // The published field follows the name: it is set when the name appears, cleared on rename, and
  // cleared when the component is freed.
  EXPECT_EQ(root->Panel1, &p);
  p.SetName("Panel2");
  EXPECT_EQ(root->Panel1, nullptr);
  p.SetName("Panel1");
  p.Free();
  EXPECT_EQ(root->Panel1, nullptr);
  // A field of another class refuses the name.
  auto& box = CreateComponent<TTestComponent>(*root);
  try {
    box.SetName("Panel1");
    FAIL() << "no error";
  } catch (const vcl::EComponentError& e) {
    // A field of one class refuses a component of another, and the error names the form, the field
    // and both classes.
    EXPECT_STREQ(e.what(), "Field TTestForm.Panel1 is a TTestControl, not a TTestComponent");
  }
}

TEST(ClassInfo, NamesAndClassTests) {
  auto root = MakeComponent<TTestForm>();
  auto& c = CreateComponent<TTestControl>(*root);
  EXPECT_EQ(c.ClassName(), "TTestControl");
  EXPECT_TRUE(c.InheritsFrom(TComponent::StaticClass()));
  EXPECT_TRUE(c.InheritsFrom(vcl::TPersistent::StaticClass()));
  // A class can be named in any case, including classes above the component ones.
  EXPECT_TRUE(c.InheritsFrom("ttestcomponent"));
  EXPECT_TRUE(c.InheritsFrom("TObject"));
  EXPECT_FALSE(c.InheritsFrom(TTestForm::StaticClass()));
  EXPECT_EQ(vcl::GetClass("ttestform"), &TTestForm::StaticClass());
  // GetClass answers null for an unknown name, while FindClass throws.
  EXPECT_EQ(vcl::GetClass("TNoSuchClass"), nullptr);
  try {
    vcl::FindClass("TNoSuchClass");
    FAIL() << "no error";
  } catch (const vcl::EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "Class TNoSuchClass not found");
  }
  // Published properties come root class first.
  const auto props = TTestForm::StaticClass().Properties();
  // Name and Tag come from the base class, so they precede the form's own Caption.
  ASSERT_GE(props.size(), 3u);
  EXPECT_EQ(props[0]->Name, "Name");
  EXPECT_EQ(props[1]->Name, "Tag");
  EXPECT_EQ(props[2]->Name, "Caption");
  EXPECT_NE(TTestForm::StaticClass().FindProperty("caption"), nullptr);
}

TEST(ClassInfo, MethodsAreFoundByName) {
  auto root = MakeComponent<TTestForm>();
  const auto m = vcl::FindMethod(*root, "buttonclick");
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->Name, "ButtonClick");
  // The pointer form of any_cast returns null on a type mismatch instead of throwing, which the
  // next assertion checks.
  const auto* f = std::any_cast<std::function<void(TObject*)>>(&m->Code);
  ASSERT_NE(f, nullptr);
  (*f)(nullptr);
  EXPECT_EQ(root->Clicks, 1);
  EXPECT_FALSE(vcl::FindMethod(*root, "Nothing").has_value());
}

TEST(Persistent, AssignErrorNamesBothClasses) {
  TTestFont font;
  vcl::TStringList list;
  try {
    // Assigning an unrelated class throws, naming both the source and the target class.
    font.Assign(list);
    FAIL() << "no error";
  } catch (const vcl::EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TStringList to a TTestFont");
  }
  TTestFont other;
  other.Color = 5;
  other.Style = {tsBold};
  // Assigning a compatible object copies both Color and Style.
  font.Assign(other);
  EXPECT_EQ(font.Color, 5);
  EXPECT_EQ(font.Style, TTestStyles{tsBold});
}

TEST(State, DestroyingIsSetWhileTheOwnerFreesItsComponents) {
  struct Probe : TTestComponent {
    using TTestComponent::TTestComponent;
    static bool& Seen() {
      // A function-local static outlives the probe, so the destructor's finding can be read after
      // the scope ends.
      static bool seen = false;
      return seen;
    }
    // The probe has an owner here, so the destructor reads whether csDestroying was set on the
    // owner at that moment.
    ~Probe() override { Seen() = Owner() && Owner()->ComponentState().Contains(vcl::csDestroying); }
  };
  // The flag is reset first, so a result left by an earlier run cannot satisfy the check.
  Probe::Seen() = false;
  {
    auto root = MakeComponent<TTestForm>();
    CreateComponent<Probe>(*root);
  }
  EXPECT_TRUE(Probe::Seen());
}

}  // namespace
}  // namespace vcltest
