#pragma once

namespace desktop {

// Sends standard error to /dev/null while it lives. SDL's video and audio start-up reach
// libraries (Xlib, ALSA, PulseAudio) that print their own lines straight to file 2; the
// program says what matters in one line of its own instead. Nothing happens when `quiet` is
// false (--verbose).
class QuietStderr {
public:
    explicit QuietStderr(bool quiet);
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace desktop
