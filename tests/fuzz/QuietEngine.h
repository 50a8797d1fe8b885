#pragma once

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/Context.h"

namespace fuzz {

// A fresh engine context for one input, with the log kept off stderr: the parsers log what
// they refuse, and a fuzzer feeds them little else. Nothing carries over from one input to
// the next, so every kept input replays alone exactly as it failed.
class QuietEngine {
public:
    explicit QuietEngine(engine::Context::Config config = {}) : context_(std::move(config)) {
        context_.log().setStderrEnabled(false);
    }
    engine::Context& context() { return context_; }

private:
    engine::Context context_;
};

}  // namespace fuzz
