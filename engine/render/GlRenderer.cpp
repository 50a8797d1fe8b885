/*
 * Gathers quads, polygons and discs into a batch in CPU memory and issues a GL draw call when the
 * state the batch was built under is about to change or its pixels are needed. Callers run use()
 * before adding vertices, because it sends the old batch under the old state. Targets and clips
 * are stacks, and a clip applies only at the target depth it was pushed at. While a cover is on,
 * cover_ holds back parts of quads that a later opaque draw should hide; drawLeftOut() draws them
 * after all when that draw fails to come or something needs the pixels beneath.
 */
#include "engine/render/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/render/DrawnTiles.h"
#include "engine/render/GlCheck.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// 16-bit indices address 65536 vertices a draw call.
constexpr size_t kMaxVertices = 65536;

// Shared by the textured, plain and flat programs, so one vertex layout serves all three.
// u_projection holds the scale in xy and the offset in zw.
const char* kQuadVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
})";

const char* kTexturedFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_color; })";

// Untinted, fully opaque sprites (most of them) skip the colour multiply: on a software
// rasteriser interpolating and multiplying the colour costs about a quarter of the fill.
const char* kPlainFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_texture, v_uv); })";

const char* kFlatFragment = R"(
precision mediump float;
varying vec4 v_color;
void main() { gl_FragColor = v_color; })";

// A disc is a quad one pixel larger than the circle; each fragment covers the circle by how far
// inside the edge its centre lies, which gives a one-pixel antialiased rim at any radius.
const char* kDiscVertex = R"(
attribute vec2 a_position;
attribute vec2 a_offset;
attribute vec4 a_color;
attribute float a_radius;
uniform vec4 u_projection;
varying vec2 v_offset;
varying float v_radius;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_offset = a_offset;
    v_radius = a_radius;
    v_color = a_color;
})";

const char* kDiscFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_offset;
varying float v_radius;
varying vec4 v_color;
void main() {
    float cover = clamp(v_radius - length(v_offset) + 0.5, 0.0, 1.0);
    gl_FragColor = v_color * cover;
})";

}  // namespace

// The window target becomes the bottom of targets_ and popTarget() refuses to remove it, so
// targets_.back() is valid from here on. targets_ holds plain pointers; window_ is what keeps this
// one alive.
GlRenderer::GlRenderer(std::shared_ptr<GlDevice> device, std::shared_ptr<RenderTarget> window)
    : device_(std::move(device)), window_(std::move(window)) {
    assert(device_ && window_ && "GlRenderer needs a device and a window target");
    device_->makeCurrent();
    device_->setRenderer(this);
    targets_.push_back(window_.get());
    textured_ = ShaderProgram(kQuadVertex, kTexturedFragment, {"a_position", "a_uv", "a_color"});
    plain_ = ShaderProgram(kQuadVertex, kPlainFragment, {"a_position", "a_uv", "a_color"});
    flat_ = ShaderProgram(kQuadVertex, kFlatFragment, {"a_position", "a_uv", "a_color"});
    discs_ = ShaderProgram(kDiscVertex, kDiscFragment,
                           {"a_position", "a_offset", "a_color", "a_radius"});
    texturedProjection_ = textured_.uniform("u_projection");
    plainProjection_ = plain_.uniform("u_projection");
    flatProjection_ = flat_.uniform("u_projection");
    discsProjection_ = discs_.uniform("u_projection");
    // glUniform1i writes to the program in use, so each program is selected first. Sampler value 0
    // matches the GL_TEXTURE0 unit made active below.
    glUseProgram(textured_.name());
    glUniform1i(textured_.uniform("u_texture"), 0);
    glUseProgram(plain_.name());
    glUniform1i(plain_.uniform("u_texture"), 0);

    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    vertexBuffer_ = buffers[0], indexBuffer_ = buffers[1];
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    bindCurrentTarget();
    // Room for 256 quads: four vertices and six indices each.
    quads_.reserve(1024);
    indices_.reserve(1536);
    checkGlErrors("renderer set-up");
}

// Unregisters only if the device still points here, so a renderer registered later keeps its
// place. The texture reference is dropped while the context is current, as it may be the last one.
// A batch not yet sent is discarded.
GlRenderer::~GlRenderer() {
    device_->makeCurrent();
    if (device_->renderer() == this) device_->setRenderer(nullptr);
    texture_.reset();
    GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    // The programs are deleted by their destructors, with the context still current.
}

