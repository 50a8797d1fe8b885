/*
 * Adds up a parsed script's frames and shots without playing it, from each command's kind and
 * values.
 */
#include "hosts/runner/RunPlan.h"

#include <algorithm>

namespace runner {

using Kind = Command::Kind;

uint64_t framesOf(const Command& c) {
    switch (c.kind) {
        case Kind::Wait:
            return framesFor(c.seconds);
        case Kind::Frames:
            return c.frames;
        case Kind::Tap:
        case Kind::Key:
            return 2;
        case Kind::Drag:
            // At least one move frame, even for zero seconds: 0 gives 1 + 2 = 3 frames, and 0.5
            // gives 30 + 2 = 32.
            return std::max<uint64_t>(framesFor(c.seconds), 1) + 2;
        default:
            return 0;
    }
}

uint64_t totalFrames(const Script& script) {
    uint64_t total = 0;
    for (const Command& c : script.commands) total += framesOf(c);
    return total;
}

uint64_t shotCount(const Script& script) {
    return static_cast<uint64_t>(
        std::count_if(script.commands.begin(), script.commands.end(),
                      [](const Command& c) { return c.kind == Kind::Shot; }));
}

}  // namespace runner
