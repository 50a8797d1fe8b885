// TIFF decoding from memory through libtiff's RGBA reader, which turns every layout it
// supports (strips or tiles, any compression built in, grey, palette, RGB, CMYK, YCbCr) into
// 8-bit RGBA. Particle files made with common tools embed their texture this way.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/codecs/CodecSupport.h"
#include "engine/render/codecs/Premultiply.h"

namespace engine {
namespace {

// The bytes libtiff reads through our callbacks, and what it said while reading them.
struct MemoryTiff {
    std::span<const uint8_t> data;
    uint64_t position = 0;
    std::string firstError;
};

MemoryTiff& fileOf(thandle_t handle) {
    return *static_cast<MemoryTiff*>(handle);
}

tmsize_t readBytes(thandle_t handle, void* buffer, tmsize_t size) {
    MemoryTiff& file = fileOf(handle);
    if (size <= 0 || file.position >= file.data.size()) return 0;
    size_t count =
        std::min<uint64_t>(static_cast<uint64_t>(size), file.data.size() - file.position);
    std::memcpy(buffer, file.data.data() + file.position, count);
    file.position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence) {
    MemoryTiff& file = fileOf(handle);
    uint64_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? file.data.size() : 0;
    // Offsets are unsigned, so a step backwards arrives wrapped around: unsigned addition
    // wraps it back.
    file.position = base + offset;
    return file.position;
}

int closeNothing(thandle_t) {
    return 0;
}
toff_t sizeOf(thandle_t handle) {
    return fileOf(handle).data.size();
}

// Lets libtiff read uncompressed strips in place instead of copying them. The file is
// opened read-only, so the cast away from const is never written through.
int mapWhole(thandle_t handle, void** base, toff_t* size) {
    MemoryTiff& file = fileOf(handle);
    *base = const_cast<uint8_t*>(file.data.data());
    *size = file.data.size();
    return 1;
}

void unmapNothing(thandle_t, void*, toff_t) {}

std::string format(const char* module, const char* fmt, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, args);
    return module && *module ? str(module, ": ", text) : std::string(text);
}

// Returning 1 tells libtiff the message is handled, so its own stderr handler stays quiet.
int onError(TIFF*, void* user, const char* module, const char* fmt, va_list args) {
    auto& file = *static_cast<MemoryTiff*>(user);
    std::string text = format(module, fmt, args);
    if (file.firstError.empty()) file.firstError = text;
    codecs::libraryMessage(LogLevel::Debug, "tiff", text);
    return 1;
}

// Warnings are mostly about private tags that image tools add; they do not change pixels.
int onWarning(TIFF*, void*, const char* module, const char* fmt, va_list args) {
    codecs::libraryMessage(LogLevel::Debug, "tiff", format(module, fmt, args));
    return 1;
}

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
struct TiffDeleter {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

std::unique_ptr<TIFF, TiffDeleter> openInMemory(MemoryTiff& file) {
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), onError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), onWarning, &file);
    // No single buffer libtiff makes for a picture within our limit needs more than this.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(kMaxImagePixels) * 4);
    return std::unique_ptr<TIFF, TiffDeleter>(
        TIFFClientOpenExt("memory", "r", &file, readBytes, refuseWrite, seekTo, closeNothing,
                          sizeOf, mapWhole, unmapNothing, options.get()));
}

// libtiff's RGBA reader premultiplies unassociated alpha for colour pictures but copies it
// unchanged for grey ones; associated alpha is premultiplied already.
bool readerLeavesStraightAlpha(const TIFFRGBAImage& reader) {
    return reader.alpha == EXTRASAMPLE_UNASSALPHA &&
           (reader.photometric == PHOTOMETRIC_MINISBLACK ||
            reader.photometric == PHOTOMETRIC_MINISWHITE);
}

// libtiff packs a pixel into a 32-bit word as A,B,G,R from the high byte down.
void unpackRaster(const std::vector<uint32_t>& raster, std::vector<uint8_t>& rgba) {
    rgba.resize(raster.size() * 4);
    for (size_t i = 0; i < raster.size(); ++i) {
        uint32_t p = raster[i];
        rgba[i * 4] = static_cast<uint8_t>(TIFFGetR(p));
        rgba[i * 4 + 1] = static_cast<uint8_t>(TIFFGetG(p));
        rgba[i * 4 + 2] = static_cast<uint8_t>(TIFFGetB(p));
        rgba[i * 4 + 3] = static_cast<uint8_t>(TIFFGetA(p));
    }
}

std::string reasonOf(const MemoryTiff& file, const char* fallback) {
    return str("broken TIFF: ", file.firstError.empty() ? fallback : file.firstError.c_str());
}

}  // namespace

std::optional<Image> decodeTiff(std::span<const uint8_t> data, std::string* error) {
    if (data.empty()) return codecs::refuse(error, "empty TIFF data");
    MemoryTiff file{data, 0, {}};
    auto tiff = openInMemory(file);
    if (!tiff) return codecs::refuse(error, reasonOf(file, "cannot open"));

    uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    if (!codecs::withinPixelLimit(width, height)) {
        return codecs::refuse(
            error, str("TIFF of ", width, "x", height, " pixels is empty or over the size limit"));
    }

    // The reader's own steps rather than TIFFReadRGBAImageOriented, which does the same but
    // hides what kind of alpha it found.
    char reason[1024] = {};
    TIFFRGBAImage reader{};
    if (!TIFFRGBAImageOK(tiff.get(), reason) ||
        !TIFFRGBAImageBegin(&reader, tiff.get(), 1, reason)) {
        return codecs::refuse(error, str("unsupported TIFF: ", reason));
    }
    reader.req_orientation = ORIENTATION_TOPLEFT;
    std::vector<uint32_t> raster(size_t{width} * height);
    bool read = TIFFRGBAImageGet(&reader, raster.data(), width, height) != 0;
    bool straight = readerLeavesStraightAlpha(reader);
    TIFFRGBAImageEnd(&reader);
    if (!read) return codecs::refuse(error, reasonOf(file, "unreadable pixels"));

    Image out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    unpackRaster(raster, out.pixels);
    if (straight) codecs::premultiply(out.pixels);
    return out;
}

}  // namespace engine
