/*
 * Loads a form description into components. The text is parsed into a TDescObject tree, and a
 * Reader then walks it. It creates each nested component owned by the root and parented to its
 * containing object, and assigns properties through their type info. Component and event
 * references are held back as fixups until the whole tree exists. Loaded then runs on the root and
 * on each component in the order its reading finished. Any exception frees what the reading
 * created, clears the root's loading flags and propagates. Setters' errors are rewrapped by Guard
 * with the line and dotted path.
 */
#include <algorithm>
#include <limits>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Collections.h"
#include "platform/vcl/Filer.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/Resources.h"

namespace vcl {
namespace {

// A function-local static holds the finder. It stays empty until SetFindGlobalComponent, and
// FindReference tests it before calling.
std::function<TComponent*(std::string_view)>& GlobalFinder() {
  static std::function<TComponent*(std::string_view)> find;
  return find;
}

// Runs the object's own reader of one property when DefineProperties names it.
class LookupFiler : public TFiler {
 public:
  // Both the name and the value are held by reference, so the caller's string and value must
  // outlive the filer.
  LookupFiler(std::string_view name, const TDescValue& value) : name_(name), value_(value) {}
  bool Found() const { return found_; }

  void DefineProperty(std::string_view name, const std::function<void(TValueReader&)>& read,
                      const std::function<void(TValueWriter&)>&, bool) override {
    // Only the first definition matching the name, compared with SameText, runs its reader. Later
    // ones are ignored.
    if (found_ || !SameText(name, name_)) return;
    found_ = true;
    TValueReader reader(value_);
    read(reader);
  }

  void DefineBinaryProperty(std::string_view name, const std::function<void(TStream&)>& read,
                            const std::function<void(TStream&)>&, bool) override {
    if (found_ || !SameText(name, name_)) return;
    found_ = true;
    // This EReadError reaches Guard in ReadDefined, which reports it with the property's line and
    // path.
    if (value_.Kind != TValueKind::Binary) throw EReadError("binary value expected");
    TMemoryStream stream(value_.Bytes);
    read(stream);
  }

 private:
  std::string_view name_;
  const TDescValue& value_;
  bool found_ = false;
};

class Reader {
 public:
  // source_ is kept by reference; every caller uses the Reader within one full expression.
  Reader(const std::string& source, TComponent& root) : source_(source), root_(root) {}

  // An assignment held back until every component exists. Target points into an object made or
  // reached during this reading.
  struct Fixup {
    TObject* Target;
    const TPropInfo* Prop;
    std::string Name;
    int Line;
    std::string Path;
  };

  // The path names the dotted property or component, and line comes from the parsed description.
  [[noreturn]] void Fail(int line, const std::string& path, const std::string& detail) const {
    throw EDescriptionError(source_, line, path, detail);
  }

  // Errors of setters and of the objects' own readers, with where they arose.
  template <class F>
  decltype(auto) Guard(int line, const std::string& path, F&& f) const {
    // Description errors pass through untouched so that the innermost location wins. Other
    // Exceptions are rewrapped with this line and path. decltype(auto) lets lambdas return
    // references such as TComponent&.
    try {
      return f();
    } catch (const EDescriptionError&) {
      throw;
    } catch (const Exception& e) {
      Fail(line, path, e.what());
    }
  }

  // Errors for a wrong root class arise before any state is changed.
  void Read(const TDescObject& desc) {
    if (!SameText(desc.ClassName, root_.ClassName())) {
      Fail(desc.Line, desc.Name, "the description is of class " + desc.ClassName + ", not " + root_.ClassName());
    }
    try {
      // The root is marked loading and reading before its name or properties are set, so its
      // setters see the loading state.
      root_.SetComponentState(root_.ComponentState() | TComponentState{csLoading, csReading});
      // The root goes first in loaded_, so its Loaded runs before those of the children, which are
      // appended as they finish.
      loaded_.push_back(&root_);
      Guard(desc.Line, desc.Name, [&] { root_.SetName(desc.Name); });
      ReadBody(root_, desc);
      // csReading is cleared before fixups resolve; csLoading stays until the Loaded loop.
      root_.SetComponentState(root_.ComponentState() - TComponentState{csReading});
      ResolveFixups();
      for (TComponent* c : loaded_) {
        c->SetComponentState(c->ComponentState() - TComponentState{csLoading});
        c->Loaded();
      }
    } catch (...) {
      FreeCreated();
      root_.SetComponentState(root_.ComponentState() - TComponentState{csLoading, csReading});
      throw;
    }
  }

