#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace glamtest {

// CI sets CI=true: there an input that is missing (the built asset tree, the conformance
// files) is a failure, since a skipped test would pass unseen; on a developer's machine it is
// a skip that names what is missing.
inline bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

}  // namespace glamtest

// In a test body or SetUp: fails (in CI) or skips (elsewhere) unless `present` holds.
#define GLAM_NEED_INPUT(present, what)               \
    do {                                             \
        if (!(present)) {                            \
            if (::glamtest::inCi()) {                \
                FAIL() << "missing in CI: " << what; \
            } else {                                 \
                GTEST_SKIP() << "missing: " << what; \
            }                                        \
        }                                            \
    } while (false)
