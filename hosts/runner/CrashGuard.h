#pragma once

#include <functional>
#include <string>

namespace runner {

// Runs a script's play in a child process so that a crash, too, ends the run with the line it
// happened on: the child notes each line it starts in memory shared with the parent, and the
// parent, which does nothing else, reports a child that died ("crashed while running line N")
// or failed without saying why (a sanitizer's report). No signal handler and no global state
// is needed, and whatever the crash corrupted dies with the child. The child is bound to the
// parent's life (a parent-death signal), so killing the runner leaves no run behind.
class CrashGuard {
public:
    // What the child runs; `progress(line)` marks the line it is at, `reported()` that it has
    // printed its own error.
    struct Child {
        std::function<void(int line)> progress;
        std::function<void()> reported;
    };

    // Returns the exit status to leave with.
    static int run(const std::string& scriptName, const std::function<int(const Child&)>& play);
};

}  // namespace runner