void GlRenderer::drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                           size_t quadCount) {
    drawQuads(texture, blend, texture ? texture->filter() : Filter::Linear, vertices, quadCount);
}

void GlRenderer::drawQuads(const Texture* texture, BlendFunc blend, Filter filter,
                           const Vertex* vertices, size_t quadCount) {
    if (texture && !texture->glName()) return;  // a size-only texture draws nothing
    // Runs before the cut, so cover_ learns what these quads draw over before deciding which parts
    // of them to hold back. Kept parts being redrawn are skipped, since they were noted when first
    // submitted.
    if (inFrame_ && !drawingLeftOut_ && targets_.size() == 1)
        noteOpaque(texture, blend, vertices, quadCount);
    if (covering()) {
        cutQuads_.clear();
        leftOut_.clear();
        cover_.cut(texture, blend, filter, clipRect(), vertices, quadCount, cutQuads_, leftOut_);
        // Parts released by the cut go into the batch ahead of these quads, which keeps the
        // painting order. Only then is vertices pointed at the cut result, four vertices a quad.
        drawLeftOut();
        vertices = cutQuads_.data();
        quadCount = cutQuads_.size() / 4;
    }
    for (size_t q = 0; q < quadCount; ++q) {
        const Vertex* quad = vertices + q * 4;
        // Tested before use(), so a quad that draws nothing cannot break up the current batch.
        if (!worthDrawing(quad, 4, blend)) continue;
        use(texture ? Kind::Textured : Kind::Flat, texture, blend, filter);
        if (TileMask* tiles = drawnTiles()) noteDrawn(*tiles, clipRect(), texture, blend, quad, 4);
        noteChanged(boundsOf(quad, 4));
        // bottom-left, bottom-right, top-left, top-right: two triangles
        static constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
        append(quad, 4, kQuad, 6);
    }
}

void GlRenderer::drawPolygon(const Texture* texture, BlendFunc blend, Filter filter,
                             const Vertex* vertices, size_t count) {
    // The upper limit of 16 corners matches the fan array below: 14 triangles of three indices.
    // Counts outside 3 to 16 draw nothing.
    if ((texture && !texture->glName()) || count < 3 || count > 16) return;
    if (!worthDrawing(vertices, count, blend)) return;
    // Polygons are not cut, so what was held back under their bounds is drawn first. This has to
    // come before use(), because drawing the kept parts selects its own texture, blend and kind.
    if (covering()) uncoverAround(boundsOf(vertices, count));
    use(texture ? Kind::Textured : Kind::Flat, texture, blend, filter);
    if (TileMask* tiles = drawnTiles())
        noteDrawn(*tiles, clipRect(), texture, blend, vertices, count);
    noteChanged(boundsOf(vertices, count));
    uint16_t fan[14 * 3];
    size_t n = 0;
    // Every triangle shares corner 0, which is right for a convex outline: five corners give 0 1
    // 2, 0 2 3 and 0 3 4.
    for (size_t i = 1; i + 1 < count; ++i) {
        fan[n++] = 0, fan[n++] = uint16_t(i), fan[n++] = uint16_t(i + 1);
    }
    append(vertices, count, fan, n);
}

// Indices arrive relative to the primitive and are shifted by the number of vertices already
// batched. With 8 vertices waiting, a quad's 0 1 2 2 1 3 becomes 8 9 10 10 9 11.
void GlRenderer::append(const Vertex* vertices, size_t count, const uint16_t* indices,
                        size_t indexCount) {
    // Sending the batch leaves kind, texture and blend as they are, so the primitive simply starts
    // the next one at base 0. Without the split, indices past 65535 would wrap around.
    if (quads_.size() + count > kMaxVertices) drawBatch();
    auto base = static_cast<uint16_t>(quads_.size());
    for (size_t i = 0; i < indexCount; ++i) indices_.push_back(uint16_t(base + indices[i]));
    quads_.insert(quads_.end(), vertices, vertices + count);
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        // The AND of the four channels is 255 only when all of them are. A single tinted vertex
        // moves its whole batch to the program that multiplies by colour.
        tinted_ = tinted_ || (v.r & v.g & v.b & v.a) != 255;
    }
}

