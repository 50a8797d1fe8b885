#pragma once

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

// A renderer that a subtree is walked with to learn what it draws: what would reach the
// current target of `real` goes into a DrawList instead, and everything else goes to `real`
// at once (drawing into other targets, such as a layer's or a dot node's cache, is part of
// the walk's work, not of its picture). The subtree sees `real`'s target, size, clip and
// device, so it draws exactly what it would draw there.
class DrawRecorder final : public Renderer {
public:
    DrawRecorder(Renderer& real, DrawList& list);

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
    Size targetSize() const override { return real_.targetSize(); }
    void pushClip(Rect targetPixels) override;
    void popClip() override;
    Rect clipRect() const override;
    uint64_t targetId() const override { return real_.targetId(); }
    void clear(Color4F color) override;
    Image readPixels() override { return real_.readPixels(); }
    void flush() override { real_.flush(); }
    void finish() override { real_.finish(); }
    std::shared_ptr<GlDevice> device() const override { return real_.device(); }

private:
    bool recording() const { return depth_ == 0; }

    Renderer& real_;
    DrawList& list_;
    size_t depth_ = 0;         // targets pushed during the walk
    std::vector<Rect> clips_;  // clips pushed on the recorded target, innermost last
};

}  // namespace engine
