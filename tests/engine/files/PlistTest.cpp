/*
 * Checks the XML property list reader and writer: which texts become which values, which are
 * refused and at what line, and whether written text reads back equal. Most reading cases sit in
 * two tables, good and bad, each run by one parameterized test through parse(), which names every
 * input "test.plist". The remaining tests cover number limits, duplicate keys, depth and size
 * limits, the writer, typed reads of a parsed map and loading through a FileSystem. Tests that
 * check logging create a QuietContext before they parse or read.
 */
#include "engine/files/Plist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "FilesTestSupport.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

using testing_files::QuietContext;
using testing_files::ScratchDir;

// Only a view of the characters: the text must outlive the span.
std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The fixed file name is what errors and log lines are expected to start with.
std::optional<Value> parse(std::string_view text, PlistError* error = nullptr) {
    return parsePlist(bytesOf(text), "test.plist", error);
}

// Lets expected maps be written as nested literals.
Value map(std::initializer_list<std::pair<const std::string, Value>> entries) {
    return Value(Value::Map(entries));
}

Value vec(std::initializer_list<Value> items) {
    return Value(Value::Vector(items));
}

// `text` (ASCII or UTF-8 of two-byte characters at most) as UTF-16, with a byte-order mark.
std::string utf16(std::string_view text, bool bigEndian) {
    // The byte-order mark is U+FEFF in the byte order of the text, so a reader can tell the order
    // from the first two bytes.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        unsigned unit = c;
        // A lead byte of 0xC0 or more takes the next byte with it. For C3 A8, (0x03 << 6) | 0x28
        // gives 0xE8, the code of è. Three-byte characters would come out wrong, hence the limit
        // on the input.
        if (c >= 0xC0) unit = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(text[++i]) & 0x3Fu);
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // 0xE8 is written as 00 E8 in big-endian order and as E8 00 in little-endian order.
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// Kept as UTF-8 here and passed through utf16() before parsing, so that the encoding it declares
// is true of the bytes the parser gets. The è makes sure that more than ASCII is converted.
const std::string kUtf16Dict =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<plist version=\"1.0\">\n"
    "<dict><key>Name</key><string>Cr\xC3\xA8me</string><key>n</key><integer>3</integer></dict>\n"
    "</plist>\n";

struct GoodCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
    Value expected;
};

class PlistGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(PlistGood, ReadsAsValue) {
    PlistError error;
    auto value = parse(GetParam().text, &error);
    // Stops here on a refusal and prints the parser's own error, so the value is not dereferenced
    // when empty.
    ASSERT_TRUE(value) << error.describe();
    EXPECT_EQ(*value, GetParam().expected);
}

// The document type points to a file that these tests do not provide; parsing has to succeed
// without it.
const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist SYSTEM \"plist.dtd\">\n";

