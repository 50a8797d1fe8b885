/*
 * Sorts a subtree's calls by target depth: at depth zero they are added to the list, and between a
 * pushed target and its pop they pass straight to the real renderer. Clips on the recorded target
 * live in a stack here, since the real renderer is not told of them, and clipRect answers from it
 * for nested clips and clears.
 */
#include "engine/render/DrawRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

DrawRecorder::DrawRecorder(Renderer& real, DrawList& list) : real_(real), list_(list) {}

void DrawRecorder::drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                             size_t quadCount) {
    drawQuads(texture, blend, texture ? texture->filter() : Filter::Linear, vertices, quadCount);
}

void DrawRecorder::drawQuads(const Texture* texture, BlendFunc blend, Filter filter,
                             const Vertex* vertices, size_t quadCount) {
    if (!recording()) return real_.drawQuads(texture, blend, filter, vertices, quadCount);
    if (texture && !texture->glName()) return;  // draws nothing, as the GL renderer's
    // Each quad becomes a primitive of its own, so one that changes does not mark its neighbours
    // in the same call.
    for (size_t q = 0; q < quadCount; ++q) list_.addQuad(texture, blend, filter, vertices + 4 * q);
}

void DrawRecorder::drawPolygon(const Texture* texture, BlendFunc blend, Filter filter,
                               const Vertex* vertices, size_t count) {
    if (!recording()) return real_.drawPolygon(texture, blend, filter, vertices, count);
    // Only polygons of 3 to 16 vertices are recorded.
    if ((texture && !texture->glName()) || count < 3 || count > 16) return;
    list_.addPolygon(texture, blend, filter, vertices, count);
}

void DrawRecorder::drawDiscs(BlendFunc blend, const Disc* discs, size_t count) {
    if (!recording()) return real_.drawDiscs(blend, discs, count);
    for (size_t i = 0; i < count; ++i) list_.addDisc(blend, discs[i]);
}

void DrawRecorder::pushTarget(RenderTarget& target) {
    real_.pushTarget(target);
    ++depth_;
}

void DrawRecorder::popTarget() {
    // Counting depth this way also means recording resumes exactly when the last pushed target is
    // popped.
    if (depth_ == 0) return;  // a pop without its push: the real renderer's target stays
    real_.popTarget();
    --depth_;
}

void DrawRecorder::pushClip(Rect targetPixels) {
    if (!recording()) return real_.pushClip(targetPixels);
    // Rounded and cut as the GL renderer does, so that the recorded box is the one drawn.
    Rect outer = clipRect();
    float x0 = std::max(std::round(targetPixels.minX()), outer.minX());
    float y0 = std::max(std::round(targetPixels.minY()), outer.minY());
    float x1 = std::min(std::round(targetPixels.maxX()), outer.maxX());
    float y1 = std::min(std::round(targetPixels.maxY()), outer.maxY());
    // Inside a clip from 0 to 15, a request from 10.4 to 20.6 becomes 10 to 15. One from 30 to 40
    // gets width 0 instead of a negative one, and is still pushed so that its pop matches.
    Rect box{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    clips_.push_back(box);
    list_.addPushClip(box);
}

void DrawRecorder::popClip() {
    if (!recording()) return real_.popClip();
    if (clips_.empty()) return;
    clips_.pop_back();
    list_.addPopClip();
}

Rect DrawRecorder::clipRect() const {
    if (!recording()) return real_.clipRect();
    // With no clip of the walk open, the clip already set on the real renderer is the outer limit.
    return clips_.empty() ? real_.clipRect() : clips_.back();
}

void DrawRecorder::clear(Color4F color) {
    if (!recording()) return real_.clear(color);
    list_.addClear(clipRect(), color);
}

}  // namespace engine
