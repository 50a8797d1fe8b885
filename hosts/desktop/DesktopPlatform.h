#pragma once

#include <memory>

#include "engine/app/SurfaceAttributes.h"
#include "engine/base/Geometry.h"
#include "engine/core/Platform.h"
#include "engine/render/RenderSurface.h"

struct SDL_Window;

namespace engine {
class Scene;
}

namespace desktop {

class Placards;

// The desktop's platform: the view is an SDL2 window (made on request, titled with the view
// name, of the size the command line asked for) and the message box is a placard over the
// game, recorded in the event log like everywhere else.
class DesktopPlatform : public engine::Platform {
public:
    DesktopPlatform(engine::Size windowSize, engine::SurfaceAttributes attributes,
                    Placards& placards);
    ~DesktopPlatform() override;

    void showMessageBox(const std::string& text, const std::string& title) override;
    bool createView(const std::string& name) override;

    // Draws the running scene again as it stands, with the placards over it, and shows it:
    // the frame the window shows while the game is held (an ad over it), no time passing.
    void redraw();

    SDL_Window* window() const { return window_; }
    engine::RenderSurface* surface() const override { return surface_.get(); }

private:
    void drawFrame(engine::Scene& scene);

    engine::Size windowSize_;
    engine::SurfaceAttributes attributes_;
    Placards& placards_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::RenderSurface> surface_;
};

}  // namespace desktop
