# The web build's libraries: zlib, libpng, libjpeg-turbo (and its TurboJPEG interface) and
# pugixml as scripts/web-deps built them into GLAM_WEB_DEPS; the header-only JSON library from
# Debian's headers, which web-deps links in there; GLES 2 and EGL from the toolchain (WebGL).
# No SDL, no libtiff: the page is the window, and the game's pictures are PNG and JPEG.
set(GLAM_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web-deps)")
if(NOT EXISTS "${GLAM_WEB_DEPS}/built")
  message(FATAL_ERROR "GLAM_WEB_DEPS='${GLAM_WEB_DEPS}' holds no libraries built by scripts/web-deps")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${GLAM_WEB_DEPS}")
set(ZLIB_ROOT "${GLAM_WEB_DEPS}")
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(pugixml REQUIRED)
find_library(GLAM_TURBOJPEG_LIBRARY turbojpeg PATHS "${GLAM_WEB_DEPS}/lib" REQUIRED NO_DEFAULT_PATH)
add_library(PkgConfig::TURBOJPEG INTERFACE IMPORTED)
target_link_libraries(PkgConfig::TURBOJPEG INTERFACE "${GLAM_TURBOJPEG_LIBRARY}")
# GLES 2 is the toolchain's own (WebGL): nothing to link by name.
add_library(PkgConfig::GLES2 INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${GLAM_WEB_DEPS}/include")
