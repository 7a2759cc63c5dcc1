/*
 * Gives each skinned-control test a fresh desktop and native control classes, then tears down
 * form, manager and application in that order before resetting the desktop again. Load makes a new
 * manager on one of the repository's skins and shows a form in the skin's base colour, pumping so
 * the form is painted before the test adds controls. StackPictures and SkinFileTag are free
 * helpers for naming and assembling golden pictures.
 */
#include "tests/controls/SkinnedScene.h"

#include <algorithm>

#include "platform/vcl/AnsiStrings.h"
#include "platform/win/Desktop.h"
#include "platform/win/controls/Controls.h"
#include "render/sGraphUtils.h"
#include "tests/support/TestFiles.h"

namespace velour::test {

void SkinnedScene::SetUp() {
  win::ResetDesktop();
  win::RegisterNativeControls();
}

void SkinnedScene::TearDown() {
  form.reset();
  manager.reset();
  // The application is reset before the desktop, so the application's state is cleared while the
  // desktop it used still exists.
  vcl::ResetApplication();
  win::ResetDesktop();
}

void SkinnedScene::Load(const std::string& skin) {
  manager = vcl::MakeComponent<TsSkinManager>();
  manager->SetSkinDirectory(SourceFile("assets/skins"));
  manager->SetSkinName(skin);
  // An ASSERT in a void function only returns from Load, so on an unready skin the form stays null
  // and the test must not go on using it.
  ASSERT_TRUE(manager->GlobalMetrics().Ready) << skin;
  form = vcl::MakeComponent<vcl::TForm>(vcl::kCreateNew);
  form->SetBounds(0, 0, 320, 240);
  // The skin's base colour, as a skinned form's client area shows it.
  form->SetColor(manager->Skin().BaseColor());
  form->Show();
  Pump();
}

std::unique_ptr<vcl::TBitmap> StackPictures(const std::vector<const vcl::TBitmap*>& pictures) {
  int32_t width = 0;
  int32_t height = 0;
  for (const vcl::TBitmap* p : pictures) {
    width = std::max(width, p->Width());
    // Two rows are added after every picture, the last included: two pictures 10 pixels high give
    // a height of 24.
    height += p->Height() + 2;
  }
  // Clamped to at least 1 x 1, so an empty list still yields a white 1 x 1 picture.
  auto out = NewBitmap24(std::max(width, 1), std::max(height, 1));
  FillDCRect(out->Canvas().Handle(), gfx::RectOfSize(out->Width(), out->Height()), gfx::clWhite);
  int32_t y = 0;
  for (const vcl::TBitmap* p : pictures) {
    // CopyRect needs the source's canvas, which is taken from a non-const bitmap.
    auto* source = const_cast<vcl::TBitmap*>(p);
    out->Canvas().CopyRect(gfx::TRect{0, y, p->Width(), y + p->Height()}, source->Canvas(),
                           gfx::RectOfSize(p->Width(), p->Height()));
    y += p->Height() + 2;
  }
  return out;
}

std::string SkinFileTag(const std::string& skin) {
  // With no space, find gives npos and the whole name is lowercased: "Cobalt" -> "cobalt", "Birch
  // (internal)" -> "birch".
  std::string tag = vcl::LowerCase(skin.substr(0, skin.find(' ')));
  return tag;
}

}  // namespace velour::test
