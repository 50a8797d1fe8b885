#include "engine/render/PictureRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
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

// Split into a lane a strip, the rows are read a band of each lane in turn, each lane's first
// band small, so the encoder of the bottom strip starts after a few small reads; every row is
// read once.
TEST(PictureRows, LanesAreReadInTurnEachFromItsTop) {
    PictureRows rows(5, 70);
    rows.splitInto(32);  // lanes of 32, 32 and 6 rows
    std::vector<std::pair<int, int>> order;
    for (const PictureRows::Band& band : rows.readOrder(8))
        order.emplace_back(band.top, band.count);
    const std::vector<std::pair<int, int>> expected = {{0, 16}, {32, 16}, {64, 6}, {16, 8},
                                                       {48, 8}, {24, 8},  {56, 8}};
    EXPECT_EQ(order, expected);

    rows.publish(0, 16);
    rows.publish(32, 16);
    EXPECT_EQ(rows.waitForMoreThan(32), 48);  // the second lane's rows, the first's unfinished
    EXPECT_EQ(rows.waitForMoreThan(0), 16);
    EXPECT_EQ(rows.ready(), 16);  // counted from the top
    rows.publish(16, 16);
    EXPECT_EQ(rows.ready(), 48);
}

// Rows published before the split (a picture read whole, then saved) stay published.
TEST(PictureRows, SplittingKeepsWhatIsInPlace) {
    PictureRows rows(4, 40);
    rows.publish(40);
    rows.splitInto(16);
    EXPECT_EQ(rows.ready(), 40);
    EXPECT_EQ(rows.waitForMoreThan(20), 32);  // up to the end of the row's lane
    EXPECT_EQ(rows.waitForMoreThan(39), 40);
}

// A writer polls for its rows for a while and then sleeps: a band or the end of the picture
// wakes it either way, however long the reader took.
TEST(PictureRows, ABandOrAbandoningWakesAWaitingWriterPollingOrAsleep) {
    for (int readerMs : {0, 20}) {
        SCOPED_TRACE(readerMs);
        auto rows = std::make_shared<PictureRows>(4, 32);
        std::atomic<int> first = 0;
        int second = 0;
        std::thread writer([&] {
            first = rows->waitForMoreThan(0);
            second = rows->waitForMoreThan(16);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(readerMs));
        rows->publish(16);  // the first wait ends; the second keeps waiting
        while (first.load() == 0) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(readerMs));
        rows->abandon();
        writer.join();
        EXPECT_EQ(first.load(), 16);
        EXPECT_EQ(second, PictureRows::kAbandoned);
    }
}

}  // namespace
}  // namespace engine
