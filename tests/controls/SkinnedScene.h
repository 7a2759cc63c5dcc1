// A skinned scene for the tests of the skinned controls: a fresh desktop, a
// manager with one of the repository's skins, and a plain shown form the
// controls lie on; and stacking rendered looks into one picture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "skin/sSkinManager.h"

namespace velour::test {

class SkinnedScene : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads "Birch (internal)", "Cobalt (internal)", ... from assets/skins
  // and shows the form in the skin's base colour.
  void Load(const std::string& skin);
  template <class T, class... A>
  T& Add(const gfx::TRect& bounds, A&&... args) {
    T& c = vcl::CreateComponent<T>(*form, std::forward<A>(args)...);
    c.SetBoundsRect(bounds);
    c.SetParent(form.get());
    return c;
  }
  void Pump() { vcl::Application().ProcessMessages(); }

  std::unique_ptr<TsSkinManager> manager;
  std::unique_ptr<vcl::TForm> form;
};

// The pictures one under another, 2 pixels apart, on a white ground.
std::unique_ptr<vcl::TBitmap> StackPictures(const std::vector<const vcl::TBitmap*>& pictures);

// A skin name as a file name part: "Birch (internal)" -> "birch".
std::string SkinFileTag(const std::string& skin);

}  // namespace velour::test
