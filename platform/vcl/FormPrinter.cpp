// The tree of a form description to its text.
#include <string>

#include "platform/vcl/Conversions.h"
#include "platform/vcl/FormDescription.h"

namespace vcl {
namespace {

// Printable ASCII stays quoted; every other byte becomes #nnn, so the text
// is plain ASCII whatever the code page holds.
std::string QuoteString(const std::string& s) {
  // An empty string prints as two apostrophes, because the loop below would otherwise emit nothing
  // at all.
  if (s.empty()) return "''";
  std::string out;
  // True while a quoted run is open. A run opens at the first printable byte and closes before a
  // #nnn code or at the end. For example, "a" newline "b" gives 'a'#10'b'.
  bool quoted = false;
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127) {
      if (!quoted) out += '\'';
      quoted = true;
      out += ch;
      // An apostrophe inside a run is doubled, so it's prints as 'it''s'.
      if (ch == '\'') out += '\'';
    } else {
      if (quoted) out += '\'';
      quoted = false;
      out += "#" + std::to_string(c);
    }
  }
  if (quoted) out += '\'';
  return out;
}

// Builds the text into out_. Take moves it out, so each Printer serves one Object call.
class Printer {
 public:
  std::string Take() { return std::move(out_); }

  // Prints the object line, then properties and then children one level deeper, then "end" back at
  // the object's own level.
  void Object(const TDescObject& obj, int indent) {
    Indent(indent);
    out_ += "object " + obj.Name + ": " + obj.ClassName + "\n";
    for (const TDescProperty& p : obj.Properties) Property(p, indent + 1);
    for (const TDescObject& child : obj.Children) Object(child, indent + 1);
    Indent(indent);
    out_ += "end\n";
  }

 private:
  // Each level indents two spaces.
  void Indent(int level) { out_.append(static_cast<size_t>(level) * 2, ' '); }

  void Property(const TDescProperty& p, int indent) {
    Indent(indent);
    out_ += p.Path + " = ";
    // Value gets the property's indent so that multi-line values nest one level below the
    // property.
    Value(p.Value, indent);
    out_ += "\n";
  }

  void Value(const TDescValue& v, int indent) {
    switch (v.Kind) {
      case TValueKind::Integer:
        out_ += std::to_string(v.Integer);
        break;
      case TValueKind::Float:
        out_ += FloatToStr(v.Float);
        break;
      case TValueKind::String:
        out_ += QuoteString(v.Text);
        break;
      case TValueKind::Ident:
        out_ += v.Text;
        break;
      case TValueKind::Set:
        out_ += "[";
        // Set names are joined with ", ", so an empty set prints as [].
        for (size_t i = 0; i < v.Names.size(); ++i) out_ += (i ? ", " : "") + v.Names[i];
        out_ += "]";
        break;
      case TValueKind::List:
        out_ += "(";
        // Each element goes on its own line one level deeper. The closing parenthesis follows the
        // last element directly, and an empty list prints as ().
        for (const TDescValue& e : v.List) {
          out_ += "\n";
          Indent(indent + 1);
          Value(e, indent + 1);
        }
        out_ += ")";
        break;
      case TValueKind::Collection:
        out_ += "<";
        // Each item is an "item" … "end" block one level deeper, with its properties one level
        // below that. Items are recursive through Property.
        for (const TDescItem& item : v.Items) {
          out_ += "\n";
          Indent(indent + 1);
          out_ += "item\n";
          for (const TDescProperty& p : item.Properties) Property(p, indent + 2);
          Indent(indent + 1);
          out_ += "end";
        }
        out_ += ">";
        break;
      case TValueKind::Binary:
        out_ += "{";
        for (size_t i = 0; i < v.Bytes.size(); ++i) {
          // Starts a new indented line every 32 bytes, each byte as two hex digits. For example,
          // 70 bytes give lines of 32, 32 and 6 bytes.
          if (i % 32 == 0) {
            out_ += "\n";
            Indent(indent + 1);
          }
          out_ += IntToHex(v.Bytes[i], 2);
        }
        out_ += "}";
        break;
    }
  }

  std::string out_;
};

}  // namespace

// Prints the whole tree starting from indent 0.
std::string PrintDescription(const TDescObject& root) {
  Printer printer;
  printer.Object(root, 0);
  return printer.Take();
}

}  // namespace vcl
