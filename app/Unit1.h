// Unit1: the showcase's main form. Everything on it comes from its stored
// description (app/Unit1.vfm, the resource "TFORM1"), read when the form is
// made.
#pragma once

#include "controls/sBitBtn.h"
#include "controls/sButton.h"
#include "controls/sCheckBox.h"
#include "controls/sEdit.h"
#include "controls/sLabel.h"
#include "controls/sPanel.h"
#include "forms/sSkinProvider.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "skin/sSkinManager.h"

namespace velour {

class TForm1 : public vcl::TForm {
  VCL_CLASS(TForm1, vcl::TForm)
  // Reads the description "TFORM1".
  explicit TForm1(vcl::TComponent* owner) : TForm(owner) {}
  // Reads nothing: for a description given otherwise.
  TForm1(vcl::TComponent* owner, vcl::TCreateNew tag) : TForm(owner, tag) {}

  // The published fields, bound to the components of the same names.
  TsPanel* sPanel1 = nullptr;
  TsButton* sButton1 = nullptr;
  TsBitBtn* sBitBtn1 = nullptr;
  TsSkinManager* sSkinManager1 = nullptr;
  TsWebLabel* sWebLabel1 = nullptr;
  TsBitBtn* sBitBtn2 = nullptr;
  TsCheckBox* sCheckBox1 = nullptr;
  TsEdit* sEdit1 = nullptr;
  RoZiveZazududo* sSkinProvider1 = nullptr;
  vcl::TMainMenu* MainMenu1 = nullptr;
  vcl::TMenuItem* sadsad1 = nullptr;
  vcl::TMenuItem* sdsd1 = nullptr;
  vcl::TMenuItem* sdsad1 = nullptr;

  // The click handler of sBitBtn1; it does nothing.
  void sBitBtn1Click(vcl::TObject* Sender);
};

// The main form, once the program has made it.
extern TForm1* Form1;

}  // namespace velour
