#include "engine/ui/TableView.h"

#include <vector>

#include "UiFixture.h"

namespace engine {
namespace {

// Rows of 100 x 100; counts how many cells it had to make.
struct Rows : TableViewDataSource, TableViewDelegate {
    size_t numberOfCells(TableView&) override { return count; }
    Size cellSize(TableView&) override { return {100, 100}; }
    Ref<TableViewCell> cellAt(TableView& table, size_t index) override {
        Ref<TableViewCell> cell = table.dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++made;
        }
        return cell;
    }
    void cellTouched(TableView&, TableViewCell& cell) override { touched.push_back(cell.index()); }
    void scrolled(TableView&) override { ++scrolls; }

    size_t count = 10;
    int made = 0, reused = 0, scrolls = 0;
    std::vector<size_t> touched;
};

// A 100 x 250 table with its corner at (50, 100): it shows rows 0 and 1 whole and the top half
// of row 2. In scene space row 0 spans y 250..350, row 1 150..250.
class TableViewTest : public test::UiFixture {
protected:
    TableViewTest() {
        table = TableView::create(&rows, {100, 250});
        table->setDelegate(&rows);
        table->setPosition({50, 100});
        scene->addChild(table);
        table->reloadData();
    }

    // A drag of the finger by `dy` in a few steps, then (unless told) the lift.
    void drag(float dy, bool lift = true) {
        Vec2 from{100, 200};
        began(from);
        for (int i = 1; i <= 4; ++i) moved({from.x, from.y + dy * i / 4});
        if (lift) ended({from.x, from.y + dy});
        frame();
    }

    std::vector<size_t> inUse() const {
        std::vector<size_t> out;
        for (size_t i = 0; i < rows.count; ++i) {
            if (table->cellAtIndex(i)) out.push_back(i);
        }
        return out;
    }

    Rows rows;
    Ref<TableView> table;
};

using Indices = std::vector<size_t>;

TEST_F(TableViewTest, FillsFromTheTopDown) {
    EXPECT_EQ(inUse(), (Indices{0, 1, 2}));
    EXPECT_EQ(table->contentOffset(), table->minOffset());
    // Row 0's cell sits at the top of the content, which is 1000 high.
    EXPECT_EQ(table->cellAtIndex(0)->position(), Vec2(0, 900));
    EXPECT_EQ(table->cellAtIndex(0)->contentSize(), Size(100, 100));
    tap({100, 300});
    tap({100, 200});
    tap({100, 120});
    EXPECT_EQ(rows.touched, (Indices{0, 1, 2}));
}

TEST_F(TableViewTest, ATouchThatStaysWithinTheSlopIsATap) {
    began({100, 300});
    moved({106, 306});  // under 10 points away
    ended({106, 306});
    frame();
    EXPECT_EQ(rows.touched, (Indices{0}));
    EXPECT_EQ(table->contentOffset(), table->minOffset());
}

TEST_F(TableViewTest, ADragScrollsAndIsNoTap) {
    int scrollsBefore = rows.scrolls;
    drag(120);  // the content follows the finger up, uncovering later rows
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_FLOAT_EQ(table->contentOffset(), table->minOffset() + 120);
    EXPECT_EQ(inUse(), (Indices{1, 2, 3}));
    EXPECT_GT(rows.scrolls, scrollsBefore);
    // Row 3 came into view before row 0 left, whose cell now waits for reuse.
    EXPECT_EQ(rows.made, 4);
    EXPECT_EQ(table->cellsWaitingForReuse(), 1u);
    tap({100, 300});  // the top of the view now shows row 1 (120 down into the content)
    EXPECT_EQ(rows.touched, (Indices{1}));
}

TEST_F(TableViewTest, CellsAreReusedAllTheWayDown) {
    for (int i = 0; i < 7; ++i) drag(120);  // the last one past the end; it bounces back
    frames(20);
    EXPECT_FLOAT_EQ(table->contentOffset(), table->maxOffset());
    EXPECT_EQ(inUse(), (Indices{7, 8, 9}));
    EXPECT_GT(rows.reused, 0);
    // Never more than four rows are in view at once, so four cells are all it ever made.
    EXPECT_LE(rows.made, 4);
    EXPECT_EQ(table->cellsInUse() + table->cellsWaitingForReuse(), size_t(rows.made));
}

TEST_F(TableViewTest, ReloadAsksAgainAndReturnsToTheTop) {
    drag(300);
    rows.count = 2;
    int made = rows.made;
    table->reloadData();
    EXPECT_EQ(inUse(), (Indices{0, 1}));
    EXPECT_EQ(rows.made, made);  // the old cells were reused
    // Two rows fill the top 200 of the view; the 50 below are empty.
    EXPECT_EQ(table->contentOffset(), 50);
    tap({100, 120});
    EXPECT_TRUE(rows.touched.empty());
    tap({100, 160});
    EXPECT_EQ(rows.touched, (Indices{1}));
    // A list shorter than the view cannot scroll.
    drag(80);
    frames(30);
    EXPECT_EQ(table->contentOffset(), 50);
}

TEST_F(TableViewTest, BouncesBackWhenReleasedPastAnEnd) {
    struct Case {
        const char* what;
        float dragBy;
        float end;  // 0 for the top end, 1 for the bottom end
    };
    for (const Case& c : {Case{"past the top", -100, 0}, Case{"past the bottom", 1000, 1}}) {
        SCOPED_TRACE(c.what);
        table->reloadData();
        drag(c.dragBy, false);
        float end = c.end == 0 ? table->minOffset() : table->maxOffset();
        float past = table->contentOffset() - end;
        // Beyond the end the content follows the finger only half way.
        EXPECT_FLOAT_EQ(past, c.end == 0 ? -50 : (1000 - 750) / 2.0f);
        EXPECT_FALSE(table->isBouncing());  // held by the finger
        ended({100, 200 + c.dragBy});
        frame();
        EXPECT_TRUE(table->isBouncing());
        frames(6);  // part of the way back, not yet there
        float left = table->contentOffset() - end;
        EXPECT_LT(std::abs(left), std::abs(past));
        EXPECT_NE(left, 0);
        frames(8);  // 0.25 s (15 frames) after the release it rests on the end
        EXPECT_FLOAT_EQ(table->contentOffset(), end);
        EXPECT_FALSE(table->isBouncing());
    }
}

TEST_F(TableViewTest, TakesOnlyTouchesInsideItsVisibleView) {
    int passedOn = 0;
    TouchHandlers below;
    below.began = [&](const Touch&) { return ++passedOn, false; };
    input().addTouchListener(1, below);
    tap({30, 300});   // left of the view
    tap({100, 360});  // above it
    EXPECT_EQ(passedOn, 2);
    table->setVisible(false);
    tap({100, 300});
    EXPECT_EQ(passedOn, 3);
    EXPECT_TRUE(rows.touched.empty());
}

}  // namespace
}  // namespace engine
