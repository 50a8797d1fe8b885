/*
 * Wraps a framebuffer whose colour goes into a texture, and moves its pixels out to memory or to
 * another texture. The whole-picture reads go through one box read, which returns rows bottom
 * first; the top-first variant then flips them. A banded read fills a shared picture instead,
 * announcing each band so that other threads can start on it. Each read or copy makes the context
 * current and flushes batched draws first, then puts back the framebuffer binding it found.
 */
#include "engine/render/RenderTarget.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/render/GlCheck.h"
#include "engine/render/GlDevice.h"
#include "engine/render/PictureRows.h"

namespace engine {
namespace {

// GL's bottom-up rows to an Image's top-down ones, in place.
void flipRows(Image& image) {
    size_t stride = size_t(image.width) * 4;
    std::vector<uint8_t> row(stride);
    // The two indices close in from both ends, so an odd middle row stays put: with 5 rows, 0
    // swaps with 4 and 1 with 3. A height of 0 or 1 swaps nothing.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = image.pixels.data() + stride * size_t(top);
        uint8_t* b = image.pixels.data() + stride * size_t(bottom);
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace

std::shared_ptr<RenderTarget> RenderTarget::create(std::shared_ptr<GlDevice> device, int width,
                                                   int height) {
    if (!device || width <= 0 || height <= 0) return nullptr;
    device->makeCurrent();
    Ref<Texture> texture = Texture::createOn(device, width, height, nullptr);
    if (!texture || !texture->glName()) return nullptr;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->glName(),
                           0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    // The caller's binding is already back here, so failure only has to delete the framebuffer;
    // the texture goes with its last reference.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo);
        report(LogLevel::Error, "render",
               str("cannot make a ", width, "x", height, " render target (status ", status, ")"),
               WithoutEngine::Dropped);
        return nullptr;
    }
    GLAM_GL_CHECK("render target");
    return std::shared_ptr<RenderTarget>(
        new RenderTarget(std::move(device), std::move(texture), fbo));
}

// The size is read through the member texture_, because the parameter of the same type has been
// moved from by then. This relies on texture_ being declared before width_ and height_.
RenderTarget::RenderTarget(std::shared_ptr<GlDevice> device, Ref<Texture> texture, uint32_t fbo)
    : device_(std::move(device)),
      texture_(std::move(texture)),
      fbo_(fbo),
      width_(texture_->width()),
      height_(texture_->height()),
      id_(device_->nextTargetId()) {}

// GL deletes names in the current context, hence makeCurrent first. device_ is still held while
// this body runs.
RenderTarget::~RenderTarget() {
    device_->makeCurrent();
    GLuint fbo = fbo_;
    glDeleteFramebuffers(1, &fbo);
}

Image RenderTarget::readPixels() const {
    Image image = readPixelsAsStored();
    flipRows(image);
    return image;
}

Image RenderTarget::readPixelsAsStored() const {
    return readBoxAsStored(0, 0, width_, height_);
}

Image RenderTarget::readBoxAsStored(int x, int y, int width, int height) const {
    device_->makeCurrent();
    // Quads still waiting in a batch would be missing from the pixels read.
    device_->flushBatches();
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(size_t(width) * size_t(height) * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    GLAM_GL_CHECK("read pixels");
    return image;
}

void RenderTarget::readInto(PictureRows& rows, int bandRows) const {
    assert(rows.width() == width_ && rows.height() == height_ && bandRows > 0 &&
           "RenderTarget::readInto: the rows must be this target's size");
    device_->makeCurrent();
    device_->flushBatches();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: the picture's top band is the last one GL stores.
    for (const PictureRows::Band& band : rows.readOrder(bandRows)) {
        // With a height of 100, the band top 0, count 16 starts at GL row 84 and fills stored rows
        // 84 to 99.
        int glRow = height_ - band.top - band.count;
        glReadPixels(0, glRow, width_, band.count, GL_RGBA, GL_UNSIGNED_BYTE,
                     rows.storedRow(glRow));
        // Publish only after glReadPixels has returned: a waiting writer may use the rows at once.
        rows.publish(band.top, band.count);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    GLAM_GL_CHECK("read pixels");
}

void RenderTarget::copyBoxInto(const Texture& texture, int x, int y, int width, int height) const {
    if (width <= 0 || height <= 0 || !texture.glName()) return;
    device_->makeCurrent();
    device_->flushBatches();
    GLint previousFramebuffer = 0, previousTexture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glBindTexture(GL_TEXTURE_2D, texture.glName());
    // The box keeps its position: x, y serve as both the texel offset and the framebuffer origin.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, x, y, width, height);
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
    GLAM_GL_CHECK("copy into texture");
}

}  // namespace engine
