#pragma once

#include <functional>

#include "engine/app/FrameLoop.h"

namespace engine {

class Application;
class Context;

// Drives an application object through a host's life: launch, frames, background and
// foreground, end. Both hosts use it, so the desktop and the headless runner behave alike.
//
// In the background the frame loop holds still (no updates, no draws, timers frozen) and
// the clock is restarted on return, so no time passes for the game while it was away and
// the first frame back is as long as a normal one, never a jump.
//
// Going to the background flushes the settings store, after the application's own
// onBackground: the system may kill a backgrounded process at any moment without ending it.
class Lifecycle {
public:
    Lifecycle(Application& app, Context& context, Clock& clock);

    // Calls onLaunched; false when the application would not start.
    [[nodiscard]] bool launch();
    void enterBackground();
    void enterForeground();
    // Told of every change between background and foreground (true: to the background), for
    // recording a play. One observer; an empty function removes it.
    void setObserver(std::function<void(bool background)> observer) {
        observer_ = std::move(observer);
    }
    bool inBackground() const { return background_; }

    // One frame; false once the application has ended (Director::end), after which the host
    // leaves its loop.
    bool runFrame();
    bool hasEnded() const;

private:
    Application& app_;
    Context& context_;
    Clock& clock_;
    FrameLoop loop_;
    bool background_ = false;
    std::function<void(bool)> observer_;
};

}  // namespace engine