// Numbers, dates and base64 data may have white space around them, and data also loses the breaks
// inside it, while strings keep every space. A comment splits text without ending it, so 1<!--
// -->2 reads as 12. Integers above 2^63 - 1 are expected in the unsigned form, up to 2^64 - 1.
// Text such as {1,2} stays a string here. Line ends are normalized as XML demands, so \r\n inside
// a string arrives as \n.
INSTANTIATE_TEST_SUITE_P(
    Values, PlistGood,
    ::testing::Values(
        GoodCase{"WrappedDictWithDoctype",
                 kHeader +
                     "<plist version=\"1.0\">\n<dict>\n  <key>a</key>\n  <integer>-5</integer>\n"
                     "  <key>b</key><true/>\n  <key>c</key><false/>\n</dict>\n</plist>\n",
                 map({{"a", -5}, {"b", true}, {"c", false}})},
        GoodCase{"BareArrayWithoutWrapper", "<array><string>x</string><integer>0</integer></array>",
                 vec({"x", 0})},
        GoodCase{"Integers",
                 "<array><integer>42</integer><integer> -7 </integer><integer>+3</integer>"
                 "<integer>9223372036854775807</integer><integer>-9223372036854775808</integer>"
                 "</array>",
                 vec({42, -7, 3, std::numeric_limits<int64_t>::max(),
                      std::numeric_limits<int64_t>::min()})},
        GoodCase{"Reals",
                 "<array><real>1.5</real><real>-0.25</real><real>1e3</real><real>10</real>"
                 "<real>\n  2.5\n</real></array>",
                 vec({1.5, -0.25, 1000.0, 10.0, 2.5})},
        GoodCase{"StringsKeepTheirText",
                 "<array><string/><string>  two spaces  </string><string> </string>"
                 "<string>a &amp; b &lt;c&gt;</string><string><![CDATA[<raw>]]></string>"
                 "<string>a<!-- note -->b</string><string>Voice overs/1.mp3</string></array>",
                 vec({"", "  two spaces  ", " ", "a & b <c>", "<raw>", "ab", "Voice overs/1.mp3"})},
        GoodCase{"NestedContainers",
                 "<plist><array>\n<dict><key>list</key><array><dict/><array/>"
                 "<dict><key>p</key><string>{1,2}</string></dict></array></dict>\n"
                 "<array>\n</array></array></plist>",
                 vec({map({{"list", vec({Value(Value::Map{}), Value(Value::Vector{}),
                                         map({{"p", "{1,2}"}})})}}),
                      Value(Value::Vector{})})},
        GoodCase{"DateAndDataAsText",
                 "<dict><key>when</key><date> 2024-05-01T10:00:00Z </date>"
                 "<key>blob</key><data>\n  aGVs\n  bG8=\n</data></dict>",
                 map({{"when", "2024-05-01T10:00:00Z"}, {"blob", "aGVsbG8="}})},
        GoodCase{"CrLfLinesAndByteOrderMark",
                 "\xEF\xBB\xBF<plist>\r\n<string>a\r\nb</string>\r\n</plist>\r\n", Value("a\nb")},
        GoodCase{"Utf16LittleEndian", utf16(kUtf16Dict, false),
                 map({{"Name", "Cr\xC3\xA8me"}, {"n", 3}})},
        GoodCase{"Utf16BigEndian", utf16(kUtf16Dict, true),
                 map({{"Name", "Cr\xC3\xA8me"}, {"n", 3}})},
        GoodCase{"IntegersUpToTwoToTheSixtyFourMinusOne",
                 "<array><integer>9223372036854775808</integer>"
                 "<integer>+18446744073709551615</integer><integer>-0</integer></array>",
                 vec({Value::fromUnsigned(uint64_t{1} << 63),
                      Value::fromUnsigned(std::numeric_limits<uint64_t>::max()), 0})},
        GoodCase{"InfiniteReals", "<array><real>+infinity</real><real>-infinity</real></array>",
                 vec({std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity()})},
        GoodCase{"DataWithSpacesTabsAndLineBreaks",
                 "<array><data>aGVs\tbG8g\r\n  d29y bGQ=\n</data><data></data></array>",
                 vec({"aGVsbG8gd29ybGQ=", ""})},
        GoodCase{"DictRootWithoutPlist", "<dict><key>a</key><integer>1</integer></dict>",
                 map({{"a", 1}})},
        GoodCase{
            "CommentsAnywhere",
            "<!-- before -->\n<plist><!-- in plist --><dict><!-- in dict --><key>a<!-- in key -->b"
            "</key><!-- between --><integer>1<!-- in a number -->2</integer></dict><!-- after -->"
            "</plist><!-- at the end -->",
            map({{"ab", 12}})},
        GoodCase{"EmptyKeys",
                 "<dict><key></key><integer>1</integer><key>x</key><dict><key/>"
                 "<string>y</string></dict></dict>",
                 map({{"", 1}, {"x", map({{"", "y"}})}})},
        GoodCase{"DuplicateKeyKeepsTheLastValue",
                 "<dict><key>a</key><integer>1</integer><key>b</key><true/>"
                 "<key>a</key><string>last</string></dict>",
                 map({{"a", "last"}, {"b", true}})},
        GoodCase{"EveryKindOfReference",
                 "<string>&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#x1F600;</string>",
                 Value("&<>\"'AB\xF0\x9F\x98\x80")},
        GoodCase{"AmpersandsWhereTheyAreNoReference",
                 "<!DOCTYPE plist [ <!-- & --> ]>\n<!-- fish & chips -->\n<?note a & b?>\n"
                 "<string><![CDATA[fish & chips]]></string>",
                 Value("fish & chips")}),
    [](const auto& p) { return std::string(p.param.name); });

