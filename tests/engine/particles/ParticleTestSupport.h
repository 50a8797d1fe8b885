#pragma once

// Small helpers the particle tests share: a plain emitter to start from, a renderer that
// records what it is asked to draw, a scratch asset folder, a log that keeps its lines and the
// services of a test's context that a particle system is made with.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/particles/EmitterConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "tests/support/ScratchDir.h"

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

inline ParticleServices particleServicesOf(Context& ctx) {
    return {ctx.files(), ctx.textures(), ctx.log(), ctx.random()};
}

struct DrawCall {
    const Texture* texture;
    BlendFunc blend;
    std::vector<Vertex> vertices;
};

class RecordingRenderer : public Renderer {
public:
    using Renderer::drawQuads;
    void drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                   size_t quadCount) override {
        calls.push_back({texture, blend, std::vector<Vertex>(vertices, vertices + quadCount * 4)});
    }
    std::vector<DrawCall> calls;
};

using glamtest::ScratchDir;

// Keeps the lines a context logs (and stops them reaching stderr).
class LogCapture {
public:
    explicit LogCapture(Context& ctx) : ctx_(ctx) {
        ctx_.log().setStderrEnabled(false);
        id_ =
            ctx_.log().addSink([this](LogLevel level, std::string_view tag, std::string_view text) {
                if (level >= LogLevel::Warning)
                    lines.push_back(std::string(tag) + ": " + std::string(text));
            });
    }
    ~LogCapture() { ctx_.log().removeSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether some line holds every one of `parts`.
    bool has(std::initializer_list<std::string_view> parts) const {
        for (const std::string& line : lines) {
            bool all = true;
            for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    Context& ctx_;
    int id_ = 0;
};

}  // namespace engine::test
