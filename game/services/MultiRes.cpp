/*
 * Converts reference-screen positions, lengths and node scales to the current window through two
 * ratios, one per axis. On a 1280 x 1440 window they are 2 and 1.5, so getMultiResStretch(100,
 * 100) gives (200, 150) and getMultiResAvg(100) gives 175. The node methods multiply the node's
 * present scale by the same ratios and differ in how they combine the two axes.
 */
#include "game/services/MultiRes.h"

#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using engine::Context;

engine::Size MultiRes::windowSize() {
    Context* ctx = Context::currentOrNull();
    return ctx ? ctx->director().windowSize() : engine::Size();
}

float MultiRes::ratioX() {
    return windowSize().width / kReferenceWidth;
}
float MultiRes::ratioY() {
    return windowSize().height / kReferenceHeight;
}

float MultiRes::getMultiResX(float x) {
    return ratioX() * x;
}
float MultiRes::getMultiResY(float y) {
    return ratioY() * y;
}
engine::Vec2 MultiRes::getMultiResStretch(float x, float y) {
    return {ratioX() * x, ratioY() * y};
}
float MultiRes::getMultiResAvg(float v) {
    return (ratioX() * v + ratioY() * v) * 0.5f;
}

void MultiRes::doMultiResStretch(engine::Node* node) {
    if (!node) return;
    float sx = node->scaleX(), sy = node->scaleY();
    node->setScale(sx * ratioX(), sy * ratioY());
}

void MultiRes::doMultiResStretch540(engine::Node* node) {
    if (!node) return;
    float sx = node->scaleX(), sy = node->scaleY();
    float w = windowSize().width;
    // Only the width is measured against 540 here; the height keeps the usual reference. A
    // 1080-pixel-wide window scales x by 2, where doMultiResStretch() would use 1.6875.
    node->setScale(sx * (w / 540.0f), sy * ratioY());
}

void MultiRes::doMultiResAverage(engine::Node* node) {
    if (!node) return;
    float sx = node->scaleX(), sy = node->scaleY();
    // One value goes to both axes, so a node that had different x and y scales loses that
    // difference. Scale 1 at ratios 2 and 1.5 becomes 1.75.
    node->setScale((sx * ratioX() + sy * ratioY()) * 0.5f);
}

void MultiRes::doMultiResMax(engine::Node* node) {
    if (!node) return;
    float a = node->scaleX() * ratioX(), b = node->scaleY() * ratioY();
    // The node's own scales take part in the choice, not just the window's ratios: scales 1 and 2
    // at ratios 2 and 1.5 compare 2 with 3, and both axes get 3.
    node->setScale(a > b ? a : b);
}

void MultiRes::doMultiResMin(engine::Node* node) {
    if (!node) return;
    float a = node->scaleX() * ratioX(), b = node->scaleY() * ratioY();
    node->setScale(a < b ? a : b);
}

// The 540 variant has no mode name, so it can only be reached by calling it directly.
void MultiRes::applyMode(engine::Node* node, std::string_view mode) {
    if (mode == "Stretch") {
        doMultiResStretch(node);
    } else if (mode == "Average") {
        doMultiResAverage(node);
    } else if (mode == "Max") {
        doMultiResMax(node);
    } else if (mode == "Min") {
        doMultiResMin(node);
    }
}
