/*
 * Encodes the picture to PNG in memory before opening the file, so a picture that cannot be
 * encoded leaves a file already at the path as it was.
 */
#include "engine/render/ImageFile.h"

#include <fstream>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"

namespace engine {

bool writePngFile(const Image& image, const std::filesystem::path& path) {
    auto fail = [&](const char* why) {
        report(LogLevel::Error, "render", str("cannot write ", path.string(), ": ", why),
               WithoutEngine::Dropped);
        return false;
    };
    std::vector<uint8_t> bytes = encodePng(image);
    if (bytes.empty()) return fail("the picture cannot be encoded");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return fail("the file cannot be created");
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing writes out what the stream still buffers and marks the stream failed if that goes
    // wrong, so the check below covers both write and close.
    out.close();
    if (!out) return fail("the file cannot be written");
    return true;
}

}  // namespace engine
