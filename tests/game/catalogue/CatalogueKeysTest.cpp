// The tables that are at once a catalogue's reader and its schema: each field's type is its
// key's, and a record reads as the game always has (missing or mistyped: the empty value).
#include "game/catalogue/CatalogueKeys.h"

#include <gtest/gtest.h>

#include <string>

#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Context.h"

namespace {

using catalogue::KeyRole;
using catalogue::KeyType;
using catalogue::Need;
using engine::Value;

// One field of every type a key can have.
struct Sample {
    std::string text;
    int number = 0;
    float real = 0;
    bool flag = false;
    engine::Vec2 point;
    Value::Vector list;

    static const catalogue::Fields<Sample>& catalogueFields() {
        // A row is a key name, the field it fills and then, where wanted, a need and either a role
        // or a range. Rows that leave these out come back as optional and plain, as Flag and List
        // show below. Being a function-local static, the table is built once, on first use.
        static const catalogue::Fields<Sample> fields = {
            {"Text", &Sample::text, Need::Required, KeyRole::Label},
            {"Number", &Sample::number, Need::Optional, catalogue::Range{1, 7}},
            {"Real", &Sample::real, Need::Optional, catalogue::kTurns},
            {"Flag", &Sample::flag},
            {"Point", &Sample::point, Need::Optional, KeyRole::File},
            {"List", &Sample::list},
        };
        return fields;
    }
};

// Nothing in the table names a type: it follows from the member pointer, int giving Integer, Vec2
// giving Point and Value::Vector giving Array. Keys come back in table order, which the index loop
// relies on.
TEST(CatalogueKeys, EachKeyTakesItsTypeFromItsField) {
    std::vector<catalogue::KeySpec> keys = catalogue::keysOf(Sample::catalogueFields());
    struct Expected {
        const char* name;
        KeyType type;
        bool required;
        KeyRole role;
    };
    const Expected expected[] = {
        {"Text", KeyType::Text, true, KeyRole::Label},
        {"Number", KeyType::Integer, false, KeyRole::Plain},
        {"Real", KeyType::Real, false, KeyRole::Plain},
        {"Flag", KeyType::Boolean, false, KeyRole::Plain},
        {"Point", KeyType::Point, false, KeyRole::File},
        {"List", KeyType::Array, false, KeyRole::Plain},
    };
    // Has to stop the test on a mismatch, because the loop indexes expected by the size of keys.
    ASSERT_EQ(keys.size(), std::size(expected));
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(keys[i].name, expected[i].name);
        EXPECT_EQ(keys[i].type, expected[i].type);
        EXPECT_EQ(keys[i].required, expected[i].required);
        EXPECT_EQ(keys[i].role, expected[i].role);
    }
    EXPECT_EQ(keys[1].min, 1);
    EXPECT_EQ(keys[1].max, 7);
    EXPECT_EQ(keys[2].min, -360);
    EXPECT_EQ(keys[3].min, std::numeric_limits<int>::min()) << "no range: an int's";
}

TEST(CatalogueKeys, ARecordReadsEachKeyAsItsTypeAndAnythingElseAsEmpty) {
    engine::Context ctx;
    ctx.log().setStderrEnabled(false);
    Value good;
    good["Text"] = "Blush";
    good["Number"] = 3;
    good["Real"] = 12.5;
    good["Flag"] = true;
    // The braces are part of the format; spaces inside them are allowed.
    good["Point"] = "{ 10, -2.5 }";
    good["List"] = Value(Value::Vector{Value(1), Value("a")});
    auto read = catalogue::readEntry<Sample>(good);
    EXPECT_EQ(read.text, "Blush");
    EXPECT_EQ(read.number, 3);
    EXPECT_FLOAT_EQ(read.real, 12.5f);
    EXPECT_TRUE(read.flag);
    EXPECT_EQ(read.point, (engine::Vec2{10, -2.5f}));
    EXPECT_EQ(read.list.size(), 2u);

    Value wholeReal;
    wholeReal["Real"] = 20;  // a whole number where a real is asked for
    EXPECT_FLOAT_EQ(catalogue::readEntry<Sample>(wholeReal).real, 20);

    // Text is not turned into numbers, flags or bare points: "3", "YES" and "10,20" without braces
    // all read as empty. Real is left out, so it covers a missing key.
    Value mistyped;
    mistyped["Text"] = 5;
    mistyped["Number"] = "3";
    mistyped["Flag"] = "YES";
    mistyped["Point"] = "10,20";
    mistyped["List"] = "a";
    // An entry that is not a dictionary at all has to give the same empty record as one whose keys
    // are all unusable.
    for (const Value& entry : {mistyped, Value(), Value("not a dictionary")}) {
        auto empty = catalogue::readEntry<Sample>(entry);
        EXPECT_EQ(empty.text, "");
        EXPECT_EQ(empty.number, 0);
        EXPECT_EQ(empty.real, 0);
        EXPECT_FALSE(empty.flag);
        EXPECT_EQ(empty.point, (engine::Vec2{0, 0}));
        EXPECT_TRUE(empty.list.empty());
    }
}

}  // namespace
