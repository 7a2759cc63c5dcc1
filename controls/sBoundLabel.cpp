/*
 * Keeps an edit's caption label in step with the bound label's settings. SetActive and EditLoaded
 * create the TsEditLabel through MakeLabel. MakeLabel finds the edit through SkinData's
 * OwnerControl and acts only once the edit is neither loading nor being destroyed. FreeLabel and
 * LabelDestroyed drop the label, first copying its font and skin-colour switch back, so a label
 * made later starts with them. Setters that change size or place call UpdatePosition, which does
 * nothing while the label is missing or hidden.
 */
#include "controls/sBoundLabel.h"

#include <algorithm>

#include "controls/sCommonData.h"
#include "controls/sLabel.h"
#include "platform/vcl/Controls.h"

namespace velour {

const vcl::TEnumInfo kCaptionLayoutInfo{"TsCaptionLayout", {"sclLeft", "sclTopLeft", "sclTopCenter", "sclTopRight"}};

VCL_IMPLEMENT_CLASS(TsBoundLabel)

// Indent, Layout, MaxWidth and UseSkinColor have no default: descriptions
// always hold them.
void TsBoundLabel::DescribeClass(vcl::TClassBuilder<TsBoundLabel>& b) {
  using T = TsBoundLabel;
  b.Boolean("Active", &T::Active, &T::SetActive, false);
  b.String("Caption", &T::Caption, &T::SetCaption);
  b.Integer("Indent", &T::Indent, &T::SetIndent);
  b.Object<vcl::TFont>("Font", static_cast<vcl::TFont& (T::*)()>(&T::Font));
  b.Enumeration<TsCaptionLayout>("Layout", &T::Layout, &T::SetLayout, kCaptionLayoutInfo);
  b.Integer("MaxWidth", &T::MaxWidth, &T::SetMaxWidth);
  b.Boolean("UseSkinColor", &T::UseSkinColor, &T::SetUseSkinColor);
}

namespace {

vcl::TControl* EditOf(const TsCommonData* data) { return data != nullptr ? data->OwnerControl : nullptr; }

// Reading a description counts as loading too.
bool Loading(const vcl::TComponent& c) {
  return c.ComponentState().Contains(vcl::csLoading) || c.ComponentState().Contains(vcl::csReading);
}

}  // namespace

TsBoundLabel::TsBoundLabel(TsCommonData* skin_data) : SkinData(skin_data) {}

TsBoundLabel::~TsBoundLabel() { FreeLabel(); }

void TsBoundLabel::SetActive(bool value) {
  if (value == active_) return;
  // active_ is kept even when MakeLabel declines because the edit is still loading, so EditLoaded
  // can make the label later.
  active_ = value;
  if (value) {
    MakeLabel();
  } else {
    FreeLabel();
  }
}

void TsBoundLabel::EditLoaded() {
  if (active_ && label_ == nullptr) MakeLabel();
}

// The label is made once the edit can give it a name, a parent and a place:
// not while the edit is being read.
void TsBoundLabel::MakeLabel() {
  vcl::TControl* edit = EditOf(SkinData);
  if (edit == nullptr || label_ != nullptr || Loading(*edit) ||
      edit->ComponentState().Contains(vcl::csDestroying)) {
    return;
  }
  TsEditLabel& label = vcl::CreateComponent<TsEditLabel>(*edit, this);
  label_ = &label;
  // The label stays hidden while it is set up. At the end it is shown only if the edit is visible
  // or the label is at design time.
  label.SetVisible(false);
  label.Font().Assign(font_);
  label.UseSkinColor = use_skin_color_;
  label.SetParent(edit->Parent());
  label.SetFocusControl(dynamic_cast<vcl::TWinControl*>(edit));
  ApplyAlignment();
  label.SetName(edit->Name() + "Label");
  // An empty caption takes the edit's name once and keeps it from then on.
  if (caption_.empty()) caption_ = edit->Name();
  label.SetCaption(caption_);
  label.SetVisible(edit->Visible() || label.ComponentState().Contains(vcl::csDesigning));
  label.SetEnabled(edit->Enabled());
  // This comes last, because UpdatePosition needs the label visible and already holding its
  // caption and font.
  UpdatePosition();
}

void TsBoundLabel::FreeLabel() {
  TsEditLabel* label = label_;
  if (label == nullptr) return;
  font_.Assign(label->Font());
  use_skin_color_ = label->UseSkinColor;
  // label_ is cleared before Free, so a LabelDestroyed call made during freeing finds no match and
  // leaves active_ as it is.
  label_ = nullptr;
  label->Free();
}

void TsBoundLabel::LabelDestroyed(const TsEditLabel* label) {
  // Only the label this bound label holds counts; any other label's destruction is ignored.
  if (label == nullptr || label != label_) return;
  font_.Assign(label_->Font());
  use_skin_color_ = label_->UseSkinColor;
  label_ = nullptr;
  active_ = false;
}

void TsBoundLabel::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  if (label_ != nullptr) {
    label_->SetCaption(caption_);
    UpdatePosition();
  }
}

