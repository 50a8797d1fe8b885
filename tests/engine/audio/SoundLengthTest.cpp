/*
 * Builds small MP3 and WAVE byte images in memory and checks the play time that
 * engine::soundLengthSeconds derives from them. Helpers add tag or Xing bytes around the fixture
 * frames, and one table pairs every image with its expected seconds, or with nullopt where no
 * length can be read.
 */
#include "engine/audio/SoundLength.h"

#include <gtest/gtest.h>

#include <cstring>

#include "SoundFixtures.h"

namespace {

using namespace testing_sounds;

Bytes id3v2Tag(size_t bodySize) {
    Bytes tag = {'I', 'D', '3', 4, 0, 0};
    // The size is stored as four 7-bit groups, highest first, so no size byte has its top bit set:
    // 300 is 2 * 128 + 44 and becomes 0, 0, 2, 44.
    tag.push_back(static_cast<uint8_t>((bodySize >> 21) & 0x7F));
    tag.push_back(static_cast<uint8_t>((bodySize >> 14) & 0x7F));
    tag.push_back(static_cast<uint8_t>((bodySize >> 7) & 0x7F));
    tag.push_back(static_cast<uint8_t>(bodySize & 0x7F));
    // A body full of 0xFF bytes: a reader that does not skip the tag would see false syncs.
    tag.insert(tag.end(), bodySize, 0xFF);
    return tag;
}

Bytes xingFrame(uint32_t frameCount) {
    Bytes f = mp3Frame();
    std::memcpy(f.data() + 36, "Xing", 4);  // after the 4-byte header and 32 bytes side info
    f[43] = 1;                              // flags: frame count present
    // Big-endian: 1000 is 0x03E8, stored as 0, 0, 3, 0xE8.
    f[44] = static_cast<uint8_t>(frameCount >> 24), f[45] = static_cast<uint8_t>(frameCount >> 16);
    f[46] = static_cast<uint8_t>(frameCount >> 8), f[47] = static_cast<uint8_t>(frameCount);
    return f;
}

struct LengthCase {
    const char* name;
    Bytes data;
    std::optional<double> seconds;
};

TEST(SoundLength, ReadsLengthFromHeaders) {
    Bytes tagged = id3v2Tag(300);
    append(tagged, frames(10));
    Bytes junkBetween = frames(4);
    junkBetween.insert(junkBetween.end(), {0x00, 0xFF, 0x12, 0x34});  // a stray sync byte
    append(junkBetween, frames(4));
    Bytes withId3v1 = frames(5);
    // Filled with 0xFF after "TAG", so that tag bytes read as audio would look like syncs.
    Bytes id3v1(128, 0xFF);
    std::memcpy(id3v1.data(), "TAG", 3);
    append(withId3v1, id3v1);
    Bytes xing = xingFrame(1000);
    append(xing, frames(3));  // the count in the Xing frame wins over what follows
    Bytes text(2000, 'a');

    std::vector<LengthCase> cases = {
        {"plain frames", frames(38), 38 * kMp3FrameSeconds},
        {"ID3v2 tag skipped", tagged, 10 * kMp3FrameSeconds},
        {"junk between frames", junkBetween, 8 * kMp3FrameSeconds},
        {"ID3v1 tag at the end", withId3v1, 5 * kMp3FrameSeconds},
        {"Xing frame count", xing, 1000 * kMp3FrameSeconds},
        {"MPEG-2 layer III", frames(50, mpeg2Frame()), 50 * 576.0 / 24000.0},
        {"WAVE", wav(16000, 8000), 0.5},
        {"text", text, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = engine::soundLengthSeconds(c.data);
        // Fatal on a mismatch, so the dereference of c.seconds below cannot meet an empty
        // optional.
        ASSERT_EQ(got.has_value(), c.seconds.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.seconds, 1e-9);
        }
    }
}

}  // namespace
