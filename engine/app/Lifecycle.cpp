#include "engine/app/Lifecycle.h"

#include "engine/app/Application.h"
#include "engine/base/HeapPolicy.h"
#include "engine/core/Context.h"
#include "engine/files/SettingsStore.h"
#include "engine/scene/Director.h"

namespace engine {

Lifecycle::Lifecycle(Application& app, Context& context, Clock& clock)
    : app_(app), context_(context), clock_(clock), loop_(context.director(), clock) {}

bool Lifecycle::launch() {
    clock_.restart();
    return app_.onLaunched();
}

void Lifecycle::enterBackground() {
    if (background_) return;
    background_ = true;
    if (observer_) observer_(true);
    app_.onBackground();
    // A phone ends a backgrounded application without telling it, so what was set so far
    // goes to the disk now: the end hook alone would never run.
    (void)context_.settings().flush();
    // It also ends first whoever holds the most: the memory kept free for the next pictures
    // goes back to the system (it is faulted in again after the return, once).
    releaseFreeMemory();
}

void Lifecycle::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (observer_) observer_(false);
    clock_.restart();
    app_.onForeground();
}

bool Lifecycle::runFrame() {
    return loop_.runFrame();
}

bool Lifecycle::hasEnded() const {
    return context_.director().hasEnded();
}

}  // namespace engine
