#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Color.h"

namespace glamtest {

// Whether every channel of `actual` lies within `tolerance` of `expected` (llvmpipe's
// blending is within 1 of exact), saying both colours when it does not.
inline ::testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected,
                                            int tolerance) {
    auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << ") is not within " << tolerance << " of (" << int(expected.r) << ","
           << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
}

}  // namespace glamtest
