/*
 * Implements the run-time type lookups: each metaclass links to its parent, and finding a
 * property, method or field walks from the class toward the root, comparing names with SameText.
 * Class names go into one registry keyed by upper-cased name, so lookups ignore letter case and
 * registering the same name again replaces the earlier class. Metaclasses made by NewMetaClass
 * live until the program ends, so pointers to them stay valid.
 */
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <map>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Component.h"

namespace vcl {
namespace {

// A function-local static is built on its first call, so registrations made during other files'
// static initialisation find it ready.
std::map<std::string, const TMetaClass*>& Registry() {
  static std::map<std::string, const TMetaClass*> registry;
  return registry;
}

}  // namespace

int TEnumInfo::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < Names.size(); ++i) {
    if (SameText(Names[i], name)) return static_cast<int>(i);
  }
  return -1;
}

bool TIdentMap::ToInt(std::string_view ident, int32_t& value) const {
  for (const auto& [name, v] : Entries) {
    if (SameText(name, ident)) {
      value = v;
      return true;
    }
  }
  return false;
}

const std::string* TIdentMap::ToIdent(int32_t value) const {
  for (const auto& [name, v] : Entries) {
    if (v == value) return &name;
  }
  return nullptr;
}

bool TPropInfo::IsReference() const {
  return Kind == TTypeKind::Class && Class && Class->InheritsFrom(TComponent::StaticClass());
}

bool TMetaClass::InheritsFrom(const TMetaClass& other) const {
  for (const TMetaClass* m = this; m; m = m->parent_) {
    if (m == &other) return true;
  }
  return false;
}

// The first entry of that name in the class or its nearest ancestor.
template <class Info>
const Info* FindNamed(const TMetaClass* meta, std::vector<Info> TMetaClass::*list, std::string_view name) {
  // A class's own entries are searched before its ancestors', so a republished name shadows the
  // inherited entry.
  for (const TMetaClass* m = meta; m; m = m->Parent()) {
    for (const Info& info : m->*list) {
      if (SameText(info.Name, name)) return &info;
    }
  }
  return nullptr;
}

const TPropInfo* TMetaClass::FindProperty(std::string_view name) const {
  return FindNamed(this, &TMetaClass::OwnProperties, name);
}

const TMethodInfo* TMetaClass::FindMethod(std::string_view name) const {
  return FindNamed(this, &TMetaClass::OwnMethods, name);
}

const TFieldInfo* TMetaClass::FindField(std::string_view name) const {
  return FindNamed(this, &TMetaClass::OwnFields, name);
}

// Inserting each ancestor at the front orders the chain root first: for a class C with parent P
// and root R it is R, P, C, so a property that C republishes stays at R's position but points to
// C's info.
std::vector<const TPropInfo*> TMetaClass::Properties() const {
  std::vector<const TMetaClass*> chain;
  for (const TMetaClass* m = this; m; m = m->parent_) chain.insert(chain.begin(), m);
  std::vector<const TPropInfo*> props;
  for (const TMetaClass* m : chain) {
    for (const TPropInfo& p : m->OwnProperties) {
      // A class that publishes an inherited property again (with its own
      // default) replaces it where the ancestor listed it.
      const auto same = std::find_if(props.begin(), props.end(),
                                     [&](const TPropInfo* q) { return SameText(q->Name, p.Name); });
      if (same != props.end()) {
        *same = &p;
      } else {
        props.push_back(&p);
      }
    }
  }
  return props;
}

std::unique_ptr<TComponent> TMetaClass::Construct(TComponent* owner) const {
  // Classes described without a constructor cannot be built by name and raise EClassNotFound here.
  if (!Constructor) throw EClassNotFound("Class " + name_ + " cannot be created by name");
  return Constructor(owner);
}

// Upper-casing the key makes the map case-insensitive; the later of two same-named classes wins.
void RegisterClass(const TMetaClass& meta) { Registry()[UpperCase(meta.Name())] = &meta; }

const TMetaClass* GetClass(std::string_view name) {
  const auto it = Registry().find(UpperCase(name));
  return it == Registry().end() ? nullptr : it->second;
}

const TMetaClass& FindClass(std::string_view name) {
  const TMetaClass* meta = GetClass(name);
  if (!meta) throw EClassNotFound("Class " + std::string(name) + " not found");
  return *meta;
}

std::optional<TMethod> FindMethod(TObject& instance, std::string_view name) {
  const TMethodInfo* info = instance.ClassType().FindMethod(name);
  if (!info) return std::nullopt;
  return info->BoundTo(instance);
}

namespace detail {
// Holding each metaclass through unique_ptr keeps its address fixed while the vector grows, so
// returned references stay valid.
TMetaClass& NewMetaClass(std::string name, const TMetaClass* parent) {
  static std::vector<std::unique_ptr<TMetaClass>> classes;
  classes.push_back(std::make_unique<TMetaClass>(std::move(name), parent));
  return *classes.back();
}
}  // namespace detail

}  // namespace vcl
