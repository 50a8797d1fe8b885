#include "engine/platform/egl/EglDevice.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Context.h"

namespace engine {
namespace {

void report(const std::string& text) {
    if (Context* ctx = Context::currentOrNull()) ctx->log().error("render", text);
}

// EGL hands out one display per platform, and initialising it again is harmless, so every
// device asks for it afresh. It is never terminated: Mesa keeps driver state for the display
// until the process ends (terminating it is what makes its shutdown leak), and the OS frees
// it at exit.
EGLDisplay surfacelessDisplay() {
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        report("EGL has no surfaceless platform");
        return EGL_NO_DISPLAY;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    EGLDisplay display =
        // No native display: a null pointer (EGL_DEFAULT_DISPLAY is an integer in some
        // EGL headers, which this pointer parameter does not take).
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        report("cannot initialise the surfaceless EGL display");
        return EGL_NO_DISPLAY;
    }
    return display;
}

class EglDevice final : public GlDevice {
public:
    EglDevice(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
    ~EglDevice() override {
        if (eglGetCurrentContext() == context_) {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(display_, context_);
    }
    void makeCurrent() override {
        if (eglGetCurrentContext() != context_) {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        }
    }

private:
    EGLDisplay display_;
    EGLContext context_;
};

}  // namespace

std::shared_ptr<GlDevice> createSurfacelessDevice() {
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) return nullptr;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        report("EGL cannot bind OpenGL ES");
        return nullptr;
    }
    // No surface type: this context draws into framebuffers only.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,     8, EGL_GREEN_SIZE,      8,
                                       EGL_BLUE_SIZE,    8, EGL_ALPHA_SIZE,      8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        report("EGL has no RGBA8 GLES 2 configuration");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        report("cannot create a GLES 2 context");
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        report("cannot make the surfaceless GLES 2 context current");
        return nullptr;
    }
    return std::make_shared<EglDevice>(display, context);
}

}  // namespace engine
