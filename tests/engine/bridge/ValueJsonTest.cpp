/*
 * Checks that values survive the trip to JSON and back with their kinds intact. One test
 * round-trips a map with every kind of entry, the other parses single JSON texts and looks at the
 * type they get.
 */
#include "engine/core/ValueJson.h"

#include <gtest/gtest.h>

namespace {

using engine::Value;

TEST(ValueJson, RoundTripsEveryKind) {
    Value v;
    v["text"] = "hé";
    v["int"] = int64_t{-5};
    v["real"] = 0.25;
    v["flag"] = true;
    v["none"] = nullptr;
    v["list"].push(1);
    v["list"].push("two");
    v["nested"]["Value"] = false;

    auto json = engine::toJson(v);
    // Keys come out in sorted order, not in the order they were set above.
    EXPECT_EQ(
        json.dump(),
        R"({"flag":true,"int":-5,"list":[1,"two"],"nested":{"Value":false},"none":null,"real":0.25,"text":"hé"})");
    EXPECT_EQ(engine::fromJson(json), v);
}

TEST(ValueJson, NumbersKeepTheirKind) {
    struct Case {
        const char* json;
        Value::Type type;
    };
    // 7.0 stays real though it is whole, and 2^64 - 1 does not fit a signed 64-bit integer, so it
    // becomes a real.
    for (const Case& c : {Case{"7", Value::Type::Integer}, Case{"7.0", Value::Type::Real},
                          Case{"18446744073709551615", Value::Type::Real},
                          Case{"{}", Value::Type::Map}, Case{"[]", Value::Type::Vector}}) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(engine::fromJson(nlohmann::ordered_json::parse(c.json)).type(), c.type);
    }
}

}  // namespace
