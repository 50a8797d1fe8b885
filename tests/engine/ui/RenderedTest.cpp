// What the widgets and transitions look like, read back from a small headless window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/core/Context.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/ColorRect.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TransitionCrossFade.h"
#include "engine/ui/TransitionFade.h"

namespace engine {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// A 32 x 48 headless window over a scratch asset root.
class RenderedTest : public ::testing::Test {
protected:
    RenderedTest() {
        root_ = std::filesystem::temp_directory_path() /
                ("ui-rendered-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_);
        Context::Config config;
        config.assetRoot = root_;
        ctx_ = std::make_unique<Context>(config);
        ctx_->log().setStderrLevel(LogLevel::Error);
        surface_ = createHeadlessSurface({32, 48});
        if (!surface_) throw std::runtime_error("no headless GL surface");
        attachSurface(*ctx_, *surface_);
    }
    ~RenderedTest() override {
        ctx_.reset();
        surface_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    Director& director() { return ctx_->director(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director().step(1.0 / 60);
    }
    // The pixel at a scene point (y up) of the last frame.
    Color4B pixel(int x, int y) {
        Image image = surface_->readPixels();
        const uint8_t* p = &image.pixels[(size_t(47 - y) * 32 + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static Ref<Scene> filled(Color4B color) {
        auto s = Scene::create();
        s->addChild(ColorRect::create(color, {32, 48}));  // the surface's size
        return s;
    }
    void writePng(const std::string& name, int w, int h) {
        Image image{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 255)};
        auto bytes = encodePng(image);
        std::ofstream(root_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path root_;
    std::unique_ptr<Context> ctx_;
    std::unique_ptr<RenderSurface> surface_;
};

::testing::AssertionResult near(Color4B a, Color4B e) {
    auto close = [](int x, int y) { return std::abs(x - y) <= 3; };
    if (close(a.r, e.r) && close(a.g, e.g) && close(a.b, e.b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ") is not (" << int(e.r)
           << "," << int(e.g) << "," << int(e.b) << ")";
}

TEST_F(RenderedTest, AFadeGoesThroughBlack) {
    director().runWithScene(filled(kWhite));
    frames(1);
    director().replaceScene(TransitionFade::create(1, filled(kRed)));
    struct Step {
        int frames;
        Color4B seen;
    };
    // A quarter in: white half veiled; half way: black; three quarters: red half unveiled.
    const Step steps[] = {
        {15, {127, 127, 127, 255}}, {15, kBlack}, {15, {127, 0, 0, 255}}, {15, kRed}};
    for (const Step& s : steps) {
        frames(s.frames);
        EXPECT_TRUE(near(pixel(16, 24), s.seen));
    }
}

TEST_F(RenderedTest, ACrossFadeMixesBothScreens) {
    director().runWithScene(filled(kWhite));
    frames(1);
    director().replaceScene(TransitionCrossFade::create(0.5, filled(kRed)));
    frames(15);  // half way: red at half opacity over white
    EXPECT_TRUE(near(pixel(16, 24), {255, 127, 127, 255}));
    EXPECT_TRUE(near(pixel(0, 0), {255, 127, 127, 255}));
    frames(15);
    EXPECT_TRUE(near(pixel(16, 24), kRed));
}

// Rows 15 high, green and blue by turns, in a 20 x 20 view with its corner at (6, 14).
struct Stripes : TableViewDataSource {
    size_t numberOfCells(TableView&) override { return 4; }
    Size cellSize(TableView&) override { return {20, 15}; }
    Ref<TableViewCell> cellAt(TableView& table, size_t index) override {
        Ref<TableViewCell> cell = table.dequeueCell();
        if (!cell) cell = TableViewCell::create();
        cell->removeAllChildren();
        cell->addChild(ColorRect::create(index % 2 ? kBlue : kGreen, {20, 15}));
        return cell;
    }
};

TEST_F(RenderedTest, ATableViewIsClippedToItsView) {
    Stripes rows;
    auto scene = Scene::create();
    auto table = TableView::create(&rows, {20, 20});
    table->setPosition({6, 14});
    scene->addChild(table);
    table->reloadData();
    director().runWithScene(scene);
    frames(1);
    // Row 0 fills the top 15 of the view, row 1 shows its top 5; the rest of row 1 hangs
    // below the view and must not show.
    EXPECT_TRUE(near(pixel(16, 30), kGreen));
    EXPECT_TRUE(near(pixel(16, 16), kBlue));
    EXPECT_TRUE(near(pixel(16, 10), kBlack));
    EXPECT_TRUE(near(pixel(3, 30), kBlack));  // beside the view
    // Scrolled by 10: row 0 still shows 5 at the top, and nothing above the view.
    table->setContentOffset(table->minOffset() + 10);
    frames(1);
    EXPECT_TRUE(near(pixel(16, 31), kGreen));
    EXPECT_TRUE(near(pixel(16, 36), kBlack));
}

TEST_F(RenderedTest, ATurnedTableViewIsClippedToItsView) {
    // Turned a quarter clockwise about its corner, the view covers x 6..26, y 14..34 with its
    // top at the right: row 0 at x 11..26, row 1's visible part at x 6..11, and the rest of
    // row 1 would hang left of x 6.
    Stripes rows;
    auto scene = Scene::create();
    auto table = TableView::create(&rows, {20, 20});
    table->setPosition({6, 34});
    table->setRotation(90);
    scene->addChild(table);
    table->reloadData();
    director().runWithScene(scene);
    frames(1);
    EXPECT_TRUE(near(pixel(18, 24), kGreen));
    EXPECT_TRUE(near(pixel(8, 24), kBlue));
    EXPECT_TRUE(near(pixel(3, 24), kBlack));
    EXPECT_TRUE(near(pixel(18, 38), kBlack));
    EXPECT_TRUE(near(pixel(18, 10), kBlack));
}

TEST_F(RenderedTest, ATableViewDrawnIntoARenderTextureIsClippedInItsPixels) {
    // The texture is 32 x 40 and the view sits off its middle (y 14..34), so a clip placed
    // upside down in the texture would cut the wrong rows.
    Stripes rows;
    auto table = TableView::create(&rows, {20, 20});
    table->setPosition({6, 14});
    table->reloadData();
    auto rt = RenderTexture::create(ctx_->renderer()->device(), 32, 40);
    rt->beginWithClear({0, 0, 0, 1});
    rt->drawNode(*table);
    rt->end();
    Image image = rt->readPixels();
    auto at = [&](int x, int y) {
        const uint8_t* p = &image.pixels[(size_t(39 - y) * 32 + size_t(x)) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(16, 30), kGreen));
    EXPECT_TRUE(near(at(16, 16), kBlue));
    EXPECT_TRUE(near(at(16, 13), kBlack));  // row 1 below the view
    EXPECT_TRUE(near(at(16, 10), kBlack));
    EXPECT_TRUE(near(at(3, 30), kBlack));
    EXPECT_TRUE(near(at(16, 36), kBlack));
}

TEST_F(RenderedTest, ImageItemsTakeTheirPicturesFromFiles) {
    writePng("button.png", 8, 6);
    writePng("pressed.png", 8, 6);
    auto item = MenuItemImage::create(ctx_->textures(), "button.png", "pressed.png");
    ASSERT_TRUE(item->normalImage());
    EXPECT_EQ(item->contentSize(), Size(8, 6));
    EXPECT_TRUE(item->selectedImage());
    EXPECT_FALSE(item->disabledImage());
    // Missing artwork leaves the picture absent and the item without a hit area.
    auto missing = MenuItemImage::create(ctx_->textures(), "nothing.png", "");
    EXPECT_FALSE(missing->normalImage());
    auto menu = Menu::create({item, missing});
    item->setPosition({10, 10});
    missing->setPosition({20, 20});
    EXPECT_EQ(menu->itemAt({10, 10}), item.get());
    EXPECT_EQ(menu->itemAt({20, 20}), nullptr);
}

}  // namespace
}  // namespace engine
