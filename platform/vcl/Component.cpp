/*
 * Keeps the owner tree: inserting and removing a component updates the owner's raw pointer list,
 * the component's inserted_ flag and the owner's published field of the same name together, and
 * each change goes out as opInsert or opRemove through Notify to the owner and everything below
 * it. Free-notification links are kept in both components' lists, so whichever side is destroyed
 * can unlink and tell the other. Destruction runs in a fixed order: mark destroying, answer free
 * notifications, free owned components last-first, then leave the owner. CreateComponent and
 * AdoptComponent insert a finished object before AfterConstruction and free it if that throws.
 */
#include "platform/vcl/Component.h"

#include <algorithm>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Filer.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TComponent)

void TComponent::DescribeClass(TClassBuilder<TComponent>& b) {
  // The name is the header of an object in a description, never a property line.
  b.String("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
  b.Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
}

bool IsValidIdent(std::string_view name) {
  if (name.empty()) return false;
  // Digits are not letters here, so "_a1" passes and "1a" fails on its first character.
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(name[0])) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() {
  Destroying();
  // Each link is stored on both sides, so the other component's entry for this is erased before it
  // is told. Popping first keeps the loop finite even if a Notification override calls
  // RemoveFreeNotification.
  while (!free_notifies_.empty()) {
    TComponent* other = free_notifies_.back();
    free_notifies_.pop_back();
    std::erase(other->free_notifies_, this);
    other->Notification(this, opRemove);
  }
  // Owned components are freed while this is still inserted in its owner, so their own Detach
  // calls still find this as their owner.
  DestroyComponents();
  // A component whose owner_ was set by its constructor but that was never inserted has no entry
  // in the owner to remove.
  if (owner_ && inserted_) owner_->Detach(*this);
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) delete components_.back();  // each leaves the list in its destructor
}

void TComponent::Free() {
  if (owner_ && inserted_) {
    owner_->RemoveComponent(*this);  // the unique_ptr it answers frees this component
    return;
  }
  delete this;
}

int32_t TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  const auto& list = owner_->components_;
  const auto it = std::find(list.begin(), list.end(), this);
  // Answers -1 both for an unowned component and for one whose owner_ is set but that is not yet
  // in the owner's list.
  return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (SameText(c->name_, name)) return c;
  }
  return nullptr;
}

void TComponent::ValidateRename(const TComponent* component, std::string_view new_name) const {
  // An empty name never clashes, so any number of unnamed siblings may share one owner.
  if (new_name.empty()) return;
  const TComponent* other = FindComponent(new_name);
  // Renaming a component to its own name in another letter case passes, because the match found is
  // the component itself.
  if (other && other != component) {
    throw EComponentError("A component named " + std::string(new_name) + " already exists");
  }
}

void TComponent::SetName(const std::string& name) {
  // The comparison is exact, so "button1" to "Button1" goes on and rebinds the owner's field.
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name)) throw EComponentError("'" + name + "' is not a valid component name");
  if (owner_ && inserted_) owner_->ValidateRename(this, name);
  // The old name's field is cleared before the name changes, so the owner keeps no field pointing
  // at this under a name it no longer has.
  SetReference(false);
  name_ = name;
  SetReference(true);
}

void TComponent::SetReference(bool enable) {
  if (!owner_ || !inserted_ || name_.empty()) return;
  const TFieldInfo* field = owner_->ClassType().FindField(name_);
  // Without a published field of that name in the owner's class there is nothing to bind.
  if (!field) return;
  if (enable && !InheritsFrom(*field->Class)) {
    throw EComponentError("Field " + owner_->ClassName() + "." + field->Name + " is a " + field->Class->Name() +
                          ", not a " + ClassName());
  }
  field->Set(*owner_, enable ? this : nullptr);
}

TComponent& TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  TComponent& c = *component;
  // An owner_ already equal to this is accepted: the constructor sets it before CreateComponent
  // inserts.
  if ((c.owner_ && c.owner_ != this) || c.inserted_) {
    throw EComponentError("Component " + c.name_ + " already has an owner");
  }
  ValidateRename(&c, c.name_);
  // Released before binding: if SetReference throws, the unique_ptr RemoveComponent returns is
  // dropped at once and frees the component before the exception goes on.
  components_.push_back(component.release());
  c.owner_ = this;
  c.inserted_ = true;
  try {
    c.SetReference(true);
  } catch (...) {
    RemoveComponent(c);
    throw;
  }
  // Notify from this owner reaches this component and, recursively, everything it owns.
  Notify(&c, opInsert);
  return c;
}

void TComponent::Detach(TComponent& component) {
  component.SetReference(false);
  std::erase(components_, &component);
  component.inserted_ = false;
  component.owner_ = nullptr;
  // The removed component is already unlinked here, so receivers see it with no owner.
  Notify(&component, opRemove);
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent& component) {
  if (component.owner_ != this || !component.inserted_) return nullptr;
  Detach(component);
  return std::unique_ptr<TComponent>(&component);
}

void TComponent::Notify(TComponent* component, TOperation operation) {
  // Dropped from the free-notification list so a component being removed is not told about again
  // through that list.
  if (operation == opRemove) std::erase(free_notifies_, component);
  Notification(component, operation);
  // The list may shrink while the owned components answer.
  for (size_t i = components_.size(); i > 0; --i) {
    // The bound check skips an index that a handler's removal made stale: with three components,
    // if the third's answer removes two, index 1 is out of range and skipped.
    if (i - 1 < components_.size()) components_[i - 1]->Notify(component, operation);
  }
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::FreeNotification(TComponent* component) {
  // A null pointer or this component itself makes no link.
  if (!component || component == this) return;
  if (std::find(free_notifies_.begin(), free_notifies_.end(), component) == free_notifies_.end()) {
    free_notifies_.push_back(component);
  }
  if (std::find(component->free_notifies_.begin(), component->free_notifies_.end(), this) ==
      component->free_notifies_.end()) {
    component->free_notifies_.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  std::erase(free_notifies_, component);
  std::erase(component->free_notifies_, this);
}

void TComponent::Loaded() { state_.Exclude(csLoading); }

void TComponent::DefineProperties(TFiler& filer) {
  // The designer position of components that have none of their own.
  filer.DefineProperty(
      "Left", [this](TValueReader& r) { design_left_ = r.ReadInteger(); },
      [this](TValueWriter& w) { w.WriteInteger(design_left_); }, design_left_ != 0);
  filer.DefineProperty(
      "Top", [this](TValueReader& r) { design_top_ = r.ReadInteger(); },
      [this](TValueWriter& w) { w.WriteInteger(design_top_); }, design_top_ != 0);
}

TComponent& CreateComponent(const TMetaClass& meta, TComponent& owner) {
  // The owner is passed to the constructor so Owner() already answers it before insertion.
  return AdoptComponent(owner, meta.Construct(&owner));
}

TComponent& AdoptComponent(TComponent& owner, std::unique_ptr<TComponent> made) {
  TComponent& component = owner.InsertComponent(std::move(made));
  try {
    component.AfterConstruction();
  } catch (...) {
    // The component is inserted, so Free goes through the owner's RemoveComponent and the returned
    // unique_ptr frees it.
    component.Free();
    throw;
  }
  return component;
}

}  // namespace vcl
