#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/core/Context.h"

namespace engine {
namespace {

// Collects warnings so tests can see what the reading rule logs.
struct LogCapture {
    explicit LogCapture(Context& ctx) : ctx_(ctx) {
        ctx.log().setStderrEnabled(false);
        id_ = ctx.log().addSink([this](LogLevel level, std::string_view, std::string_view text) {
            if (level >= LogLevel::Warning) lines.emplace_back(text);
        });
    }
    ~LogCapture() { ctx_.log().removeSink(id_); }
    Context& ctx_;
    int id_;
    std::vector<std::string> lines;
};

Value sampleEntry() {
    Value v;
    v["Item Code"] = 104;
    v["Mask Size"] = 30.5;
    v["Has Paritcles"] = true;
    v["Prefix"] = "Makeup/Eyes/";
    v["Position"] = "{ 12.5 , -3 }";
    v["Whole"] = 7;
    v["Huge"] = int64_t{5000000000};
    Value list;
    list.push(1);
    list.push("two");
    v["List"] = list;
    return v;
}

TEST(ValueTest, PresentKeysReadAsTheirType) {
    Context ctx;
    Value v = sampleEntry();
    EXPECT_EQ(v.intAt("Item Code"), 104);
    EXPECT_DOUBLE_EQ(v.realAt("Mask Size"), 30.5);
    EXPECT_TRUE(v.boolAt("Has Paritcles"));
    EXPECT_EQ(v.stringAt("Prefix"), "Makeup/Eyes/");
    EXPECT_EQ(v.pointAt("Position"), Vec2(12.5f, -3.0f));
    EXPECT_EQ(v.vectorAt("List").size(), 2u);
    // An integer is a number: reading it as a real converts.
    EXPECT_DOUBLE_EQ(v.realAt("Whole"), 7.0);
}

TEST(ValueTest, MissingKeysReadEmptyWithoutComplaint) {
    Context ctx;
    LogCapture log(ctx);
    Value v = sampleEntry();
    EXPECT_EQ(v.intAt("Nope"), 0);
    EXPECT_DOUBLE_EQ(v.realAt("Nope"), 0.0);
    EXPECT_FALSE(v.boolAt("Nope"));
    EXPECT_EQ(v.stringAt("Nope"), "");
    EXPECT_EQ(v.pointAt("Nope"), Vec2());
    EXPECT_TRUE(v.vectorAt("Nope").empty());
    EXPECT_TRUE(v.mapAt("Nope").empty());
    EXPECT_FALSE(v.has("Nope"));
    EXPECT_TRUE(log.lines.empty());
}

TEST(ValueTest, WrongTypesReadEmptyAndAreLoggedOnce) {
    Context ctx;
    LogCapture log(ctx);
    Value v = sampleEntry();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v.intAt("Prefix"), 0);            // text read as integer
        EXPECT_EQ(v.stringAt("Item Code"), "");     // integer read as text
        EXPECT_FALSE(v.boolAt("Whole"));            // integer read as boolean
        EXPECT_EQ(v.intAt("Mask Size"), 0);         // a real does not truncate
        EXPECT_TRUE(v.vectorAt("Prefix").empty());  // text read as array
        EXPECT_EQ(v.intAt("Huge"), 0);              // no wrapping round to some other int
    }
    EXPECT_EQ(log.lines.size(), 6u) << "each mismatch is reported once, not on every read";
    // A value that is not a map has no keys.
    EXPECT_EQ(Value(5).intAt("x"), 0);
}

TEST(ValueTest, PointFromText) {
    struct Case {
        const char* text;
        Vec2 expected;
    };
    const Case cases[] = {
        {"{1,2}", {1, 2}},     {"{ 1 , 2 }", {1, 2}}, {"{-3.5,4e1}", {-3.5f, 40}},
        {"  {0,0}  ", {0, 0}}, {"{1,2", {0, 0}},      {"1,2", {0, 0}},
        {"{1;2}", {0, 0}},     {"{a,b}", {0, 0}},     {"", {0, 0}},
        {"{1,2}x", {0, 0}},    {"{1,2,3}", {0, 0}},   {"{,}", {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(pointFromText(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace engine
