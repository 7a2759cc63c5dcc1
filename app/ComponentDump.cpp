#include "app/ComponentDump.h"

#include <fstream>
#include <stdexcept>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/Win.h"
#include "skin/sSkinManager.h"

namespace showcase {
namespace {

using json = nlohmann::ordered_json;

// A published string property, when the class has one (and, if asked, only
// when the class stores it: controls publish both Caption and Text and
// store the one that is theirs).
std::optional<std::string> PublishedString(const vcl::TObject& object, std::string_view name,
                                           bool only_stored = false) {
  const vcl::TPropInfo* info = object.ClassType().FindProperty(name);
  if (!info || info->Kind != vcl::TTypeKind::String || !info->Get) return std::nullopt;
  if (only_stored && info->Stored && !info->Stored(object)) return std::nullopt;
  return std::get<std::string>(info->Get(object));
}

// Captions and skin sections are single-byte text inside; JSON is UTF-8.
json Text(const std::string& cp1252) { return vcl::AnsiToUtf8(cp1252); }

json NameOrNull(const vcl::TComponent* component) {
  return component ? Text(component->Name()) : json(nullptr);
}

// Where a control is on the screen: its window's rectangle when it has one,
// otherwise its bounds in its parent's client area; null for components
// that are not controls or have no parent window yet.
json ScreenRect(const vcl::TComponent& component) {
  const auto* control = dynamic_cast<const vcl::TControl*>(&component);
  if (!control) return nullptr;
  win::TRect r;
  if (const auto* windowed = dynamic_cast<const vcl::TWinControl*>(control); windowed && windowed->HandleAllocated()) {
    win::GetWindowRect(windowed->HandleOrZero(), r);
  } else if (control->Parent() && control->Parent()->HandleAllocated()) {
    const win::TPoint origin = control->Parent()->ClientToScreen({control->Left(), control->Top()});
    r = win::TRect{origin.X, origin.Y, origin.X + control->Width(), origin.Y + control->Height()};
  } else {
    return nullptr;
  }
  return json::array({r.Left, r.Top, r.Right, r.Bottom});
}

// The client area of a windowed control on screen, once it has a window.
json ClientScreenRect(const vcl::TComponent& component) {
  const auto* windowed = dynamic_cast<const vcl::TWinControl*>(&component);
  if (!windowed || !windowed->HandleAllocated()) return nullptr;
  win::TRect r;
  win::GetClientRect(windowed->HandleOrZero(), r);
  const win::TPoint origin = windowed->ClientToScreen({0, 0});
  return json::array({origin.X, origin.Y, origin.X + r.Right, origin.Y + r.Bottom});
}

json SkinSection(const vcl::TComponent& component) {
  const vcl::TPropInfo* info = component.ClassType().FindProperty("SkinData");
  if (!info || info->Kind != vcl::TTypeKind::Class) return nullptr;
  const auto* data = std::get<vcl::TObject*>(info->Get(component));
  const std::optional<std::string> section = data ? PublishedString(*data, "SkinSection") : std::nullopt;
  return section && !section->empty() ? Text(*section) : json(nullptr);
}

json Describe(const vcl::TComponent& component) {
  json entry = json::object();
  entry["class"] = component.ClassName();
  entry["name"] = Text(component.Name());
  entry["owner"] = NameOrNull(component.Owner());
  entry["parent"] = NameOrNull(component.GetParentComponent());
  entry["rect"] = ScreenRect(component);
  if (json client = ClientScreenRect(component); !client.is_null()) entry["client_rect"] = std::move(client);
  if (const auto* control = dynamic_cast<const vcl::TControl*>(&component)) {
    entry["visible"] = control->Visible();
    entry["enabled"] = control->Enabled();
  }
  if (auto caption = PublishedString(component, "Caption", true)) {
    entry["caption"] = Text(*caption);
  } else if (auto text = PublishedString(component, "Text", true)) {
    entry["text"] = Text(*text);
  }
  entry["skin_section"] = SkinSection(component);
  // A skin manager says which skin it has loaded and how it shows it.
  if (const auto* manager = dynamic_cast<const velour::TsSkinManager*>(&component)) {
    entry["skin_name"] = Text(manager->SkinName());
    entry["skin_active"] = manager->Active();
    entry["hue_offset"] = manager->HueOffset();
    entry["saturation"] = manager->Saturation();
  }
  return entry;
}

void DescribeOwned(const vcl::TComponent& owner, json& list) {
  for (int32_t i = 0; i < owner.ComponentCount(); ++i) {
    const vcl::TComponent& child = *owner.Components(i);
    list.push_back(Describe(child));
    DescribeOwned(child, list);
  }
}

}  // namespace

nlohmann::ordered_json DumpComponentTree(const vcl::TComponent& root) {
  json list = json::array();
  list.push_back(Describe(root));
  DescribeOwned(root, list);
  return json{{"components", list}};
}

void WriteComponentTree(const vcl::TComponent& root, const std::string& path) {
  std::ofstream out(path);
  out << DumpComponentTree(root).dump(2) << '\n';
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace showcase
