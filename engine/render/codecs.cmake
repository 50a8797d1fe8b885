# Picture codecs (CPU side): PNG, JPEG and TIFF decoding, PNG and JPEG encoding. Kept apart
# from the renderer's own list. zlib is also what engine/base/Inflate.cpp uses.
target_sources(engine PRIVATE
  codecs/CodecSupport.cpp
  codecs/ImageSniff.cpp
  codecs/JpegDecoder.cpp
  codecs/JpegEncoder.cpp
  codecs/JpegRowEncoder.cpp
  codecs/JpegStrips.cpp
  codecs/PngCodec.cpp
  codecs/Premultiply.cpp)
target_link_libraries(engine PRIVATE PNG::PNG JPEG::JPEG PkgConfig::TURBOJPEG ZLIB::ZLIB)
# TIFF comes only inside particle files from other tools; the web build has no libtiff, and
# the game's own particle files name their pictures.
if(EMSCRIPTEN)
  target_sources(engine PRIVATE codecs/NoTiff.cpp)
else()
  target_sources(engine PRIVATE codecs/TiffCodec.cpp)
  target_link_libraries(engine PRIVATE TIFF::TIFF)
endif()
