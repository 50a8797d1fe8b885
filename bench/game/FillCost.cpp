/*
 * Compares the time a scene's frame takes with the time needed just to blend as many pixels. Walk
 * goes through the node tree and estimates the pixels its sprites and particles cover, counting
 * overlaps again for every layer. fillBaselineSeconds() then times a plain scene of
 * half-transparent quads covering that number, and measureFrameAgainstFill() reports both times
 * and their ratio. The scene has to be timed first, because the baseline replaces the director's
 * running scene. measureRunningScene() ties these steps together and adds the composition
 * counters.
 */
#include "bench/game/FillCost.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/game/CompositionCounts.h"
#include "engine/files/FileSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/AssetBytes.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"

namespace bench {
namespace {

// Pictures by texture, read once: asset pictures decoded from their files, render textures
// read back from the GPU.
class Pictures {
public:
    explicit Pictures(engine::FileSystem& files) : files_(files) {}

    const engine::Image* of(const engine::Sprite& sprite) {
        const engine::Texture* texture = sprite.texture().get();
        if (!texture) return nullptr;
        // Sprites that share a texture share one decode or read-back.
        auto it = images_.find(texture);
        if (it != images_.end()) return it->second ? &*it->second : nullptr;
        std::optional<engine::Image> image = read(sprite);
        return &*(images_[texture] = std::move(image));
    }

private:
    std::optional<engine::Image> read(const engine::Sprite& sprite) {
        // A render texture's own sprite has its pixels on the GPU, not in a file, so it is
        // recognised through its parent and read back.
        if (auto* target = dynamic_cast<const engine::RenderTexture*>(sprite.parent());
            target && &target->sprite() == &sprite)
            return target->readPixels();
        const std::string& path = sprite.texture()->sourcePath();
        if (path.empty()) return std::nullopt;
        std::string error;
        auto bytes = engine::readAssetBytes(files_, path, &error);
        if (!bytes) return std::nullopt;
        return engine::decodeImage(*bytes, &error);
    }

    engine::FileSystem& files_;
    // A std::map leaves its entries in place as it grows, so pointers handed out by of() stay
    // valid for later calls. The keys are plain addresses and do not keep the textures alive.
    std::map<const engine::Texture*, std::optional<engine::Image>> images_;
};

struct Walk {
    explicit Walk(engine::FileSystem& assets) : files(assets), pictures(assets) {}

    engine::FileSystem& files;
    engine::Rect window;
    Pictures pictures;
    int64_t pixels = 0;

    // `passed` is the opacity the parent hands down, as the renderer's walk does: a node is
    // drawn at its own opacity times that, and hands on the product only when it cascades.
    void visit(engine::Node& node, engine::Rect clip, uint8_t passed) {
        // Hiding a node hides its whole subtree, whereas zero opacity below skips just the node's
        // own pixels and still visits the children.
        if (!node.isVisible()) return;
        // Integer product of two 0 to 255 values: 128 under 128 gives 16384 / 255 = 64.
        auto opacity = uint8_t(unsigned(node.opacity()) * passed / 255);
        // The narrowed clip also holds for everything below the table, so nested tables intersect.
        if (auto* table = dynamic_cast<engine::TableView*>(&node)) clip = clipOf(*table, clip);
        if (opacity > 0) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) countSprite(*sprite, clip);
            if (auto* particles = dynamic_cast<engine::ParticleSystem*>(&node))
                countParticles(*particles);
        }
        uint8_t onward = node.cascadesOpacity() ? opacity : passed;
        for (const auto& child : node.sortedChildren()) visit(*child, clip, onward);
    }

