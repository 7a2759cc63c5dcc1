# One warning set for every target of ours; -Werror in CI. (-Wnull-dereference
# is left out: at -O2 GCC raises it inside the standard library's shared_ptr.)
add_library(velour_warnings INTERFACE)
target_compile_options(velour_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
  -Wformat=2)
if(VELOUR_WERROR)
  target_compile_options(velour_warnings INTERFACE -Werror)
endif()
