#include "controls/sBitBtn.h"

#include <algorithm>

namespace velour {

VCL_IMPLEMENT_CLASS(TsBitBtn)

void TsBitBtn::DescribeClass(vcl::TClassBuilder<TsBitBtn>& b) {
  using T = TsBitBtn;
  PublishPushButtonOptions(b);
  b.Event("OnPaint", &T::OnPaint);
  b.Enumeration<vcl::TAlignment>("Alignment", &T::Alignment, &T::Alignment, vcl::AlignmentInfo(), vcl::taCenter);
  b.Integer("Blend", &T::Blend, &T::SetBlend, 0);
  b.Set<TsDisabledGlyphKindElement>("DisabledGlyphKind", &T::DisabledGlyphKind, &T::DisabledGlyphKind,
                                    kDisabledGlyphKindInfo, TsDisabledGlyphKind{dgBlended});
  b.Boolean("Grayed", &T::Grayed, &T::Grayed, false);
  b.Integer("ImageIndex", &T::ImageIndex, &T::ImageIndex, -1);
  b.Component<vcl::TCustomImageList>("Images", &T::Images, &T::SetImages);
  b.Boolean("Reflected", &T::Reflected, &T::Reflected, false);
  b.Boolean("ShowCaption", &T::ShowCaption, &T::ShowCaption, true);
  b.Boolean("DrawOverBorder", &T::DrawOverBorder, &T::DrawOverBorder, true);
  b.Integer("TextOffset", &T::TextOffset, &T::TextOffset, 0);
  b.Enumeration<vcl::TAlignment>("TextAlignment", &T::TextAlignment, &T::TextAlignment, vcl::AlignmentInfo(),
                                 vcl::taCenter);
}

TsBitBtn::TsBitBtn(vcl::TComponent* owner) : TBitBtn(owner) {
  SkinData.ControlKind = kind::kBitBtn;
  SetWordWrap(true);
}

void TsBitBtn::SetBlend(int32_t value) { blend_ = std::clamp(value, 0, 100); }

void TsBitBtn::SetImages(vcl::TCustomImageList* images) {
  if (images == images_) return;
  images_ = images;
  if (images) images->FreeNotification(this);
}

void TsBitBtn::Loaded() {
  TBitBtn::Loaded();
  SkinData.EnsureSection();
}

void TsBitBtn::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TBitBtn::Notification(component, operation);
  SkinData.Notification(component, operation);
  if (operation == vcl::opRemove && component == images_) images_ = nullptr;
}

}  // namespace velour
