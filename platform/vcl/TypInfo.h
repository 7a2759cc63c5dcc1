// Run-time type information of the class library: metaclasses with their
// published properties, published methods (looked up by name for event
// properties) and published fields (bound by component name), and the
// registry that finds a class by its name.
//
// A class takes part with VCL_CLASS(TSelf, TParent) first in its body, a
// definition of TSelf::DescribeClass(TClassBuilder<TSelf>&) that lists what
// it publishes, and VCL_IMPLEMENT_CLASS(TSelf) in its source file. The
// metaclass is built (and registered by name) at the first use of
// TSelf::StaticClass(); RegisterClasses<...>() makes sure of it for classes
// that only descriptions name.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/vcl/Sets.h"

namespace vcl {

class TObject;
class TComponent;
class TMetaClass;

enum class TTypeKind { Integer, Boolean, Enumeration, Set, Float, String, Class, Method };

// The names of an enumeration's values, in ordinal order.
struct TEnumInfo {
  std::string TypeName;
  std::vector<std::string> Names;
  // Ordinal of a name (letter case ignored), -1 when none.
  int IndexOf(std::string_view name) const;
};

// Names for some values of an integer type (the colour identifiers).
struct TIdentMap {
  std::string TypeName;
  std::vector<std::pair<std::string, int32_t>> Entries;
  bool ToInt(std::string_view ident, int32_t& value) const;
  const std::string* ToIdent(int32_t value) const;
};

// Which method of which instance an event calls, so that code can recognise
// a handler it installed (a callable of its own has none and equals nothing).
struct TMethodIdentity {
  std::any Target;  // the instance and the member function
  bool (*Same)(const std::any&, const std::any&) = nullptr;
  friend bool operator==(const TMethodIdentity& a, const TMethodIdentity& b) {
    return a.Same && a.Same == b.Same && a.Same(a.Target, b.Target);
  }
};

namespace detail {
template <class Key>
bool SameTarget(const std::any& a, const std::any& b) {
  return std::any_cast<const Key&>(a) == std::any_cast<const Key&>(b);
}
}  // namespace detail

// A method bound to an instance, as event properties hold it: its published
// name, the callable (a std::function of the event's signature) and, when
// known, which method it is.
struct TMethod {
  std::string Name;
  std::any Code;
  TMethodIdentity Identity;
};

// An event property's field: the handler and the name it was found under.
// Events made by Of compare equal when they call the same method of the
// same instance; two unassigned events are equal too.
template <class Sig>
struct TEvent;
template <class R, class... A>
struct TEvent<R(A...)> {
  using Function = std::function<R(A...)>;
  std::string Name;
  Function Code;
  TMethodIdentity Identity;

