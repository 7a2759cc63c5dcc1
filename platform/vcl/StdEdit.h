// TCustomEdit/TEdit: a single-line edit on the native "Edit" class.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/vcl/Controls.h"

namespace vcl {

class TCustomEdit : public TWinControl {
  VCL_CLASS(TCustomEdit, TWinControl)
  explicit TCustomEdit(TComponent* owner);

  // bsSingle: a sunken client edge with Ctl3D, else a line border.
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle style);
  // Shown instead of each character when not 0.
  char PasswordChar() const { return password_char_; }
  void SetPasswordChar(char c);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool on);
  // Characters the user may type; 0 is no limit.
  int32_t MaxLength() const { return max_length_; }
  void SetMaxLength(int32_t length);
  // The whole text is selected when the edit takes the focus by keyboard.
  bool AutoSelect() const { return auto_select_; }
  void SetAutoSelect(bool on) { auto_select_ = on; }
  // AutoSize keeps the height at the font's height plus the frame.
  void SetAutoSize(bool on) override;

  // The selection, in characters of the text.
  int32_t SelStart() const;
  void SetSelStart(int32_t start);
  int32_t SelLength() const;
  void SetSelLength(int32_t length);
  void SelectAll();

  TNotifyEvent OnChange;

  void Dispatch(TMessage& message) override;
  void Loaded() override;
  // An edit's description keeps its Text, not a Caption.
  bool IsCaptionStored() const override { return false; }
  bool IsTextStored() const override { return true; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void CMEnter(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  // Changed (CM_CHANGED), then OnChange; the native edit's EN_CHANGE.
  virtual void Change();
  // Height of the font plus the frame (AutoSize).
  void AdjustHeight();

 private:
  // The selection as character positions (start, end).
  std::pair<int32_t, int32_t> Selection() const;
  void SetSelection(int32_t start, int32_t end);

  TBorderStyle border_style_ = bsSingle;
  char password_char_ = 0;
  bool read_only_ = false;
  int32_t max_length_ = 0;
  bool auto_select_ = true;
  bool creating_ = false;
  // The background brush CN_CTLCOLOREDIT answers (in Color).
  TBrush background_;
};

class TEdit : public TCustomEdit {
  VCL_CLASS(TEdit, TCustomEdit)
  using TCustomEdit::TCustomEdit;
};

}  // namespace vcl
