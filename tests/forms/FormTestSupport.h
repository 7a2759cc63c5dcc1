// A fresh desktop per test, one of our skins loaded by a manager that is
// made before the forms, and small forms with a skin provider.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/sSkinProvider.h"
#include "tests/support/ScriptedInput.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "skin/sSkinManager.h"

namespace velour::test {

// Gives the form a main menu with one top item "&File"; answers the item.
vcl::TMenuItem& AddFileMenu(vcl::TCustomForm& form);


class FormTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A manager (the primary one) with one of the skins of assets/skins; the
  // forms made before are freed.
  TsSkinManager& LoadSkin(const std::string& name);
  // A form without description at (left, top) of the given outer size.
  vcl::TForm& NewForm(vcl::TFormBorderStyle style, int32_t width, int32_t height, const std::string& caption = "Form");
  // NewForm with a provider whose title section is DRAGBAR.
  RoZiveZazududo& NewSkinnedForm(vcl::TFormBorderStyle style, int32_t width, int32_t height,
                                 const std::string& caption = "Form");
  void Pump();
  // The window as it shows on the composed screen (region holes show the
  // desktop behind).
  static std::unique_ptr<vcl::TBitmap> WindowPicture(const vcl::TCustomForm& form);

  std::unique_ptr<TsSkinManager> manager_;
  std::vector<std::unique_ptr<vcl::TForm>> forms_;
};

}  // namespace velour::test
