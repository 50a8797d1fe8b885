# Includes are written from the repository root ("engine/...", "game/..."), yet a layer must
# not see the layers above it. So a layer's include directory is not the root but a folder of
# the build holding one link, to the layer's own source folder: engine code that includes
# "game/..." or "hosts/..." does not compile, and game code cannot include "hosts/...".
# Hosts, tests and benchmarks see the whole root. tests/layering checks the same rule on the
# sources, with what include paths cannot stop (platform headers in the game).
function(glam_include_view target folder)
  set(view ${CMAKE_BINARY_DIR}/include-views/${folder})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${view})
endfunction()
