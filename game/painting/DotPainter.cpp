#include "game/painting/DotPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TileMask.h"
#include "game/painting/PaintLayers.h"
#include "game/services/Art.h"

using engine::BlendFunc;
using engine::Rect;
using engine::Ref;
using engine::Vec2;

namespace painting {
namespace {

constexpr engine::Color4F kTransparent{0, 0, 0, 0};
constexpr engine::Color4F kOpaqueWhite{1, 1, 1, 1};
// Copies the source over the target's pixels, alpha included.
constexpr BlendFunc kReplace{BlendFunc::kOne, BlendFunc::kZero};
// Beyond the radius: the disc's antialiased rim.
constexpr float kRimPixels = 2;
// Dots of a line half a radius apart: the edge between two of them dips by 3 % of the radius,
// less than a pixel for the game's brushes, so the line shows no beads.
constexpr float kSpacingPerRadius = 0.5f;
constexpr float kSmallestSpacing = 1;
// A jump longer than this many dots (a finger put down far away without an end in between)
// is stamped with that many, so that one move's cost stays bounded.
constexpr int kMostDotsPerLine = 512;

// The whole pixels of a `width` x `height` layer within `reach` of `centre`; empty when none.
Rect pixelBox(Vec2 centre, float reach, float width, float height) {
    float x0 = std::max(0.0f, std::floor(centre.x - reach));
    float y0 = std::max(0.0f, std::floor(centre.y - reach));
    float x1 = std::min(width, std::ceil(centre.x + reach));
    float y1 = std::min(height, std::ceil(centre.y + reach));
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect unionOf(const Rect& a, const Rect& b) {
    if (engine::isEmpty(a)) return b;
    if (engine::isEmpty(b)) return a;
    float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// `box` grown to whole tiles of the layer's tile mask: a draw that replaces whole tiles tells
// the layer exactly which of them still hold paint, so that the layer shows only those.
Rect tileAligned(const engine::RenderTexture& layer, const Rect& box) {
    const engine::TileMask* tiles = layer.texture()->tiles();
    return tiles ? tiles->wholeTilesAround(box) : box;
}

// A sprite showing `box` (layer pixels, y up) of `texture`, placed over that box. Render
// textures keep their bottom row first, pictures their top row; `height` is the height of
// what the texture covers in the layer, `origin` where that part starts in the texture.
Ref<engine::Sprite> window(const Ref<engine::Texture>& texture, Rect box, float height, Vec2 origin,
                           bool bottomUp, BlendFunc blend) {
    float firstRow = bottomUp ? box.minY() : height - box.maxY();
    auto sprite = engine::Sprite::createWithTexture(
        texture, {origin.x + box.minX(), origin.y + firstRow, box.size.width, box.size.height});
    if (!sprite) return nullptr;
    sprite->setFlippedY(bottomUp);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(box.origin);
    sprite->setBlendFunc(blend);
    sprite->setFiltering(engine::Filter::Nearest);  // one to one: copy, never blur
    return sprite;
}

// The part of `picture` that lies over `box`, drawn as the picture itself would draw there.
Ref<engine::Sprite> pictureWindow(const engine::Sprite& picture, Rect box) {
    engine::Size size = picture.contentSize();
    Rect covered = intersection(box, {0, 0, size.width, size.height});
    if (engine::isEmpty(covered) || !picture.texture()) return nullptr;
    auto look = window(picture.texture(), covered, size.height, picture.textureRect().origin, false,
                       picture.blendFunc());
    if (look) {
        look->setOpacity(picture.opacity());
        look->setColor(picture.color());
    }
    return look;
}

}  // namespace

DotPainter::DotPainter(Ref<engine::RenderTexture> paintLayer)
    : paint_(std::move(paintLayer)),
      coverage_(Art::renderTexture(paint_->pixelWidth(), paint_->pixelHeight())) {}

void DotPainter::restart() {
    coverage_->clear(kTransparent);
    drawnOpacity_.reset();
    lastDot_.reset();
}

void DotPainter::paintDot(engine::DotNode& dots, Vec2 dot, float radius,
                          const engine::Sprite& picture) {
    paintDots(dots, {dot}, radius, picture);
}

void DotPainter::paintLineTo(engine::DotNode& dots, Vec2 dot, float radius,
                             const engine::Sprite& picture) {
    std::vector<Vec2> points = lastDot_ ? lineDots(*lastDot_, dot, radius) : std::vector{dot};
    lastDot_ = dot;
    paintDots(dots, points, radius, picture);
}

std::vector<Vec2> DotPainter::lineDots(Vec2 from, Vec2 to, float radius) {
    float spacing = std::max(kSmallestSpacing, radius * kSpacingPerRadius);
    float length = (to - from).length();
    int count = std::clamp(int(std::ceil(length / spacing)), 1, kMostDotsPerLine);
    std::vector<Vec2> points;
    points.reserve(size_t(count));
    for (int i = 1; i <= count; ++i) {
        float t = float(i) / float(count);
        points.push_back(from + (to - from) * t);
    }
    return points;
}

// The dots go into the coverage as one node and into the paint layer as one box: the
// segment's, so a fast move costs what it covers, and a slow one what a single dot does.
void DotPainter::paintDots(engine::DotNode& dots, const std::vector<Vec2>& points, float radius,
                           const engine::Sprite& picture) {
    auto drawn = engine::DotNode::create();
    drawn->setPosition(dots.position());
    drawn->setRotation(dots.rotation());
    drawn->setScale(dots.scaleX(), dots.scaleY());
    drawn->setAnchorPoint(dots.anchorPoint());
    drawn->setCaching(false);
    float width = float(paint_->pixelWidth()), height = float(paint_->pixelHeight());
    float scale = std::max(std::abs(dots.scaleX()), std::abs(dots.scaleY()));
    engine::Affine toLayer = dots.nodeToParentTransform();
    Rect box;
    for (Vec2 dot : points) {
        dots.addDot(dot, radius, kOpaqueWhite);
        drawn->addDot(dot, radius, kOpaqueWhite);
        box =
            unionOf(box, pixelBox(toLayer.apply(dot), radius * scale + kRimPixels, width, height));
    }
    if (engine::isEmpty(box)) return;
    drawInto(*coverage_, *drawn);

    if (drawnOpacity_ && *drawnOpacity_ != picture.opacity()) {
        redrawAll(picture);
        return;
    }
    drawBox(tileAligned(*paint_, box), picture);
    drawnOpacity_ = picture.opacity();
}

void DotPainter::drawBox(Rect box, const engine::Sprite& picture) {
    float height = float(paint_->pixelHeight());
    auto coverage = window(coverage_->texture(), box, height, {0, 0}, true, kReplace);
    auto look = pictureWindow(picture, box);
    paint_->begin();
    if (coverage) paint_->drawNode(*coverage);
    if (look) paint_->drawNode(*look);
    paint_->end();
}

void DotPainter::redrawAll(const engine::Sprite& picture) {
    Rect whole{0, 0, float(paint_->pixelWidth()), float(paint_->pixelHeight())};
    paint_->beginWithClear(kTransparent);
    auto coverage = window(coverage_->texture(), whole, whole.size.height, {0, 0}, true,
                           BlendFunc::premultipliedOver());
    if (coverage) paint_->drawNode(*coverage);
    if (auto look = pictureWindow(picture, whole)) paint_->drawNode(*look);
    paint_->end();
    drawnOpacity_ = picture.opacity();
}

}  // namespace painting