    // Intersects the table's view with the clip in world space. Two opposite corners are ordered
    // by min and max, so a mirrored table still gives a proper rectangle. Without overlap the size
    // is held at zero: a view from x 1100 to 1300 in a clip ending at 1080 would otherwise be -20
    // wide.
    static engine::Rect clipOf(const engine::TableView& table, engine::Rect clip) {
        engine::Size size = table.viewSize();
        engine::Vec2 a = table.convertToWorldSpace({0, 0});
        engine::Vec2 b = table.convertToWorldSpace({size.width, size.height});
        float x0 = std::max(clip.minX(), std::min(a.x, b.x));
        float y0 = std::max(clip.minY(), std::min(a.y, b.y));
        float x1 = std::min(clip.maxX(), std::max(a.x, b.x));
        float y1 = std::min(clip.maxY(), std::max(a.y, b.y));
        return {{x0, y0}, {std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
    }

    // Counts the texels that are not fully transparent and whose centres land inside the clip,
    // then multiplies by the world area of one texel. The cost grows with the texture rectangle,
    // not with the size on screen.
    void countSprite(engine::Sprite& sprite, engine::Rect clip) {
        const engine::Image* image = pictures.of(sprite);
        if (!image || image->width == 0) return;
        engine::Rect rect = sprite.textureRect();
        engine::Affine toWorld = sprite.nodeToWorldTransform();
        engine::Vec2 o = toWorld.apply({0, 0}), ex = toWorld.apply({1, 0}),
                     ey = toWorld.apply({0, 1});
        // The determinant of the transform, with the translation o taken out, so rotation does not
        // change it. A scale of 2 gives 4 world pixels per texel; the absolute value covers
        // mirrored sprites.
        double perTexel = std::abs(double(ex.x - o.x) * double(ey.y - o.y) -
                                   double(ex.y - o.y) * double(ey.x - o.x));
        int x0 = int(rect.minX()), y0 = int(rect.minY());
        int w = int(rect.size.width), h = int(rect.size.height);
        int64_t counted = 0;
        for (int ty = 0; ty < h; ++ty) {
            for (int tx = 0; tx < w; ++tx) {
                int ix = x0 + tx, iy = y0 + ty;
                // A texture rectangle may reach past the picture; skipping those texels keeps the
                // index below within the pixel data.
                if (ix < 0 || iy < 0 || ix >= image->width || iy >= image->height) continue;
                if (image->pixels[(size_t(iy) * size_t(image->width) + size_t(ix)) * 4 + 3] == 0)
                    continue;
                // Texel row 0 is the picture's top, at the top of the sprite's content.
                engine::Vec2 world = toWorld.apply({float(tx) + 0.5f, float(h - ty) - 0.5f});
                if (clip.contains(world)) ++counted;
            }
        }
        // Rounded once for the whole sprite. At half scale a texel is worth 0.25, which would
        // round to 0 if each were rounded alone.
        pixels += int64_t(std::llround(double(counted) * perTexel));
    }

    void countParticles(engine::ParticleSystem& system) {
        const engine::Texture* texture = system.texture();
        // Stays at 1, a full square per particle, when there is no texture or source path, or when
        // the file cannot be read or decoded.
        double coverage = 1;
        if (texture && !texture->sourcePath().empty()) {
            std::string error;
            if (auto bytes = engine::readAssetBytes(files, texture->sourcePath(), &error)) {
                if (auto image = engine::decodeImage(*bytes, &error)) {
                    size_t opaque = 0;
                    for (size_t i = 3; i < image->pixels.size(); i += 4)
                        opaque += image->pixels[i] > 0;
                    // The share of texels with any alpha: 1024 of 4096 gives 0.25.
                    coverage = double(opaque) / double(image->pixels.size() / 4);
                }
            }
        }
        engine::Affine toWorld = system.nodeToWorldTransform();
        engine::Vec2 o = toWorld.apply({0, 0}), ex = toWorld.apply({1, 0}),
                     ey = toWorld.apply({0, 1});
        double area = std::abs(double(ex.x - o.x) * double(ey.y - o.y) -
                               double(ex.y - o.y) * double(ey.x - o.x));
        for (const engine::Particle& p : system.particles()) {
            // Size 20 at scale 0.5 gives a side of 10; with an area factor of 4 and coverage 0.25
            // that is 100 pixels.
            double side = double(p.size) * double(p.scale);
            pixels += int64_t(std::llround(side * side * area * coverage));
        }
    }
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Covers the calling thread alone, so work done on the driver's own threads is left out.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

// The walk starts with the whole window as the clip and full opacity handed down.
int64_t visiblePixels(engine::Context& context, engine::Node& scene) {
    engine::Size window = context.director().windowSize();
    Walk walk(context.files());
    walk.window = {{0, 0}, window};
    walk.visit(scene, walk.window, 255);
    return walk.pixels;
}

// Returns the best time of `frames` measured steps, or infinity if `frames` is 0. The new scene
// stays running afterwards, so a caller that still needs the old one must hold a reference to it.
double fillBaselineSeconds(engine::Context& context, int64_t pixels, int frames) {
    engine::Size window = context.director().windowSize();
    int w = int(window.width), h = int(window.height);
    // Half-transparent art, so that every quad blends.
    engine::Image art{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 128)};
    auto texture = engine::Texture::create(context.renderer()->device(), art);
    auto scene = engine::Scene::create();
    int64_t whole = int64_t(w) * int64_t(h);
    // For a 1080 x 1920 window, 5,000,000 pixels make two full quads and a third for the remaining
    // 852,800. A count of zero adds no quads and times an empty scene.
    for (int64_t left = pixels; left > 0; left -= whole) {
        auto quad = engine::Sprite::createWithTexture(texture);
        quad->setAnchorPoint({0, 0});
        if (left < whole) {
            // The last quad covers only what is left, as whole rows of the window.
            int rows = int((left + w - 1) / w);
            quad->setTextureRect({{0, 0}, {float(w), float(rows)}});
        }
        scene->addChild(quad);
    }
    engine::Director& director = context.director();
    director.replaceScene(scene);
    engine::Renderer& renderer = *context.renderer();
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < frames + 1; ++i) {
        // Waits for earlier drawing before the clock starts, so that it is not charged to this
        // frame; the second finish() brings this frame's own drawing into the time.
        renderer.finish();
        auto start = std::chrono::steady_clock::now();
        director.step(1.0 / 60);
        renderer.finish();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (i > 0) best = std::min(best, s);  // the first frame swaps the scene in
    }
    return best;
}

void measureFrameAgainstFill(benchmark::State& state, engine::Context& context, int64_t pixels,
                             int driverThreads) {
    engine::Renderer& renderer = *context.renderer();
    // The three minima are kept separately and may come from different frames.
    double best = std::numeric_limits<double>::infinity(), cpu = best, submit = best;
    for (auto _ : state) {
        renderer.finish();
        double cpuStart = threadCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        context.director().step(1.0 / 60);
        // Taken before finish(), so it holds the step without the wait for drawing to complete.
        submit = std::min(submit, secondsSince(start));
        renderer.finish();
        best = std::min(best, secondsSince(start));
        cpu = std::min(cpu, threadCpuSeconds() - cpuStart);
    }
    // Both baselines replace the running scene, so they must come after the timed loop.
    double fill = fillBaselineSeconds(context, pixels, 10);
    engine::Size window = context.director().windowSize();
    double screen =
        fillBaselineSeconds(context, int64_t(window.width) * int64_t(window.height), 10);
    state.counters["frame_ms"] = best * 1e3;
    state.counters["fill_ms"] = fill * 1e3;
    state.counters["screen_ms"] = screen * 1e3;
    state.counters["frame_over_fill"] = fill > 0 ? best / fill : 0;
    state.counters["frame_over_screen"] = screen > 0 ? best / screen : 0;
    state.counters["main_cpu_ms"] = cpu * 1e3;
    state.counters["submit_ms"] = submit * 1e3;
    state.counters["visible_screens"] = double(pixels) / (1080.0 * 1920.0);
    state.counters["driver_threads"] = driverThreads;
}

void measureRunningScene(benchmark::State& state, engine::Context& context, int driverThreads) {
    // Held here because the baselines replace this scene, and its cache counters are still read at
    // the end.
    engine::Ref<engine::Node> scene(context.director().runningScene());
    int64_t pixels = visiblePixels(context, *scene);
    // Taken just before the timed frames. The baselines step a different scene, so their frames do
    // not enter this tree's counts.
    CompositionCounts before = compositionCounts(*scene);
    measureFrameAgainstFill(state, context, pixels, driverThreads);
    countComposition(state, *scene, before, state.iterations());
}

}  // namespace bench
