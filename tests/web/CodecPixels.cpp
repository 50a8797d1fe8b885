// Prints one line per picture named on the command line: its decoded size and a hash of its
// pixels, or that it was refused; then, for the first picture decoded, the hashes of its PNG
// and JPEG encodings. The web build's check runs it natively and under node and compares the
// two outputs: the libraries built for WebAssembly must give the native build's pixels.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace {

uint64_t fnv1a(std::span<const uint8_t> bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bytes) {
        hash = (hash ^ b) * 1099511628211ull;
    }
    return hash;
}

std::optional<std::vector<uint8_t>> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<engine::Image> first;
    for (int i = 1; i < argc; ++i) {
        auto bytes = readFile(argv[i]);
        if (!bytes) {
            std::printf("%s: cannot be read\n", argv[i]);
            return 1;
        }
        std::string error;
        auto image = engine::decodeImage(*bytes, &error);
        if (!image) {
            std::printf("%s: refused (%s)\n", argv[i], error.c_str());
            continue;
        }
        std::printf("%s: %dx%d %016llx\n", argv[i], image->width, image->height,
                    static_cast<unsigned long long>(fnv1a(image->pixels)));
        if (!first) first = std::move(image);
    }
    if (first) {
        std::printf("png encoding: %016llx\n",
                    static_cast<unsigned long long>(fnv1a(engine::encodePng(*first))));
        std::printf("jpeg encoding: %016llx\n",
                    static_cast<unsigned long long>(fnv1a(engine::encodeJpeg(*first, 90))));
    }
    return 0;
}
