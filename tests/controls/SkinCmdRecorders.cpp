/*
 * Provides test doubles that record skin commands. Each recorder passes its name, answer table and
 * optional handler to RecordSkinCmd for every message. For a skin command that appends
 * "name:command" to one shared journal, sets the result from the table (0 when absent) and claims
 * the message; anything else goes to the base class. The skin panels record too, but always go on
 * to their skin data. The fixtures reset desktop, registry and journal around each test. The
 * skinned fixture frees the application's forms before its manager.
 */
#include "tests/controls/SkinCmdRecorders.h"

#include "platform/vcl/Application.h"
#include "platform/win/Desktop.h"
#include "platform/win/controls/Controls.h"
#include "tests/support/TestFiles.h"

namespace velour::test {

std::vector<std::string>& CmdJournal() {
  // The journal is shared by every test; SetUp clears it.
  static std::vector<std::string> journal;
  return journal;
}

bool RecordSkinCmd(const std::string& name, const CmdAnswers& answers, const CmdHandler& handler, vcl::TMessage& m) {
  if (m.Msg != SM_VELOURCMD) return false;
  const win::WORD cmd = SkinCmdOf(m.WParam);
  CmdJournal().push_back(name + ":" + std::to_string(cmd));
  const auto it = answers.find(cmd);
  m.Result = it == answers.end() ? 0 : it->second;
  if (handler) handler(m);
  return true;
}

void TCmdWin::WndProc(vcl::TMessage& m) {
  if (!RecordSkinCmd(Name(), answers, handler, m)) TWinControl::WndProc(m);
}

void TCmdGraphic::WndProc(vcl::TMessage& m) {
  if (!RecordSkinCmd(Name(), answers, handler, m)) TGraphicControl::WndProc(m);
}

void TCmdForm::WndProc(vcl::TMessage& m) {
  if (!RecordSkinCmd(Name(), answers, handler, m)) TForm::WndProc(m);
}

void TSkinPanel::WndProc(vcl::TMessage& m) {
  RecordSkinCmd(Name(), {}, {}, m);
  // Recording never claims a message here: the result is zeroed for every message, and the base
  // class runs only if CommonWndProc does not take it.
  m.Result = 0;
  if (!SkinData.CommonWndProc(m)) TPanel::WndProc(m);
}

void TSkinGraphic::WndProc(vcl::TMessage& m) {
  RecordSkinCmd(Name(), {}, {}, m);
  m.Result = 0;
  if (!SkinData.CommonWndProc(m)) TGraphicControl::WndProc(m);
}

VCL_IMPLEMENT_CLASS(TCmdWin)
void TCmdWin::DescribeClass(vcl::TClassBuilder<TCmdWin>&) {}
VCL_IMPLEMENT_CLASS(TCmdGraphic)
void TCmdGraphic::DescribeClass(vcl::TClassBuilder<TCmdGraphic>&) {}
VCL_IMPLEMENT_CLASS(TCmdForm)
void TCmdForm::DescribeClass(vcl::TClassBuilder<TCmdForm>&) {}

void SkinCmdTest::SetUp() {
  win::ResetDesktop();
  win::RegisterNativeControls();
  CmdJournal().clear();
  ClearSkinnedForms();
}

void SkinCmdTest::TearDown() {
  ClearSkinnedForms();
  vcl::ResetApplication();
  vcl::SetControlExceptionHandler(nullptr);
  win::ResetDesktop();
}

void SkinnedCmdTest::SetUp() {
  SkinCmdTest::SetUp();
  manager_ = vcl::MakeComponent<TsSkinManager>();
  manager_->SetSkinDirectory(SourceFile("assets/skins"));
  manager_->SetSkinName("Birch (internal)");
  // The test stops here unless the new manager became the primary one.
  ASSERT_EQ(TsSkinManager::PrimaryManager(), manager_.get());
}

void SkinnedCmdTest::TearDown() {
  // The forms go first: the manager's removal must not reach freed ones.
  vcl::ResetApplication();
  manager_.reset();
  SkinCmdTest::TearDown();
}

}  // namespace velour::test
