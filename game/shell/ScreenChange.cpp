#include "game/shell/ScreenChange.h"

#include "engine/core/Context.h"
#include "engine/scene/Director.h"

namespace {

engine::Director& director() { return engine::Context::current().director(); }

}  // namespace

void ScreenChange::replace(engine::Ref<engine::Scene> next) {
    if (next) director().replaceScene(std::move(next));
}

// TODO(transitions): fade and cross-fade replace at once until the engine's screen
// transitions are in; only the look of the change differs, the screen that follows is the same.
void ScreenChange::fade(double /*seconds*/, engine::Ref<engine::Scene> next) {
    replace(std::move(next));
}

void ScreenChange::crossFade(double /*seconds*/, engine::Ref<engine::Scene> next) {
    replace(std::move(next));
}
