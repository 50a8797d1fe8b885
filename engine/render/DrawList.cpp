/*
 * Stores draw calls as a flat list of primitives whose vertices, discs and clear colours sit in
 * side arrays reached through `first`. Every addition goes through one private function that cuts
 * the bounds to the open clip, notes the texture's serial and version, and marks where composing
 * must stop. Comparing two lists pairs the primitives that draw alike, then turns the unpaired
 * ones, and the changed texels of the paired ones, into boxes. The newer list must still hold its
 * textures at that moment, while the older needs just the recorded numbers.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <unordered_map>

#include "engine/render/DrawnTiles.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The target box that texture coordinates `uv` map to under a primitive's vertices, or
// nullopt when its texture coordinates are degenerate.
std::optional<Rect> mapThrough(const Vertex* v, size_t count, Rect uv) {
    Affine place;
    if (!uvToTarget(v, count, place)) return std::nullopt;
    Vec2 corners[] = {place.apply({uv.minX(), uv.minY()}), place.apply({uv.maxX(), uv.minY()}),
                      place.apply({uv.minX(), uv.maxY()}), place.apply({uv.maxX(), uv.maxY()})};
    // Each corner is joined as a rectangle of no size, so a turned or mirrored mapping still
    // yields an upright box around all four.
    Rect box{corners[0], {}};
    for (Vec2 c : corners) box = box.unionWith({c, {}});
    return box;
}

}  // namespace

void DrawList::clear() {
    primitives_.clear();
    vertices_.clear();
    discs_.clear();
    clearColors_.clear();
    openClips_.clear();
    // Has to go with the primitives: an index left from the last frame would cut the next list
    // short.
    firstUncomposable_ = kNone;
}

size_t DrawList::composableCount() const {
    return firstUncomposable_ == kNone ? primitives_.size() : firstUncomposable_;
}

DrawList::Primitive& DrawList::add(Kind kind, const Texture* texture, BlendFunc blend,
                                   Filter filter, Rect bounds) {
    // The innermost clip is enough, since its own bounds were cut by the clips around it when it
    // was added. A PushClip is opened after its own add, so it is cut by its parents and not by
    // itself.
    if (!openClips_.empty()) bounds = intersection(bounds, primitives_[openClips_.back()].bounds);
    // Composing into a transparent cache and drawing that "over" the target gives what
    // drawing onto the target gives only for blends that ignore what lies beneath.
    bool draws = kind == Kind::Quad || kind == Kind::Polygon || kind == Kind::Disc;
    bool composable = blend == BlendFunc::premultipliedOver() || blend == BlendFunc::replace();
    // Only the first such primitive counts, and its index is the size before it is appended.
    // Inside clips the cut moves back to the outermost open PushClip, so the composable part never
    // ends between a push and its pop. For quad 0, PushClip 1, additive quad 2, the composable
    // count is 1.
    if (firstUncomposable_ == kNone && ((draws && !composable) || kind == Kind::Clear))
        firstUncomposable_ = openClips_.empty() ? primitives_.size() : openClips_.front();
    Primitive& p = primitives_.emplace_back();
    p.kind = kind, p.blend = blend, p.filter = filter, p.bounds = bounds;
    p.texture = Ref<const Texture>(texture);
    if (texture) p.textureSerial = texture->serial(), p.textureVersion = texture->version();
    return p;
}

void DrawList::addQuad(const Texture* texture, BlendFunc blend, Filter filter, const Vertex* quad) {
    Primitive& p = add(Kind::Quad, texture, blend, filter, boundsOf(quad, 4));
    p.first = uint32_t(vertices_.size()), p.count = 4;
    vertices_.insert(vertices_.end(), quad, quad + 4);
}

void DrawList::addPolygon(const Texture* texture, BlendFunc blend, Filter filter,
                          const Vertex* vertices, size_t count) {
    Primitive& p = add(Kind::Polygon, texture, blend, filter, boundsOf(vertices, count));
    p.first = uint32_t(vertices_.size()), p.count = uint32_t(count);
    vertices_.insert(vertices_.end(), vertices, vertices + count);
}

// A disc at (10, 10) of radius 3 has a reach of 4 and so bounds from 6 to 14 on both axes, before
// the clip cuts them.
void DrawList::addDisc(BlendFunc blend, const Disc& disc) {
    float reach = disc.radius + 1;  // the antialiased rim
    Primitive& p = add(Kind::Disc, nullptr, blend, Filter::Linear,
                       {disc.x - reach, disc.y - reach, 2 * reach, 2 * reach});
    p.first = uint32_t(discs_.size()), p.count = 1;
    discs_.push_back(disc);
}

void DrawList::addPushClip(Rect box) {
    Primitive& p = add(Kind::PushClip, nullptr, {}, Filter::Linear, box);
    p.first = p.count = 0;
    // An index rather than a pointer, because `primitives_` may move its elements as it grows.
    openClips_.push_back(primitives_.size() - 1);
}

void DrawList::addPopClip() {
    // A pop without a push is dropped, so replay does not pop a clip this list did not push.
    if (openClips_.empty()) return;
    Rect box = primitives_[openClips_.back()].bounds;
    openClips_.pop_back();
    Primitive& p = add(Kind::PopClip, nullptr, {}, Filter::Linear, box);
    p.first = p.count = 0;
}

void DrawList::addClear(Rect box, Color4F color) {
    Primitive& p = add(Kind::Clear, nullptr, {}, Filter::Linear, box);
    // `first` is an index into `clearColors_` here, and the zero count keeps the comparing
    // functions from using it on the vertices.
    p.first = uint32_t(clearColors_.size()), p.count = 0;
    clearColors_.push_back(color);
}

Rect DrawList::bounds() const {
    Rect box;
    bool any = false;
    for (const Primitive& p : primitives_) {
        // Primitives clipped away touch no pixel, and joining their boxes would stretch the result
        // towards where they lie.
        if (engine::isEmpty(p.bounds)) continue;
        box = any ? box.unionWith(p.bounds) : p.bounds;
        any = true;
    }
    return box;
}

void DrawList::replay(Renderer& renderer, size_t first, size_t end) const {
    for (size_t i = first; i < end && i < primitives_.size(); ++i) {
        const Primitive& p = primitives_[i];
        switch (p.kind) {
            case Kind::Quad:
                renderer.drawQuads(p.texture.get(), p.blend, p.filter, &vertices_[p.first], 1);
                break;
            case Kind::Polygon:
                renderer.drawPolygon(p.texture.get(), p.blend, p.filter, &vertices_[p.first],
                                     p.count);
                break;
            case Kind::Disc:
                renderer.drawDiscs(p.blend, &discs_[p.first], 1);
                break;
            case Kind::PushClip:
                renderer.pushClip(p.bounds);
                break;
            case Kind::PopClip:
                renderer.popClip();
                break;
            case Kind::Clear:
                // The colour alone is passed on: the area is limited by the clips that are set on
                // `renderer` when the replay gets here.
                renderer.clear(clearColors_[p.first]);
                break;
        }
    }
}

// The serials and versions stay, so the list still serves as `previous` in changedAreas, but it
// can no longer be replayed faithfully.
void DrawList::release() {
    for (Primitive& p : primitives_) p.texture.reset();
}

// `a` belongs to this list and `b` to `other`, as each `first` indexes its own list's arrays. The
// texture version is left out on purpose: a texture drawn into since still pairs up, and
// changedShown then narrows the change to its texels.
bool DrawList::sameDrawing(const Primitive& a, const DrawList& other, const Primitive& b) const {
    if (a.kind != b.kind || !(a.blend == b.blend) || a.filter != b.filter ||
        a.textureSerial != b.textureSerial || a.count != b.count || !(a.bounds == b.bounds))
        return false;
    if (a.kind == Kind::Disc)
        return std::memcmp(&discs_[a.first], &other.discs_[b.first], sizeof(Disc)) == 0;
    return a.count == 0 || std::memcmp(&vertices_[a.first], &other.vertices_[b.first],
                                       sizeof(Vertex) * a.count) == 0;
}

// Example: a 100 by 100 texture fills 200 by 200 pixels at the origin and its texels 10 to 20
// changed on both axes. With a texel more on each side that is 0.09 to 0.21 in texture
// coordinates, 18 to 42 in pixels, and 17 to 43 once grown.
Rect DrawList::changedShown(const Primitive& kept, uint64_t previousVersion) const {
    if (kept.textureVersion == previousVersion) return {};
    const Texture* texture = kept.texture.get();
    std::optional<Rect> texels = texture ? texture->changedSince(previousVersion) : std::nullopt;
    // When the texture cannot tell what changed, or is no longer held, the whole primitive counts
    // as changed.
    if (!texels) return kept.bounds;
    if (engine::isEmpty(*texels)) return {};
    // A bilinear sample reaches a texel beyond what changed.
    float w = float(texture->width()), h = float(texture->height());
    Rect uv{(texels->minX() - 1) / w, (texels->minY() - 1) / h, (texels->size.width + 2) / w,
            (texels->size.height + 2) / h};
    std::optional<Rect> shown = mapThrough(&vertices_[kept.first], kept.count, uv);
    if (!shown) return kept.bounds;
    // Rounding in the map: a pixel more on each side.
    Rect grown{shown->minX() - 1, shown->minY() - 1, shown->size.width + 2, shown->size.height + 2};
    return intersection(grown, kept.bounds);
}

std::vector<Rect> DrawList::changedAreas(const DrawList& previous, const DrawList& next) {
    const std::span before(previous.primitives_.data(), previous.composableCount());
    const std::span after(next.primitives_.data(), next.composableCount());
    std::vector<Rect> areas;
    auto add = [&areas](const Rect& r) {
        if (!engine::isEmpty(r)) areas.push_back(r);
    };
    // Primitives drawn alike at the start and at the end: what lies between was added,
    // removed, moved or restyled.
    size_t head = 0;
    while (head < before.size() && head < after.size() &&
           next.sameDrawing(after[head], previous, before[head]))
        ++head;
    size_t tail = 0;
    // Limited to what the head left over, so no primitive is matched twice. For [A] against [A, A]
    // the head takes one, the tail none, and the second A counts as added.
    while (tail < before.size() - head && tail < after.size() - head &&
           next.sameDrawing(after[after.size() - 1 - tail], previous,
                            before[before.size() - 1 - tail]))
        ++tail;
    auto kept = [&](size_t a, size_t b) {
        if (after[a].kind == Kind::Quad || after[a].kind == Kind::Polygon)
            add(next.changedShown(after[a], before[b].textureVersion));
    };
    for (size_t i = 0; i < head; ++i) kept(i, i);
    for (size_t i = 0; i < tail; ++i) kept(after.size() - 1 - i, before.size() - 1 - i);
    // Between them, primitives drawn alike in the same order still cover their pixels as
    // before (a painted layer's tiles gaining a rectangle leave its others as they were):
    // only those without a partner, old or new, mark their bounds. Partners are found in
    // order, so every pixel covered only by partners is drawn by the same primitives in the
    // same order.
    std::unordered_map<uint64_t, std::vector<size_t>> olds;
    // Indices go in ascending, which the binary search below relies on.
    for (size_t i = head; i < before.size() - tail; ++i)
        olds[previous.drawingKey(before[i])].push_back(i);
    std::vector<bool> partnered(before.size(), false);
    size_t nextOld = head;  // the first old primitive that can still be a partner
    // Order matters because overlapping primitives blend differently when swapped. For [A, B]
    // becoming [B, A], B pairs with old index 1 and `nextOld` becomes 2, so A finds no partner and
    // both its new and its old bounds are marked.
    for (size_t i = head; i < after.size() - tail; ++i) {
        auto found = olds.find(next.drawingKey(after[i]));
        size_t partner = kNone;
        if (found != olds.end()) {
            const std::vector<size_t>& at = found->second;
            for (auto it = std::lower_bound(at.begin(), at.end(), nextOld); it != at.end(); ++it) {
                if (next.sameDrawing(after[i], previous, before[*it])) {
                    partner = *it;
                    break;
                }
            }
        }
        if (partner == kNone) {
            add(after[i].bounds);
            continue;
        }
        partnered[partner] = true;
        nextOld = partner + 1;
        kept(i, partner);
    }
    for (size_t i = head; i < before.size() - tail; ++i)
        if (!partnered[i]) add(before[i].bounds);
    return areas;
}

// Fields are mixed one by one, so padding, `first` and the texture version stay out of the key.
// Different primitives may share a key, so changedAreas confirms each candidate with sameDrawing.
uint64_t DrawList::drawingKey(const Primitive& p) const {
    // FNV-1a over what sameDrawing compares.
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](const void* data, size_t bytes) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) key = (key ^ b[i]) * 1099511628211ull;
    };
    mix(&p.kind, sizeof p.kind);
    mix(&p.blend, sizeof p.blend);
    mix(&p.textureSerial, sizeof p.textureSerial);
    mix(&p.count, sizeof p.count);
    mix(&p.bounds, sizeof p.bounds);
    if (p.kind == Kind::Disc) {
        mix(&discs_[p.first], sizeof(Disc));
    } else if (p.count > 0) {
        mix(&vertices_[p.first], sizeof(Vertex) * p.count);
    }
    return key;
}

}  // namespace engine
