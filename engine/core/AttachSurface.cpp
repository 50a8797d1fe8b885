#include "engine/core/AttachSurface.h"

#include "engine/core/Context.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/SaveQueue.h"
#include "engine/scene/Director.h"

namespace engine {

void attachSurface(Context& context, RenderSurface& surface) {
    bool hadRenderer = context.renderer() != nullptr;
    auto installed = std::make_unique<GlRenderer>(surface.device(), surface.windowTarget());
    installed->saves().setThreads(context.config().workerThreads);
    installed->saves().reportTo(context.log(), context.events());
    context.setRenderer(std::move(installed));
    Director& director = context.director();
    director.setWindowSize(surface.pixelSize());
    // Both look the renderer up each frame, so a later attach replaces it cleanly; the hook
    // is added once because the director cannot remove hooks. Saves complete before the
    // frame's input: a save that a touch asks for is never completed in the touch's frame.
    if (!hadRenderer) {
        director.prependFrameStartHook([&context] {
            if (Renderer* renderer = context.renderer()) renderer->completeSaves();
        });
    }
    director.setDrawer([&context](Scene& scene) {
        if (Renderer* renderer = context.renderer()) renderer->drawScene(scene);
    });
}

}  // namespace engine
