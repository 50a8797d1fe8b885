#pragma once

#include <cstdint>

#include "hosts/runner/Script.h"

namespace runner {

// How long a script runs, known before it starts: every command's frames are fixed by the
// script alone (a tap is two frames, a drag its moves plus two), so the total can be checked
// against a limit and shown as progress.
uint64_t framesOf(const Command& command);
uint64_t totalFrames(const Script& script);
uint64_t shotCount(const Script& script);

// The longest game time a script may run unless the user raises it: an hour of frames,
// which no demo needs and which a slip (`wait 86400`) would spend hours on.
constexpr double kDefaultMaxSeconds = 3600;

}  // namespace runner
