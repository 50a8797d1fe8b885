#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A JPEG encoder fed rows as they become available, top of the picture first, so that a
// picture can be encoded while the rest of it is still being read back. Its output is
// byte for byte what encodeJpeg gives for the same pixels and quality (the same library
// code, with TurboJPEG's settings: 2x2 chroma subsampling, the fast DCT below quality 96),
// so streaming costs nothing in speed or looks.
//
// Rows are RGBA (the fourth byte is ignored: premultiplied colour is colour over black).
// The caller keeps each row alive until writeRows returns. Not thread-safe; one picture per
// encoder.
class JpegRowEncoder {
public:
    // quality 1..100. An encoder that could not start (a size of zero) fails every call.
    JpegRowEncoder(int width, int height, int quality);
    ~JpegRowEncoder();
    JpegRowEncoder(const JpegRowEncoder&) = delete;
    JpegRowEncoder& operator=(const JpegRowEncoder&) = delete;

    int rowsWritten() const;
    // Encodes the next `count` rows; false once the encoder has failed (logged) or when more
    // rows are given than the picture has.
    bool writeRows(const uint8_t* const* rows, int count);
    // The file's bytes once every row is written; empty if any step failed.
    std::vector<uint8_t> finish();

    struct Session;  // the library's state, kept out of this header

private:
    std::unique_ptr<Session> session_;
};

}  // namespace engine
