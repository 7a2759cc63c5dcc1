#include "platform/vcl/Collections.h"

namespace vcl {

int32_t TCollectionItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

void TCollectionItem::Assign(const TCollectionItem& source) {
  throw EConvertError("Cannot assign a " + source.ClassName() + " to a " + ClassName());
}

int32_t TCollection::IndexOf(const TCollectionItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return static_cast<int32_t>(i);
  }
  return -1;
}

void TCollection::Delete(int32_t index) {
  if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

TCollectionItem& TCollection::AddItem() {
  items_.push_back(NewItem());
  return *items_.back();
}

void TCollection::Assign(const TCollection& source) {
  if (&source == this) return;
  Clear();
  for (int32_t i = 0; i < source.Count(); ++i) AddItem().Assign(source.GetItem(i));
}

}  // namespace vcl
