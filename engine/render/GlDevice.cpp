/*
 * Asks the driver for its name on the first call and remembers the answer; a null name counts as
 * no.
 */
#include "engine/render/GlDevice.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

bool GlDevice::keepsDrawnTargetsBusy() {
    if (keepsDrawnTargetsBusy_ < 0) {
        makeCurrent();
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        keepsDrawnTargetsBusy_ = name && std::strstr(name, "llvmpipe") ? 1 : 0;
    }
    return keepsDrawnTargetsBusy_ == 1;
}

}  // namespace engine
