// Small component classes for the class-library tests: a root form with
// published fields and methods, a non-visual component with a property of
// every kind, and a control that takes a parent from the description. Each
// records what happens to it in a shared log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/Collections.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Strings.h"

namespace vcltest {

using vcl::TComponent;
using vcl::TObject;

// What the test components did, in order ("Panel1.Loaded", "Box1.Caption=x L R").
std::vector<std::string>& Log();
// Test components alive now.
int& LiveComponents();

enum class TTestAlign { alNone, alTop, alClient };
enum TTestStyle { tsBold, tsItalic, tsUnderline };
using TTestStyles = vcl::TSet<TTestStyle>;

class TTestFont : public vcl::TPersistent {
  VCL_CLASS(TTestFont, vcl::TPersistent)
  int32_t Color = 0;
  int32_t Height = -11;
  std::string Name = "MS Sans Serif";
  TTestStyles Style;

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;
};

class TTestSubItem : public vcl::TCollectionItem {
  VCL_CLASS(TTestSubItem, vcl::TCollectionItem)
  using TCollectionItem::TCollectionItem;
  std::string Text;
  void Assign(const vcl::TCollectionItem& source) override;
};

// An item with a binary property stored as a 32-bit length and the bytes.
class TTestItem : public vcl::TCollectionItem {
  VCL_CLASS(TTestItem, vcl::TCollectionItem)
  using TCollectionItem::TCollectionItem;
  std::string Caption;
  int32_t Value = 0;
  std::vector<uint8_t> Data;
  vcl::TCollectionOf<TTestSubItem> Sub;
  vcl::TCollection& SubItems() { return Sub; }
  void DefineProperties(vcl::TFiler& filer) override;
};

class TTestComponent : public TComponent {
  VCL_CLASS(TTestComponent, TComponent)
  explicit TTestComponent(TComponent* owner);
  ~TTestComponent() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int32_t Count = 0;
  bool Enabled = true;
  double Ratio = 0;
  TTestAlign Align = TTestAlign::alNone;
  TTestStyles Style;
  int32_t Color;
  TTestFont Font;
  vcl::TStringList Lines;
  vcl::TCollectionOf<TTestItem> Items;
  vcl::TCollection& ItemsCollection() { return Items; }
  TTestComponent* Buddy() const { return buddy_; }
  void SetBuddy(TTestComponent* buddy);
  vcl::TNotifyEvent OnClick;
  struct Notice {
    vcl::TOperation Operation;
    TComponent* Component;
    bool operator==(const Notice&) const = default;
  };
  // Notifications received, in order.
  std::vector<Notice> Seen;

  void Loaded() override;

 protected:
  void Notification(TComponent* component, vcl::TOperation operation) override;

 private:
  std::string caption_;
  TTestComponent* buddy_ = nullptr;
};

// A control: nested objects of a description become its children.
class TTestControl : public TTestComponent {
  VCL_CLASS(TTestControl, TTestComponent)
  using TTestComponent::TTestComponent;
  TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(TComponent* parent) override;
  bool HasParent() const override { return true; }
  TComponent* Parent() const { return parent_; }

 protected:
  void Notification(TComponent* component, vcl::TOperation operation) override;

 private:
  TComponent* parent_ = nullptr;
};

class TTestForm : public TTestControl {
  VCL_CLASS(TTestForm, TTestControl)
  using TTestControl::TTestControl;
  TTestControl* Panel1 = nullptr;
  TTestComponent* Box1 = nullptr;
  int Clicks = 0;
  void ButtonClick(TObject* sender);
  void Resized(int32_t width);
};

}  // namespace vcltest
