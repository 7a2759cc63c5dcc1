// TComponent: the owner tree, names, state, notifications and the
// construction protocol of components.
//
// Ownership. An owner keeps raw pointers to the components it owns and frees
// them when it is destroyed; this tree is the one place of the platform where
// raw owning pointers live. A component comes into being through
// CreateComponent(owner) (owned) or MakeComponent() (a unique_ptr for the
// caller): the constructor runs to its end first, then the component is
// inserted into its owner (so that opInsert shows the finished object to the
// owner and to every sibling), then AfterConstruction runs.
//
// Destruction. ~TComponent sets csDestroying, tells every component that
// asked for a free notification (opRemove), frees the owned components (the
// last first) and leaves its owner, which tells itself and every remaining
// sibling (opRemove). By then the classes derived from the one being
// destroyed are gone, so receivers must only compare the pointer. A derived
// class whose owned components need it alive (a control's children need their
// parent) calls DestroyComponents() at the start of its own destructor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Persistent.h"

namespace vcl {

// csDesigning is never set: there is no designer.
enum TComponentStateItem { csLoading, csReading, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
  VCL_CLASS(TComponent, TPersistent)
  // owner is the component that will own this one; it is not yet inserted
  // (see CreateComponent) but Owner() already answers it.
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  int32_t ComponentCount() const { return static_cast<int32_t>(components_.size()); }
  TComponent* Components(int32_t index) const { return components_.at(static_cast<size_t>(index)); }
  int32_t ComponentIndex() const;
  // An owned component by name (letter case ignored), nullptr when none.
  TComponent* FindComponent(std::string_view name) const;

  const std::string& Name() const { return name_; }
  // Raises EComponentError "'<name>' is not a valid component name" for a
  // name that is not an identifier, and "A component named <name> already
  // exists" when a sibling has it. Binds the owner's published field.
  virtual void SetName(const std::string& name);
  int32_t Tag() const { return tag_; }
  void SetTag(int32_t tag) { tag_ = tag; }
  TComponentState ComponentState() const { return state_; }
  // Designer position of a non-visual component (read, kept and written).
  int32_t DesignLeft() const { return design_left_; }
  int32_t DesignTop() const { return design_top_; }

  // Takes ownership of an unowned component (the one made for this owner,
  // or any component without owner).
  TComponent& InsertComponent(std::unique_ptr<TComponent> component);
  // Gives up ownership: the caller holds the component now.
  std::unique_ptr<TComponent> RemoveComponent(TComponent& component);
  // Frees the component through its owner (or only frees it when unowned
  // and held by nobody else: do not call it on a component a unique_ptr
  // holds).
  void Free();

  // Asks for opRemove when component is destroyed, and tells it the same
  // about this one.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // The parent in the sense of the stored description: the object a
  // component is nested in. Components without one answer nullptr and ignore
  // the call; controls take their parent control.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent*) {}
  virtual bool HasParent() const { return false; }

  // Called once the component is made and inserted in its owner.
  virtual void AfterConstruction() {}
  // Called after a stored description is read and its references resolved;
  // csLoading is already clear (the reader clears it, and so does this).
  virtual void Loaded();

  void DefineProperties(TFiler& filer) override;
  TPersistent* GetOwner() const override { return owner_; }

  // State changes the form reader makes; nothing else needs them.
  void SetComponentState(TComponentState state) { state_ = state; }

 protected:
  // opInsert when a component was inserted into this component's owner tree
  // (this owner or an owner above), opRemove when it is being removed or
  // destroyed. Overrides clear every reference they hold to it.
  virtual void Notification(TComponent* component, TOperation operation);
  void Destroying() { state_.Include(csDestroying); }
  void DestroyComponents();

 private:
  // Notification to this component and, recursively, to what it owns.
  void Notify(TComponent* component, TOperation operation);
  void ValidateRename(const TComponent* component, std::string_view new_name) const;
  void SetReference(bool enable);
  void Detach(TComponent& component);

  TComponent* owner_ = nullptr;
  bool inserted_ = false;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> free_notifies_;
  std::string name_;
  int32_t tag_ = 0;
  int32_t design_left_ = 0;
  int32_t design_top_ = 0;
  TComponentState state_;
};

// Makes a component owned by owner: constructs T(&owner, args...), inserts it
// (opInsert), then AfterConstruction.
// Inserts a component just constructed for owner and runs its
// AfterConstruction; frees it when that fails.
TComponent& AdoptComponent(TComponent& owner, std::unique_ptr<TComponent> made);

template <class T, class... A>
T& CreateComponent(TComponent& owner, A&&... args) {
  auto made = std::make_unique<T>(&owner, std::forward<A>(args)...);
  T& component = *made;
  AdoptComponent(owner, std::move(made));
  return component;
}

// Makes a component of a class named at run time, owned by owner.
TComponent& CreateComponent(const TMetaClass& meta, TComponent& owner);

// Makes a component without owner, for the caller to hold.
template <class T, class... A>
std::unique_ptr<T> MakeComponent(A&&... args) {
  auto made = std::make_unique<T>(nullptr, std::forward<A>(args)...);
  made->AfterConstruction();
  return made;
}

// An identifier: a letter or "_", then letters, digits and "_".
bool IsValidIdent(std::string_view name);

}  // namespace vcl
