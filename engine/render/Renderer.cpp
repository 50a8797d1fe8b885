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
    beginFrame(scene);
    // Covers are asked first, so that what they will cover is not filled beneath them.
    std::erase_if(covers_, [](const std::weak_ptr<FrameCover>& c) { return c.expired(); });
    for (size_t i = 0; i < covers_.size(); ++i) {
        if (auto cover = covers_[i].lock()) cover->prepareFrame(*this, scene);
    }
    scene.visit(*this, VisitState{});
    finishFrame();
    lastFrameDrawCalls_ = drawCalls_ - before;
}

void Renderer::addFrameCover(const std::shared_ptr<FrameCover>& cover) {
    for (const auto& known : covers_) {
        if (known.lock() == cover) return;
    }
    covers_.push_back(cover);
}

void Renderer::completeSaves() {
    saves_->complete(deterministic_);
}

}  // namespace engine