  TEvent() = default;
  TEvent(std::string name, Function code, TMethodIdentity identity = {})
      : Name(std::move(name)), Code(std::move(code)), Identity(std::move(identity)) {}
  template <class C, class M>
  static TEvent Of(C* self, M method) {
    using Key = std::pair<C*, M>;
    TEvent e;
    e.Code = [self, method](A... args) { return (self->*method)(std::forward<A>(args)...); };
    e.Identity = TMethodIdentity{std::any(Key{self, method}), &detail::SameTarget<Key>};
    return e;
  }
  explicit operator bool() const { return static_cast<bool>(Code); }
  R operator()(A... args) const { return Code(std::forward<A>(args)...); }
  friend bool operator==(const TEvent& a, const TEvent& b) {
    if (!a.Code || !b.Code) return !a.Code && !b.Code;
    return a.Identity == b.Identity;
  }
};
using TNotifyEvent = TEvent<void(TObject* Sender)>;

// The value of a property in transit: ordinals (integers, booleans,
// enumerations, set bits) as int64, objects as pointers.
using TPropValue = std::variant<std::monostate, int64_t, double, std::string, TObject*, TMethod>;

struct TPropInfo {
  std::string Name;
  TTypeKind Kind = TTypeKind::Integer;
  const TEnumInfo* Enum = nullptr;    // enumerations; set elements
  const TIdentMap* Idents = nullptr;  // integers with names
  const TMetaClass* Class = nullptr;  // class properties: the declared class
  std::type_index EventType = typeid(void);  // methods: the std::function type
  std::function<TPropValue(const TObject&)> Get;
  std::function<void(TObject&, const TPropValue&)> Set;  // empty when read-only
  std::optional<int64_t> Default;                        // ordinals; none = always written
  std::function<bool(const TObject&)> Stored;            // empty = stored
  // Class properties whose class is a component hold references; the others
  // hold persistent sub-objects that the owner keeps.
  bool IsReference() const;
};

struct TMethodInfo {
  std::string Name;
  std::type_index Type = typeid(void);
  std::function<std::any(TObject&)> Bind;
  std::function<TMethodIdentity(TObject&)> Identify;
  // The method bound to an instance, as an event property takes it.
  TMethod BoundTo(TObject& instance) const { return TMethod{Name, Bind(instance), Identify(instance)}; }
};

struct TFieldInfo {
  std::string Name;
  const TMetaClass* Class = nullptr;
  std::function<void(TObject& owner, TComponent* value)> Set;
};

class TMetaClass {
 public:
  TMetaClass(std::string name, const TMetaClass* parent) : name_(std::move(name)), parent_(parent) {}
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;

  const std::string& Name() const { return name_; }
  const TMetaClass* Parent() const { return parent_; }
  bool InheritsFrom(const TMetaClass& other) const;

  // Lookups walk up the parents; names compare without regard to case.
  const TPropInfo* FindProperty(std::string_view name) const;
  const TMethodInfo* FindMethod(std::string_view name) const;
  const TFieldInfo* FindField(std::string_view name) const;
  // Every published property, the root class's first.
  std::vector<const TPropInfo*> Properties() const;

  // Components of this class can be made by name (for the form reader).
  bool CanCreate() const { return static_cast<bool>(Constructor); }
  // Constructs an unowned instance meant for owner; see CreateComponent.
  std::unique_ptr<TComponent> Construct(TComponent* owner) const;

  // Filled once, while the class describes itself.
  std::vector<TPropInfo> OwnProperties;
  std::vector<TMethodInfo> OwnMethods;
  std::vector<TFieldInfo> OwnFields;
  std::function<std::unique_ptr<TComponent>(TComponent*)> Constructor;

 private:
  std::string name_;
  const TMetaClass* parent_;
};

// The registry of classes by name (letter case ignored).
void RegisterClass(const TMetaClass& meta);
const TMetaClass* GetClass(std::string_view name);
// Raises EClassNotFound "Class <name> not found".
const TMetaClass& FindClass(std::string_view name);
template <class... T>
void RegisterClasses() {
  (RegisterClass(T::StaticClass()), ...);
}

// Finds a published method of an instance's class and binds it to it.
std::optional<TMethod> FindMethod(TObject& instance, std::string_view name);

namespace detail {
// Keeps a metaclass for the life of the program.
TMetaClass& NewMetaClass(std::string name, const TMetaClass* parent);

template <class S, class O, class V>
void Store(S setter, O& object, V&& value) {
  if constexpr (std::is_member_object_pointer_v<S>) {
    object.*setter = std::forward<V>(value);
  } else {
    std::invoke(setter, object, std::forward<V>(value));
  }
}
}  // namespace detail

// A handle on a property being described, to add its storage rule.
class TPropHandle {
 public:
  explicit TPropHandle(TPropInfo& info) : info_(info) {}
  template <class C>
  TPropHandle& Stored(bool (C::*pred)() const) {
    info_.Stored = [pred](const TObject& o) { return (static_cast<const C&>(o).*pred)(); };
    return *this;
  }
  TPropHandle& Stored(bool stored) {
    info_.Stored = [stored](const TObject&) { return stored; };
    return *this;
  }

