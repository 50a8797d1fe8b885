#include "engine/render/GlCheck.h"

#include <GLES2/gl2.h>

#include <cstdio>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"

namespace engine {

void checkGlErrors(const char* where) {
    // Bounded: a lost context can report errors for ever.
    for (int i = 0; i < 8; ++i) {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR) return;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        reportOnce(LogLevel::Error, "render", str("GL error ", code, " in ", where),
                   WithoutEngine::Dropped);
    }
}

}  // namespace engine
