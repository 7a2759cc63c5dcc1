// TObject and TPersistent: class names and class tests, assignment between
// persistent objects, and the properties an object keeps itself
// (DefineProperties) beside its published ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Classes.h"
#include "platform/vcl/TypInfo.h"

// First in the body of a class that takes part in the type information (see
// TypInfo.h); leaves the access public.
#define VCL_CLASS(TSelf, TParent)                                                     \
 public:                                                                             \
  using Inherited = TParent;                                                         \
  static const ::vcl::TMetaClass& StaticClass();                                     \
  const ::vcl::TMetaClass& ClassType() const override { return TSelf::StaticClass(); } \
  static void DescribeClass(::vcl::TClassBuilder<TSelf>& builder);

// In the source file of the class, inside its namespace.
// The metaclass exists before the class describes itself, so that a class
// may publish properties of its own class (a reference to a sibling).
#define VCL_IMPLEMENT_CLASS(TSelf)                                                \
  const ::vcl::TMetaClass& TSelf::StaticClass() {                                 \
    static ::vcl::TMetaClass& meta = ::vcl::detail::NewClass<TSelf>(#TSelf);     \
    static bool described = false;                                                \
    if (!described) {                                                             \
      described = true;                                                           \
      ::vcl::detail::DescribeAndRegister<TSelf>(meta);                            \
    }                                                                             \
    return meta;                                                                  \
  }

namespace vcl {

class TValueReader;
class TValueWriter;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TMetaClass& StaticClass();
  virtual const TMetaClass& ClassType() const { return StaticClass(); }
  virtual std::string ClassName() const { return ClassType().Name(); }
  bool InheritsFrom(const TMetaClass& meta) const { return ClassType().InheritsFrom(meta); }
  // The class test by name: this class or one of its ancestors is called so.
  bool InheritsFrom(std::string_view class_name) const;
};

// Reads and writes the properties an object keeps itself. The form reader
// asks DefineProperties for the one it meets; the writer asks for all and
// writes those that say they have data.
class TFiler {
 public:
  virtual ~TFiler() = default;
  virtual void DefineProperty(std::string_view name, const std::function<void(TValueReader&)>& read,
                              const std::function<void(TValueWriter&)>& write, bool has_data) = 0;
  // A value of raw bytes ("{ hex }"): read gets a stream over exactly the
  // bytes stored, write puts them into a stream.
  virtual void DefineBinaryProperty(std::string_view name, const std::function<void(TStream&)>& read,
                                    const std::function<void(TStream&)>& write, bool has_data) = 0;
};

class TPersistent : public TObject {
  VCL_CLASS(TPersistent, TObject)
  // Copies source into this object. Classes override AssignFrom (not
  // Assign, so that classes may add Assign overloads for their own kinds
  // without hiding it); by default it asks source to do it (AssignTo), which
  // raises the assignment error.
  void Assign(const TPersistent& source) { AssignFrom(source); }
  virtual void DefineProperties(TFiler& filer);
  // The object that keeps this one (a collection's owner, an item's collection).
  virtual TPersistent* GetOwner() const { return nullptr; }

 protected:
  virtual void AssignFrom(const TPersistent& source);
  // Raises EConvertError "Cannot assign a <this class> to a <dest class>".
  virtual void AssignTo(TPersistent& dest) const;
  void AssignError(const TPersistent* source) const;
};

namespace detail {
template <class T>
TMetaClass& NewClass(const char* name) {
  TMetaClass& meta = NewMetaClass(name, &T::Inherited::StaticClass());
  if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>) {
    meta.Constructor = [](TComponent* owner) -> std::unique_ptr<TComponent> { return std::make_unique<T>(owner); };
  }
  return meta;
}

template <class T>
void DescribeAndRegister(TMetaClass& meta) {
  TClassBuilder<T> builder(meta);
  T::DescribeClass(builder);
  RegisterClass(meta);
}
}  // namespace detail

}  // namespace vcl
