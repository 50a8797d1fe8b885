// The web build's GL device: a WebGL 1 context on the page's canvas. Frames are drawn into
// framebuffers as everywhere; the canvas surface copies them to the canvas, the off-screen
// one (scripts played in the page) keeps them there.
#include <emscripten/html5.h>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/platform/web/WebGlDevice.h"

namespace engine {
namespace {

class WebGlDevice final : public GlDevice {
public:
    explicit WebGlDevice(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) : context_(context) {}
    ~WebGlDevice() override { emscripten_webgl_destroy_context(context_); }
    void makeCurrent() override {
        if (emscripten_webgl_get_current_context() != context_)
            emscripten_webgl_make_context_current(context_);
    }

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
};

}  // namespace

std::shared_ptr<GlDevice> createCanvasDevice(const char* canvasSelector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The game draws opaque frames into its own framebuffer and copies them; the canvas
    // needs no alpha, depth, stencil or multisampling of its own.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = true;
    attributes.preserveDrawingBuffer = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvasSelector, &attributes);
    if (context <= 0) {
        report(LogLevel::Error, "render",
               str("this browser offers no WebGL context (", context, ")"), WithoutEngine::Dropped);
        return nullptr;
    }
    auto device = std::make_shared<WebGlDevice>(context);
    device->makeCurrent();
    return device;
}

}  // namespace engine
