#include "skin/sStoredSkins.h"

namespace velour {

TsStoredSkin::TsStoredSkin(vcl::TCollection* collection) : TCollectionItem(collection) {}

void TsStoredSkin::Assign(const vcl::TCollectionItem& source) {
  const auto* other = dynamic_cast<const TsStoredSkin*>(&source);
  if (!other) {
    TCollectionItem::Assign(source);
    return;
  }
  Data = vcl::TMemoryStream(other->Data.Bytes());
  Name = other->Name;
  GeneralData.Assign(other->GeneralData);
  Images.Assign(other->Images);
  Patterns.Assign(other->Patterns);
  MasterBitmap.Assign(other->MasterBitmap);
  Shadow1Color = other->Shadow1Color;
  Shadow1Offset = other->Shadow1Offset;
  Shadow1Blur = other->Shadow1Blur;
  Shadow1Transparency = other->Shadow1Transparency;
  BorderColor = other->BorderColor;
  Version = other->Version;
  Author = other->Author;
  Description = other->Description;
}

void TsStoredSkin::ReadData(vcl::TStream& stream) {
  int32_t length = 0;
  stream.ReadBuffer(&length, sizeof length);
  if (length < 0 || length > stream.Remaining()) throw vcl::EReadError();
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  stream.ReadBuffer(bytes.data(), bytes.size());
  Data = vcl::TMemoryStream(std::move(bytes));
}

void TsStoredSkin::WriteData(vcl::TStream& stream) const {
  const auto length = static_cast<int32_t>(Data.Size());
  stream.WriteBuffer(&length, sizeof length);
  stream.WriteBuffer(Data.Memory(), Data.Bytes().size());
}

int32_t TsStoredSkins::IndexOfName(const std::string& name) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (Items(i).Name == name) return i;
  }
  return -1;
}

}  // namespace velour
