#pragma once

#include <memory>

#include "engine/core/Platform.h"
#include "engine/render/RenderSurface.h"
#include "hosts/common/AdStandIns.h"

namespace runner {

// The runner's platform: the view is an off-screen target of the window's size, and message
// boxes are only recorded (the default platform's behaviour). Each frame shows the ad
// stand-ins over the game, as the desktop does; `ads` must outlive the platform.
class RunnerPlatform : public engine::Platform {
public:
    explicit RunnerPlatform(const host::AdStandIns* ads = nullptr) : ads_(ads) {}
    bool createView(const std::string& name) override;
    engine::RenderSurface* surface() const override { return surface_.get(); }

private:
    const host::AdStandIns* ads_;
    std::unique_ptr<engine::RenderSurface> surface_;
};

}  // namespace runner
