/*
 * Implements the test classes' behaviour and publishes their properties to the class library. Each
 * DescribeClass hands a builder the property names with getter and setter, an optional default and
 * an optional enumeration or identifier table, which the reader and writer then use. The Caption
 * setter and Loaded append entries to the shared Log, tagged with the component's loading state.
 * The constructor and destructor keep LiveComponents so tests can check for leaks. Buddy and
 * parent links ask for free notification, and Notification clears them when the linked component
 * goes.
 */
#include "tests/vcl/TestComponents.h"

#include "platform/gfx/SysColors.h"
#include "platform/vcl/Filer.h"

namespace vcltest {
namespace {

// Name tables list the names in enumerator order. kColors lets the color properties read and write
// the three listed colors as identifiers, while other values stay numbers, as Color = 65280 does.
const vcl::TEnumInfo kAlignInfo{"TTestAlign", {"alNone", "alTop", "alClient"}};
const vcl::TEnumInfo kStyleInfo{"TTestStyle", {"tsBold", "tsItalic", "tsUnderline"}};
const vcl::TIdentMap kColors{"TColor", {{"clBlack", gfx::clBlack}, {"clBlue", gfx::clBlue}, {"clBtnFace", gfx::clBtnFace}}};

// Gives " L R" while a setter runs during reading, and an empty string when neither flag is set.
std::string StateOf(const TComponent& c) {
  std::string s;
  if (c.ComponentState().Contains(vcl::csLoading)) s += " L";
  if (c.ComponentState().Contains(vcl::csReading)) s += " R";
  return s;
}

}  // namespace

// A function-local static shared by every test; the Streaming fixture clears it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

int& LiveComponents() {
  static int live = 0;
  return live;
}

VCL_IMPLEMENT_CLASS(TTestFont)
VCL_IMPLEMENT_CLASS(TTestSubItem)
VCL_IMPLEMENT_CLASS(TTestItem)
VCL_IMPLEMENT_CLASS(TTestComponent)
VCL_IMPLEMENT_CLASS(TTestControl)
VCL_IMPLEMENT_CLASS(TTestForm)

void TTestFont::DescribeClass(vcl::TClassBuilder<TTestFont>& b) {
  // Color and Style have defaults. Height and Name are given none, and kWritten shows them written
  // for every object.
  b.Integer("Color", &TTestFont::Color, &TTestFont::Color, gfx::clBlack, &kColors);
  b.Integer("Height", &TTestFont::Height, &TTestFont::Height);
  b.String("Name", &TTestFont::Name, &TTestFont::Name);
  b.Set<TTestStyle>("Style", &TTestFont::Style, &TTestFont::Style, kStyleInfo, TTestStyles{});
}

void TTestFont::AssignFrom(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TTestFont*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  Color = other->Color;
  Height = other->Height;
  Name = other->Name;
  Style = other->Style;
}

void TTestSubItem::DescribeClass(vcl::TClassBuilder<TTestSubItem>& b) {
  b.String("Text", &TTestSubItem::Text, &TTestSubItem::Text);
}

void TTestSubItem::Assign(const vcl::TCollectionItem& source) {
  const auto* other = dynamic_cast<const TTestSubItem*>(&source);
  if (!other) {
    TCollectionItem::Assign(source);
    return;
  }
  Text = other->Text;
}

void TTestItem::DescribeClass(vcl::TClassBuilder<TTestItem>& b) {
  b.String("Caption", &TTestItem::Caption, &TTestItem::Caption);
  b.Integer("Value", &TTestItem::Value, &TTestItem::Value, 0);
  b.Object<vcl::TCollection>("Sub", &TTestItem::SubItems);
}

void TTestItem::DefineProperties(vcl::TFiler& filer) {
  filer.DefineBinaryProperty(
      "Data", [this](vcl::TStream& s) { Data = vcl::ReadSizedBytes(s); },
      [this](vcl::TStream& s) { vcl::WriteSizedBytes(s, Data); }, true);
}

// Color starts at clBtnFace, the same value registered as its default, so an untouched component
// does not write it.
TTestComponent::TTestComponent(TComponent* owner) : TComponent(owner), Color(gfx::clBtnFace) { ++LiveComponents(); }

TTestComponent::~TTestComponent() { --LiveComponents(); }

void TTestComponent::DescribeClass(vcl::TClassBuilder<TTestComponent>& b) {
  b.String("Caption", &TTestComponent::Caption, &TTestComponent::SetCaption);
  b.Integer("Count", &TTestComponent::Count, &TTestComponent::Count, 0);
  b.Boolean("Enabled", &TTestComponent::Enabled, &TTestComponent::Enabled, true);
  b.Float("Ratio", &TTestComponent::Ratio, &TTestComponent::Ratio);
  b.Enumeration<TTestAlign>("Align", &TTestComponent::Align, &TTestComponent::Align, kAlignInfo, TTestAlign::alNone);
  b.Set<TTestStyle>("Style", &TTestComponent::Style, &TTestComponent::Style, kStyleInfo, TTestStyles{});
  b.Integer("Color", &TTestComponent::Color, &TTestComponent::Color, gfx::clBtnFace, &kColors);
  b.Object<TTestFont>("Font", &TTestComponent::Font);
  b.Object<vcl::TStrings>("Lines", &TTestComponent::Lines);
  b.Object<vcl::TCollection>("Items", &TTestComponent::ItemsCollection);
  b.Component<TTestComponent>("Buddy", &TTestComponent::Buddy, &TTestComponent::SetBuddy);
  b.Event("OnClick", &TTestComponent::OnClick);
}

// Throws before storing or logging, so a refused caption leaves the old one, and the reader
// reports the error for that property.
void TTestComponent::SetCaption(const std::string& caption) {
  if (caption == "refuse") throw vcl::Exception("caption refused");
  caption_ = caption;
  Log().push_back(Name() + ".Caption=" + caption + StateOf(*this));
}

// Asks the buddy for free notification so that its removal reaches Notification, which then drops
// the pointer.
void TTestComponent::SetBuddy(TTestComponent* buddy) {
  buddy_ = buddy;
  if (buddy) buddy->FreeNotification(this);
}

// Calls the base first, so the log entry carries no L once csLoading is clear. The throw lets a
// test fail a load after every object is built.
void TTestComponent::Loaded() {
  TComponent::Loaded();
  Log().push_back(Name() + ".Loaded" + StateOf(*this));
  if (caption_ == "fail in Loaded") throw vcl::Exception("Loaded failed");
}

void TTestComponent::Notification(TComponent* component, vcl::TOperation operation) {
  TComponent::Notification(component, operation);
  Seen.push_back({operation, component});
  if (operation == vcl::opRemove && component == buddy_) buddy_ = nullptr;
}

void TTestControl::DescribeClass(vcl::TClassBuilder<TTestControl>&) {}

void TTestControl::SetParentComponent(TComponent* parent) {
  parent_ = parent;
  if (parent) parent->FreeNotification(this);
}

void TTestControl::Notification(TComponent* component, vcl::TOperation operation) {
  TTestComponent::Notification(component, operation);
  if (operation == vcl::opRemove && component == parent_) parent_ = nullptr;
}

void TTestForm::DescribeClass(vcl::TClassBuilder<TTestForm>& b) {
  b.Field("Panel1", &TTestForm::Panel1);
  b.Field("Box1", &TTestForm::Box1);
  // Resized takes an int32_t rather than a sender, so binding OnClick to it fails the signature
  // check.
  b.Method("ButtonClick", &TTestForm::ButtonClick);
  b.Method("Resized", &TTestForm::Resized);
}

void TTestForm::ButtonClick(TObject*) { ++Clicks; }

void TTestForm::Resized(int32_t) {}

}  // namespace vcltest
