/*
 * Drains pending GL errors into the engine log, reading at most eight in one call.
 */
#include "engine/render/GlCheck.h"

#include <GLES2/gl2.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Context.h"

namespace engine {

void checkGlErrors(const char* where) {
    // Bounded: a lost context can report errors for ever.
    for (int i = 0; i < 8; ++i) {
        // Reading an error also clears it, so errors are used up even when no engine context is
        // there to log them.
        GLenum error = glGetError();
        if (error == GL_NO_ERROR) return;
        if (Context* ctx = Context::currentOrNull()) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%04x", error);
            ctx->log().once(LogLevel::Error, "render", str("GL error ", code, " in ", where));
        }
    }
}

}  // namespace engine
