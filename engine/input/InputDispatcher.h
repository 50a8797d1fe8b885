#pragma once

// STUB: touch and key dispatch arrive with their own module work.
namespace engine {

class InputDispatcher {
public:
    InputDispatcher() = default;
};

}  // namespace engine
