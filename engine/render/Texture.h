#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/core/LiveCounts.h"
#include "engine/render/CoverageHull.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class GlDevice;

// A picture on the GPU, premultiplied RGBA. A texture made from an Image keeps the image's
// top row at texture coordinate v = 0; a render texture's texture keeps GL's order (its
// bottom row at v = 0). Without a GL device (no renderer installed) a texture still knows its
// size but draws nothing, so scenes can be built and tested without a display.
class Texture : public RefCounted {
public:
    // Uploads `image` through the current context's renderer.
    static Ref<Texture> create(const Image& image);
    // The same with what is known of its pixels measured already (measureCoverage(image)),
    // as a loader thread does, so the GL thread only uploads.
    static Ref<Texture> create(const Image& image, Coverage coverage);
    // An empty texture of `width` x `height` pixels (for render targets).
    static Ref<Texture> createEmpty(int width, int height);

    // For the render module: a texture on `device` (none: a size-only texture), from
    // `pixels` (rows in the order GL should store them) or uninitialised when null.
    static Ref<Texture> createOn(std::shared_ptr<GlDevice> device, int width, int height,
                                 const uint8_t* pixels);

    ~Texture() override;

    virtual Size pixelSize() const { return {float(width_), float(height_)}; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The asset picture this texture was made from (set by the texture cache); empty for
    // render targets and textures made from pixels. For logs and tests: it stays known after
    // the cache has let the texture go.
    const std::string& sourcePath() const { return sourcePath_; }
    void setSourcePath(std::string path) { sourcePath_ = std::move(path); }

    // How sprites sample the texture unless they say otherwise. Linear by default.
    Filter filter() const { return filter_; }
    void setFilter(Filter filter) { filter_ = filter; }

    // The octagon (texel units from the first row, in order around it) outside which the
    // picture is fully transparent, when it is much smaller than the whole texture; made from
    // the image at creation. Render textures have none: their contents change.
    const std::optional<std::array<Vec2, 8>>& coverage() const { return coverage_; }

    // Rectangles (texel units from the first row) outside which the picture is transparent,
    // when they save much more than the coverage octagon does; empty otherwise. Made from the
    // image at creation, like the octagon.
    const std::vector<Rect>& coverageBoxes() const { return boxes_; }

    // Whether every pixel is opaque (a picture without transparency, known from its image):
    // drawn "over" untinted and at full opacity, it then replaces what is under it, and the
    // renderer can skip blending.
    bool isOpaque() const { return opaque_; }

    // What a sprite showing the whole texture needs to draw, in the coverage's units: the
    // coverage octagon of a picture; for a render target's texture, the box of what has been
    // drawn into it since it was last cleared to transparent (as an octagon with corners on
    // its sides), grown by a texel for linear filtering. Nothing when the whole rectangle is
    // needed (or little would be saved). Painted layers hold a small part of their box.
    std::optional<std::array<Vec2, 8>> outline() const;
    // Whether the texture is known to hold only transparent pixels: a picture with none
    // other (an optional feature's "none" look), or a render target's texture cleared to
    // transparent and not drawn into since.
    bool isBlank() const { return blankPicture_ || (tracked_ && drawn_.size.width <= 0); }
    // For the renderer, as it draws into a target's texture: the target was cleared to
    // transparent (from then on its contents are followed), or the box `texels` (texels from
    // the first row) was drawn into. Texture contents the renderer does not see change (an
    // upload) are not followed: such textures never call these.
    void noteCleared();
    void noteDrawn(Rect texels);

    // For the renderer: the GL name (0 when there is no device) and the filtering currently
    // set on the GL object, so that it is changed only when a draw asks for another.
    uint32_t glName() const { return name_; }
    Filter appliedFilter() const { return applied_; }
    void noteAppliedFilter(Filter filter) const { applied_ = filter; }

protected:
    Texture(std::shared_ptr<GlDevice> device, uint32_t name, int width, int height);

private:
    std::shared_ptr<GlDevice> device_;
    uint32_t name_ = 0;
    int width_ = 0, height_ = 0;
    std::string sourcePath_;
    LiveToken live_{&LiveCounts::textures};
    Filter filter_ = Filter::Linear;
    std::optional<std::array<Vec2, 8>> coverage_;
    std::vector<Rect> boxes_;
    bool opaque_ = false;
    bool blankPicture_ = false;
    bool tracked_ = false;
    Rect drawn_;
    mutable Filter applied_ = Filter::Linear;
};

}  // namespace engine
