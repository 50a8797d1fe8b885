#pragma once

#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

// A GL context that textures and render targets are made in. Every GL object holds a shared
// reference to its device, so the context outlives the last object that must be deleted in it,
// whatever order a host or a test tears things down in. Internal to the render module: code
// outside it only hands a renderer's device() on to the texture factories.
class GlDevice {
public:
    virtual ~GlDevice() = default;
    // Makes the context current on this thread if it is not already (cheap when it is).
    virtual void makeCurrent() = 0;

    // A fresh number for a render target, so caches can tell targets apart even when one is
    // freed and another gets its address.
    uint64_t nextTargetId() { return ++targetIds_; }

    // The renderer drawing with this device: a read-back of the window first sends what it
    // still batches, and a render texture made on the device is drawn into through it. Set
    // and cleared by the renderer.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    void flushBatches() {
        if (renderer_) renderer_->flush();
    }

    // Whether the driver counts a render target as still being drawn into after the pass that
    // drew it has finished, until it happens to reuse that pass's storage (Mesa's software
    // rasteriser: it reuses the first idle one, so in frames that start idle a pass that was
    // not the first can keep that mark indefinitely), and then makes every draw that samples
    // the target wait for all that the frame drew before it. A texture sampled every frame
    // is then better a copy of the target than the target's own texture.
    bool keepsDrawnTargetsBusy();

private:
    uint64_t targetIds_ = 0;
    Renderer* renderer_ = nullptr;
    int keepsDrawnTargetsBusy_ = -1;  // unknown until asked
};

}  // namespace engine
