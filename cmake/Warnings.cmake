# Warnings for our own targets only; third-party headers come in as SYSTEM.
function(glam_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Wno-unused-parameter)
  if(GLAM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
