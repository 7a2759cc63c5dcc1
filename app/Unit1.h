// The showcase's form: everything on it comes from its stored description
// (the resource "TFORM1", app/Unit1.vfm); the class only names the published
// fields the description fills and the one handler it binds.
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

namespace showcase {

class TForm1 : public vcl::TForm {
  VCL_CLASS(TForm1, vcl::TForm)
  using vcl::TForm::TForm;

  velour::TsPanel* sPanel1 = nullptr;
  velour::TsButton* sButton1 = nullptr;
  velour::TsBitBtn* sBitBtn1 = nullptr;
  velour::TsSkinManager* sSkinManager1 = nullptr;
  velour::TsWebLabel* sWebLabel1 = nullptr;
  velour::TsBitBtn* sBitBtn2 = nullptr;
  velour::TsCheckBox* sCheckBox1 = nullptr;
  velour::TsEdit* sEdit1 = nullptr;
  velour::RoZiveZazududo* sSkinProvider1 = nullptr;
  vcl::TMainMenu* MainMenu1 = nullptr;
  vcl::TMenuItem* sadsad1 = nullptr;
  vcl::TMenuItem* sdsd1 = nullptr;
  vcl::TMenuItem* sdsad1 = nullptr;

  // The click handler of sBitBtn1: the button's own looks are all a click
  // changes.
  void sBitBtn1Click(vcl::TObject* Sender);
};

// The program's form, once Application.CreateForm has made it.
extern TForm1* Form1;

}  // namespace showcase
