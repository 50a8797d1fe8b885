/*
 * Finds the picture for an emitter, with embedded data taking precedence over a file name.
 * Embedded text passes through base64 decoding, inflation under a size cap, image decoding and an
 * optional flip before it becomes a texture; a named file goes to the texture cache instead. The
 * first stage that fails ends the work and supplies the reason.
 */
#include "engine/particles/ParticleTexture.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Base64.h"
#include "engine/base/Inflate.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// An embedded picture is a small sprite; anything that inflates past this is not one.
constexpr size_t kMaxEmbeddedPictureBytes = size_t{32} << 20;

// Swaps rows in place from both ends inward, at four bytes a pixel. With a height of 5, rows 0 and
// 4 trade places, then 1 and 3, and row 2 stays; a height of 0 or 1 changes nothing.
void flipRows(Image& image) {
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.pixels.begin() + static_cast<ptrdiff_t>(top * row),
                         image.pixels.begin() + static_cast<ptrdiff_t>((top + 1) * row),
                         image.pixels.begin() + static_cast<ptrdiff_t>(bottom * row));
    }
}

}  // namespace

std::optional<Image> decodeEmbeddedPicture(std::string_view base64, bool flipped,
                                           std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Image> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::optional<std::vector<uint8_t>> packed = decodeBase64(base64);
    if (!packed) return fail("textureImageData is not base64");
    // Lets the message tell an oversized picture from a damaged stream.
    bool tooLarge = false;
    std::optional<std::vector<uint8_t>> file =
        inflateGzipOrZlib(*packed, kMaxEmbeddedPictureBytes, &tooLarge);
    if (!file && tooLarge) {
        return fail(str("textureImageData inflates to more than ", kMaxEmbeddedPictureBytes >> 20,
                        " MB, the most an embedded picture may hold"));
    }
    if (!file) return fail("textureImageData is not a whole gzip or zlib stream");
    std::string why;
    std::optional<Image> image = decodeImage(*file, &why);
    if (!image) return fail(str("textureImageData holds no picture that decodes (", why, ")"));
    if (flipped) flipRows(*image);
    return image;
}

std::optional<Ref<Texture>> loadParticleTexture(TextureCache& textures, const EmitterConfig& config,
                                                const std::string& particleFolder,
                                                std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Ref<Texture>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!config.textureData.empty()) {
        std::optional<Image> image =
            decodeEmbeddedPicture(config.textureData, config.textureDataFlipped, error);
        // The decoder has already written the reason, so fail() is not used here: it would
        // overwrite it.
        if (!image) return std::nullopt;
        Ref<Texture> texture = Texture::create(textures.device(), *image);
        if (!texture) return fail("the embedded picture could not be made a texture");
        return texture;
    }
    if (!config.textureFile.empty()) {
        // A folder "fx" and a name "spark.png" give "fx/spark.png"; an empty folder leaves the
        // name as it is.
        std::string path =
            (std::filesystem::path(particleFolder) / config.textureFile).generic_string();
        // Through the cache: emitters of one file (a burst per tap) share one upload.
        Ref<Texture> texture = textures.add(path);
        if (!texture) return fail(str("its picture ", path, " cannot be loaded"));
        return texture;
    }
    // An optional that holds a null Ref, which callers can tell apart from the empty optional that
    // means failure.
    return Ref<Texture>();
}

}  // namespace engine