 private:
  TPropInfo& info_;
};

// What a class publishes. Getters are const member functions or data member
// pointers; setters are member functions taking the value or data member
// pointers. Defaults are omitted for "nodefault" (always written).
template <class T>
class TClassBuilder {
 public:
  explicit TClassBuilder(TMetaClass& meta) : meta_(meta) {}

  template <class G, class S>
  TPropHandle Integer(std::string name, G get, S set, std::optional<int32_t> def = std::nullopt,
                      const TIdentMap* idents = nullptr) {
    TPropInfo& p = Add(std::move(name), TTypeKind::Integer);
    p.Idents = idents;
    if (def) p.Default = *def;
    p.Get = [get](const TObject& o) { return TPropValue(static_cast<int64_t>(std::invoke(get, Self(o)))); };
    p.Set = [set](TObject& o, const TPropValue& v) { detail::Store(set, Self(o), static_cast<int32_t>(std::get<int64_t>(v))); };
    return TPropHandle(p);
  }

  template <class G, class S>
  TPropHandle Boolean(std::string name, G get, S set, std::optional<bool> def = std::nullopt) {
    TPropInfo& p = Add(std::move(name), TTypeKind::Boolean);
    if (def) p.Default = *def ? 1 : 0;
    p.Get = [get](const TObject& o) { return TPropValue(static_cast<int64_t>(std::invoke(get, Self(o)) ? 1 : 0)); };
    p.Set = [set](TObject& o, const TPropValue& v) { detail::Store(set, Self(o), std::get<int64_t>(v) != 0); };
    return TPropHandle(p);
  }

  template <class E, class G, class S>
  TPropHandle Enumeration(std::string name, G get, S set, const TEnumInfo& info, std::optional<E> def = std::nullopt) {
    TPropInfo& p = Add(std::move(name), TTypeKind::Enumeration);
    p.Enum = &info;
    if (def) p.Default = static_cast<int64_t>(*def);
    p.Get = [get](const TObject& o) { return TPropValue(static_cast<int64_t>(std::invoke(get, Self(o)))); };
    p.Set = [set](TObject& o, const TPropValue& v) { detail::Store(set, Self(o), static_cast<E>(std::get<int64_t>(v))); };
    return TPropHandle(p);
  }

  template <class E, class G, class S>
  TPropHandle Set(std::string name, G get, S set, const TEnumInfo& elements, std::optional<TSet<E>> def = std::nullopt) {
    TPropInfo& p = Add(std::move(name), TTypeKind::Set);
    p.Enum = &elements;
    if (def) p.Default = static_cast<int64_t>(def->Bits());
    p.Get = [get](const TObject& o) {
      const TSet<E> s = std::invoke(get, Self(o));
      return TPropValue(static_cast<int64_t>(s.Bits()));
    };
    p.Set = [set](TObject& o, const TPropValue& v) {
      detail::Store(set, Self(o), TSet<E>::FromBits(static_cast<uint64_t>(std::get<int64_t>(v))));
    };
    return TPropHandle(p);
  }

  template <class G, class S>
  TPropHandle Float(std::string name, G get, S set) {
    TPropInfo& p = Add(std::move(name), TTypeKind::Float);
    p.Get = [get](const TObject& o) { return TPropValue(static_cast<double>(std::invoke(get, Self(o)))); };
    p.Set = [set](TObject& o, const TPropValue& v) { detail::Store(set, Self(o), std::get<double>(v)); };
    return TPropHandle(p);
  }

  template <class G, class S>
  TPropHandle String(std::string name, G get, S set) {
    TPropInfo& p = Add(std::move(name), TTypeKind::String);
    p.Get = [get](const TObject& o) { return TPropValue(std::string(std::invoke(get, Self(o)))); };
    p.Set = [set](TObject& o, const TPropValue& v) { detail::Store(set, Self(o), std::get<std::string>(v)); };
    return TPropHandle(p);
  }

