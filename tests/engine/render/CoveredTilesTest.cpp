#include "engine/render/CoveredTiles.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace engine::test {
namespace {

// A window's covering starts afresh every frame on the same grid: nothing covered in one
// frame is still covered in the next, whatever was released or drawn over meanwhile.
TEST(CoveredTilesTest, EachBeginOnTheSameGridStartsWithNothingCovered) {
    const TileMask grid(64, 64, false);  // 8 x 8 tiles: 2 x 2 blocks of 4 x 4
    const Rect topLeft{0, 0, 32, 32}, bottomRight{32, 32, 32, 32}, all{0, 0, 64, 64};
    auto block = [](int column, int row) {
        return [=](int c, int r) {
            return CoveredTiles::Drawer(c / 4 == column && r / 4 == row ? 1 : 0);
        };
    };
    CoveredTiles tiles;
    tiles.begin(1, grid);
    EXPECT_FALSE(tiles.meets(all)) << "the first frame";
    tiles.cover(block(0, 0));
    EXPECT_TRUE(tiles.meets(topLeft));
    EXPECT_FALSE(tiles.meets(bottomRight));
    tiles.end(nullptr);  // still covered when the frame ended

    tiles.begin(1, grid);
    EXPECT_FALSE(tiles.meets(all)) << "the next frame, before anything is covered";
    tiles.cover(block(1, 1));
    EXPECT_FALSE(tiles.meets(topLeft)) << "last frame's block";
    EXPECT_TRUE(tiles.meets(bottomRight));
    tiles.drawnOver(1);
    EXPECT_FALSE(tiles.meets(all)) << "drawn over by the drawer it waited for";
    tiles.cover(block(0, 0));
    tiles.end(nullptr);

    // Another grid (a render texture's), then the window's again.
    tiles.begin(2, TileMask(40, 24, false, true));
    EXPECT_FALSE(tiles.meets({0, 0, 40, 24}));
    tiles.end(nullptr);
    tiles.begin(1, grid);
    EXPECT_FALSE(tiles.meets(all)) << "back on the window's grid";
}

}  // namespace
}  // namespace engine::test
