#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/render/Image.h"

namespace engine {

class GlDevice;
class Renderer;
class RenderTarget;
class SaveQueue;
class Scene;
class Texture;
class TileMask;

// Something drawn later in a frame that can tell, before the frame's walk, which tiles of
// the window it will cover with opaque pixels (a composition cache): drawScene() asks it
// first, so that what lies beneath those tiles is not filled there.
class FrameCover {
public:
    virtual ~FrameCover() = default;
    // Called at the start of drawScene(scene), the window cleared and current.
    virtual void prepareFrame(Renderer& renderer, Scene& scene) = 0;
};

// GL blend factors by their numeric GL values (GL_ONE = 1, GL_SRC_ALPHA = 0x0302,
// GL_ONE_MINUS_SRC_ALPHA = 0x0303, GL_DST_ALPHA = 0x0304, GL_ZERO = 0). Colours in the engine
// are premultiplied, so "over" is ONE / ONE_MINUS_SRC_ALPHA.
struct BlendFunc {
    static constexpr uint32_t kZero = 0;
    static constexpr uint32_t kOne = 1;
    static constexpr uint32_t kSrcColor = 0x0300;
    static constexpr uint32_t kOneMinusSrcColor = 0x0301;
    static constexpr uint32_t kSrcAlpha = 0x0302;
    static constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
    static constexpr uint32_t kDstAlpha = 0x0304;
    static constexpr uint32_t kOneMinusDstAlpha = 0x0305;
    static constexpr uint32_t kDstColor = 0x0306;
    static constexpr uint32_t kOneMinusDstColor = 0x0307;

    uint32_t src = 1;
    uint32_t dst = 0x0303;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc premultipliedOver() { return {kOne, kOneMinusSrcAlpha}; }
    // The picture shows only where the target already has alpha (a painted mask).
    static constexpr BlendFunc stencil() { return {kDstAlpha, kZero}; }
    // An opaque source erases what it covers.
    static constexpr BlendFunc erase() { return {kZero, kOneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {kOne, kOne}; }
    // The source replaces the target (drawn with blending off).
    static constexpr BlendFunc replace() { return {kOne, kZero}; }

    // Whether a fully transparent source (every channel 0) leaves the target untouched, so
    // that such a draw can be skipped. Any source factor times a zero source is zero; only the
    // destination factor decides.
    constexpr bool keepsTargetUnderTransparent() const {
        return dst == kOne || dst == kOneMinusSrcAlpha;
    }
};

// How a texture is sampled when it is drawn larger or smaller than its pixels.
enum class Filter { Linear, Nearest };

// One corner of a textured quad: position in world (target) pixels, texture coordinates,
// colour premultiplied by its alpha.
struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// The upright box around `count` (at least one) vertices' positions.
inline Rect boundsOf(const Vertex* v, size_t count) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A filled, antialiased circle in target pixels, colour premultiplied.
struct Disc {
    float x, y, radius;
    uint8_t r, g, b, a;
};

// The only code that calls GL. Draws into the current target (the window or a render
// texture), batching consecutive quads that share texture, blend function and filtering.
//
// Everything but drawQuads has a do-nothing default so that tests can substitute a recording
// renderer; the GL implementation is made by attachSurface().
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Four vertices a quad: bottom-left, bottom-right, top-left, top-right. A null texture
    // draws flat colour. Quads wholly outside the target, and transparent quads whose blend
    // leaves the target as it was, are dropped before they cost any fill.
    virtual void drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                           size_t quadCount) = 0;
    // The same with the texture sampled with `filter` instead of its own filtering.
    virtual void drawQuads(const Texture* texture, BlendFunc blend, Filter filter,
                           const Vertex* vertices, size_t quadCount);
    // A convex polygon of 3 to 16 vertices in order around it (drawn as a fan from the first),
    // batched with quads of the same texture and blend. Renderers without a GL device ignore it
    // (sprites then draw quads).
    virtual void drawPolygon(const Texture* texture, BlendFunc blend, Filter filter,
                             const Vertex* vertices, size_t count) {}
    virtual void drawDiscs(BlendFunc blend, const Disc* discs, size_t count) {}

