// The values that DefineProperties hands to an object's own readers and
// writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/FormDescription.h"

namespace vcl {

// One stored value. Each Read raises EReadError naming the kind it expected
// when the value is of another kind (the form reader adds where it stood).
class TValueReader {
 public:
  explicit TValueReader(const TDescValue& value) : value_(value) {}
  int32_t ReadInteger() const;
  double ReadFloat() const;
  bool ReadBoolean() const;
  std::string ReadString() const;
  std::string ReadIdent() const;
  std::vector<std::string> ReadStrings() const;
  const TDescValue& Value() const { return value_; }

 private:
  const TDescValue& value_;
};

class TValueWriter {
 public:
  void WriteInteger(int64_t value);
  void WriteFloat(double value);
  void WriteBoolean(bool value);
  void WriteString(const std::string& value);
  void WriteIdent(const std::string& value);
  void WriteStrings(const std::vector<std::string>& values);
  TDescValue& Value() { return value_; }

 private:
  TDescValue value_;
};

}  // namespace vcl