struct BadCase {
    const char* name;
    std::string text;
    // Counted from 1, and the line where the fault is found, not where the enclosing element
    // begins.
    int line;
    // Matched as a substring, so the rest of the wording may change without breaking the case.
    const char* message;  // a part of the error message
};

class PlistBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(PlistBad, IsRefusedWithItsLine) {
    PlistError error;
    // The error has to be filled in whenever parsing fails: file, line and message are each
    // checked below.
    EXPECT_FALSE(parse(GetParam().text, &error));
    EXPECT_EQ(error.file, "test.plist");
    EXPECT_EQ(error.line, GetParam().line) << error.describe();
    EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.describe();
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PlistBad,
    ::testing::Values(
        BadCase{"MismatchedEndTag", "<plist>\n<dict>\n<key>a</key>\n<string>x</strin>\n</dict>\n",
                4, "mismatch"},
        // Found where the input ends: on its last line.
        BadCase{"UnclosedAtEnd", "<plist>\n<array>\n<string>x</string>\n", 3, "mismatch"},
        BadCase{"BrokenAttribute", "<dict>\n\n<key a=>x</key>\n</dict>", 3, "attribute"},
        BadCase{"CrLfCountsLines", "<dict>\r\n\r\n<key a=>x</key>\r\n</dict>", 3, "attribute"},
        BadCase{"LoneCrCountsLines", "<dict>\r\r<key a=>x</key>\r</dict>", 3, "attribute"},
        BadCase{"Empty", "", 1, "document element"},
        BadCase{"UnknownElement", "<plist>\n<dict>\n<key>a</key>\n<bogus/>\n</dict></plist>", 4,
                "unknown element <bogus>"},
        BadCase{"NotAnInteger", "<array>\n<integer>12a</integer></array>", 2, "not an integer"},
        BadCase{"IntegerHasNoDigits", "<array>\n<integer> </integer></array>", 2, "not an integer"},
        BadCase{"IntegerTooLarge", "<array>\n\n<integer>18446744073709551616</integer></array>", 3,
                "not an integer"},
        BadCase{"IntegerTooSmall", "<array>\n<integer>-9223372036854775809</integer></array>", 2,
                "not an integer"},
        BadCase{"IntegerWithTrailingLetters", "<dict><key>n</key>\n<integer>12px</integer></dict>",
                2, "not an integer"},
        BadCase{"EntityWithoutSemicolon", "<array>\n<string>fish &amp chips</string></array>", 2,
                "\"&amp\" has no semicolon"},
        BadCase{"EntityWithoutSemicolonInAKey", "<dict>\n\n<key>R&amp;D &lt</key><true/></dict>", 3,
                "\"&lt\" has no semicolon"},
        BadCase{"CharacterReferenceWithoutSemicolon", "<string>\n&#65 </string>", 2,
                "no semicolon"},
        BadCase{"UnknownEntity", "<string>a&nbsp;b</string>", 1, "unknown entity \"&nbsp;\""},
        BadCase{"ReferenceToNoCharacter", "<array>\n<string>&#xD800;</string></array>", 2,
                "names no character"},
        BadCase{"BinaryPlist", std::string("bplist00\xD1\x01\x02Q", 12), 1,
                "binary property lists are not supported"},
        BadCase{"Utf16WithALoneSurrogate",
                std::string("\xFF\xFE<\0a\0>\0\n\0\x00\xD8<\0/\0a\0>\0", 20), 2, "lone surrogate"},
        BadCase{"Utf16OfAnOddLength", std::string("\xFE\xFF\0<\0", 5), 1, "odd number"},
        BadCase{"TextOutsideTheRoot", "<array/>\nstray", 2, "outside the root"},
        BadCase{"IntegerWithFraction", "<integer>1.5</integer>", 1, "not an integer"},
        BadCase{"NotAReal", "<array>\n<real>1.5.2</real></array>", 2, "not a real"},
        BadCase{"KeyWithoutValue", "<dict>\n<key>a</key>\n</dict>", 2, "key \"a\" has no value"},
        BadCase{"TwoKeysInARow", "<dict>\n<key>a</key>\n<key>b</key><true/></dict>", 2,
                "key \"a\" has no value"},
        BadCase{"ValueWithoutKey", "<dict>\n<key>a</key><true/>\n<false/></dict>", 3,
                "without a <key>"},
        BadCase{"KeyInArray", "<array>\n<key>a</key></array>", 2, "outside a dictionary"},
        BadCase{"TextInDict", "<dict>\n  hello\n</dict>", 2, "outside a value"},
        BadCase{"TwoRoots", "<array/>\n<array/>", 2, "more than one root"},
        BadCase{"ElementInString", "<array>\n<string>a<b/></string></array>", 2,
                "holds an element"},
        BadCase{"TextInTrue", "<array>\n<true>yes</true></array>", 2, "holds text"},
        BadCase{"BadBase64", "<array>\n\n<data>ab$c</data></array>", 3, "not base64"},
        BadCase{"EmptyPlist", "<plist>\n</plist>", 1, "holds no value"},
        BadCase{"TwoValuesInPlist", "<plist>\n<true/>\n<false/>\n</plist>", 3, "more than one"}),
    [](const auto& p) { return std::string(p.param.name); });

