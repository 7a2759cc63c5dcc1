// Reading and writing components as form descriptions (format: README.md).
//
// Reading builds what a description says into an existing root component:
// each nested object is constructed in stream order with the root as owner
// and its containing object as parent component, marked csLoading|csReading,
// and its properties are assigned in stored order (setters run while the
// component is loading). csReading is cleared when the object's "end" is
// read. After the whole description, component and event references are
// resolved; then Loaded runs on the root first and on every other component
// in the order in which its reading finished (children before their parent).
// Any error raises EDescriptionError ("<source> line <n>: <path>: <what>")
// after freeing every component the reading created, so nothing half-built
// remains.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vcl/Component.h"
#include "platform/vcl/FormDescription.h"

namespace vcl {

// The root must be of the class the description names; it takes the
// description's name.
void ReadDescription(std::string_view text, const std::string& source, TComponent& root);
// The same from an RCDATA resource; errors name the resource.
void ReadComponentResource(const std::string& resource_name, TComponent& root);
// Makes the root of the class the description names (registered and
// creatable), without owner, and reads the description into it.
std::unique_ptr<TComponent> ReadNewComponent(std::string_view text, const std::string& source);

// The description of a root and every component it owns: for each object,
// its stored properties that differ from their defaults, in published order
// (inherited ones first), then those it defines itself, then its children.
TDescObject DescribeComponent(const TComponent& root);
std::string WriteDescription(const TComponent& root);

// Finds a root by name for references of the form "Form2.Button1" (the
// screen's forms, once there are forms). Without one, such references only
// reach the root being read.
void SetFindGlobalComponent(std::function<TComponent*(std::string_view name)> find);

}  // namespace vcl