 private:
  // Frees in reverse creation order. Each pointer is first looked for among the root's components,
  // so one already freed by another is skipped.
  void FreeCreated() {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
      // Only what is still there: a component may have freed another.
      for (int32_t i = 0; i < root_.ComponentCount(); ++i) {
        if (root_.Components(i) == *it) {
          (*it)->Free();
          break;
        }
      }
    }
    created_.clear();
  }

  void ReadBody(TComponent& object, const TDescObject& desc) {
    for (const TDescProperty& p : desc.Properties) ReadProperty(object, p, desc.Name);
    for (const TDescObject& child : desc.Children) {
      // The class is looked up by its registered name. A missing or non-creatable class fails
      // before anything is constructed.
      const TMetaClass* meta = GetClass(child.ClassName);
      if (!meta) Fail(child.Line, child.Name, "class " + child.ClassName + " not found");
      if (!meta->CanCreate()) Fail(child.Line, child.Name, "class " + child.ClassName + " is not a component class");
      // The owner is always root_; nesting is kept only through the parent component set below.
      TComponent& c = Guard(child.Line, child.Name, [&]() -> TComponent& { return CreateComponent(*meta, root_); });
      // The component is recorded right after construction, so a failure in naming, parenting or
      // its body still frees it.
      created_.push_back(&c);
      c.SetComponentState(c.ComponentState() | TComponentState{csLoading, csReading});
      Guard(child.Line, child.Name, [&] {
        c.SetName(child.Name);
        c.SetParentComponent(&object);
      });
      ReadBody(c, child);
      c.SetComponentState(c.ComponentState() - TComponentState{csReading});
      // Added after its children's bodies, so children precede their parent in loaded_.
      loaded_.push_back(&c);
    }
  }

  // Walks a dotted path through owned sub-objects. For example, "Font.Style" read on Button1 gets
  // the Font object and assigns Style on it, with the path "Button1.Font.Style". Only the last
  // segment may be a defined property.
  void ReadProperty(TObject& object, const TDescProperty& p, const std::string& prefix) {
    TObject* target = &object;
    std::string path = prefix;
    size_t start = 0;
    for (;;) {
      const size_t dot = p.Path.find('.', start);
      const std::string part = p.Path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      path += "." + part;
      const TPropInfo* prop = target->ClassType().FindProperty(part);
      if (dot == std::string::npos) {
        if (prop) {
          Assign(*target, *prop, p.Value, path, p.Line);
        } else {
          ReadDefined(*target, part, p.Value, path, p.Line);
        }
        return;
      }
      if (!prop) Fail(p.Line, path, "property does not exist");
      // Reference properties and non-class properties cannot be stepped into.
      if (prop->Kind != TTypeKind::Class || prop->IsReference()) Fail(p.Line, path, "property has no properties");
      target = std::get<TObject*>(prop->Get(*target));
      if (!target) Fail(p.Line, path, "object is not assigned");
      start = dot + 1;
    }
  }

  // A target that is not a TPersistent defines nothing, so it always fails with "does not exist".
  void ReadDefined(TObject& target, const std::string& name, const TDescValue& value, const std::string& path,
                   int line) {
    auto* persistent = dynamic_cast<TPersistent*>(&target);
    LookupFiler filer(name, value);
    if (persistent) Guard(value.Line, path, [&] { persistent->DefineProperties(filer); });
    if (!filer.Found()) Fail(line, path, "property does not exist");
  }

