#include "engine/platform/egl/EglDevice.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/render/LoadedLibraries.h"

namespace engine {
namespace {

void reportError(const std::string& text) {
    report(LogLevel::Error, "render", text, WithoutEngine::Dropped);
}

// EGL hands out one display per platform, and eglTerminate ends it for everyone, so the
// devices share it through one reference-counted owner: the last device gone terminates it.
// Terminating is what stops the driver's threads (llvmpipe keeps its rasteriser and queue
// threads for as long as the display is initialised); a process that ended with them running
// would have them still at work through static destruction and the sanitizer's leak check.
class SurfacelessDisplay {
public:
    explicit SurfacelessDisplay(EGLDisplay display) : display_(display) {}
    ~SurfacelessDisplay() {
        keepLoadedLibrariesMapped();  // the driver's leftovers keep their module names
        eglTerminate(display_);
        eglReleaseThread();
    }
    SurfacelessDisplay(const SurfacelessDisplay&) = delete;
    SurfacelessDisplay& operator=(const SurfacelessDisplay&) = delete;
    EGLDisplay handle() const { return display_; }

private:
    EGLDisplay display_;
};

std::shared_ptr<SurfacelessDisplay> openSurfacelessDisplay() {
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        reportError("EGL has no surfaceless platform");
        return nullptr;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return nullptr;
    EGLDisplay display =
        // No native display: a null pointer (EGL_DEFAULT_DISPLAY is an integer in some
        // EGL headers, which this pointer parameter does not take).
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        reportError("cannot initialise the surfaceless EGL display");
        return nullptr;
    }
    return std::make_shared<SurfacelessDisplay>(display);
}

// The display every living device holds; opened again after the last one has gone. GL is
// driven from one thread, so no lock.
std::shared_ptr<SurfacelessDisplay> surfacelessDisplay() {
    static std::weak_ptr<SurfacelessDisplay> shared;
    std::shared_ptr<SurfacelessDisplay> display = shared.lock();
    if (!display) {
        display = openSurfacelessDisplay();
        shared = display;
    }
    return display;
}

class EglDevice final : public GlDevice {
public:
    EglDevice(std::shared_ptr<SurfacelessDisplay> display, EGLContext context)
        : display_(std::move(display)), context_(context) {}
    ~EglDevice() override {
        if (eglGetCurrentContext() == context_) {
            eglMakeCurrent(display_->handle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(display_->handle(), context_);
    }
    void makeCurrent() override {
        if (eglGetCurrentContext() != context_) {
            eglMakeCurrent(display_->handle(), EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        }
    }
    bool drawsFromClientMemory() const override { return true; }

private:
    std::shared_ptr<SurfacelessDisplay> display_;
    EGLContext context_;
};

}  // namespace

std::shared_ptr<GlDevice> createSurfacelessDevice() {
    std::shared_ptr<SurfacelessDisplay> shared = surfacelessDisplay();
    if (!shared) return nullptr;
    EGLDisplay display = shared->handle();
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        reportError("EGL cannot bind OpenGL ES");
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
        reportError("EGL has no RGBA8 GLES 2 configuration");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        reportError("cannot create a GLES 2 context");
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        reportError("cannot make the surfaceless GLES 2 context current");
        return nullptr;
    }
    return std::make_shared<EglDevice>(std::move(shared), context);
}

}  // namespace engine