// Discs have their own vertex array but share indices_ with quads; that works because use() sends
// the batch whenever the kind changes. A disc of radius 4 at x = 5 has reach 5 and a quad from 0
// to 10.
void GlRenderer::drawDiscs(BlendFunc blend, const Disc* discs, size_t count) {
    Rect box = clipRect();
    bool none = box.size.width <= 0 || box.size.height <= 0;
    for (size_t i = 0; i < count; ++i) {
        const Disc& d = discs[i];
        float reach = d.radius + 1;  // one pixel for the antialiased rim
        bool outside = none || d.x + reach <= box.minX() || d.y + reach <= box.minY() ||
                       d.x - reach >= box.maxX() || d.y - reach >= box.maxY() || d.radius <= 0;
        bool invisible = (d.r | d.g | d.b | d.a) == 0 && blend.keepsTargetUnderTransparent();
        if (outside || invisible) continue;
        if (covering()) uncoverAround({d.x - reach, d.y - reach, 2 * reach, 2 * reach});
        use(Kind::Discs, nullptr, blend, Filter::Linear);
        if (TileMask* tiles = drawnTiles()) {
            noteDrawnBox(*tiles, box, {d.x - reach, d.y - reach, 2 * reach, 2 * reach}, blend);
        }
        noteChanged({d.x - reach, d.y - reach, 2 * reach, 2 * reach});
        if (discVertices_.size() + 4 > kMaxVertices) drawBatch();
        auto base = static_cast<uint16_t>(discVertices_.size());
        for (uint16_t k : {0, 1, 2, 2, 1, 3}) indices_.push_back(uint16_t(base + k));
        // Bit 0 of the corner picks right and bit 1 picks top, giving the same corner order as
        // quads. The offsets from the centre are interpolated and measured in the fragment shader.
        for (int corner = 0; corner < 4; ++corner) {
            float ox = (corner & 1) ? reach : -reach;
            float oy = (corner & 2) ? reach : -reach;
            discVertices_.push_back({d.x + ox, d.y + oy, ox, oy, d.radius, d.r, d.g, d.b, d.a});
        }
    }
}

// Tests the bounding box against the clip, so a rotated primitive that only misses by its corners
// still passes; touching an edge counts as outside. All-zero vertex colours are skipped only if
// the blend leaves the target alone under transparency, as a replacing draw would still change it.
bool GlRenderer::worthDrawing(const Vertex* quad, size_t count, BlendFunc blend) const {
    float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
    bool transparent = true;
    for (size_t i = 0; i < count; ++i) {
        x0 = std::min(x0, quad[i].x), x1 = std::max(x1, quad[i].x);
        y0 = std::min(y0, quad[i].y), y1 = std::max(y1, quad[i].y);
        transparent = transparent && (quad[i].r | quad[i].g | quad[i].b | quad[i].a) == 0;
    }
    Rect box = clipRect();
    if (box.size.width <= 0 || box.size.height <= 0) return false;
    if (x1 <= box.minX() || y1 <= box.minY() || x0 >= box.maxX() || y0 >= box.maxY()) {
        return false;
    }
    return !(transparent && blend.keepsTargetUnderTransparent());
}

void GlRenderer::use(Kind kind, const Texture* texture, BlendFunc blend, Filter filter) {
    // Texture and filter matter only to textured batches, so flat quads and discs never split over
    // them.
    bool same = kind == kind_ && blend == blend_ &&
                (kind != Kind::Textured || (texture == texture_.get() && filter == filter_));
    if (same) return;
    // drawBatch() reads kind_, texture_, blend_ and filter_, so it must run before they are
    // overwritten. The reference taken in texture_ keeps the texture alive until its batch is
    // sent.
    drawBatch();
    kind_ = kind;
    texture_ = Ref<const Texture>(texture);
    blend_ = blend;
    filter_ = filter;
}

void GlRenderer::flush() {
    drawBatch();
}

