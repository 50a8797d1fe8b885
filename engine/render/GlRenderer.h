#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/CoverForecast.h"
#include "engine/render/CoveredTiles.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class TileMask;

// The OpenGL ES 2 renderer. Quads are collected into one vertex array while consecutive draws
// share texture, blend function and filtering, and sent as one draw call when any of them
// changes, when the target changes, or when something reads the target. Internal; made by
// attachSurface().
class GlRenderer final : public Renderer {
public:
    // `window` is the target drawn into when no other is pushed.
    GlRenderer(std::shared_ptr<GlDevice> device, std::shared_ptr<RenderTarget> window);
    ~GlRenderer() override;

    using Renderer::drawQuads;
    void drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                   size_t quadCount) override;
    void drawQuads(const Texture* texture, BlendFunc blend, Filter filter, const Vertex* vertices,
                   size_t quadCount) override;
    void drawPolygon(const Texture* texture, BlendFunc blend, Filter filter, const Vertex* vertices,
                     size_t count) override;
    void drawDiscs(BlendFunc blend, const Disc* discs, size_t count) override;

    void pushTarget(RenderTarget& target) override;
    void popTarget() override;
    Size targetSize() const override;
    void pushClip(Rect targetPixels) override;
    void popClip() override;
    Rect clipRect() const override;
    uint64_t targetId() const override;
    void clear(Color4F color) override;
    Image readPixels() override;
    void flush() override;
    void finish() override;
    void beginFrame(const Scene& scene) override;
    void finishFrame() override;
    void beginCover(const void* owner, const TileMask& tiles) override;
    void endCover(const void* owner, bool drawnOver) override;
    uint64_t sparedPixels() const override { return cover_.sparedPixels(); }
    std::shared_ptr<GlDevice> device() const override { return device_; }

private:
    enum class Kind { None, Textured, Flat, Discs };
    struct DiscVertex {
        float x, y, ox, oy, radius;
        uint8_t r, g, b, a;
    };

    // Starts a new batch unless the current one draws the same way.
    void use(Kind kind, const Texture* texture, BlendFunc blend, Filter filter);
    // The tiles of the current target that drawing keeps up to date, if it has them.
    TileMask* drawnTiles() const;
    // Tells the current target's texture that `box` (its pixels, cut to the clip) changed.
    void noteChanged(Rect box);
    bool worthDrawing(const Vertex* vertices, size_t count, BlendFunc blend) const;
    // Adds vertices and their triangles (indices relative to the first vertex) to the batch.
    void append(const Vertex* vertices, size_t count, const uint16_t* indices, size_t indexCount);
    void bindCurrentTarget();
    // Sets the GL scissor to the current target's innermost clip, or turns it off.
    void applyClip();
    void applyBlend(BlendFunc blend);
    void bindTexture(const Texture& texture, Filter filter);
    void setProjection(const ShaderProgram& program, int location);
    void drawBatch();
    // Points the attributes at the batch's vertices and returns where its indices are for
    // glDrawElements: in the batch itself where the device draws from client memory, else in
    // buffer storage they are first copied into (then an offset from its start).
    const void* pointAtBatch(bool discs, size_t vertexCount);
    // Whether the current target has tiles covered later in the frame.
    bool covering() const {
        return cover_.isOn() && cover_.anyCovered() && !drawingLeftOut_ &&
               cover_.target() == targetId();
    }
    // Ends the covering (its target current), drawing what it left out.
    void uncover();
    // Stops covering the tiles `box` reaches, drawing what was left out there.
    void uncoverAround(Rect box);
    // Draws parts left out by covering (unclipped: each is cut to its own clip already).
    void drawLeftOut();
    // Notes the window tiles that `quads` cover with opaque pixels: for the next frame's
    // forecast, and to stop covering or hide what was kept beneath them in this one.
    void noteOpaque(const Texture* texture, BlendFunc blend, const Vertex* quads, size_t count);
    // The covered tiles' number for a drawer of the forecast (a texture's serial).
    CoveredTiles::Drawer forecastDrawer(uint64_t serial) const;

    std::shared_ptr<GlDevice> device_;
    std::shared_ptr<RenderTarget> window_;
    std::vector<RenderTarget*> targets_;  // innermost last; the window is never popped
    // Clip boxes in whole pixels, innermost last, each with the depth (size of targets_) of
    // the target it was pushed on: only those of the current depth apply.
    struct Clip {
        int x0, y0, x1, y1;
        size_t depth;
    };
    std::vector<Clip> clips_;
    const Clip* currentClip() const;

    ShaderProgram textured_, plain_, flat_, discs_;
    int texturedProjection_ = -1, plainProjection_ = -1, flatProjection_ = -1;
    int discsProjection_ = -1;
    uint32_t vertexBuffer_ = 0, indexBuffer_ = 0;

    // The batch being collected.
    Kind kind_ = Kind::None;
    Ref<const Texture> texture_;
    BlendFunc blend_;
    Filter filter_ = Filter::Linear;
    std::vector<Vertex> quads_;  // the batch's vertices, quads and polygons alike
    std::vector<DiscVertex> discVertices_;
    std::vector<uint16_t> indices_;  // the batch's triangles
    bool tinted_ = false;            // a quad of the batch has a colour other than opaque white

    // GL state already set, so that it is changed only when a batch needs another.
    BlendFunc appliedBlend_{0xffff, 0xffff};
    bool scissorOn_ = false;

    CoveredTiles cover_;
    // The covered tiles' drawers: the owner of beginCover, and the forecast's from 2 on.
    static constexpr CoveredTiles::Drawer kOwnerDrawer = 1;
    const void* owner_ = nullptr;
    // A frame of drawScene() is being drawn into the window: its opaque draws are noted.
    bool inFrame_ = false;
    TileMask windowTiles_;
    CoverForecast forecast_;
    std::vector<TileRun> runs_;
    std::vector<Vertex> cutQuads_;
    std::vector<CoveredTiles::Kept> leftOut_;
    bool drawingLeftOut_ = false;
};

}  // namespace engine
