/*
 * Registers TManagerHost's sSkinManager1 field and SkinChanged method with the class builder,
 * under those names.
 */
#include "tests/skin/ManagerHost.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TManagerHost)

void TManagerHost::DescribeClass(vcl::TClassBuilder<TManagerHost>& b) {
  b.Field("sSkinManager1", &TManagerHost::sSkinManager1);
  b.Method("SkinChanged", &TManagerHost::SkinChanged);
}

}  // namespace velour
