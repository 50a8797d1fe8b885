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
  codecs/Premultiply.cpp
  codecs/TiffCodec.cpp)
target_link_libraries(engine PRIVATE PNG::PNG JPEG::JPEG TIFF::TIFF PkgConfig::TURBOJPEG ZLIB::ZLIB)
