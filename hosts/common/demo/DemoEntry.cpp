// The native entry point of programs built with the engine demo instead of the game.
#include <memory>

#include "engine/app/NativeEntry.h"
#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "hosts/common/demo/DemoApplication.h"

namespace {

// The process-wide owner of the application object that the entry point's shape calls for:
// the object must outlive every host callback, and a host holds only a plain pointer.
std::unique_ptr<engine::Application>& applicationSlot() {
    static std::unique_ptr<engine::Application> slot;
    return slot;
}

}  // namespace

GLAM_NATIVE_ENTRY engine::Application* glamNativeInit(void) {
    if (engine::Context* ctx = engine::Context::currentOrNull()) {
        ctx->log().debug("main", "native entry: starting the engine demo");
    }
    auto& slot = applicationSlot();
    slot.reset();
    slot = std::make_unique<demo::DemoApplication>();
    return slot.get();
}
