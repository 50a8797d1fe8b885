/*
 * Gives scenes and layers one shared starting placement. The size is read from the director's
 * window once, at construction, and only if a context exists.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Context.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

void placeLikeAScreen(Node& node) {
    node.setIgnoresAnchorForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    if (Context* ctx = Context::currentOrNull()) node.setContentSize(ctx->director().windowSize());
}

}  // namespace

Scene::Scene() {
    placeLikeAScreen(*this);
}

Layer::Layer() {
    placeLikeAScreen(*this);
}

}  // namespace engine