// An empty batch returns before touching GL, which makes it cheap to call before every state
// change. Only one of the two vertex arrays is filled at a time, the one kind_ names.
void GlRenderer::drawBatch() {
    bool discs = kind_ == Kind::Discs;
    size_t vertexCount = discs ? discVertices_.size() : quads_.size();
    if (vertexCount == 0) return;
    device_->makeCurrent();
    // Untinted opaque textured batches skip the colour multiply.
    bool plain = kind_ == Kind::Textured && !tinted_;
    const ShaderProgram& program = discs                     ? discs_
                                   : plain                   ? plain_
                                   : kind_ == Kind::Textured ? textured_
                                                             : flat_;
    int projection = discs                     ? discsProjection_
                     : plain                   ? plainProjection_
                     : kind_ == Kind::Textured ? texturedProjection_
                                               : flatProjection_;
    glUseProgram(program.name());
    // Set for every batch: uniforms belong to the program, and the target's size may have changed
    // since this program last drew.
    setProjection(program, projection);
    applyBlend(blend_);
    if (kind_ == Kind::Textured) bindTexture(*texture_, filter_);

    const void* indices = pointAtBatch(discs, vertexCount);
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, indices);
    countDrawCall();
    GLAM_GL_CHECK("draw batch");
    quads_.clear();
    discVertices_.clear();
    indices_.clear();
    tinted_ = false;
}

// Uploads the batch or points GL straight at the vectors, and returns what glDrawElements takes as
// its indices: an address in client memory, or null as offset 0 into the bound index buffer. In
// client memory the vectors must stay untouched until the draw call has been made.
const void* GlRenderer::pointAtBatch(bool discs, size_t vertexCount) {
    bool clientMemory = device_->drawsFromClientMemory();
    const void* vertices = discs ? static_cast<const void*>(discVertices_.data()) : quads_.data();
    size_t vertexBytes = vertexCount * (discs ? sizeof(DiscVertex) : sizeof(Vertex));
    // glVertexAttribPointer captures the buffer bound at the time, so this binding comes first.
    // With buffer 0 bound, its last argument is read as an address instead of an offset.
    glBindBuffer(GL_ARRAY_BUFFER, clientMemory ? 0 : vertexBuffer_);
    if (!clientMemory) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexBytes), vertices, GL_STREAM_DRAW);
        vertices = nullptr;
    }
    // (As integers: an offset into a buffer is no pointer to add to.)
    auto at = [vertices](size_t offset) {
        return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(vertices) + offset);
    };
    if (discs) {
        GLsizei stride = sizeof(DiscVertex);
        // Attribute numbers follow the order of the names given to ShaderProgram in the
        // constructor. Colour bytes are normalised, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DiscVertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DiscVertex, ox)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(DiscVertex, r)));
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(DiscVertex, radius)));
        glEnableVertexAttribArray(3);
    } else {
        GLsizei stride = sizeof(Vertex);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, r)));
        // Only discs use the fourth attribute. Left enabled, it would still refer to the disc data
        // of an earlier batch.
        glDisableVertexAttribArray(3);
    }
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const void* indices = indices_.data();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, clientMemory ? 0 : indexBuffer_);
    if (!clientMemory) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)),
                     indices, GL_STREAM_DRAW);
        indices = nullptr;
    }
    return indices;
}

// Maps target pixels to clip space: in a target 200 wide, x = 0 gives -1, 100 gives 0 and 200
// gives 1. The program must already be in use, since glUniform4f writes to the current one.
void GlRenderer::setProjection(const ShaderProgram& program, int location) {
    Size size = targetSize();
    glUniform4f(location, 2.0f / size.width, 2.0f / size.height, -1.0f, -1.0f);
}

void GlRenderer::applyBlend(BlendFunc blend) {
    if (blend == appliedBlend_) return;
    // Replacing needs no blending: the rasteriser then never reads the target.
    bool replace = blend == BlendFunc::replace();
    // GL_BLEND is switched only when crossing between replacing and blending, so appliedBlend_ has
    // to mirror the real GL state; changing blending elsewhere without updating it would leave the
    // wrong mode on.
    if (replace != (appliedBlend_ == BlendFunc::replace())) {
        if (replace) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
        }
    }
    glBlendFunc(blend.src, blend.dst);
    appliedBlend_ = blend;
}

void GlRenderer::bindTexture(const Texture& texture, Filter filter) {
    glBindTexture(GL_TEXTURE_2D, texture.glName());
    // The filter is stored in the GL texture object and not in the context, so the last one
    // applied is remembered on the texture, and the parameters are set again only when a draw
    // wants another.
    if (texture.appliedFilter() != filter) {
        GLint mode = filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
        texture.noteAppliedFilter(filter);
    }
}

