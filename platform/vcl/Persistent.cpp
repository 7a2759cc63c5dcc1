/*
 * Holds the root metaclass, the class test by name and TPersistent's default assignment. By
 * default, Assign asks the source to assign itself, and AssignTo hands this back to the
 * destination's AssignError, which raises EConvertError.
 */
#include "platform/vcl/Persistent.h"

#include "platform/vcl/AnsiStrings.h"

namespace vcl {

const TMetaClass& TObject::StaticClass() {
  static const TMetaClass& meta = [] () -> const TMetaClass& {
    // TObject has no parent, so every walk up the parents ends here.
    TMetaClass& m = detail::NewMetaClass("TObject", nullptr);
    RegisterClass(m);
    return m;
  }();
  return meta;
}

bool TObject::InheritsFrom(std::string_view class_name) const {
  // Walks from the object's own class up through Parent(), so ancestors match as well.
  for (const TMetaClass* m = &ClassType(); m; m = m->Parent()) {
    if (SameText(m->Name(), class_name)) return true;
  }
  return false;
}

VCL_IMPLEMENT_CLASS(TPersistent)

void TPersistent::DescribeClass(TClassBuilder<TPersistent>&) {}

void TPersistent::AssignFrom(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::DefineProperties(TFiler&) {}

// Reached when neither class overrode its side of the assignment.
void TPersistent::AssignTo(TPersistent& dest) const { dest.AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
  throw EConvertError("Cannot assign a " + (source ? source->ClassName() : std::string("nil")) + " to a " + ClassName());
}

}  // namespace vcl
