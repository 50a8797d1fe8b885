#pragma once

#include <memory>

#include "engine/app/Platform.h"
#include "engine/render/RenderSurface.h"

namespace runner {

// The runner's platform: the view is an off-screen target of the window's size, and message
// boxes are only recorded (the default platform's behaviour).
class RunnerPlatform : public engine::Platform {
public:
    bool createView(const std::string& name) override;
    engine::RenderSurface* surface() const { return surface_.get(); }

private:
    std::unique_ptr<engine::RenderSurface> surface_;
};

}  // namespace runner
