#pragma once

#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {

// A context with a running scene, and touches queued the way hosts queue them (view
// coordinates), given as scene points.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        scene = Scene::create();
        director().runWithScene(scene);
    }

    Director& director() { return ctx.director(); }
    InputDispatcher& input() { return ctx.input(); }
    void frame() { director().step(1.0 / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    void began(Vec2 p, int id = 1) { input().queueTouchBegan(id, director().sceneToView(p)); }
    void moved(Vec2 p, int id = 1) { input().queueTouchMoved(id, director().sceneToView(p)); }
    void ended(Vec2 p, int id = 1) { input().queueTouchEnded(id, director().sceneToView(p)); }
    // A whole tap, delivered in one frame.
    void tap(Vec2 p) {
        began(p);
        ended(p);
        frame();
    }

    // A plain node standing in for a picture.
    static Ref<Node> picture(float w, float h) {
        auto n = Node::create();
        n->setContentSize({w, h});
        return n;
    }

    Context ctx;
    Ref<Scene> scene;
};

}  // namespace engine::test
