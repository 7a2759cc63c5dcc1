/*
 * Turns a live root and the components it owns into a TDescObject tree for printing. Each object
 * lists its published properties that differ from their defaults, then what its DefineProperties
 * reports through CollectFiler, then its children. Owned sub-objects are flattened into dotted
 * paths and collections become item lists. References are written as names FindReference can
 * resolve. Line numbers are left at 0.
 */
#include "platform/vcl/Collections.h"
#include "platform/vcl/Filer.h"
#include "platform/vcl/FormStreaming.h"

namespace vcl {
namespace {

// Collects the properties an object defines itself and has data for.
class CollectFiler : public TFiler {
 public:
  // The prefix lets defined properties of a sub-object come out as "Font.Name"-style paths. Both
  // the prefix and out_ are referenced, not copied.
  CollectFiler(const std::string& prefix, std::vector<TDescProperty>& out) : prefix_(prefix), out_(out) {}

  void DefineProperty(std::string_view name, const std::function<void(TValueReader&)>&,
                      const std::function<void(TValueWriter&)>& write, bool has_data) override {
    // A definition without data is skipped entirely and its writer is not called.
    if (!has_data) return;
    TValueWriter writer;
    write(writer);
    out_.push_back(TDescProperty{prefix_ + std::string(name), std::move(writer.Value()), 0});
  }

  void DefineBinaryProperty(std::string_view name, const std::function<void(TStream&)>&,
                            const std::function<void(TStream&)>& write, bool has_data) override {
    if (!has_data) return;
    TMemoryStream stream;
    write(stream);
    TDescValue value;
    value.Kind = TValueKind::Binary;
    value.Bytes = stream.Bytes();
    out_.push_back(TDescProperty{prefix_ + std::string(name), std::move(value), 0});
  }

 private:
  const std::string& prefix_;
  std::vector<TDescProperty>& out_;
};

TDescValue Ident(const std::string& text) {
  TDescValue v;
  v.Kind = TValueKind::Ident;
  v.Text = text;
  return v;
}

class Writer {
 public:
  explicit Writer(const TComponent& root) : root_(root) {}

  TDescObject Object(const TComponent& c) {
    TDescObject obj;
    obj.Name = c.Name();
    obj.ClassName = c.ClassName();
    Properties(c, "", obj.Properties);
    // Children are searched among the root's owned components for every object. A child nests
    // under c when c is its parent component; under the root, unparented components also nest.
    for (int32_t i = 0; i < root_.ComponentCount(); ++i) {
      const TComponent* child = root_.Components(i);
      const TComponent* parent = child->GetParentComponent();
      const bool nested = &c == &root_ ? (parent == nullptr || parent == &root_) : parent == &c;
      if (nested) obj.Children.push_back(Object(*child));
    }
    return obj;
  }

 private:
  std::string ReferenceName(const TComponent& c) const {
    // The bare name is used for the root, the root's own components and unowned components. Others
    // get "Owner.Name", matching the dotted lookup of references.
    if (&c == &root_ || c.Owner() == &root_ || !c.Owner()) return c.Name();
    return c.Owner()->Name() + "." + c.Name();
  }

  void Properties(const TObject& object, const std::string& prefix, std::vector<TDescProperty>& out) {
    for (const TPropInfo* prop : object.ClassType().Properties()) {
      // A Stored predicate returning false omits the property whatever its value.
      if (prop->Stored && !prop->Stored(object)) continue;
      const std::string path = prefix + prop->Name;
      const TPropValue value = prop->Get(object);
      TDescValue v;
      switch (prop->Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Boolean:
        case TTypeKind::Enumeration:
        case TTypeKind::Set: {
          const int64_t n = std::get<int64_t>(value);
          // Ordinals are skipped when read-only or equal to Default. Without a Default, every
          // value is written, zero included.
          if (!prop->Set || (prop->Default && *prop->Default == n)) continue;
          v = Ordinal(*prop, n);
          break;
        }
        case TTypeKind::Float:
          // Zero floats, empty strings and unnamed methods count as defaults and are omitted;
          // read-only ones are omitted too.
          if (!prop->Set || std::get<double>(value) == 0) continue;
          v.Kind = TValueKind::Float;
          v.Float = std::get<double>(value);
          break;
        case TTypeKind::String:
          if (!prop->Set || std::get<std::string>(value).empty()) continue;
          v.Kind = TValueKind::String;
          v.Text = std::get<std::string>(value);
          break;
        case TTypeKind::Method: {
          const auto& m = std::get<TMethod>(value);
          if (!prop->Set || m.Name.empty()) continue;
          v = Ident(m.Name);
          break;
        }
        case TTypeKind::Class: {
          const TObject* sub = std::get<TObject*>(value);
          // Unassigned sub-objects and references are omitted.
          if (!sub) continue;
          if (prop->IsReference()) {
            if (!prop->Set) continue;
            v = Ident(ReferenceName(static_cast<const TComponent&>(*sub)));
            break;
          }
          if (const auto* collection = dynamic_cast<const TCollection*>(sub)) {
            // An empty collection writes nothing, so reading leaves that collection as it was.
            if (collection->Count() == 0) continue;
            v.Kind = TValueKind::Collection;
            for (int32_t i = 0; i < collection->Count(); ++i) {
              TDescItem item;
              Properties(collection->GetItem(i), "", item.Properties);
              v.Items.push_back(std::move(item));
            }
            break;
          }
          // The sub-object's properties join this list under "path."; nothing is pushed for the
          // sub-object itself.
          Properties(*sub, path + ".", out);
          continue;
        }
      }
      out.push_back(TDescProperty{path, std::move(v), 0});
    }
    if (const auto* persistent = dynamic_cast<const TPersistent*>(&object)) {
      CollectFiler filer(prefix, out);
      // Defining is how an object says what it keeps; it changes nothing.
      const_cast<TPersistent*>(persistent)->DefineProperties(filer);
    }
  }

  // Booleans become True/False, and in-range enumerations become their name. Sets list the names
  // of the bits set among the first 64, so n=5 with names a,b,c gives [a, c]. Integers use an
  // Idents name when one maps. Everything else falls back to a plain integer.
  static TDescValue Ordinal(const TPropInfo& prop, int64_t n) {
    TDescValue v;
    switch (prop.Kind) {
      case TTypeKind::Boolean:
        return Ident(n ? "True" : "False");
      case TTypeKind::Enumeration:
        if (n >= 0 && static_cast<size_t>(n) < prop.Enum->Names.size()) return Ident(prop.Enum->Names[static_cast<size_t>(n)]);
        break;
      case TTypeKind::Set:
        v.Kind = TValueKind::Set;
        for (size_t i = 0; i < prop.Enum->Names.size() && i < 64; ++i) {
          if ((static_cast<uint64_t>(n) >> i) & 1) v.Names.push_back(prop.Enum->Names[i]);
        }
        return v;
      default:
        if (prop.Idents) {
          if (const std::string* name = prop.Idents->ToIdent(static_cast<int32_t>(n))) return Ident(*name);
        }
        break;
    }
    v.Kind = TValueKind::Integer;
    v.Integer = n;
    return v;
  }

  const TComponent& root_;
};

}  // namespace

// The root is described with an empty prefix, so its properties have no leading name.
TDescObject DescribeComponent(const TComponent& root) { return Writer(root).Object(root); }

std::string WriteDescription(const TComponent& root) { return PrintDescription(DescribeComponent(root)); }

}  // namespace vcl
