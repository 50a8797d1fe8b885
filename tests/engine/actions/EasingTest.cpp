/*
 * Compares the easing curves with closed formulas computed separately in double precision, so a
 * slip in the engine's float code can't hide in the expected value. Curves and formulas sit in one
 * table that a single loop walks, with the two ends checked apart from the samples between them. A
 * second test pins the curves that leave the range 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actions/Easing.h"

namespace engine {
namespace {

constexpr double kPiD = 3.14159265358979323846;

// Each curve against its closed formula at sample points, written out independently.
TEST(EasingTest, CurvesMatchTheirFormulas) {
    struct Case {
        const char* name;
        std::function<float(float)> curve;
        std::function<double(double)> formula;
    };
    // Four parabolas that meet at height 1 where they join: at t = 1/2.75 both neighbours give 1.
    // The samples below reach all four.
    auto bounce = [](double t) {
        if (t < 1 / 2.75) return 7.5625 * t * t;
        if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
        if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
        return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
    };
    const Case cases[] = {
        {"out(2)", [](float t) { return easing::out(t, 2); },
         [](double t) { return std::sqrt(t); }},
        {"out(3)", [](float t) { return easing::out(t, 3); },
         [](double t) { return std::cbrt(t); }},
        {"in(2)", [](float t) { return easing::in(t, 2); }, [](double t) { return t * t; }},
        {"backIn", easing::backIn, [](double t) { return t * t * (2.70158 * t - 1.70158); }},
        {"bounceOut", easing::bounceOut, bounce},
        {"elasticOut(0.3)", [](float t) { return easing::elasticOut(t, 0.3f); },
         [](double t) {
             // The shift 0.075 is a quarter of the period 0.3.
             return std::pow(2.0, -10 * t) * std::sin((t - 0.075) * 2 * kPiD / 0.3) + 1;
         }},
        {"elasticIn(0.45)", [](float t) { return easing::elasticIn(t, 0.45f); },
         [](double t) {
             return -std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - 0.1125) * 2 * kPiD / 0.45);
         }},
    };
    const double samples[] = {0.1, 0.25, 0.3, 0.5, 0.7, 0.9, 0.99};
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve(0), 0, 1e-6) << c.name;
        // The ends need their own check because the elastic formulas miss them slightly:
        // elasticOut's gives about 1.0005 at t = 1, while the curve must return 1.
        EXPECT_NEAR(c.curve(1), 1, 1e-6) << c.name;
        for (double t : samples) {
            EXPECT_NEAR(c.curve(static_cast<float>(t)), c.formula(t), 1e-5)
                << c.name << " at " << t;
        }
    }
}

// By the formulas above, backIn(0.3) is about -0.08 and elasticOut(0.15, 0.3) about 1.35.
TEST(EasingTest, BackInDipsAndElasticOutOvershoots) {
    EXPECT_LT(easing::backIn(0.3f), 0);
    EXPECT_GT(easing::elasticOut(0.15f, 0.3f), 1);
}

}  // namespace
}  // namespace engine