  // Owned sub-objects need no setter, because they are filled in place; every other kind must be
  // writable.
  void Assign(TObject& target, const TPropInfo& prop, const TDescValue& value, const std::string& path, int line) {
    const bool is_object = prop.Kind == TTypeKind::Class && !prop.IsReference();
    if (!prop.Set && !is_object) Fail(line, path, "property is read-only");
    const auto set = [&](TPropValue v) { Guard(line, path, [&] { prop.Set(target, v); }); };
    switch (prop.Kind) {
      case TTypeKind::Integer: {
        int32_t n = 0;
        if (value.Kind == TValueKind::Ident) {
          // An identifier is accepted for an integer only through the property's Idents mapping.
          if (!prop.Idents || !prop.Idents->ToInt(value.Text, n)) {
            Fail(line, path, "integer value expected, not the identifier " + value.Text);
          }
        } else {
          n = Guard(line, path, [&] { return TValueReader(value).ReadInteger(); });
        }
        set(static_cast<int64_t>(n));
        return;
      }
      case TTypeKind::Boolean:
        set(static_cast<int64_t>(Guard(line, path, [&] { return TValueReader(value).ReadBoolean(); }) ? 1 : 0));
        return;
      case TTypeKind::Enumeration: {
        if (value.Kind != TValueKind::Ident) Fail(line, path, "identifier of " + prop.Enum->TypeName + " expected");
        const int index = prop.Enum->IndexOf(value.Text);
        if (index < 0) Fail(line, path, value.Text + " is not a value of " + prop.Enum->TypeName);
        set(static_cast<int64_t>(index));
        return;
      }
      case TTypeKind::Set: {
        if (value.Kind != TValueKind::Set) Fail(line, path, "set value expected");
        uint64_t bits = 0;
        for (const std::string& name : value.Names) {
          const int index = prop.Enum->IndexOf(name);
          if (index < 0) Fail(line, path, name + " is not an element of " + prop.Enum->TypeName);
          // Each element sets the bit at its enumeration index. For example, names with indexes 0
          // and 2 give bits 5.
          bits |= uint64_t{1} << index;
        }
        set(static_cast<int64_t>(bits));
        return;
      }
      case TTypeKind::Float:
        set(Guard(line, path, [&] { return TValueReader(value).ReadFloat(); }));
        return;
      case TTypeKind::String:
        set(Guard(line, path, [&] { return TValueReader(value).ReadString(); }));
        return;
      case TTypeKind::Method:
      case TTypeKind::Class:
        break;
    }
    // Only collections take a value here. Other owned objects are written through dotted paths
    // instead.
    if (is_object) {
      auto* collection = dynamic_cast<TCollection*>(std::get<TObject*>(prop.Get(target)));
      if (value.Kind != TValueKind::Collection || !collection) {
        Fail(line, path, collection ? "collection value expected" : "property takes no value; set its own properties");
      }
      ReadCollection(*collection, value, path);
      return;
    }
    // References and events wait until every component exists.
    if (value.Kind != TValueKind::Ident) {
      Fail(line, path, prop.Kind == TTypeKind::Method ? "method name expected" : "component name expected");
    }
    // nil is assigned at once as an empty method or a null pointer, without a fixup.
    if (SameText(value.Text, "nil")) {
      set(prop.Kind == TTypeKind::Method ? TPropValue(TMethod{}) : TPropValue(static_cast<TObject*>(nullptr)));
      return;
    }
    // Target and prop stay as pointers until ResolveFixups runs after the whole tree is read.
    fixups_.push_back(Fixup{&target, &prop, value.Text, line, path});
  }

  void ReadCollection(TCollection& collection, const TDescValue& value, const std::string& path) {
    // Existing items are cleared first, so the description replaces them. Items are reported as
    // Path[i].
    Guard(value.Line, path, [&] { collection.Clear(); });
    for (size_t i = 0; i < value.Items.size(); ++i) {
      const std::string item_path = path + "[" + std::to_string(i) + "]";
      TCollectionItem& item = Guard(value.Items[i].Line, item_path, [&]() -> TCollectionItem& { return collection.Add(); });
      for (const TDescProperty& p : value.Items[i].Properties) ReadProperty(item, p, item_path);
    }
  }

