// JPEG encoding through TurboJPEG: one call, no error-manager plumbing, and it reads our RGBA
// rows directly (the fourth byte is skipped), so there is no conversion pass.
#include <turbojpeg.h>

#include <cassert>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/codecs/CodecSupport.h"

namespace engine {
namespace {

struct CompressorDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
struct BufferDeleter {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

}  // namespace

std::vector<uint8_t> encodeJpeg(const Image& image, int quality, RowOrder order) {
    assert(image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4 &&
           "Image::pixels must hold width * height * 4 bytes");
    assert(quality >= 1 && quality <= 100 && "JPEG quality runs from 1 to 100");
    if (image.width <= 0 || image.height <= 0) return {};

    std::unique_ptr<void, CompressorDeleter> compressor(tjInitCompress());
    if (!compressor) {
        codecs::libraryMessage(LogLevel::Error, "jpeg",
                               str("no JPEG encoder: ", tjGetErrorStr2(nullptr)));
        return {};
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Premultiplied colour is colour composited over black, which is what we want for a
    // format without alpha: the alpha byte is simply ignored (TJPF_RGBX).
    int failed = tjCompress2(compressor.get(), image.pixels.data(), image.width, image.width * 4,
                             image.height, TJPF_RGBX, &buffer, &size, TJSAMP_420, quality,
                             order == RowOrder::BottomFirst ? TJFLAG_BOTTOMUP : 0);
    std::unique_ptr<unsigned char, BufferDeleter> owned(buffer);
    if (failed) {
        codecs::libraryMessage(LogLevel::Error, "jpeg",
                               str("JPEG encode failed: ", tjGetErrorStr2(compressor.get())));
        return {};
    }
    return std::vector<uint8_t>(buffer, buffer + size);
}

}  // namespace engine
