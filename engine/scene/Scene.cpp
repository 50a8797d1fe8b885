/*
 * Places scenes and layers by their bottom-left corner while they turn about their centre, and
 * finds the director for any node by climbing to its root.
 */
#include "engine/scene/Scene.h"

#include <cassert>

#include "engine/scene/Director.h"

namespace engine {
namespace {

void placeLikeAScreen(Node& node) {
    node.setIgnoresAnchorForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
}

}  // namespace

Scene::Scene() {
    placeLikeAScreen(*this);
}

void Scene::setDirector(Director* director) {
    director_ = director;
    if (director) setContentSize(director->windowSize());
}

Layer::Layer(Size size) {
    placeLikeAScreen(*this);
    setContentSize(size);
}

Director* directorOf(const Node& node) {
    const Node* root = &node;
    while (root->parent()) root = root->parent();
    // A detached subtree has a plain node as its root, so the cast gives null and its nodes have
    // no director.
    auto* scene = dynamic_cast<const Scene*>(root);
    return scene ? scene->director() : nullptr;
}

Director& runningDirectorOf(const Node& node) {
    Director* director = directorOf(node);
    assert(director && "this node has entered no scene a director runs (Director::runWithScene)");
    return *director;
}

}  // namespace engine
