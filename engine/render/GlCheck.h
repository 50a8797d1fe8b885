#pragma once

namespace engine {

// Logs every pending GL error, naming `where`. Debug builds check after each group of GL
// calls (GLAM_GL_CHECK); every build checks once a frame, so no error goes unreported.
void checkGlErrors(const char* where);

}  // namespace engine

#ifdef NDEBUG
#define GLAM_GL_CHECK(where) ((void)0)
#else
#define GLAM_GL_CHECK(where) ::engine::checkGlErrors(where)
#endif
