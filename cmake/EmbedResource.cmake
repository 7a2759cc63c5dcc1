# cmake -DNAME=... -DINPUT=... -DOUTPUT=... -P EmbedResource.cmake
# Writes a C++ source that registers the bytes of INPUT as RCDATA NAME.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Break the one long line every 32 bytes.
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
string(MAKE_C_IDENTIFIER "${NAME}" id)
file(WRITE ${OUTPUT}.tmp
"// Generated from ${INPUT}; do not edit.
#include <cstdint>

#include \"platform/vcl/Resources.h\"

namespace {
// One spare byte keeps the array non-empty for an empty file.
const uint8_t kData_${id}[${size} + 1] = {
${bytes}0};
[[maybe_unused]] const bool kRegistered_${id} = [] {
  vcl::RegisterResource(\"${NAME}\", vcl::RT_RCDATA, std::span<const uint8_t>(kData_${id}, ${size}));
  return true;
}();
}  // namespace
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