void TsBoundLabel::SetIndent(int32_t value) {
  if (value == indent_) return;
  indent_ = value;
  if (label_ != nullptr) UpdatePosition();
}

void TsBoundLabel::SetMaxWidth(int32_t value) {
  if (value == max_width_) return;
  max_width_ = value;
  if (label_ != nullptr) UpdatePosition();
}

void TsBoundLabel::SetLayout(TsCaptionLayout value) {
  if (value == layout_) return;
  layout_ = value;
  ApplyAlignment();
  if (label_ != nullptr) UpdatePosition();
}

vcl::TFont& TsBoundLabel::Font() { return label_ != nullptr ? label_->Font() : font_; }

const vcl::TFont& TsBoundLabel::Font() const { return label_ != nullptr ? label_->Font() : font_; }

void TsBoundLabel::SetFont(const vcl::TFont& value) {
  if (label_ == nullptr) {
    font_.Assign(value);
    return;
  }
  label_->Font().Assign(value);
  label_->SetParentFont(false);
  UpdatePosition();
}

bool TsBoundLabel::UseSkinColor() const { return label_ != nullptr ? label_->UseSkinColor : use_skin_color_; }

void TsBoundLabel::SetUseSkinColor(bool value) {
  use_skin_color_ = value;
  if (label_ != nullptr) label_->UseSkinColor = value;
}

void TsBoundLabel::ApplyAlignment() {
  if (label_ == nullptr) return;
  // Indexed by layout_. sclLeft right-justifies, so the text ends next to the edit. The top
  // layouts align left, centre and right.
  static constexpr vcl::TAlignment kAlignments[] = {vcl::taRightJustify, vcl::taLeftJustify, vcl::taCenter,
                                                    vcl::taRightJustify};
  label_->SetAlignment(kAlignments[layout_]);
}

void TsBoundLabel::EditParentChanged() {
  vcl::TControl* edit = EditOf(SkinData);
  if (label_ == nullptr || edit == nullptr) return;
  label_->SetParent(edit->Parent());
  UpdatePosition();
}

// The label is sized first (to its text, or to MaxWidth with its text
// wrapped) and then placed, so that a label narrowed or widened by MaxWidth
// still ends Indent + 4 pixels before the edit.
void TsBoundLabel::UpdatePosition() {
  vcl::TControl* edit = EditOf(SkinData);
  if (label_ == nullptr || edit == nullptr || !label_->Visible()) return;
  TsEditLabel& label = *label_;
  label.SetWordWrap(max_width_ != 0);
  label.SetAutoSize(true);
  if (max_width_ != 0) {
    label.SetAutoSize(false);
    label.SetWidth(max_width_);
    label.SetHeight(std::max(label.Height(), edit->Height()));
  }
  int32_t left = 0;
  // The top layouts put the label's bottom indent_ pixels above the edit's top.
  const int32_t above = edit->Top() - label.Height() - indent_;
  int32_t top = above;
  switch (layout_) {
    case sclLeft:
      // Example: edit Left 100, label Width 50, Indent 0 gives left 46, so the label ends at 96.
      // Top centres the label on the edit, lifted one pixel: edit Top 10, Height 21 and label
      // Height 13 give 4 + 10 - 1 = 13.
      left = edit->Left() - label.Width() - indent_ - 4;
      top = (edit->Height() - label.Height()) / 2 + edit->Top() - 1;
      break;
    case sclTopLeft:
      left = edit->Left();
      break;
    case sclTopCenter:
      left = (edit->Width() - label.Width()) / 2 + edit->Left();
      break;
    case sclTopRight:
      left = edit->Left() + edit->Width() - label.Width();
      break;
  }
  label.SetBounds(left, top, label.Width(), label.Height());
}

void TsBoundLabel::AssignFrom(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TsBoundLabel*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  // Active is set last, so a label made here already has the source's caption, layout, width and
  // font.
  SetCaption(other->caption_);
  SetIndent(other->indent_);
  SetLayout(other->layout_);
  SetMaxWidth(other->max_width_);
  // A source without a label gives the font it keeps itself.
  SetFont(other->label_ != nullptr ? other->label_->Font() : other->font_);
  SetUseSkinColor(other->UseSkinColor());
  SetActive(other->active_);
}

}  // namespace velour
