/*
 * Puts the game on the page's canvas and paints every frame in one order: scene, ads over it, then
 * the frame's end.
 */
#include "hosts/web/WebPlatform.h"

#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/core/Context.h"
#include "engine/platform/web/CanvasSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "hosts/web/PageCalls.h"

namespace web {

bool WebPlatform::createView(const std::string& name) {
    engine::Context& ctx = engine::Context::current();
    surface_ = engine::createCanvasSurface(ctx.director().windowSize());
    // Without a surface, nothing is attached and no drawer is set.
    if (!surface_) return false;
    engine::attachSurface(ctx, *surface_);
    // The drawer keeps `this` and a reference to the context, so both must live as long as it can
    // be called.
    ctx.director().setDrawer([&ctx, this](engine::Scene& scene) {
        engine::Renderer* renderer = ctx.renderer();
        if (!renderer) return;
        renderer->drawScene(scene);
        ads_.draw(*renderer, surface_->pixelSize());
        renderer->finishFrame();
    });
    setViewMade(name);
    return true;
}

void WebPlatform::showMessageBox(const std::string& text, const std::string& title) {
    engine::Platform::showMessageBox(text, title);  // the event log's record
    glam_page_notice(title.c_str(), text.c_str());
}

}  // namespace web
