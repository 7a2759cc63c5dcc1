// Collections of owned items, as the stored skins and the form descriptions
// need them: items know their collection and position; assigning a
// collection copies item by item through the items' own Assign, whose
// default refuses (the class library's assignment error). A collection is a
// persistent sub-object: descriptions hold its items as "< item ... end >".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Persistent.h"

namespace vcl {

class TCollection;

class TCollectionItem : public TPersistent {
  VCL_CLASS(TCollectionItem, TPersistent)
  explicit TCollectionItem(TCollection* collection) : collection_(collection) {}

  TCollection* Collection() const { return collection_; }
  int32_t Index() const;
  TPersistent* GetOwner() const override;
  using TPersistent::Assign;
  // Raises EConvertError "Cannot assign a <class> to a <class>" unless overridden.
  virtual void Assign(const TCollectionItem& source);

 protected:
  void AssignFrom(const TPersistent& source) override;

 private:
  TCollection* collection_;
};

class TCollection : public TPersistent {
  VCL_CLASS(TCollection, TPersistent)
  TCollection() = default;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TCollectionItem& GetItem(int32_t index) { return *items_.at(static_cast<size_t>(index)); }
  const TCollectionItem& GetItem(int32_t index) const { return *items_.at(static_cast<size_t>(index)); }
  int32_t IndexOf(const TCollectionItem* item) const;
  // A new item of the collection's class at the end (or at index).
  TCollectionItem& Add() { return Insert(Count()); }
  TCollectionItem& Insert(int32_t index);
  void Clear() { items_.clear(); }
  void Delete(int32_t index);
  // Moves an item to another position.
  void Move(int32_t from, int32_t to);
  using TPersistent::Assign;
  // Replaces the items by new ones assigned from the source's items.
  virtual void Assign(const TCollection& source);

 protected:
  void AssignFrom(const TPersistent& source) override;
  // A new item of the collection's class.
  virtual std::unique_ptr<TCollectionItem> NewItem() = 0;
  TCollectionItem& AddItem() { return Add(); }

 private:
  std::vector<std::unique_ptr<TCollectionItem>> items_;
};

// A collection of items of one class T (constructed with the collection).
template <class T>
class TCollectionOf : public TCollection {
 public:
  T& Add() { return static_cast<T&>(TCollection::Add()); }
  T& Items(int32_t index) { return static_cast<T&>(GetItem(index)); }
  const T& Items(int32_t index) const { return static_cast<const T&>(GetItem(index)); }

 protected:
  std::unique_ptr<TCollectionItem> NewItem() override { return std::make_unique<T>(this); }
};

}  // namespace vcl
