/*
 * Gives an SDL window a GLES 2 context and a surface to draw on. The factory creates the context,
 * hands it to a device object that owns it, and makes a framebuffer of the window's drawable size.
 * On each present the finished frame is copied from that framebuffer to the window, and the
 * buffers are swapped.
 */
#include "engine/platform/sdl/WindowSurface.h"

#include <SDL2/SDL.h>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/render/FramebufferSurface.h"
#include "engine/render/GlDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenCopy.h"

namespace engine {
namespace {

void reportError(const std::string& text) {
    report(LogLevel::Error, "render", text, WithoutEngine::Dropped);
}

class SdlDevice final : public GlDevice {
public:
    SdlDevice(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~SdlDevice() override { SDL_GL_DeleteContext(context_); }
    void makeCurrent() override {
        // Switching contexts is costly, so the call is skipped when this one is already current.
        if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
    }
    bool drawsFromClientMemory() const override { return true; }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

// An SDL window's GL context. Frames are drawn into a framebuffer the window's size and copied
// to the window in present().
class WindowSurface final : public FramebufferSurface {
public:
    WindowSurface(SDL_Window* window, std::shared_ptr<GlDevice> device,
                  std::shared_ptr<RenderTarget> target)
        : FramebufferSurface(std::move(device), std::move(target)), window_(window) {}
    // This body runs before the members and the base class are destroyed, so the GL objects they
    // release are deleted with their own context current.
    ~WindowSurface() override { glDevice().makeCurrent(); }

    void present() override {
        finishFrame();
        int drawableW = 0, drawableH = 0;
        // Asked anew each frame, in pixels, because the window may have been resized since the
        // framebuffer was made.
        SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
        copy_.copy(target(), {float(drawableW), float(drawableH)});
        SDL_GL_SwapWindow(window_);
    }

private:
    SDL_Window* window_;
    ScreenCopy copy_;
};

}  // namespace

std::unique_ptr<RenderSurface> createWindowSurface(SDL_Window* window) {
    if (!window) return nullptr;
    // SDL reads these attributes when it creates a context, so they must come before that call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        reportError(str("cannot create a GLES 2 context for the window: ", SDL_GetError()));
        return nullptr;
    }
    // The device owns the context from here on; if the target fails below, dropping the device
    // deletes it.
    auto device = std::make_shared<SdlDevice>(window, context);
    device->makeCurrent();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    auto target = RenderTarget::create(device, width, height);
    if (!target) return nullptr;
    return std::make_unique<WindowSurface>(window, std::move(device), std::move(target));
}

}  // namespace engine
