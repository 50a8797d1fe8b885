# GLAM_FUZZ builds a libFuzzer program per parser (tests/fuzz). libFuzzer comes with Clang
# only, and a fuzzer without the sanitizers finds little, so the option turns them on too.
# All code gets coverage instrumentation (fuzzer-no-link), so that libFuzzer sees which
# paths of our parsers an input reached; only the fuzz programs link libFuzzer's main.
# The test command turns GLAM_FUZZ_COVERAGE off: it only keeps the programs building and
# linking, and the instrumentation would slow every test of that build.
if(GLAM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GLAM_FUZZ needs Clang: configure with CC=clang CXX=clang++")
  endif()
  if(GLAM_FUZZ_COVERAGE)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
