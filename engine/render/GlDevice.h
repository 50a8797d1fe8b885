#pragma once

#include <cstdint>

namespace engine {

// A GL context that textures and render targets are made in. Every GL object holds a shared
// reference to its device, so the context outlives the last object that must be deleted in it,
// whatever order a host or a test tears things down in. Internal to the render module.
class GlDevice {
public:
    virtual ~GlDevice() = default;
    // Makes the context current on this thread if it is not already (cheap when it is).
    virtual void makeCurrent() = 0;

    // A fresh number for a render target, so caches can tell targets apart even when one is
    // freed and another gets its address.
    uint64_t nextTargetId() { return ++targetIds_; }

    // The renderer drawing with this device, so that a read-back of the window can first send
    // what is still batched. Set and cleared by the renderer.
    class Batcher {
    public:
        virtual void flush() = 0;

    protected:
        ~Batcher() = default;
    };
    void setBatcher(Batcher* batcher) { batcher_ = batcher; }
    Batcher* batcher() const { return batcher_; }
    void flushBatches() {
        if (batcher_) batcher_->flush();
    }

private:
    uint64_t targetIds_ = 0;
    Batcher* batcher_ = nullptr;
};

}  // namespace engine
