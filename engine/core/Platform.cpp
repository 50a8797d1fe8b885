/*
 * Stands in for a windowing system: createView only stores the name and succeeds, while
 * showMessageBox needs a current context, which Context::current() asserts.
 */
#include "engine/core/Platform.h"

#include "engine/base/EventLog.h"
#include "engine/core/Context.h"

namespace engine {

void Platform::showMessageBox(const std::string& text, const std::string& title) {
    Context::current().events().record("messagebox", {{"title", title}, {"text", text}});
}

bool Platform::createView(const std::string& name) {
    setViewMade(name);
    return true;
}

std::unique_ptr<Platform> createDefaultPlatform() {
    return std::make_unique<Platform>();
}

}  // namespace engine
