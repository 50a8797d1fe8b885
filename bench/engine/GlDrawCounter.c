/* Counts the GL draw calls of a library that looks its GL functions up through EGL (SDL does):
 * loaded in place of libEGL (SDL_VIDEO_EGL_DRIVER), it hands out counting wrappers for
 * glDrawArrays and glDrawElements and forwards every other look-up to the real EGL, which it
 * links so that its other functions resolve there. Only the benchmark program uses it. */
#define _GNU_SOURCE
#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <string.h>

typedef void (*Proc)(void);

static unsigned long drawCalls;
static void (*realDrawArrays)(GLenum, GLint, GLsizei);
static void (*realDrawElements)(GLenum, GLsizei, GLenum, const void*);

unsigned long glamCountedDrawCalls(void) {
    return drawCalls;
}

static void countDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++drawCalls;
    realDrawArrays(mode, first, count);
}

static void countDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++drawCalls;
    realDrawElements(mode, count, type, indices);
}

Proc eglGetProcAddress(const char* name) {
    Proc (*real)(const char*) = (Proc(*)(const char*))dlsym(RTLD_NEXT, "eglGetProcAddress");
    if (!real) return NULL;
    if (strcmp(name, "glDrawArrays") == 0) {
        realDrawArrays = (void (*)(GLenum, GLint, GLsizei))real(name);
        return (Proc)countDrawArrays;
    }
    if (strcmp(name, "glDrawElements") == 0) {
        realDrawElements = (void (*)(GLenum, GLsizei, GLenum, const void*))real(name);
        return (Proc)countDrawElements;
    }
    return real(name);
}
