#include <string>

#include "engine/files/Plist.h"
#include "engine/particles/EmitterConfig.h"
#include "engine/particles/ParticleTexture.h"
#include "tests/fuzz/FuzzEntries.h"
#include "tests/fuzz/QuietEngine.h"

namespace fuzz {

// A particle file as the loader meets it: the property list, the emitter read from it, and
// the picture embedded as base64 of a gzip or zlib stream of a PNG or TIFF file.
void particleEntry(Bytes input) {
    QuietEngine engine;
    auto root = engine::parsePlist(input, "fuzz.plist");
    if (!root) return;
    auto config = engine::readEmitterConfig(*root);
    if (!config) return;
    if (config->maxParticles < 1 || config->maxParticles > engine::kMaxPoolSize)
        failed("an emitter's pool is outside its limits");
    if (config->textureData.empty()) return;
    auto picture = engine::decodeEmbeddedPicture(config->textureData, config->textureDataFlipped);
    if (picture && picture->pixels.size() != size_t(picture->width) * size_t(picture->height) * 4)
        failed("an embedded picture's pixels do not match its size");
}

}  // namespace fuzz
