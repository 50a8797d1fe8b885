#pragma once

// Small helpers the particle tests share: a plain emitter to start from and a renderer that
// records what it is asked to draw.
#include <vector>

#include "engine/particles/EmitterConfig.h"
#include "engine/render/Renderer.h"

namespace engine::test {

// One particle a second for ever, living 100 s, 10 wide, opaque white, no motion and no
// variance, so a test sets only what it looks at.
inline EmitterConfig plainEmitter() {
    EmitterConfig c;
    c.maxParticles = 100;
    c.duration = -1;
    c.emissionRate = 1;
    c.lifespan = {100, 0};
    c.startSize = c.finishSize = {10, 0};
    c.startColor.base = c.finishColor.base = {1, 1, 1, 1};
    return c;
}

struct DrawCall {
    const Texture* texture;
    BlendFunc blend;
    std::vector<Vertex> vertices;
};

class RecordingRenderer : public Renderer {
public:
    void drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                   size_t quadCount) override {
        calls.push_back({texture, blend, std::vector<Vertex>(vertices, vertices + quadCount * 4)});
    }
    std::vector<DrawCall> calls;
};

}  // namespace engine::test
