#include "engine/platform/sdl/WindowSurface.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/render/GlCheck.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

void report(const std::string& text) {
    if (Context* ctx = Context::currentOrNull()) ctx->log().error("render", text);
}

class SdlDevice final : public GlDevice {
public:
    SdlDevice(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~SdlDevice() override { SDL_GL_DeleteContext(context_); }
    void makeCurrent() override {
        if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
    }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

const char* kCopyVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position, 0.0, 1.0);
})";

const char* kCopyFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_texture, v_uv); })";

// An SDL window's GL context. Frames are drawn into a framebuffer the window's size and copied
// to the window in present().
class WindowSurface final : public RenderSurface {
public:
    WindowSurface(SDL_Window* window, std::shared_ptr<GlDevice> device,
                  std::shared_ptr<RenderTarget> target)
        : window_(window),
          device_(std::move(device)),
          target_(std::move(target)),
          copy_(kCopyVertex, kCopyFragment, {"a_position", "a_uv"}) {}
    ~WindowSurface() override { device_->makeCurrent(); }

    Size pixelSize() const override { return {float(target_->width()), float(target_->height())}; }
    Image readPixels() override { return target_->readPixels(); }
    std::shared_ptr<GlDevice> device() const override { return device_; }
    std::shared_ptr<RenderTarget> windowTarget() const override { return target_; }

    void present() override {
        device_->makeCurrent();
        device_->flushBatches();
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The renderer turns blending off for draws that replace; leave it as it was.
        GLboolean blended = glIsEnabled(GL_BLEND);
        glDisable(GL_BLEND);
        // A clip the renderer holds cuts its own drawing, not the copy to the screen.
        GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        // The renderer sets the viewport only when it binds a target, so the next frame would
        // be drawn through the window's viewport into the game's frame: zoomed and cropped
        // once the window is no longer the game's size. Put the frame's own back afterwards.
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The frame keeps the size the game was laid out for; a window resized since shows
        // it scaled and centred between black bars.
        int drawableW = 0, drawableH = 0;
        SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
        Rect box = letterbox(pixelSize(), {float(drawableW), float(drawableH)});
        if (box.size.width != drawableW || box.size.height != drawableH) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // The whole window is the viewport; the quad covers the box (GL's y counts from the
        // bottom, the letterbox's from the top).
        glViewport(0, 0, drawableW, drawableH);
        float x0 = box.minX() / drawableW * 2 - 1, x1 = box.maxX() / drawableW * 2 - 1;
        float y0 = 1 - box.maxY() / drawableH * 2, y1 = 1 - box.minY() / drawableH * 2;
        const float corners[] = {x0, y0, x1, y0, x0, y1, x1, y1};
        glUseProgram(copy_.name());
        glBindTexture(GL_TEXTURE_2D, target_->texture()->glName());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        static const float uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, uvs);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        if (blended) glEnable(GL_BLEND);
        if (scissored) glEnable(GL_SCISSOR_TEST);
        GLAM_GL_CHECK("present");
        SDL_GL_SwapWindow(window_);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }

private:
    SDL_Window* window_;
    std::shared_ptr<GlDevice> device_;
    std::shared_ptr<RenderTarget> target_;
    ShaderProgram copy_;
};

}  // namespace

std::unique_ptr<RenderSurface> createWindowSurface(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        report(str("cannot create a GLES 2 context for the window: ", SDL_GetError()));
        return nullptr;
    }
    auto device = std::make_shared<SdlDevice>(window, context);
    device->makeCurrent();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    auto target = RenderTarget::create(device, width, height);
    if (!target) return nullptr;
    return std::make_unique<WindowSurface>(window, std::move(device), std::move(target));
}

}  // namespace engine