// The waiting batch belongs to the target still bound, so it goes out first. Only a pointer is
// kept: the target must live until its popTarget().
void GlRenderer::pushTarget(RenderTarget& target) {
    drawBatch();
    targets_.push_back(&target);
    bindCurrentTarget();
}

void GlRenderer::popTarget() {
    assert(targets_.size() > 1 && "popTarget: no render target was pushed");
    if (targets_.size() <= 1) return;
    assert(!currentClip() && "popTarget: a clip pushed on this target was not popped");
    // Sent while this target and its clip are still in force. The clips are then dropped before
    // the target, because their depth is compared with the current stack size.
    drawBatch();
    // Clips left open by mistake die with their target rather than leak into the outer one.
    while (!clips_.empty() && clips_.back().depth == targets_.size()) clips_.pop_back();
    targets_.pop_back();
    bindCurrentTarget();
}

void GlRenderer::bindCurrentTarget() {
    device_->makeCurrent();
    RenderTarget& target = *targets_.back();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.width(), target.height());
    // The scissor box is context state, not part of the framebuffer, so it is set again for
    // whichever clip belongs to the new target.
    applyClip();
}

// A clip pushed on the window has depth 1. While a render texture is pushed the depth is 2, so
// that clip is ignored and the texture is drawn in full; it applies again after the pop.
const GlRenderer::Clip* GlRenderer::currentClip() const {
    if (clips_.empty() || clips_.back().depth != targets_.size()) return nullptr;
    return &clips_.back();
}

void GlRenderer::pushClip(Rect r) {
    // Edges round to the nearest pixel boundary: a pixel is inside when its centre is, as a
    // quad with the same edges would cover it.
    const RenderTarget& target = *targets_.back();
    // Clamping comes first so that lround gets a value within the target: 10.4 becomes 10, 10.6
    // becomes 11 and -5 becomes 0.
    auto edge = [](float v, int limit) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, float(limit))));
    };
    Clip clip{edge(r.minX(), target.width()), edge(r.minY(), target.height()),
              edge(r.maxX(), target.width()), edge(r.maxY(), target.height()), targets_.size()};
    if (const Clip* outer = currentClip()) {
        clip.x0 = std::max(clip.x0, outer->x0), clip.y0 = std::max(clip.y0, outer->y0);
        clip.x1 = std::min(clip.x1, outer->x1), clip.y1 = std::min(clip.y1, outer->y1);
    }
    // Clips that do not overlap would give a negative size, which glScissor rejects. For 0 to 10
    // inside 20 to 30, x0 is 20 and x1 is 10, so x1 is raised to 20 and the clip is empty.
    clip.x1 = std::max(clip.x1, clip.x0), clip.y1 = std::max(clip.y1, clip.y0);
    // Batched vertices were submitted under the old clip and must be drawn before the scissor
    // changes.
    drawBatch();
    clips_.push_back(clip);
    applyClip();
}

void GlRenderer::popClip() {
    assert(currentClip() && "popClip: no clip was pushed on the current target");
    if (!currentClip()) return;
    drawBatch();
    clips_.pop_back();
    applyClip();
}

Rect GlRenderer::clipRect() const {
    if (const Clip* c = currentClip()) {
        return {float(c->x0), float(c->y0), float(c->x1 - c->x0), float(c->y1 - c->y0)};
    }
    return {{0, 0}, targetSize()};
}

void GlRenderer::applyClip() {
    // Targets store rows bottom-up and world y points up, so a box in target pixels is
    // already in GL window coordinates, for the window's frame and render textures alike.
    device_->makeCurrent();
    const Clip* clip = currentClip();
    if (!clip) {
        if (scissorOn_) glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
        return;
    }
    if (!scissorOn_) glEnable(GL_SCISSOR_TEST);
    scissorOn_ = true;
    glScissor(clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0);
}

Size GlRenderer::targetSize() const {
    const RenderTarget& target = *targets_.back();
    return {float(target.width()), float(target.height())};
}

uint64_t GlRenderer::targetId() const {
    return targets_.back()->id();
}