// NaN differs from itself, so comparing whole values cannot prove anything here and each item is
// tested with isnan. Both spellings are read, with or without spaces around them, and the writer
// uses the lower-case one.
TEST(PlistValues, NanReadsAndWritesBackAsNan) {
    auto value = parse("<array><real>nan</real><real> NaN </real></array>");
    ASSERT_TRUE(value);
    for (const Value& v : value->asVector()) EXPECT_TRUE(std::isnan(v.asReal()));
    EXPECT_NE(writePlist(*value).find("<real>nan</real>"), std::string::npos);
    Value infinite = vec({std::numeric_limits<double>::infinity()});
    // The writer puts the plus sign in front, a form that the table of good cases shows to be
    // readable.
    EXPECT_NE(writePlist(infinite).find("<real>+infinity</real>"), std::string::npos);
}

// An integer above 2^63 - 1 keeps its exact value in the unsigned form; read as a signed
// integer it reads as the default and is logged once; read as a real it is a number.
TEST(PlistValues, UnsignedIntegersAreKeptExactlyAndReadSignedAsTheDefault) {
    QuietContext quiet;
    auto value = parse(
        "<dict><key>big</key><integer>18446744073709551615</integer>"
        "<key>small</key><integer>7</integer><key>minus</key><integer>-7</integer>"
        "</dict>");
    ASSERT_TRUE(value);
    const Value& big = value->at("big");
    // The type tells it apart from a signed integer, so no caller can mistake it for a negative
    // number.
    EXPECT_EQ(big.type(), Value::Type::Unsigned);
    EXPECT_EQ(big.asUnsigned(), std::numeric_limits<uint64_t>::max());
    // The double nearest to 2^64 - 1 is 2^64 itself, so the exact value is only available through
    // asUnsigned.
    EXPECT_DOUBLE_EQ(value->realAt("big"), 18446744073709551615.0);
    // Two rounds, so that a line logged on every read would show up as a count above 1.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(value->intAt("big"), 0);
        EXPECT_EQ(big.asInt(), 0);
    }
    EXPECT_EQ(quiet.count("data", "big is integer above 2^63-1, read as integer"), 1);
    EXPECT_EQ(value->at("small").asUnsigned(), 7u);
    // The opposite mismatch: a negative number has no unsigned form, so it reads as 0 and is
    // logged instead of wrapping round to a huge one.
    EXPECT_EQ(value->at("minus").asUnsigned(), 0u);
    EXPECT_EQ(quiet.count("data", "negative"), 1);
    EXPECT_NE(writePlist(*value).find("<integer>18446744073709551615</integer>"),
              std::string::npos);
}

