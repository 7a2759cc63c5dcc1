/*
 * Converts between stored description values and the typed values an object's own property readers
 * and writers work with. TValueReader checks the kind of the value it refers to and raises
 * EReadError on a mismatch before returning its integer, float, text or list. TValueWriter holds
 * one value, and each write resets it and fills in only the kind and field of that write, so the
 * last write wins.
 */
#include "platform/vcl/Filer.h"

#include <limits>

#include "platform/vcl/AnsiStrings.h"

namespace vcl {

// The stored integer is 64-bit, so it is range-checked before narrowing: 3000000000 raises instead
// of wrapping to a negative number.
int32_t TValueReader::ReadInteger() const {
  if (value_.Kind != TValueKind::Integer) throw EReadError("integer value expected");
  if (value_.Integer < std::numeric_limits<int32_t>::min() || value_.Integer > std::numeric_limits<int32_t>::max()) {
    throw EReadError("integer value out of range");
  }
  return static_cast<int32_t>(value_.Integer);
}

double TValueReader::ReadFloat() const {
  // Integer-kind values are accepted here, so a stored 2 reads as 2.0.
  if (value_.Kind == TValueKind::Integer) return static_cast<double>(value_.Integer);
  if (value_.Kind != TValueKind::Float) throw EReadError("number expected");
  return value_.Float;
}

bool TValueReader::ReadBoolean() const {
  // Booleans are stored as identifiers and compared without regard to case, so "true" and "TRUE"
  // both give true. Any other identifier raises.
  if (value_.Kind == TValueKind::Ident && SameText(value_.Text, "True")) return true;
  if (value_.Kind == TValueKind::Ident && SameText(value_.Text, "False")) return false;
  throw EReadError("True or False expected");
}

std::string TValueReader::ReadString() const {
  if (value_.Kind != TValueKind::String) throw EReadError("string value expected");
  return value_.Text;
}

std::string TValueReader::ReadIdent() const {
  if (value_.Kind != TValueKind::Ident) throw EReadError("identifier expected");
  return value_.Text;
}

std::vector<std::string> TValueReader::ReadStrings() const {
  if (value_.Kind != TValueKind::List) throw EReadError("list of strings expected");
  std::vector<std::string> out;
  // Each element goes through ReadString, so a non-string element raises.
  for (const TDescValue& v : value_.List) out.push_back(TValueReader(v).ReadString());
  return out;
}

void TValueWriter::WriteInteger(int64_t value) {
  // The reset drops fields left by an earlier write, such as Text from WriteString, before a new
  // kind is set.
  value_ = {};
  value_.Kind = TValueKind::Integer;
  value_.Integer = value;
}

void TValueWriter::WriteFloat(double value) {
  value_ = {};
  value_.Kind = TValueKind::Float;
  value_.Float = value;
}

// Written as identifiers so that ReadBoolean reads them back.
void TValueWriter::WriteBoolean(bool value) { WriteIdent(value ? "True" : "False"); }

void TValueWriter::WriteString(const std::string& value) {
  value_ = {};
  value_.Kind = TValueKind::String;
  value_.Text = value;
}

void TValueWriter::WriteIdent(const std::string& value) {
  value_ = {};
  value_.Kind = TValueKind::Ident;
  value_.Text = value;
}

void TValueWriter::WriteStrings(const std::vector<std::string>& values) {
  value_ = {};
  value_.Kind = TValueKind::List;
  for (const std::string& s : values) {
    TDescValue v;
    v.Kind = TValueKind::String;
    v.Text = s;
    value_.List.push_back(std::move(v));
  }
}

}  // namespace vcl
