#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/RefCounted.h"
#include "engine/particles/EmitterConfig.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache;

// The picture an emitter draws with: the embedded picture when the config carries one,
// otherwise the file it names, relative to `particleFolder` (an asset path), through `textures`
// so that emitters of one file share one upload. No result, with
// the reason in `error`, when a picture is given but cannot be loaded; a null texture when
// the config gives none.
[[nodiscard]] std::optional<Ref<Texture>> loadParticleTexture(TextureCache& textures,
                                                              const EmitterConfig& config,
                                                              const std::string& particleFolder,
                                                              std::string* error = nullptr);

// An embedded picture: base64 text of a gzip or zlib stream holding a PNG or TIFF file.
// Turned top to bottom when `flipped` (the picture was stored upside down).
[[nodiscard]] std::optional<Image> decodeEmbeddedPicture(std::string_view base64, bool flipped,
                                                         std::string* error = nullptr);

}  // namespace engine
