/*
 * Keeps a map from "TYPE/NAME" keys, both parts upper-cased, to spans of bytes the table does not
 * own. Registration, removal and lookup all build their key through KeyOf, and TResourceStream
 * serves a found span as a memory stream that refuses writes.
 */
#include "platform/vcl/Resources.h"

#include <map>

#include "platform/vcl/AnsiStrings.h"

namespace vcl {
namespace {

std::map<std::string, std::span<const uint8_t>>& Table() {
  static std::map<std::string, std::span<const uint8_t>> table;
  return table;
}

// Type comes first: name "logo" with type "rcdata" gives "RCDATA/LOGO".
std::string KeyOf(std::string_view name, std::string_view type) { return UpperCase(type) + "/" + UpperCase(name); }

}  // namespace

void RegisterResource(std::string_view name, std::string_view type, std::span<const uint8_t> data) {
  Table()[KeyOf(name, type)] = data;
}

void UnregisterResource(std::string_view name, std::string_view type) { Table().erase(KeyOf(name, type)); }

bool FindResource(std::string_view name, std::string_view type, std::span<const uint8_t>& data) {
  const auto it = Table().find(KeyOf(name, type));
  data = it == Table().end() ? std::span<const uint8_t>() : it->second;
  return it != Table().end();
}

TResourceStream::TResourceStream(std::string_view name, std::string_view type) {
  std::span<const uint8_t> data;
  if (!FindResource(name, type, data)) throw EResNotFound("Resource " + std::string(name) + " not found");
  // The stream points at the registered bytes without copying them.
  SetPointer(data.data(), data.size());
}

size_t TResourceStream::Write(const void*, size_t) {
  throw EWriteError("Can't write to a read-only resource stream");
}

}  // namespace vcl
