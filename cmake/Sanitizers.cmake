# GLAM_SANITIZE (and GLAM_FUZZ) builds everything with ASan + UBSan. Leak detection stays on; the only
# suppressions are for memory that Mesa's drivers keep after EGL shuts down
# (see tests/lsan.supp, which names third-party modules only).
if(GLAM_SANITIZE OR GLAM_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
