/*
 * Implements collections whose items are made by the subclass's NewItem and owned by the vector.
 * Index changes are clamped or ignored, never raised. Assignment goes through the typed virtual
 * Assign.
 */
#include "platform/vcl/Collections.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TCollectionItem)
VCL_IMPLEMENT_CLASS(TCollection)

void TCollectionItem::DescribeClass(TClassBuilder<TCollectionItem>&) {}
void TCollection::DescribeClass(TClassBuilder<TCollection>&) {}

// Linear search; -1 for an item outside any collection.
int32_t TCollectionItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

// The base item falls back to TPersistent::AssignFrom.
void TCollectionItem::Assign(const TCollectionItem& source) { TPersistent::AssignFrom(source); }

void TCollectionItem::AssignFrom(const TPersistent& source) {
  // Routes a persistent source that is an item to the virtual Assign, so a subclass override
  // receives it.
  if (const auto* item = dynamic_cast<const TCollectionItem*>(&source)) {
    Assign(*item);
  } else {
    TPersistent::AssignFrom(source);
  }
}

int32_t TCollection::IndexOf(const TCollectionItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return static_cast<int32_t>(i);
  }
  return -1;
}

TCollectionItem& TCollection::Insert(int32_t index) {
  // The index is clamped. On three items, -5 inserts first and 99 inserts at the end.
  const auto at = static_cast<size_t>(std::clamp<int32_t>(index, 0, Count()));
  return **items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), NewItem());
}

void TCollection::Delete(int32_t index) {
  if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

void TCollection::Move(int32_t from, int32_t to) {
  // Bad indexes or from == to leave the order unchanged.
  if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
  auto item = std::move(items_[static_cast<size_t>(from)]);
  items_.erase(items_.begin() + from);
  // to is a position in the final order: [A,B,C] with Move(0,2) erases to [B,C], then inserts to
  // give [B,C,A].
  items_.insert(items_.begin() + to, std::move(item));
}

void TCollection::Assign(const TCollection& source) {
  // Self-assignment must stop here, because Clear would destroy the very items being copied.
  if (&source == this) return;
  Clear();
  // Each new item comes from NewItem and is assigned from the source item at the same index.
  for (int32_t i = 0; i < source.Count(); ++i) Add().Assign(source.GetItem(i));
}

void TCollection::AssignFrom(const TPersistent& source) {
  if (const auto* collection = dynamic_cast<const TCollection*>(&source)) {
    Assign(*collection);
  } else {
    TPersistent::AssignFrom(source);
  }
}

}  // namespace vcl
