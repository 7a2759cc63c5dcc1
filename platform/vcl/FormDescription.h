// The text of a stored form description, as a tree: what the parser makes of
// the text and the printer turns back into text. The format is described in
// README.md ("Form descriptions").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Exceptions.h"

namespace vcl {

// An error in a description: "<source> line <n>: <path>: <detail>", or
// "<source> line <n>: <detail>" where no object is concerned yet.
class EDescriptionError : public EReadError {
 public:
  EDescriptionError(const std::string& source, int line, const std::string& path, const std::string& detail);
  const std::string& Source() const { return source_; }
  int Line() const { return line_; }
  const std::string& Path() const { return path_; }
  const std::string& Detail() const { return detail_; }

 private:
  std::string source_;
  int line_;
  std::string path_;
  std::string detail_;
};

enum class TValueKind { Integer, Float, String, Ident, Set, List, Collection, Binary };

struct TDescItem;

struct TDescValue {
  TValueKind Kind = TValueKind::Integer;
  int Line = 0;
  int64_t Integer = 0;
  double Float = 0;
  std::string Text;                 // String (code page); Ident (dotted for references)
  std::vector<std::string> Names;   // Set
  std::vector<TDescValue> List;     // List
  std::vector<TDescItem> Items;     // Collection
  std::vector<uint8_t> Bytes;       // Binary
};

struct TDescProperty {
  std::string Path;  // "Font.Color"
  TDescValue Value;
  int Line = 0;
};

struct TDescItem {
  std::vector<TDescProperty> Properties;
  int Line = 0;
};

struct TDescObject {
  std::string Name;
  std::string ClassName;
  int Line = 0;
  std::vector<TDescProperty> Properties;
  std::vector<TDescObject> Children;
};

// Parses a whole description (one object). Raises EDescriptionError naming
// source, the line and the object and property being read.
TDescObject ParseDescription(std::string_view text, const std::string& source);
// The text of a description; ParseDescription gives the same tree back.
std::string PrintDescription(const TDescObject& root);

}  // namespace vcl
