#pragma once

#include <memory>
#include <string>

namespace engine {

// What the operating system offers the game beyond drawing, sound and input: for now the
// system message box. Hosts supply their own; the default records the box in the event log.
class Platform {
public:
    virtual ~Platform() = default;
    // Shows a message without blocking the frame loop.
    virtual void showMessageBox(const std::string& text, const std::string& title);
};

std::unique_ptr<Platform> createDefaultPlatform();

}  // namespace engine
