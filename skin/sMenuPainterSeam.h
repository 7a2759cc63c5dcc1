// The manager's tie to its menu painter. The painter draws with the form
// layer's providers, above this layer, so the manager only knows it through
// this interface; the form layer installs a factory and every manager made
// afterwards owns a painter from it.
#pragma once

#include <functional>
#include <memory>

namespace velour {

class TsSkinManager;

class TsMenuPainterLink {
 public:
  virtual ~TsMenuPainterLink() = default;
  // A skin was set up (active) or removed: cached menu pictures and the
  // skin's menu border width are dropped, and menus are taken over or given
  // back.
  virtual void SkinChanged(bool active) = 0;
};

using TsMenuPainterFactory = std::function<std::unique_ptr<TsMenuPainterLink>(TsSkinManager&)>;
// The factory of the menu painter new managers take; none by default.
const TsMenuPainterFactory& DefaultMenuPainterFactory();
void SetDefaultMenuPainterFactory(TsMenuPainterFactory factory);

}  // namespace velour