TEST(PlistValues, DuplicateKeyIsLoggedWithFileAndLine) {
    QuietContext quiet;
    auto value = parse("<dict>\n<key>a</key><true/>\n\n<key>a</key><false/>\n</dict>");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, map({{"a", false}}));
    EXPECT_EQ(quiet.count("plist", "test.plist:4: duplicate key \"a\""), 1);
}

// Each opening tag has a line of its own, so the array at depth n starts on line n and an error
// line can be compared with the depth directly. The closing tags share the last line.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<array>\n";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text;
}

TEST(PlistLimits, NestingUpToTheLimitReadsAndDeeperIsRefusedAtItsLine) {
    // Exactly at the limit, which is still accepted.
    auto ok = parse(nested(kMaxPlistDepth));
    ASSERT_TRUE(ok);
    const Value* v = &*ok;
    // The root is level 1, so kMaxPlistDepth - 1 steps down lead to the innermost array. at()
    // throws if a level is missing, which fails the test.
    for (int i = 1; i < kMaxPlistDepth; ++i) v = &v->asVector().at(0);
    EXPECT_TRUE(v->asVector().empty());

    PlistError error;
    EXPECT_FALSE(parse(nested(kMaxPlistDepth + 1), &error));
    // The first array beyond the limit is the one reported, and by the layout of nested() its line
    // equals its depth.
    EXPECT_EQ(error.line, kMaxPlistDepth + 1);
    EXPECT_NE(error.message.find("nested deeper"), std::string::npos);

    // Far deeper input (pugixml parses it without recursion) is refused just the same.
    EXPECT_FALSE(parse(nested(100000), &error));
}

TEST(PlistLimits, OversizedInputIsRefusedUnparsed) {
    std::string text = "<string>";
    // The closing tag has 9 characters, so with it the text is exactly kMaxPlistBytes + 1 bytes
    // long, one more than allowed. Otherwise it is a valid list, so size is the only ground for
    // refusing it.
    text.resize(kMaxPlistBytes + 1 - 9, 'x');
    text += "</string>";
    PlistError error;
    EXPECT_FALSE(parse(text, &error));
    // Zero means that no line applies, since the input was refused before parsing; describe() then
    // leaves the number out.
    EXPECT_EQ(error.line, 0);
    EXPECT_NE(error.message.find("larger than"), std::string::npos);
    EXPECT_EQ(error.describe(), "test.plist: " + error.message);
}

// Fills a map with values that are easily damaged on the way through text, writes it and parses
// the result.
TEST(PlistWriter, WhatItWritesReadsBackEqual) {
    Value value;
    value["flag"] = true;
    value["off"] = false;
    value["count"] = -12;
    // The smallest 64-bit integer has no positive counterpart, so it cannot be written as a minus
    // sign followed by its negated value.
    value["big"] = std::numeric_limits<int64_t>::min();
    // Neither 0.1 nor 1/3 is exact in binary, so the writer must give enough digits for the same
    // double to come back.
    value["ratio"] = 0.1;
    value["third"] = 1.0 / 3.0;
    value["whole"] = 10.0;
    // Markup characters have to be escaped. A bare \r would be read back as a line end and turn
    // into \n, and \x01 is not allowed as a plain character in XML 1.0, yet both must return
    // unchanged.
    value["text"] = "a<b>&c \"quoted\" 'single'\r\nnext\tline\x01";
    // Text made only of spaces must not be taken for layout and dropped.
    value["spaces"] = "  ";
    value["empty"] = "";
    value["list"].push(1);
    value["list"].push("two");
    value["list"].push(Value(Value::Map{}));
    value["deep"]["er"]["est"] = "bottom";

    std::string text = writePlist(value);
    PlistError error;
    auto back = parse(text, &error);
    ASSERT_TRUE(back) << error.describe() << "\n" << text;
    EXPECT_EQ(*back, value);
    // Checked on its own because 10.0 has no fraction and could easily come back as an integer.
    EXPECT_EQ(back->at("whole").type(), Value::Type::Real);
}

