#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class GlDevice;
class PictureRows;

// A framebuffer drawing into a texture: the window's frame (both surfaces draw into one, so a
// frame can be read back at any time) and every render texture. Rows are stored bottom-up as
// GL stores them. Internal to the render module; nodes use RenderTexture.
class RenderTarget {
public:
    // Null when the framebuffer cannot be made (logged).
    static std::shared_ptr<RenderTarget> create(std::shared_ptr<GlDevice> device, int width,
                                                int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    uint32_t framebuffer() const { return fbo_; }
    const Ref<Texture>& texture() const { return texture_; }
    GlDevice& device() const { return *device_; }

    // The pixels, top row first. Binds this framebuffer for the read and restores the binding.
    Image readPixels() const;
    // The same, bottom row first, as GL stores them: one pass less over the pixels.
    Image readPixelsAsStored() const;
    // The box of `width` x `height` pixels from (x, y), bottom row first.
    Image readBoxAsStored(int x, int y, int width, int height) const;
    // Reads the pixels into `rows` (of this target's size) in the bands of its read order,
    // publishing each band as it lands: the save's threads encode what is in while the rest
    // is read. Every row is in place when this returns.
    void readInto(PictureRows& rows, int bandRows) const;
    // Copies the box of `width` x `height` pixels from (x, y) to the same texels of `texture`
    // (a plain texture of at least that extent, rows in GL's order, as this target's own).
    void copyBoxInto(const Texture& texture, int x, int y, int width, int height) const;

private:
    RenderTarget(std::shared_ptr<GlDevice> device, Ref<Texture> texture, uint32_t fbo);

    std::shared_ptr<GlDevice> device_;
    Ref<Texture> texture_;
    uint32_t fbo_ = 0;
    int width_ = 0, height_ = 0;
    uint64_t id_ = 0;
};

}  // namespace engine
