#include "engine/app/NativeEntry.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "game/shell/GameApplication.h"

namespace {

// The process-wide owner the native entry contract asks for: the platform creates the
// application through this one function and expects the object to outlive every call it
// makes afterwards. It is the only object the game keeps outside the engine context.
std::unique_ptr<GameApplication>& applicationHolder() {
    static std::unique_ptr<GameApplication> holder;
    return holder;
}

}  // namespace

GLAM_NATIVE_ENTRY engine::Application* glamNativeInit(void) {
    engine::Context::current().log().debug("main",
                                           "native part starting: creating the application");
    auto& holder = applicationHolder();
    holder.reset();  // an application already held is destroyed first
    holder = std::make_unique<GameApplication>();
    return holder.get();
}
