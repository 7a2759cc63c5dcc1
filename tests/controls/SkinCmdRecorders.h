// Controls and forms that record the skin commands reaching them, and answer
// VC_IS_SKINNED (and any other command) as a test sets them up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/sCommonData.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "render/sMessages.h"

namespace velour::test {

// "<name>:<command>" for every skin command received, in order.
std::vector<std::string>& CmdJournal();

// What a recorder answers: command -> answer.
using CmdAnswers = std::map<win::WORD, win::LRESULT>;

// Called for every skin command before the answer is looked up; a test
// fills records through it.
using CmdHandler = std::function<void(vcl::TMessage&)>;

// Records a skin command to the journal and answers it from `answers` (then
// runs `handler`); true when it was a skin command.
bool RecordSkinCmd(const std::string& name, const CmdAnswers& answers, const CmdHandler& handler, vcl::TMessage& m);

class TCmdWin : public vcl::TWinControl {
  VCL_CLASS(TCmdWin, vcl::TWinControl)
  explicit TCmdWin(vcl::TComponent* owner) : TWinControl(owner) { ControlStyle().Include(vcl::csAcceptsControls); }
  CmdAnswers answers;
  CmdHandler handler;
  void WndProc(vcl::TMessage& m) override;
};

class TCmdGraphic : public vcl::TGraphicControl {
  VCL_CLASS(TCmdGraphic, vcl::TGraphicControl)
  explicit TCmdGraphic(vcl::TComponent* owner) : TGraphicControl(owner) {}
  CmdAnswers answers;
  CmdHandler handler;
  void WndProc(vcl::TMessage& m) override;
};

class TCmdForm : public vcl::TForm {
  VCL_CLASS(TCmdForm, vcl::TForm)
  TCmdForm(vcl::TComponent* owner, vcl::TCreateNew tag) : TForm(owner, tag) {}
  CmdAnswers answers;
  CmdHandler handler;
  void WndProc(vcl::TMessage& m) override;
};

// Skinned objects as the controls will be: the skin command is journaled,
// then the common handling runs, then the class's own.
class TSkinPanel : public vcl::TPanel {
 public:
  using TPanel::TPanel;
  TsCommonData SkinData{this, true};
  void WndProc(vcl::TMessage& m) override;
};

class TSkinGraphic : public vcl::TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  TsCommonData SkinData{this, true};
  void WndProc(vcl::TMessage& m) override;
};

// A fresh desktop and application, an empty journal and registry.
class SkinCmdTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The same with a primary manager that has the folder skin "Birch
// (internal)" of the repository loaded and announced.
class SkinnedCmdTest : public SkinCmdTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<TsSkinManager> manager_;
};

}  // namespace velour::test
