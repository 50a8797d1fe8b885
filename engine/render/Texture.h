#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/LiveCounts.h"
#include "engine/base/RefCounted.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileMask.h"

namespace engine {

class GlDevice;

// A picture on the GPU, premultiplied RGBA. A texture made from an Image keeps the image's
// top row at texture coordinate v = 0; a render texture's texture keeps GL's order (its
// bottom row at v = 0). Without a GL device (no renderer installed) a texture still knows its
// size but draws nothing, so scenes can be built and tested without a display.
class Texture : public RefCounted {
public:
    // What a texture made from an image knows of its pixels, measured once: on a loader
    // thread for a preloaded picture (TexturePreloader), else when the texture is made.
    struct PictureFacts {
        std::optional<std::array<Vec2, 8>> coverage;  // see coverage()
        TileMask tiles;                               // see tiles()
        bool opaque = false;                          // see isOpaque()
        std::optional<TileMask> opaqueTiles;          // see opaqueTiles()

        static PictureFacts of(const Image& image);
    };

    // Uploads `image` on `device` (a renderer's device(); none: a size-only texture).
    static Ref<Texture> create(std::shared_ptr<GlDevice> device, const Image& image);
    // The same with its facts measured already.
    static Ref<Texture> create(std::shared_ptr<GlDevice> device, const Image& image,
                               PictureFacts facts);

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

    // The tiles that may hold visible texels (see TileMask); null when unknown. A texture made
    // from an image measures them once; a render texture's are kept up to date by the
    // renderer as it draws into it (trackDrawnTiles), so a layer holding little shows little.
    const TileMask* tiles() const { return tiles_ ? &*tiles_ : nullptr; }
    // Whether every texel is fully opaque (measured for textures made from images).
    bool isOpaque() const { return opaque_; }
    // The tiles whose every texel is fully opaque (kVisible), for a picture that has some but
    // is not wholly opaque; null otherwise. What is drawn beneath such tiles of an opaque
    // draw need not be filled.
    const TileMask* opaqueTiles() const { return opaqueTiles_ ? &*opaqueTiles_ : nullptr; }

    // For the renderer: the tiles to update when drawing into this texture, or null.
    TileMask* drawnTiles() { return tracksDrawing_ ? &*tiles_ : nullptr; }
    // From now on drawing into this texture updates its tiles; until something is drawn or
    // cleared its contents are unknown, so every tile is set.
    void trackDrawnTiles();

    // What a cache of drawings that sample this texture needs to know of its contents: an
    // identity no other texture shares (even one made later at the same address) and a
    // version that changes whenever the renderer draws into it. Versions come from one
    // counter, so they never repeat between textures either.
    uint64_t serial() const { return serial_; }
    uint64_t version() const { return version_; }
    // For the renderer: `texels` (the texture's own row order) were drawn into or cleared.
    void noteDrawnInto(Rect texels);
    // The texels changed since `version` (empty when none), or nullopt when that is no
    // longer known (the last few changes are kept).
    std::optional<Rect> changedSince(uint64_t version) const;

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
    std::optional<TileMask> tiles_;
    std::optional<TileMask> opaqueTiles_;
    bool tracksDrawing_ = false;
    bool opaque_ = false;
    mutable Filter applied_ = Filter::Linear;
    uint64_t serial_;
    uint64_t version_;
    // The latest changes, oldest first, in a ring (a change is noted for every quad drawn into
    // a target, so the oldest is dropped without moving the rest): each the version it made
    // and the texels it touched.
    struct Change {
        uint64_t version = 0;
        Rect texels;
    };
    // Enough for the strokes and dots of a few frames between two looks of a cache; older
    // ones are summed up as "unknown".
    static constexpr size_t kKeptChanges = 32;
    std::array<Change, kKeptChanges> changes_;
    size_t oldestChange_ = 0, changeCount_ = 0;
    Change& change(size_t i) { return changes_[(oldestChange_ + i) % kKeptChanges]; }
    const Change& change(size_t i) const { return changes_[(oldestChange_ + i) % kKeptChanges]; }
    uint64_t completeSince_;  // every change after this version is in changes_
};

}  // namespace engine
