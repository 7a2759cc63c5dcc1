#include "forms/sSkinProvider.h"

namespace velour {

namespace {

const vcl::TEnumInfo kGripModeInfo{"TsGripMode", {"gmNone", "gmRightBottom"}};
const vcl::TEnumInfo kResizeModeInfo{"TsResizeMode", {"rmStandard", "rmBorder"}};

}  // namespace

VCL_IMPLEMENT_CLASS(TvlAddedTitle)
VCL_IMPLEMENT_CLASS(TsTitleIcon)
VCL_IMPLEMENT_CLASS(RoZiveZazududo)

void TvlAddedTitle::DescribeClass(vcl::TClassBuilder<TvlAddedTitle>& b) {
  b.String("Text", &TvlAddedTitle::Text, &TvlAddedTitle::Text);
  b.Object<vcl::TFont>("Font", &TvlAddedTitle::Font);
}

TvlAddedTitle::TvlAddedTitle(RoZiveZazududo* provider) : Provider(provider) { Font.SetColor(gfx::clNone); }

void TvlAddedTitle::AssignFrom(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TvlAddedTitle*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  Text = other->Text;
  Font.Assign(other->Font);
}

void TsTitleIcon::DescribeClass(vcl::TClassBuilder<TsTitleIcon>& b) {
  b.Object<vcl::TBitmap>("Glyph", &TsTitleIcon::Glyph);
  b.Integer("Height", &TsTitleIcon::Height, &TsTitleIcon::Height, 0);
  b.Integer("Width", &TsTitleIcon::Width, &TsTitleIcon::Width, 0);
}

void TsTitleIcon::AssignFrom(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TsTitleIcon*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  Glyph.Assign(other->Glyph);
  Height = other->Height;
  Width = other->Width;
}

void RoZiveZazududo::DescribeClass(vcl::TClassBuilder<RoZiveZazududo>& b) {
  using T = RoZiveZazududo;
  b.Object<TvlAddedTitle>("AddedTitle", &T::AddedTitle);
  b.Boolean("AllowExtBorders", &T::AllowExtBorders, &T::AllowExtBorders, true);
  b.Enumeration<vcl::TAlignment>("CaptionAlignment", &T::CaptionAlignment, &T::CaptionAlignment,
                                 vcl::AlignmentInfo(), vcl::taLeftJustify);
  b.Boolean("DrawNonClientArea", &T::DrawNonClientArea, &T::DrawNonClientArea, true);
  b.Object<TsCommonData>("SkinData", &T::SkinData);
  b.Enumeration<TsGripMode>("GripMode", &T::GripMode, &T::GripMode, kGripModeInfo, gmNone);
  b.Boolean("MakeSkinMenu", &T::MakeSkinMenu, &T::MakeSkinMenu, false);
  b.String("MenuLineSkin", &T::MenuLineSkin, &T::MenuLineSkin);
  b.Enumeration<TsResizeMode>("ResizeMode", &T::ResizeMode, &T::ResizeMode, kResizeModeInfo, rmStandard);
  b.Boolean("ScreenSnap", &T::ScreenSnap, &T::ScreenSnap, false);
  b.Integer("SnapBuffer", &T::SnapBuffer, &T::SnapBuffer, 10);
  b.Boolean("ShowAppIcon", &T::ShowAppIcon, &T::ShowAppIcon, true);
  b.Object<vcl::TCollection>("TitleButtons", &T::TitleButtons);
  b.Object<TsTitleIcon>("TitleIcon", &T::TitleIcon);
  b.String("TitleSkin", &T::TitleSkin, &T::TitleSkin);
  b.Boolean("UseGlobalColor", &T::UseGlobalColor, &T::UseGlobalColor, true);
  b.Event("OnExtHitTest", &T::OnExtHitTest);
  b.Event("OnSkinItem", &T::OnSkinItem);
}

RoZiveZazududo::RoZiveZazududo(vcl::TComponent* owner) : TComponent(owner) {
  SkinData.ControlKind = kind::kForm;
  SkinData.SetSkinSection("FORM");
}

RoZiveZazududo::~RoZiveZazududo() = default;

void RoZiveZazududo::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TComponent::Notification(component, operation);
  SkinData.Notification(component, operation);
}

}  // namespace velour
