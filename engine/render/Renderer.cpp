/*
 * Holds what renderers share whatever they draw on: the frame sequence and a fallback that ignores
 * the filter, so a subclass need only implement the plain drawQuads.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SaveQueue.h"
#include "engine/scene/Scene.h"

namespace engine {

Renderer::Renderer() : saves_(std::make_unique<SaveQueue>()) {}

// Writers are joined before anything they report to goes away.
Renderer::~Renderer() = default;

void Renderer::drawQuads(const Texture* texture, BlendFunc blend, Filter, const Vertex* vertices,
                         size_t quadCount) {
    drawQuads(texture, blend, vertices, quadCount);
}

void Renderer::drawScene(Scene& scene) {
    uint64_t before = drawCalls_;
    clear({0, 0, 0, 1});
    scene.visit(*this, VisitState{});
    finishFrame();
    // Taken after finishFrame(), whose flush can still issue calls: 120 before and 135 now gives
    // 15.
    lastFrameDrawCalls_ = drawCalls_ - before;
}

void Renderer::completeSaves() {
    saves_->complete(deterministic_);
}

}  // namespace engine
