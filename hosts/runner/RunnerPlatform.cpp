#include "hosts/runner/RunnerPlatform.h"

#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/core/Context.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace runner {

bool RunnerPlatform::createView(const std::string& name) {
    engine::Context& ctx = engine::Context::current();
    surface_ = engine::createHeadlessSurface(ctx.director().windowSize());
    if (!surface_) {
        ctx.log().error("runner", "no off-screen GL context: nothing can be drawn");
        return false;
    }
    engine::attachSurface(ctx, *surface_);
    // The run's clock is fixed, so saves finish at a fixed frame too, never by thread timing.
    ctx.renderer()->setDeterministic(true);
    if (ads_) {
        // The drawer holds this and a reference to ctx, so both must outlive its use.
        ctx.director().setDrawer([&ctx, this](engine::Scene& scene) {
            engine::Renderer* renderer = ctx.renderer();
            if (!renderer) return;
            renderer->drawScene(scene);
            ads_->draw(*renderer, surface_->pixelSize());
            renderer->finishFrame();
        });
    }
    setViewMade(name);
    return true;
}

}  // namespace runner
