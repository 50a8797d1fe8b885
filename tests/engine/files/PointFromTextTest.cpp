/*
 * Runs `pointFromText` over a table of texts, each paired with the vector it must give, and names
 * the text when a case fails.
 */
#include <gtest/gtest.h>

#include "engine/base/Value.h"

namespace engine {
namespace {

struct PointCase {
    const char* text;
    Vec2 expected;
};

class PointFromText : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointFromText, ReadsDataFilePoints) {
    EXPECT_EQ(pointFromText(GetParam().text), GetParam().expected) << GetParam().text;
}

// Several malformed texts hold a readable pair, such as `{1,2}x` and `{1,2,3}`, so expecting the
// origin there shows that no partly read value comes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointFromText,
    ::testing::Values(PointCase{"{1,2}", {1, 2}}, PointCase{"{-320.5,480}", {-320.5f, 480}},
                      PointCase{"{ 10 , -2.5 }", {10, -2.5f}}, PointCase{"  {3,4}  ", {3, 4}},
                      PointCase{"{1e2,0}", {100, 0}},
                      // Malformed text reads as the origin.
                      PointCase{"", {0, 0}}, PointCase{"{1,2", {0, 0}}, PointCase{"1,2}", {0, 0}},
                      PointCase{"{1;2}", {0, 0}}, PointCase{"{a,b}", {0, 0}},
                      PointCase{"{1,2}x", {0, 0}}, PointCase{"{1,2,3}", {0, 0}},
                      PointCase{"{,2}", {0, 0}}, PointCase{"{1 2,3}", {0, 0}}));

}  // namespace
}  // namespace engine
