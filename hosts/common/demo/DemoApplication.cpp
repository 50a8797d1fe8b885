/*
 * Starts the engine demo on whichever context is current. Launch makes the view if the host has
 * none yet, sets the frame rate and runs the demo scene; background and foreground then stop and
 * restart the animation.
 */
#include "hosts/common/demo/DemoApplication.h"

#include "engine/core/Context.h"
#include "engine/core/Platform.h"
#include "engine/scene/Director.h"
#include "hosts/common/demo/DemoScene.h"

namespace demo {

void DemoApplication::configureSurface(engine::SurfaceAttributes& attributes) {
    attributes = engine::SurfaceAttributes{};  // 8-8-8-8, depth 24, stencil 8, no multisampling
}

bool DemoApplication::onLaunched() {
    engine::Context& ctx = engine::Context::current();
    // The view comes before the scene, which is laid out from the director's window size; if no
    // view can be made, the launch fails here.
    if (!ctx.platform().hasView() && !ctx.platform().createView("GlamParlor")) return false;
    ctx.director().setAnimationInterval(1.0 / 60);
    ctx.director().runWithScene(DemoLayer::scene());
    return true;
}

void DemoApplication::onBackground() {
    engine::Context::current().director().stopAnimation();
}

void DemoApplication::onForeground() {
    engine::Context::current().director().startAnimation();
}

}  // namespace demo
