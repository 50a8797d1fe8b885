#pragma once

#include <memory>

#include "engine/core/Platform.h"
#include "engine/render/RenderSurface.h"
#include "hosts/common/AdStandIns.h"

namespace web {

// The page's platform: the view is the page's canvas (WebGL), each frame shows the ad
// stand-ins over the game as the desktop's window does, and a message box is a notice over
// the page. `ads` must outlive the platform.
class WebPlatform : public engine::Platform {
public:
    explicit WebPlatform(const host::AdStandIns& ads) : ads_(ads) {}
    bool createView(const std::string& name) override;
    void showMessageBox(const std::string& text, const std::string& title) override;
    engine::RenderSurface* surface() const override { return surface_.get(); }

private:
    const host::AdStandIns& ads_;
    std::unique_ptr<engine::RenderSurface> surface_;
};

}  // namespace web
