#include "engine/render/PictureRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Fills the picture's row `y` (from the top) with the byte y, as GL would store it.
void fillRow(PictureRows& rows, int y) {
    std::memset(rows.storedRow(rows.height() - 1 - y), y, rows.stride());
}

// The writer sees each row only once it is published, and the rows it sees counted from the
// top are the ones the reader stored bottom-up.
TEST(PictureRows, TheWriterTakesEveryBandAsItIsPublishedTopFirst) {
    auto rows = std::make_shared<PictureRows>(5, 50);
    std::vector<int> seen;
    bool rowsRight = true;
    std::thread writer([&] {
        for (int done = 0; done < 50;) {
            int ready = rows->waitForMoreThan(done);
            ASSERT_NE(ready, PictureRows::kAbandoned);
            for (int y = done; y < ready; ++y) {
                const uint8_t* row = rows->row(y);
                for (size_t i = 0; i < rows->stride(); ++i) rowsRight &= row[i] == y;
            }
            seen.push_back(ready);
            done = ready;
        }
    });
    for (int top = 0; top < 50; top += 16) {
        int count = std::min(16, 50 - top);
        for (int y = top; y < top + count; ++y) fillRow(*rows, y);
        rows->publish(top + count);
    }
    writer.join();
    EXPECT_TRUE(rowsRight);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 50);
}

TEST(PictureRows, AbandoningWakesAWaitingWriter) {
    auto rows = std::make_shared<PictureRows>(4, 32);
    int result = 0;
    std::thread writer([&] { result = rows->waitForMoreThan(16); });
    rows->publish(16);  // not enough: the writer keeps waiting
    rows->abandon();
    writer.join();
    EXPECT_EQ(result, PictureRows::kAbandoned);
}

}  // namespace
}  // namespace engine
