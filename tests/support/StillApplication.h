#pragma once

#include "engine/app/Application.h"
#include "engine/core/Context.h"
#include "engine/core/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace glamtest {

// An application that shows one empty scene and stops and starts its frames with the
// lifecycle: the least a host needs to drive.
class StillApplication : public engine::Application {
public:
    bool onLaunched() override {
        auto& ctx = engine::Context::current();
        ctx.platform().createView("Test");
        ctx.director().runWithScene(engine::Scene::create());
        return true;
    }
    void onBackground() override { engine::Context::current().director().stopAnimation(); }
    void onForeground() override { engine::Context::current().director().startAnimation(); }
};

}  // namespace glamtest