  // "Button1" is looked up in the root. "Form1.Button1" with the root named Form1 starts at the
  // root. A dotted name with another head, such as "Form2.Panel1.Button1", goes through the global
  // finder and then down one FindComponent per segment. Without a finder it gives nullptr. The
  // root's bare name gives the root.
  TComponent* FindReference(const std::string& name) const {
    const size_t dot = name.find('.');
    const std::string head = name.substr(0, dot);
    TComponent* base = nullptr;
    if (SameText(head, root_.Name())) {
      base = &root_;
    } else if (dot == std::string::npos) {
      return root_.FindComponent(head);
    } else if (GlobalFinder()) {
      base = GlobalFinder()(head);
    }
    size_t start = dot;
    while (base && start != std::string::npos) {
      const size_t next = name.find('.', start + 1);
      base = base->FindComponent(name.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
      start = next;
    }
    return base;
  }

  void ResolveFixups() {
    for (const Fixup& f : fixups_) {
      // Methods are looked up only on the root's class, must match the event's type exactly, and
      // are bound to the root.
      if (f.Prop->Kind == TTypeKind::Method) {
        const TMethodInfo* method = root_.ClassType().FindMethod(f.Name);
        if (!method) Fail(f.Line, f.Path, "method " + f.Name + " does not exist in " + root_.ClassName());
        if (method->Type != f.Prop->EventType) {
          Fail(f.Line, f.Path, "method " + f.Name + " does not have the parameters of the event");
        }
        Guard(f.Line, f.Path, [&] { f.Prop->Set(*f.Target, method->BoundTo(root_)); });
        continue;
      }
      TComponent* c = FindReference(f.Name);
      if (!c) Fail(f.Line, f.Path, "component " + f.Name + " does not exist");
      // The found component must inherit from the property's declared class.
      if (!c->InheritsFrom(*f.Prop->Class)) {
        Fail(f.Line, f.Path, f.Name + " is a " + c->ClassName() + ", not a " + f.Prop->Class->Name());
      }
      Guard(f.Line, f.Path, [&] { f.Prop->Set(*f.Target, static_cast<TObject*>(c)); });
    }
  }

  const std::string& source_;
  TComponent& root_;
  std::vector<TComponent*> created_;
  std::vector<TComponent*> loaded_;
  std::vector<Fixup> fixups_;
};

}  // namespace

// This replaces the finder for every later read.
void SetFindGlobalComponent(std::function<TComponent*(std::string_view)> find) { GlobalFinder() = std::move(find); }

void ReadDescription(std::string_view text, const std::string& source, TComponent& root) {
  // Parse errors are raised here, before the root is touched.
  const TDescObject desc = ParseDescription(text, source);
  Reader(source, root).Read(desc);
}

void ReadComponentResource(const std::string& resource_name, TComponent& root) {
  TResourceStream stream(resource_name);
  // The resource bytes are viewed in place, and the stream lives until reading ends.
  const std::string_view text(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
  ReadDescription(text, resource_name, root);
}

std::unique_ptr<TComponent> ReadNewComponent(std::string_view text, const std::string& source) {
  const TDescObject desc = ParseDescription(text, source);
  const TMetaClass* meta = GetClass(desc.ClassName);
  if (!meta || !meta->CanCreate()) {
    throw EDescriptionError(source, desc.Line, desc.Name, "class " + desc.ClassName + " not found");
  }
  // If Read throws, the unique_ptr frees the new root. A class that is not creatable is reported
  // as "not found" too.
  std::unique_ptr<TComponent> root = meta->Construct(nullptr);
  root->AfterConstruction();
  Reader(source, *root).Read(desc);
  return root;
}

}  // namespace vcl