// Nulls are skipped, not written as some other empty value. In a map the key goes too; in an array
// the later items move up, so [null, 2] reads back as [2].
TEST(PlistWriter, LeavesNullsOut) {
    Value value;
    value["kept"] = 1;
    value["dropped"] = Value();
    value["list"].push(Value());
    value["list"].push(2);
    auto back = parse(writePlist(value));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, map({{"kept", 1}, {"list", vec({2})}}));
}

// The reading rule of values, on a parsed catalogue: a missing key reads as the empty value
// of the type asked for; a key of another type too, and that is logged once.
TEST(PlistReadingRule, MissingAndMistypedKeysReadEmpty) {
    // Captures the lines that typed reads log under the tag "data", which the counts below rely
    // on.
    QuietContext quiet;
    auto item = parse(
        "<dict><key>name</key><string>lips</string><key>code</key><integer>7</integer>"
        "<key>scale</key><real>0.5</real><key>pos</key><string>{ 10 , -2.5 }</string>"
        "<key>flag</key><true/><key>list</key><array><integer>1</integer></array></dict>");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->stringAt("name"), "lips");
    EXPECT_EQ(item->intAt("code"), 7);
    EXPECT_DOUBLE_EQ(item->realAt("code"), 7.0);  // an integer is a number
    EXPECT_DOUBLE_EQ(item->realAt("scale"), 0.5);
    EXPECT_EQ(item->pointAt("pos"), (Vec2{10, -2.5f}));
    EXPECT_TRUE(item->boolAt("flag"));
    EXPECT_EQ(item->vectorAt("list").size(), 1u);

    EXPECT_EQ(item->stringAt("missing"), "");
    EXPECT_EQ(item->intAt("missing"), 0);
    EXPECT_FALSE(item->boolAt("missing"));
    EXPECT_TRUE(item->mapAt("missing").empty());
    EXPECT_EQ(item->pointAt("missing"), (Vec2{0, 0}));
    EXPECT_EQ(quiet.count("data"), 0) << "a missing key is not an error";

    // Five mismatched reads repeated three times make 15 reads but only five lines, one for each
    // pair of key and requested type.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(item->intAt("name"), 0);
        EXPECT_FALSE(item->boolAt("code"));
        EXPECT_EQ(item->stringAt("scale"), "");
        EXPECT_TRUE(item->vectorAt("flag").empty());
        EXPECT_TRUE(item->mapAt("list").empty());
    }
    EXPECT_EQ(quiet.count("data"), 5) << "each key and type logged once";
    EXPECT_EQ(quiet.count("data", "name is string, read as integer"), 1);
}

// Loads lists by their path under the asset root. A failure must reach the caller through the
// error and the log through one line.
TEST(ReadPlist, ReadsAnAssetAndLogsWhatFails) {
    ScratchDir dir;
    testing_files::writeText(dir / "Menu/items list.plist", "<array><integer>1</integer></array>");
    testing_files::writeText(dir / "bad.plist", "<array>\n<integer>x</integer></array>");
    QuietContext quiet;
    // The empty second path leaves it without a writable folder; reading does not need one.
    FileSystem files(dir.path(), {});

    auto good = readPlist(files, "Menu/items list.plist");
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, vec({1}));

    PlistError error;
    EXPECT_FALSE(readPlist(files, "bad.plist", &error));
    // The file is named as it was asked for, relative to the root, followed by the line and the
    // message.
    EXPECT_EQ(error.describe(), "bad.plist:2: \"x\" is not an integer (from -2^63 to 2^64-1)");
    EXPECT_EQ(quiet.count("plist", "bad.plist:2:"), 1);

    EXPECT_FALSE(readPlist(files, "missing.plist", &error));
    // The same error object is used again, so this also shows that a new failure overwrites the
    // file name left by the last one.
    EXPECT_EQ(error.file, "missing.plist");
    EXPECT_EQ(quiet.count("plist", "missing.plist"), 1);
}

}  // namespace
}  // namespace engine
