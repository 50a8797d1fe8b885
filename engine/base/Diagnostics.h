#pragma once

#include <string_view>

namespace engine {

// Reports data of an unexpected type once, through the running engine's log (or stderr when
// no engine runs). Lets the base types report without knowing the engine context.
void reportDataOnce(std::string_view text);

}  // namespace engine