  // A persistent sub-object the instance keeps (Font, SkinData, a
  // collection, a string list); get answers a pointer or a reference.
  template <class C, class G>
  TPropHandle Object(std::string name, G get) {
    TPropInfo& p = Add(std::move(name), TTypeKind::Class);
    p.Class = &C::StaticClass();
    p.Get = [get](const TObject& o) {
      decltype(auto) sub = std::invoke(get, Self(const_cast<TObject&>(o)));
      if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(sub)>>) {
        return TPropValue(static_cast<TObject*>(sub));
      } else {
        return TPropValue(static_cast<TObject*>(&sub));
      }
    };
    return TPropHandle(p);
  }

  // A reference to another component, resolved after the whole description.
  template <class C, class G, class S>
  TPropHandle Component(std::string name, G get, S set) {
    TPropInfo& p = Add(std::move(name), TTypeKind::Class);
    p.Class = &C::StaticClass();
    p.Get = [get](const TObject& o) { return TPropValue(static_cast<TObject*>(std::invoke(get, Self(o)))); };
    p.Set = [set](TObject& o, const TPropValue& v) {
      detail::Store(set, Self(o), dynamic_cast<C*>(std::get<TObject*>(v)));
    };
    return TPropHandle(p);
  }

  // An event property over a TEvent field.
  template <class Sig>
  TPropHandle Event(std::string name, TEvent<Sig> T::*field) {
    using Function = typename TEvent<Sig>::Function;
    TPropInfo& p = Add(std::move(name), TTypeKind::Method);
    p.EventType = typeid(Function);
    p.Get = [field](const TObject& o) {
      const TEvent<Sig>& e = Self(o).*field;
      return TPropValue(TMethod{e.Name, e.Code ? std::any(e.Code) : std::any(), e.Identity});
    };
    p.Set = [field](TObject& o, const TPropValue& v) {
      const TMethod& m = std::get<TMethod>(v);
      TEvent<Sig>& e = Self(o).*field;
      e.Name = m.Name;
      const auto* code = std::any_cast<Function>(&m.Code);
      e.Code = code ? *code : Function();
      e.Identity = code ? m.Identity : TMethodIdentity{};
    };
    return TPropHandle(p);
  }

  // A published method, found by name when an event property is read.
  template <class R, class C, class... A>
  void Method(std::string name, R (C::*method)(A...)) {
    using Function = std::function<R(A...)>;
    using Key = std::pair<C*, R (C::*)(A...)>;
    const auto self_of = [](TObject& o) { return &static_cast<C&>(static_cast<T&>(o)); };
    meta_.OwnMethods.push_back(TMethodInfo{
        std::move(name), typeid(Function),
        [method, self_of](TObject& o) {
          C* self = self_of(o);
          return std::any(Function([self, method](A... args) { return (self->*method)(std::forward<A>(args)...); }));
        },
        [method, self_of](TObject& o) {
          return TMethodIdentity{std::any(Key{self_of(o), method}), &detail::SameTarget<Key>};
        }});
  }

  // A published field that holds the owned component of the same name.
  template <class C>
  void Field(std::string name, C* T::*field) {
    meta_.OwnFields.push_back(TFieldInfo{std::move(name), &C::StaticClass(), [field](TObject& o, TComponent* value) {
                                           static_cast<T&>(o).*field = value ? dynamic_cast<C*>(value) : nullptr;
                                         }});
  }

 private:
  static T& Self(TObject& o) { return static_cast<T&>(o); }
  static const T& Self(const TObject& o) { return static_cast<const T&>(o); }
  TPropInfo& Add(std::string name, TTypeKind kind) {
    meta_.OwnProperties.push_back(TPropInfo{});
    TPropInfo& p = meta_.OwnProperties.back();
    p.Name = std::move(name);
    p.Kind = kind;
    return p;
  }
  TMetaClass& meta_;
};

}  // namespace vcl