    // Render targets nest: drawing goes to the innermost one until it is popped.
    virtual void pushTarget(RenderTarget& target) {}
    virtual void popTarget() {}
    // Pixel size of the current target; world coordinates are its pixels, y up.
    virtual Size targetSize() const { return {}; }

    // Axis-aligned clipping, in the current target's pixels (y up, like world coordinates):
    // until the matching popClip(), nothing is drawn (or cleared) outside `targetPixels`
    // intersected with the clip around it. Clips belong to the target they were pushed on: a
    // target pushed inside a clip starts unclipped, and the outer clip holds again once it is
    // popped. Drawing wholly outside the clip is dropped before it costs fill. Each push and
    // pop ends the batch being collected (one draw call more), so clip only where it saves
    // a pass, never around every node.
    virtual void pushClip(Rect targetPixels) {}
    virtual void popClip() {}
    // The area drawing reaches in the current target: the clip, or the whole target.
    virtual Rect clipRect() const { return {{0, 0}, targetSize()}; }
    // Tells targets apart (a cache of what was drawn into one is only valid for it).
    virtual uint64_t targetId() const { return 0; }
    virtual void clear(Color4F color) {}
    // The current target's pixels, top row first (as a person sees them).
    virtual Image readPixels() { return {}; }
    // Sends what is batched to GL / waits until GL has drawn everything.
    virtual void flush() {}
    virtual void finish() {}
    // Starts a frame of drawScene(scene), the window cleared and current.
    virtual void beginFrame(const Scene& scene) {}
    // Ends a frame of drawScene(): sends the last batch (and checks GL for errors).
    virtual void finishFrame() { flush(); }
    // Covering: the set tiles of `tiles` (8 x 8 tiles of the current target, laid as `tiles`
    // says) will be drawn over with fully opaque pixels later in this frame by `owner`. Until
    // endCover(owner, ...), quads drawn into this target leave those tiles out where they can;
    // a draw that cannot (a turned quad, a polygon, a disc, a clear) first draws what was left
    // out in the tiles it reaches, which are then no longer covered; a read of the target, the
    // frame's end and endCover(owner, false) draw all that was left out: the pixels are always
    // those of drawing everything. endCover(owner, true) says the tiles were drawn over.
    // One owner at a time: another owner's begin ends the first's (not covered). Renderers
    // that draw nothing ignore it. (The GL renderer also covers, by itself, the window's tiles
    // where an opaque draw hid something beneath it in the last frame of the same scene.)
    virtual void beginCover(const void* owner, const TileMask& tiles) {}
    virtual void endCover(const void* owner, bool drawnOver) {}
    // Pixels that covering has spared filling so far (left out and never drawn after all).
    virtual uint64_t sparedPixels() const { return 0; }
    // `cover` is asked to prepare each drawScene() from the next on, until it is destroyed.
    void addFrameCover(const std::shared_ptr<FrameCover>& cover);

    // The GL device textures are made on; null for renderers that draw nothing.
    virtual std::shared_ptr<GlDevice> device() const { return nullptr; }

    // Clears the window target and draws `scene` into it (the director's drawer).
    void drawScene(Scene& scene);

    // GL draw calls issued so far, and in the last drawScene().
    uint64_t drawCalls() const { return drawCalls_; }
    uint64_t lastFrameDrawCalls() const { return lastFrameDrawCalls_; }

    // Deterministic mode (fixed clock: headless runner, tests): background file writes are
    // joined at the start of the next frame so results never depend on thread timing.
    bool isDeterministic() const { return deterministic_; }
    void setDeterministic(bool on) { deterministic_ = on; }

    // Files being written on background threads (JPEG saves of render textures).
    SaveQueue& saves() { return *saves_; }
    // Finishes saves that are complete (all of them in deterministic mode) and runs their
    // callbacks; called at the start of every frame.
    void completeSaves();

protected:
    void countDrawCall() { ++drawCalls_; }

private:
    uint64_t drawCalls_ = 0;
    uint64_t lastFrameDrawCalls_ = 0;
    bool deterministic_ = false;
    std::unique_ptr<SaveQueue> saves_;
    std::vector<std::weak_ptr<FrameCover>> covers_;
};

}  // namespace engine
