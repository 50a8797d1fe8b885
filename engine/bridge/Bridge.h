#pragma once

// STUB: the native bridge arrives with its own module work.
namespace engine {

class Bridge {
public:
    Bridge() = default;
};

}  // namespace engine
