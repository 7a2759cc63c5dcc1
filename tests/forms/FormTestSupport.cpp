/*
 * Gives each test a fresh desktop with native controls registered, and resets the application and
 * skinned forms afterwards. It also lets tests build forms and skin managers and copy a window's
 * pixels from the screen. Each LoadSkin call frees the forms made before it, so tests load the
 * skin first.
 */
#include "tests/forms/FormTestSupport.h"

#include "platform/gfx/Dc.h"
#include "platform/vcl/Application.h"
#include "platform/win/Desktop.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"
#include "tests/support/TestFiles.h"

namespace velour::test {

void FormTest::SetUp() {
  win::ResetDesktop();
  win::RegisterNativeControls();
}

void FormTest::TearDown() {
  // Forms go before the manager, the reverse of the order in which LoadSkin and NewForm create
  // them.
  forms_.clear();
  manager_.reset();
  vcl::ResetApplication();
  ClearSkinnedForms();
  win::ResetDesktop();
}

TsSkinManager& FormTest::LoadSkin(const std::string& name) {
  // The forms go first, and the old manager before the new one is made, so
  // that the new one is the primary manager.
  forms_.clear();
  manager_.reset();
  manager_ = std::make_unique<TsSkinManager>();
  manager_->SetSkinDirectory(SourceFile("assets/skins"));
  manager_->SetSkinName(name);
  // A skin that does not load fails the test here, but the manager is still returned.
  EXPECT_TRUE(manager_->GlobalMetrics().Ready) << name;
  return *manager_;
}

vcl::TForm& FormTest::NewForm(vcl::TFormBorderStyle style, int32_t width, int32_t height, const std::string& caption) {
  forms_.push_back(vcl::MakeComponent<vcl::TForm>(vcl::kCreateNew));
  vcl::TForm& form = *forms_.back();
  form.SetBorderStyle(style);
  // Every form starts at (20, 20), so two forms overlap unless the test moves one.
  form.SetBounds(20, 20, width, height);
  form.SetCaption(caption);
  return form;
}

RoZiveZazududo& FormTest::NewSkinnedForm(vcl::TFormBorderStyle style, int32_t width, int32_t height,
                                         const std::string& caption) {
  vcl::TForm& form = NewForm(style, width, height, caption);
  RoZiveZazududo& provider = vcl::CreateComponent<RoZiveZazududo>(form);
  provider.TitleSkin = "DRAGBAR";
  return provider;
}

vcl::TMenuItem& AddFileMenu(vcl::TCustomForm& form) {
  auto& menu = vcl::CreateComponent<vcl::TMainMenu>(form);
  auto& item = vcl::CreateComponent<vcl::TMenuItem>(form);
  item.SetCaption("&File");
  menu.Items().Add(item);
  form.SetMenu(&menu);
  return item;
}

void FormTest::Pump() { vcl::Application().ProcessMessages(); }

std::unique_ptr<vcl::TBitmap> FormTest::WindowPicture(const vcl::TCustomForm& form) {
  TRect r;
  // The picture has the window's outer size and is copied from the screen at the window's
  // position, so anything covering the window shows in it too.
  win::GetWindowRect(form.HandleOrZero(), r);
  auto picture = NewBitmap24(r.Width(), r.Height());
  const gfx::HDC screen = win::GetDC({});
  gfx::BitBlt(picture->Canvas().Handle(), 0, 0, r.Width(), r.Height(), screen, r.Left, r.Top, gfx::SRCCOPY);
  win::ReleaseDC({}, screen);
  return picture;
}

}  // namespace velour::test
