#include "engine/scene/Scene.h"

#include <cassert>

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

Director* directorOf(const Node& node) {
    const Node* root = &node;
    while (root->parent()) root = root->parent();
    auto* scene = dynamic_cast<const Scene*>(root);
    return scene ? scene->director() : nullptr;
}

Director& runningDirectorOf(const Node& node) {
    Director* director = directorOf(node);
    assert(director && "this node has entered no scene a director runs (Director::runWithScene)");
    return *director;
}

}  // namespace engine
