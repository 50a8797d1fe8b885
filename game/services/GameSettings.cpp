#include "game/services/GameSettings.h"

#include "engine/core/Context.h"
#include "engine/files/SettingsStore.h"

namespace settings {
namespace {

engine::SettingsStore& store() {
    return engine::Context::current().settings();
}

}  // namespace

bool read(BoolKey key) {
    return store().getBool(key.name, key.fallback);
}
int read(IntKey key) {
    return store().getInt(key.name, key.fallback);
}
std::string read(StringKey key) {
    return store().getString(key.name, key.fallback);
}

void write(BoolKey key, bool value) {
    store().setBool(key.name, value);
}
void write(IntKey key, int value) {
    store().setInt(key.name, value);
}
void write(StringKey key, std::string_view value) {
    store().setString(key.name, value);
}

void flush() {
    // A failed write is logged by the store and leaves the last flushed state on the disk;
    // the switch still holds for this session, which is all the player can see.
    (void)store().flush();
}

}  // namespace settings
