#pragma once

#include <memory>
#include <string>

namespace engine {

class RenderSurface;

// What the operating system offers the game beyond drawing, sound and input: the view the
// game draws into and the system message box. Hosts supply their own; the default one
// stands for a view without pixels and records message boxes in the event log.
class Platform {
public:
    virtual ~Platform() = default;

    // Shows a message without blocking the frame loop.
    virtual void showMessageBox(const std::string& text, const std::string& title);

    // Whether the view the game draws into exists yet.
    virtual bool hasView() const { return hasView_; }
    // Makes the view, named `name` (a desktop shows it as the window title). False when no
    // view can be made (logged by the host).
    virtual bool createView(const std::string& name);
    const std::string& viewName() const { return viewName_; }
    // Where the view's frames go once it is made; null for a view without pixels. The host
    // session presents each frame drawn on it.
    virtual RenderSurface* surface() const { return nullptr; }

protected:
    void setViewMade(const std::string& name) {
        viewName_ = name;
        hasView_ = true;
    }

private:
    std::string viewName_;
    bool hasView_ = false;
};

std::unique_ptr<Platform> createDefaultPlatform();

}  // namespace engine
