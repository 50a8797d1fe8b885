# Picture codecs (CPU side): PNG, JPEG and (with GLAM_WITH_TIFF) TIFF decoding, PNG and JPEG
# encoding. Kept apart from the renderer's own list. zlib is also what engine/base/Inflate.cpp uses.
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
# TIFF only where libtiff is built in; without, TIFF pictures are refused with the reason.
if(GLAM_WITH_TIFF)
  target_sources(engine PRIVATE codecs/TiffCodec.cpp)
  target_link_libraries(engine PRIVATE TIFF::TIFF)
else()
  target_sources(engine PRIVATE codecs/TiffUnsupported.cpp)
endif()
