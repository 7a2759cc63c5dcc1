// A minimal collection of owned items, as the stored skins need it: items know
// their collection and position; assigning a collection copies item by item
// through the items' own Assign, whose default refuses (the class library's
// assignment error).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/IniFiles.h"

namespace vcl {

class TCollection;

class TCollectionItem {
 public:
  explicit TCollectionItem(TCollection* collection) : collection_(collection) {}
  virtual ~TCollectionItem() = default;
  TCollectionItem(const TCollectionItem&) = delete;
  TCollectionItem& operator=(const TCollectionItem&) = delete;

  TCollection* Collection() const { return collection_; }
  int32_t Index() const;
  // Raises EConvertError "Cannot assign a <class> to a <class>" unless overridden.
  virtual void Assign(const TCollectionItem& source);
  virtual std::string ClassName() const { return "TCollectionItem"; }

 private:
  TCollection* collection_;
};

class TCollection {
 public:
  TCollection() = default;
  virtual ~TCollection() = default;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TCollectionItem& GetItem(int32_t index) { return *items_.at(static_cast<size_t>(index)); }
  const TCollectionItem& GetItem(int32_t index) const { return *items_.at(static_cast<size_t>(index)); }
  int32_t IndexOf(const TCollectionItem* item) const;
  void Clear() { items_.clear(); }
  void Delete(int32_t index);
  // Replaces the items by new ones assigned from the source's items.
  virtual void Assign(const TCollection& source);

 protected:
  // A new item of the collection's class.
  virtual std::unique_ptr<TCollectionItem> NewItem() = 0;
  TCollectionItem& AddItem();

 private:
  std::vector<std::unique_ptr<TCollectionItem>> items_;
};

// A collection of items of one class T (constructed with the collection).
template <class T>
class TCollectionOf : public TCollection {
 public:
  T& Add() { return static_cast<T&>(AddItem()); }
  T& Items(int32_t index) { return static_cast<T&>(GetItem(index)); }
  const T& Items(int32_t index) const { return static_cast<const T&>(GetItem(index)); }

 protected:
  std::unique_ptr<TCollectionItem> NewItem() override { return std::make_unique<T>(this); }
};

}  // namespace vcl
