#include <gtest/gtest.h>

#include "engine/base/Base64.h"

namespace engine {
namespace {

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64, DecodesTheStandardVectorsWithAndWithoutPadding) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        {"Zg", "f"},
        {"Zm8", "fo"},                   // padding left out
        {" Zm9v\n YmFy\r\n", "foobar"},  // wrapped and indented, as editors write it
        {"Zm9vYg==\n", "foob"},          // line end after the padding
        {"Zm9v\tYg =\n=", "foob"},       // whitespace inside the padding too
    };
    for (auto [encoded, plain] : cases) {
        SCOPED_TRACE(encoded);
        auto decoded = decodeBase64(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, bytesOf(plain));
    }
}

TEST(Base64, DecodesEveryByteValue) {
    // '+' and '/' carry 62 and 63; 0x00 and 0xff at the ends of a group.
    auto decoded = decodeBase64("AP/+7w==");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, (std::vector<uint8_t>{0x00, 0xff, 0xfe, 0xef}));
}

TEST(Base64, RefusesWhatNoEncoderWrites) {
    const char* cases[] = {
        "Zm9v!",   // not in the alphabet
        "Zm9v-_",  // the URL-safe alphabet is a different format
        "Z",       // a lone digit holds no whole byte
        "Zm9vY",   // likewise at the end of a longer text
        "Zg=x",    // data after the padding
        "Zg===",   // too much padding
        "Zm9v=",   // padding where no group is open
        "=",
        "Zg==Zg==",  // two padded texts run together
    };
    for (const char* encoded : cases) {
        SCOPED_TRACE(encoded);
        EXPECT_FALSE(decodeBase64(encoded));
    }
}

}  // namespace
}  // namespace engine