// Null when the current target has no texture or its texture keeps no mask; callers then skip the
// tile bookkeeping.
TileMask* GlRenderer::drawnTiles() const {
    const Ref<Texture>& texture = targets_.back()->texture();
    return texture ? texture->drawnTiles() : nullptr;
}

// Reports the part of the box inside the clip to the target's texture. Without an overlap the
// reported size is zero, not negative.
void GlRenderer::noteChanged(Rect box) {
    const Ref<Texture>& texture = targets_.back()->texture();
    if (!texture) return;
    Rect clip = clipRect();
    float x0 = std::max(box.minX(), clip.minX()), y0 = std::max(box.minY(), clip.minY());
    float x1 = std::min(box.maxX(), clip.maxX()), y1 = std::min(box.maxY(), clip.maxY());
    texture->noteDrawnInto({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

void GlRenderer::clear(Color4F c) {
    // Parts held back here must leave cover_ before the clear; drawn afterwards, they would land
    // on top of the cleared colour.
    if (covering()) uncoverAround(clipRect());
    drawBatch();
    if (TileMask* tiles = drawnTiles()) noteCleared(*tiles, clipRect(), c);
    noteChanged(clipRect());
    device_->makeCurrent();
    // The target holds premultiplied colour, so red 1 at alpha 0.5 is cleared to 0.5. glClear
    // respects the scissor box, so it changes just the area noted above.
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

Image GlRenderer::readPixels() {
    // The caller must see everything drawn so far, including what was held back for a cover still
    // to come.
    if (covering()) uncover();
    drawBatch();
    return targets_.back()->readPixels();
}

// Waits until GL has completed all its work. Unlike finishFrame(), it leaves the cover and the
// forecast running.
void GlRenderer::finish() {
    drawBatch();
    device_->makeCurrent();
    glFinish();
    checkGlErrors("frame");
}

// Does nothing while a render target is pushed. A cover still on for the window is drawn first,
// and one for another target is dropped; the forecast must start before its expected tiles and
// drawers are read below.
void GlRenderer::beginFrame(const Scene& scene) {
    if (targets_.size() != 1) return;
    if (cover_.isOn() && cover_.target() == targetId()) uncover();
    cover_.end(nullptr);
    drawBatch();
    int width = window_->width(), height = window_->height();
    if (windowTiles_.width() != width || windowTiles_.height() != height)
        windowTiles_ = TileMask(width, height, false, true);
    forecast_.startFrame(&scene, windowTiles_);
    inFrame_ = true;
    // What the last frame's opaque draws hid is covered until they draw over it again.
    cover_.begin(targetId(), windowTiles_);
    if (forecast_.drawers().empty()) return;  // nothing hid anything: no tile to look at
    const std::vector<uint8_t>& expected = forecast_.expected();
    size_t columns = size_t(windowTiles_.columns());
    // The forecast has one byte a tile, row by row: with 10 columns, column 3 of row 2 is entry
    // 23. Zero means no drawer is expected, and e stands for entry e - 1 of drawers(), the
    // numbering forecastDrawer() uses too.
    cover_.cover([&](int c, int r) {
        uint8_t e = expected[size_t(r) * columns + size_t(c)];
        if (e == 0) return CoveredTiles::kNobody;
        return CoveredTiles::Drawer(kOwnerDrawer + e);
    });
}

void GlRenderer::finishFrame() {
    if (cover_.isOn()) {
        // What was left out for a cover that never came is drawn now.
        assert(targets_.size() == 1 && "finishFrame: a render target is still pushed");
        if (cover_.target() == targetId()) uncover();
    }
    drawBatch();
    if (inFrame_) forecast_.endFrame();
    inFrame_ = false;
    checkGlErrors("frame");
}

// Tells the forecast which tiles each quad fills opaquely and, while covering, tells cover_ that
// the drawer has arrived. Flat colour goes under serial 0. The drawer is looked up at most once a
// call, as all the quads share one texture.
void GlRenderer::noteOpaque(const Texture* texture, BlendFunc blend, const Vertex* quads,
                            size_t count) {
    Rect clip = clipRect();
    uint64_t serial = texture ? texture->serial() : 0;
    std::optional<CoveredTiles::Drawer> drawer;
    for (size_t q = 0; q < count; ++q) {
        opaqueRuns(texture, blend, quads + q * 4, clip, windowTiles_, runs_);
        if (runs_.empty()) continue;
        forecast_.note(serial, runs_);
        if (!covering()) continue;
        if (!drawer) drawer = forecastDrawer(serial);
        cover_.drawnOver(runs_, *drawer);
    }
}

CoveredTiles::Drawer GlRenderer::forecastDrawer(uint64_t serial) const {
    const std::vector<uint64_t>& drawers = forecast_.drawers();
    auto found = std::find(drawers.begin(), drawers.end(), serial);
    if (found == drawers.end()) return CoveredTiles::kNobody;
    return CoveredTiles::Drawer(kOwnerDrawer + 1 + (found - drawers.begin()));
}

void GlRenderer::beginCover(const void* owner, const TileMask& tiles) {
    drawBatch();
    // A cover already running, such as the forecast's, is shared if its target and tile grid
    // match. Otherwise it is ended before a new one begins.
    bool sameGrid = cover_.isOn() && cover_.target() == targetId() &&
                    windowTiles_.columns() == tiles.columns() &&
                    windowTiles_.rows() == tiles.rows();
    if (cover_.isOn() && !sameGrid) {
        if (cover_.target() == targetId()) uncover();
        cover_.end(nullptr);  // (another target's: nothing can be drawn there now)
    }
    if (!cover_.isOn()) cover_.begin(targetId(), tiles);
    if (owner_ && owner_ != owner) {
        // One owner at a time: the first one's tiles are drawn as they were.
        leftOut_.clear();
        cover_.withdraw(kOwnerDrawer, &leftOut_);
        drawLeftOut();
    }
    owner_ = owner;
    cover_.cover(
        [&](int c, int r) { return tiles.isVisible(c, r) ? kOwnerDrawer : CoveredTiles::kNobody; });
}

void GlRenderer::endCover(const void* owner, bool drawnOver) {
    // Calls from anyone but the current owner are ignored, so an owner that was replaced in
    // beginCover() cannot end its successor's cover.
    if (!cover_.isOn() || owner_ != owner || !owner) return;
    owner_ = nullptr;
    if (drawnOver) {
        // Where the forecast covers its tiles too, what lies beneath stays kept: the draw
        // expected above hides it, else it is drawn beneath the owner's, as it was drawn.
        cover_.drawnOver(kOwnerDrawer);
        return;
    }
    // Drawn now if the covered target is current, else at the frame's end.
    if (covering()) {
        leftOut_.clear();
        cover_.withdraw(kOwnerDrawer, &leftOut_);
        drawLeftOut();
    } else {
        cover_.withdraw(kOwnerDrawer, nullptr);
    }
}

void GlRenderer::uncover() {
    // The cover ends before the parts are drawn, so they are not held back a second time.
    cover_.end(&leftOut_);
    owner_ = nullptr;
    drawLeftOut();
}

void GlRenderer::uncoverAround(Rect box) {
    leftOut_.clear();
    cover_.release(box, leftOut_);
    drawLeftOut();
}

// Draws the parts collected in leftOut_ with no clip on the current target, then puts the clips
// back. cut() was given the clip in force when the parts were submitted, and today's clip may be a
// different one.
void GlRenderer::drawLeftOut() {
    if (leftOut_.empty()) return;
    // What is already batched belongs under the present clip, so it is sent before the clips are
    // lifted.
    drawBatch();
    std::vector<Clip> clips;
    while (currentClip()) {
        clips.push_back(clips_.back());
        clips_.pop_back();
    }
    applyClip();
    // Moved to a local because drawQuads() can itself clear and refill leftOut_ during the loop.
    std::vector<CoveredTiles::Kept> parts = std::move(leftOut_);
    leftOut_.clear();
    drawingLeftOut_ = true;
    for (const CoveredTiles::Kept& part : parts)
        drawQuads(part.texture.get(), part.blend, part.filter, part.quad, 1);
    // Sent before the clips return, or the scissor would cut the kept parts.
    drawBatch();
    drawingLeftOut_ = false;
    // The clips were taken off innermost first, so reading the list from its end restores the
    // outermost first and rebuilds the original order.
    while (!clips.empty()) {
        clips_.push_back(clips.back());
        clips.pop_back();
    }
    applyClip();
}

}  // namespace engine
