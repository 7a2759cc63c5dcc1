// Fuzzes the form-description reader: any bytes as a description. The parsed
// tree must print to text that parses to the same tree; a description that
// reads must write to one that reads back and writes the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Collections.h"
#include "platform/vcl/Filer.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/Strings.h"

namespace {

// Collection item with a text property and a binary Data property.
class TFuzzItem : public vcl::TCollectionItem {
  VCL_CLASS(TFuzzItem, vcl::TCollectionItem)
  using TCollectionItem::TCollectionItem;
  std::string Text;
  std::vector<uint8_t> Data;
  // Data is stored as a sized byte block. The last argument tells the filer whether to write it,
  // so empty data writes no property.
  void DefineProperties(vcl::TFiler& filer) override {
    filer.DefineBinaryProperty(
        "Data",
        [this](vcl::TStream& s) { Data = vcl::ReadSizedBytes(s); },
        [this](vcl::TStream& s) { vcl::WriteSizedBytes(s, Data); },
        !Data.empty());
  }
};

// Names shared by the Kind enumeration and the Bits set.
const vcl::TEnumInfo kKinds{"TFuzzKind", {"fkOne", "fkTwo", "fkThree"}};

// Component carrying one property of most kinds the class builder registers, including a component
// reference and an event.
class TFuzzBox : public vcl::TComponent {
  VCL_CLASS(TFuzzBox, vcl::TComponent)
  using TComponent::TComponent;
  std::string Caption;
  int32_t Count = 0;
  bool Flag = false;
  int32_t Kind = 0;
  vcl::TSet<int> Bits;
  double Ratio = 0;
  vcl::TStringList Lines;
  vcl::TCollectionOf<TFuzzItem> Items;
  vcl::TCollection& ItemsRef() { return Items; }
  TFuzzBox* Buddy = nullptr;
  vcl::TNotifyEvent OnClick;
  TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(TComponent* parent) override { parent_ = dynamic_cast<TFuzzBox*>(parent); }
  // Asks for free notification so that removing the buddy reaches Notification, which clears the
  // reference.
  void SetBuddy(TFuzzBox* buddy) {
    Buddy = buddy;
    if (buddy) buddy->FreeNotification(this);
  }
  void Click(vcl::TObject*) {}

 protected:
  // Clears Buddy or the parent when that component is removed.
  void Notification(TComponent* c, vcl::TOperation op) override {
    if (op == vcl::opRemove && c == Buddy) Buddy = nullptr;
    if (op == vcl::opRemove && c == parent_) parent_ = nullptr;
  }

 private:
  TFuzzBox* parent_ = nullptr;
};

VCL_IMPLEMENT_CLASS(TFuzzItem)
VCL_IMPLEMENT_CLASS(TFuzzBox)

void TFuzzItem::DescribeClass(vcl::TClassBuilder<TFuzzItem>& b) { b.String("Text", &TFuzzItem::Text, &TFuzzItem::Text); }

// Buddy is read through SetBuddy so the notification is set up. Lines and Items are read into
// their own objects through the given accessors.
void TFuzzBox::DescribeClass(vcl::TClassBuilder<TFuzzBox>& b) {
  b.String("Caption", &TFuzzBox::Caption, &TFuzzBox::Caption);
  b.Integer("Count", &TFuzzBox::Count, &TFuzzBox::Count, 0);
  b.Boolean("Flag", &TFuzzBox::Flag, &TFuzzBox::Flag, false);
  b.Enumeration<int32_t>("Kind", &TFuzzBox::Kind, &TFuzzBox::Kind, kKinds, 0);
  b.Set<int>("Bits", &TFuzzBox::Bits, &TFuzzBox::Bits, kKinds, vcl::TSet<int>{});
  b.Float("Ratio", &TFuzzBox::Ratio, &TFuzzBox::Ratio);
  b.Object<vcl::TStrings>("Lines", &TFuzzBox::Lines);
  b.Object<vcl::TCollection>("Items", &TFuzzBox::ItemsRef);
  b.Component<TFuzzBox>("Buddy", &TFuzzBox::Buddy, &TFuzzBox::SetBuddy);
  b.Event("OnClick", &TFuzzBox::OnClick);
  b.Method("Click", &TFuzzBox::Click);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Registers TFuzzBox so descriptions can name it as a class.
  vcl::RegisterClasses<TFuzzBox>();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    // First round: the bare parse tree, with no classes involved. Printing the reparsed text must
    // give the same text again. A parse error ends the input.
    const std::string printed = vcl::PrintDescription(vcl::ParseDescription(text, "Fuzz"));
    if (vcl::PrintDescription(vcl::ParseDescription(printed, "Printed")) != printed) std::abort();
  } catch (const vcl::EDescriptionError&) {
    return 0;
  }
  // Second round builds real components, so the description has to name registered classes and
  // properties. Any read failure ends the input quietly.
  std::string written;
  try {
    written = vcl::WriteDescription(*vcl::ReadNewComponent(text, "Fuzz"));
  } catch (const vcl::Exception&) {
    return 0;
  }
  // What was written reads back (names, references and values all valid) and
  // writes the same text again.
  if (vcl::WriteDescription(*vcl::ReadNewComponent(written, "Written")) != written) std::abort();
  return 0;
}
