/*
 * Turns pixels into GL textures, deletes them with their objects and records what is drawn into
 * each. The create overloads reach createOn, which uploads when there is a device and otherwise
 * leaves the GL name at 0. Serials and versions come from one shared counter: noteDrawnInto files
 * a change under a new version, and changedSince joins the changes a caller has not seen.
 */
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <atomic>
#include <cassert>

#include "engine/render/CoverageHull.h"
#include "engine/render/GlCheck.h"
#include "engine/render/GlDevice.h"

namespace engine {
namespace {

uint32_t upload(GlDevice& device, int width, int height, const uint8_t* pixels) {
    device.makeCurrent();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's default minifying filter needs mipmaps, and none are made here. Linear is also what
    // applied_ starts as, so the noted filter and the GL object agree from the first draw.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Pictures are not powers of two; GLES 2 samples those only with edge clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    GLAM_GL_CHECK("texture upload");
    return name;
}

uint64_t nextVersion() {
    // Identities only, compared for equality. Textures are drawn into on the GL thread, but
    // one may be made elsewhere.
    static std::atomic<uint64_t> counter{0};
    // The first value is 1, so changedSince(0) is older than any texture's record and yields
    // nullopt.
    return ++counter;
}

}  // namespace

Texture::Texture(std::shared_ptr<GlDevice> device, uint32_t name, int width, int height)
    : device_(std::move(device)),
      name_(name),
      width_(width),
      height_(height),
      serial_(nextVersion()),
      version_(serial_),
      completeSince_(serial_) {}

void Texture::noteDrawnInto(Rect texels) {
    version_ = nextVersion();
    // The same box again (a layer cleared each move) is the same change.
    if (changeCount_ != 0 && change(changeCount_ - 1).texels == texels) {
        // Raising the version in place is enough: a caller who looked between the two draws still
        // finds a change later than its look.
        change(changeCount_ - 1).version = version_;
        return;
    }
    if (changeCount_ == kKeptChanges) {
        // The dropped change's own version stays a valid starting point, as only later changes
        // matter to it: once version 5 is dropped, changedSince(5) is still answered and
        // changedSince(4) is not.
        completeSince_ = change(0).version;
        oldestChange_ = (oldestChange_ + 1) % kKeptChanges;
        --changeCount_;
    }
    change(changeCount_++) = {version_, texels};
}

std::optional<Rect> Texture::changedSince(uint64_t version) const {
    if (version == version_) return Rect();
    if (version < completeSince_) return std::nullopt;  // some change after it was dropped
    Rect box;
    bool any = false;
    for (size_t i = 0; i < changeCount_; ++i) {
        const Change& later = change(i);
        if (later.version <= version) continue;
        // The first later change is taken as it is, so the empty starting box never enters the
        // union.
        box = any ? box.unionWith(later.texels) : later.texels;
        any = true;
    }
    return box;
}

Texture::~Texture() {
    if (name_ && device_) {
        // A GL name means something only in its own context, which must be current for the delete.
        device_->makeCurrent();
        GLuint name = name_;
        glDeleteTextures(1, &name);
    }
}

Ref<Texture> Texture::createOn(std::shared_ptr<GlDevice> device, int width, int height,
                               const uint8_t* pixels) {
    assert(width > 0 && height > 0 && "a texture needs a positive size");
    if (width <= 0 || height <= 0) return nullptr;
    uint32_t name = device ? upload(*device, width, height, pixels) : 0;
    return Ref<Texture>(new Texture(std::move(device), name, width, height));
}

Texture::PictureFacts Texture::PictureFacts::of(const Image& image) {
    PictureFacts facts{coverageOctagon(image), TileMask::ofImage(image), true, std::nullopt};
    // Alpha is every fourth byte from index 3; the first one below 255 ends the scan.
    for (size_t i = 3; facts.opaque && i < image.pixels.size(); i += 4)
        facts.opaque = image.pixels[i] == 255;
    if (!facts.opaque) {
        TileMask opaque = TileMask::opaqueOfImage(image);
        if (!opaque.isEmpty()) facts.opaqueTiles = std::move(opaque);
    }
    return facts;
}

Ref<Texture> Texture::create(std::shared_ptr<GlDevice> device, const Image& image) {
    return create(std::move(device), image, PictureFacts::of(image));
}

Ref<Texture> Texture::create(std::shared_ptr<GlDevice> device, const Image& image,
                             PictureFacts facts) {
    // A 2 by 3 image must hold 24 bytes, or the upload would read past its end. Widening before
    // multiplying keeps large sizes from overflowing int.
    bool consistent = image.width > 0 && image.height > 0 &&
                      image.pixels.size() == size_t(image.width) * size_t(image.height) * 4;
    assert(consistent && "Texture::create: the image's pixels do not match its size");
    if (!consistent) return nullptr;
    Ref<Texture> texture =
        createOn(std::move(device), image.width, image.height, image.pixels.data());
    if (texture) {
        texture->coverage_ = std::move(facts.coverage);
        texture->tiles_ = std::move(facts.tiles);
        texture->opaque_ = facts.opaque;
        texture->opaqueTiles_ = std::move(facts.opaqueTiles);
    }
    return texture;
}

void Texture::trackDrawnTiles() {
    // drawnTiles() dereferences tiles_ whenever tracksDrawing_ is set, so the mask must exist by
    // then.
    tiles_ = TileMask(width_, height_, true, true);
    tracksDrawing_ = true;
}

}  // namespace engine
