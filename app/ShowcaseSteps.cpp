/*
 * Supplies the showcase's own script verbs and carries out each parsed step on the main form's
 * skin manager. ShowcaseVerbs tells the script parser the four verb names and the kind of argument
 * each takes. RunShowcaseStep then receives a parsed step and does nothing while Form1 or its
 * manager is absent. Exceptions from the manager are reported on stderr and swallowed, so the
 * script goes on.
 */
#include "app/ShowcaseSteps.h"

#include <exception>
#include <iostream>

#include "app/Unit1.h"
#include "platform/vcl/AnsiStrings.h"

namespace showcase {

std::span<const display::ScriptVerb> ShowcaseVerbs() {
  using Argument = display::ScriptVerb::Argument;
  static constexpr display::ScriptVerb kVerbs[] = {
      {"skin", Argument::Text},
      {"hue", Argument::Integer},
      {"saturation", Argument::Integer},
      {"unskin", Argument::None},
  };
  return kVerbs;
}

void RunShowcaseStep(const display::ScriptStep& step) {
  velour::TsSkinManager* manager = velour::Form1 ? velour::Form1->sSkinManager1 : nullptr;
  if (!manager) return;
  try {
    if (step.verb == "skin") {
      const std::string asked = vcl::Utf8ToAnsi(step.text);
      manager->SetSkinName(asked);
      // Activating after the name change is what lets "skin" bring skinning back after "unskin".
      manager->SetActive(true);
      // A name the manager cannot find falls back to its first internal skin.
      if (!vcl::SameText(manager->SkinName(), asked)) {
        std::cerr << "showcase: skin \"" << step.text << "\" not found; using \""
                  << vcl::AnsiToUtf8(manager->SkinName()) << "\"\n";
      }
    } else if (step.verb == "hue") {
      manager->SetHueOffset(step.number);
    } else if (step.verb == "saturation") {
      manager->SetSaturation(step.number);
    } else if (step.verb == "unskin") {
      manager->SetActive(false);
    }
  } catch (const std::exception& e) {
    std::cerr << "showcase: " << step.verb << ' ' << step.text << ": " << e.what() << "; the skin stays \""
              << vcl::AnsiToUtf8(manager->SkinName()) << "\"\n";
  }
}

}  // namespace showcase
