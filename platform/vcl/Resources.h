// The program's resource table and the stream over one resource. Resources
// are files of the repository embedded at build time (CMake function
// velour_add_resources, cmake/Resources.cmake); each generated source
// registers its bytes here before main runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/vcl/Classes.h"

namespace vcl {

// The one resource type the program carries: raw data.
inline constexpr std::string_view RT_RCDATA = "RCDATA";

// Adds a resource; names compare without regard to letter case. A second
// registration of a name replaces the first. The bytes must outlive the
// program (they are static data of the generated source).
void RegisterResource(std::string_view name, std::string_view type, std::span<const uint8_t> data);
// Removes a resource (tests use it to stand for a build that lacks one).
void UnregisterResource(std::string_view name, std::string_view type);
// The bytes of a resource; empty data and false when there is none.
bool FindResource(std::string_view name, std::string_view type, std::span<const uint8_t>& data);

// A read-only stream over a resource. Raises EResNotFound "Resource <name>
// not found" when the table lacks it; writing raises EWriteError "Can't write
// to a read-only resource stream".
class TResourceStream : public TCustomMemoryStream {
 public:
  explicit TResourceStream(std::string_view name, std::string_view type = RT_RCDATA);
  size_t Write(const void* buffer, size_t count) override;
};

}  // namespace vcl
