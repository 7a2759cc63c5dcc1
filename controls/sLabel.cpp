#include "controls/sLabel.h"

namespace velour {

namespace {

const vcl::TEnumInfo kShowModeInfo{"TsWindowShowMode",
                                   {"soHide", "soNormal", "soShowMinimized", "soMaximize", "soShowNoActivate",
                                    "soShow", "soMinimize", "soShowMinNoActive", "soShowNA", "soRestore",
                                    "soDefault"}};

}  // namespace

VCL_IMPLEMENT_CLASS(TsCustomLabel)
VCL_IMPLEMENT_CLASS(TsLabel)
VCL_IMPLEMENT_CLASS(TsEditLabel)
VCL_IMPLEMENT_CLASS(TsWebLabel)

void TsCustomLabel::DescribeClass(vcl::TClassBuilder<TsCustomLabel>& b) {
  b.String("SkinSection", &TsCustomLabel::SkinSection, &TsCustomLabel::SkinSection);
  b.Boolean("Transparent", &TsCustomLabel::Transparent, &TsCustomLabel::SetTransparent, true);
}

TsCustomLabel::TsCustomLabel(vcl::TComponent* owner) : TCustomLabel(owner) { SetTransparent(true); }

void TsLabel::DescribeClass(vcl::TClassBuilder<TsLabel>& b) {
  b.Boolean("UseSkinColor", &TsLabel::UseSkinColor, &TsLabel::UseSkinColor, true);
}

void TsEditLabel::DescribeClass(vcl::TClassBuilder<TsEditLabel>&) {}

void TsWebLabel::DescribeClass(vcl::TClassBuilder<TsWebLabel>& b) {
  using T = TsWebLabel;
  b.Object<vcl::TFont>("Font", &T::NormalFont);
  b.Integer("Cursor", &T::Cursor, &T::SetCursor, vcl::crHandPoint, &vcl::CursorIdents());
  b.Object<vcl::TFont>("HoverFont", &T::HoverFont);
  b.Enumeration<TsWindowShowMode>("ShowMode", &T::ShowMode, &T::ShowMode, kShowModeInfo, soDefault);
  b.String("URL", &T::URL, &T::URL);
}

TsWebLabel::TsWebLabel(vcl::TComponent* owner) : TsLabel(owner) {
  SetCursor(vcl::crHandPoint);
  ControlStyle().Include(vcl::csOpaque);
  normal_font_.Assign(Font());
  normal_font_.OnChange = [this] { Font().Assign(normal_font_); };
}

TsWebLabel::~TsWebLabel() { normal_font_.OnChange = nullptr; }

}  // namespace velour
