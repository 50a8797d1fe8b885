/*
 * Checks the conversion between engine::Value and ordered JSON in both directions, and the reader
 * that takes one JSON value off the front of a longer text. The conversion tests watch key order
 * and which kind a number ends up as. The reader's cases expect either the offset just past the
 * value or a fragment of the error.
 */
#include "engine/base/ValueJson.h"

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
    // Indexing an absent key creates it, and the first push makes it a list; the nested assignment
    // below builds a map in the same way.
    v["list"].push(1);
    v["list"].push("two");
    v["nested"]["Value"] = false;

    auto json = engine::toJson(v);
    // Keys come out sorted, not in the order they were set: "text" was set first and is printed
    // last.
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
    // "7.0" stays real although it is whole. 18446744073709551615 is 2^64 - 1, too large for a
    // signed 64-bit integer, so it becomes a real instead of wrapping.
    for (const Case& c : {Case{"7", Value::Type::Integer}, Case{"7.0", Value::Type::Real},
                          Case{"18446744073709551615", Value::Type::Real},
                          Case{"{}", Value::Type::Map}, Case{"[]", Value::Type::Vector}}) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(engine::fromJson(nlohmann::ordered_json::parse(c.json)).type(), c.type);
    }
}

}  // namespace

namespace {

// A value read from the front of a text: where it ends, and why not when it cannot be read.
TEST(ValueJson, ReadsOneValueFromTheFrontOfATextAndKnowsWhereItEnds) {
    struct Case {
        std::string text;
        bool read;
        // Counted from the start of the text, skipped blanks included: two blanks and an
        // 18-character array end at 20.
        size_t end;         // when read
        const char* error;  // a part of it, when not
    };
    // The limit from both sides: 64 levels are still read, 65 are the first to be refused.
    const std::string deep = std::string(64, '[') + std::string(64, ']');
    const std::string tooDeep = std::string(65, '[') + std::string(65, ']');
    const Case cases[] = {
        {"{} # comment", true, 2, ""},
        {"  [1, {\"a\": \"]} #\"}] rest", true, 20, ""},
        {"\"a \\\" quote\" x", true, 12, ""},
        {"true false", true, 4, ""},
        {"-1.5e3", true, 6, ""},
        {deep, true, deep.size(), ""},
        {tooDeep, false, 0, "nested deeper than 64 levels"},
        // Far too deep to walk with the stack: refused by the scan before any parse.
        {std::string(50'000, '[') + std::string(50'000, ']'), false, 0, "nested deeper"},
        {"{\"a\": }", false, 0, "not valid JSON"},
        {"[1, 2", false, 0, "not valid JSON"},
        {"{]", false, 0, "not valid JSON"},
        {"   ", false, 0, "no value"},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters, so that a failure in the 100,000-bracket case does not flood the
        // output.
        SCOPED_TRACE(c.text.substr(0, 40));
        engine::JsonRead r = engine::readJsonValue(c.text);
        ASSERT_EQ(r.value.has_value(), c.read) << r.error;
        if (c.read) {
            EXPECT_EQ(r.end, c.end);
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
    }
    // Brackets and "#" inside a string are text: they must neither close the array early nor be
    // lost from the value.
    EXPECT_EQ(
        engine::readJsonValue("  [1, {\"a\": \"]} #\"}] rest").value->asVector()[1].stringAt("a"),
        "]} #");
}

}  // namespace
