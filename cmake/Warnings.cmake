# Warnings for our own targets only; third-party headers come in as SYSTEM. GLAM_WERROR
# (on in scripts/test) makes them errors, in both compilers' builds.
function(glam_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough -Wno-unused-parameter)
  # clang flags a null dereference it can see in the code; g++ reports one that its
  # optimiser finds possible after inlining, which a checked `Ref` in a test trips at -O2.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wnull-dereference)
  endif()
  if(GLAM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
