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

}  // namespace runner
