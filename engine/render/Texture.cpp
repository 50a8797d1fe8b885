#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/render/CoverageHull.h"
#include "engine/render/GlCheck.h"
#include "engine/render/GlDevice.h"

namespace engine {
namespace {

std::shared_ptr<GlDevice> currentDevice() {
    Context* ctx = Context::currentOrNull();
    Renderer* renderer = ctx ? ctx->renderer() : nullptr;
    return renderer ? renderer->device() : nullptr;
}

uint32_t upload(GlDevice& device, int width, int height, const uint8_t* pixels) {
    device.makeCurrent();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Pictures are not powers of two; GLES 2 samples those only with edge clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    GLAM_GL_CHECK("texture upload");
    return name;
}

}  // namespace

Texture::Texture(std::shared_ptr<GlDevice> device, uint32_t name, int width, int height)
    : device_(std::move(device)), name_(name), width_(width), height_(height) {}

Texture::~Texture() {
    if (name_ && device_) {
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

Ref<Texture> Texture::create(const Image& image) {
    return create(image, measureCoverage(image));
}

Ref<Texture> Texture::create(const Image& image, Coverage coverage) {
    bool consistent = image.width > 0 && image.height > 0 &&
                      image.pixels.size() == size_t(image.width) * size_t(image.height) * 4;
    assert(consistent && "Texture::create: the image's pixels do not match its size");
    if (!consistent) return nullptr;
    Ref<Texture> texture =
        createOn(currentDevice(), image.width, image.height, image.pixels.data());
    if (texture) {
        texture->coverage_ = std::move(coverage.octagon);
        texture->boxes_ = std::move(coverage.boxes);
        texture->opaque_ = coverage.opaque;
        texture->blankPicture_ = coverage.blank;
    }
    return texture;
}

void Texture::noteCleared() {
    tracked_ = true;
    drawn_ = {};
}

void Texture::noteDrawn(Rect texels) {
    if (!tracked_ || texels.size.width <= 0 || texels.size.height <= 0) return;
    drawn_ = drawn_.size.width <= 0 ? texels : drawn_.unionWith(texels);
}

std::optional<std::array<Vec2, 8>> Texture::outline() const {
    if (!tracked_) return coverage_;
    if (isBlank()) return std::nullopt;
    // Whole texels, one more on each side: a bilinear sample outside reads none drawn.
    float w = float(width_), h = float(height_);
    float x0 = std::max(0.0f, std::floor(drawn_.minX()) - 1);
    float y0 = std::max(0.0f, std::floor(drawn_.minY()) - 1);
    float x1 = std::min(w, std::ceil(drawn_.maxX()) + 1);
    float y1 = std::min(h, std::ceil(drawn_.maxY()) + 1);
    if ((x1 - x0) * (y1 - y0) >= 0.9f * w * h) return std::nullopt;
    float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    return std::array<Vec2, 8>{Vec2{x0, y0}, {mx, y0}, {x1, y0}, {x1, my},
                               {x1, y1},     {mx, y1}, {x0, y1}, {x0, my}};
}

Ref<Texture> Texture::createEmpty(int width, int height) {
    return createOn(currentDevice(), width, height, nullptr);
}

}  // namespace engine
