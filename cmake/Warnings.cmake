# One warning set for every target of ours; -Werror in CI.
add_library(velour_warnings INTERFACE)
target_compile_options(velour_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  -Wformat=2)
if(VELOUR_WERROR)
  target_compile_options(velour_warnings INTERFACE -Werror)
endif()
