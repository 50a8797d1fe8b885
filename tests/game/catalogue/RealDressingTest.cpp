// The shipped dressing catalogue on the shipped girl: the dress lies on her the same way on a
// small phone, a large phone and a tablet (screenshots of her dressed are written under the
// build folder's "screenshots" for a person to look at).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CatalogueFixture.h"
#include "CatalogueLayer.h"
#include "engine/files/Plist.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTexture.h"
#include "game/catalogue/DressingItem.h"

namespace catalogue_test {
namespace {

namespace fs = std::filesystem;
using engine::Rect;

constexpr int kBodyCode = 101, kDressCode = 301;

bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// A box as fractions of another box, so that boxes on screens of any size compare.
Rect within(const Rect& inner, const Rect& outer) {
    return {(inner.minX() - outer.minX()) / outer.size.width,
            (inner.minY() - outer.minY()) / outer.size.height, inner.size.width / outer.size.width,
            inner.size.height / outer.size.height};
}

Rect worldBox(const engine::Node& node) {
    Rect box = node.boundingBox();
    const engine::Node* parent = node.parent();
    engine::Vec2 a = parent->convertToWorldSpace(box.origin);
    engine::Vec2 b = parent->convertToWorldSpace({box.maxX(), box.maxY()});
    return {a, {b.x - a.x, b.y - a.y}};
}

class RealDressingTest : public CatalogueFixture {
protected:
    RealDressingTest() : CatalogueFixture({64, 64}, GLAM_ASSET_DIR) {}

    void SetUp() override {
        if (!fs::exists(fs::path(GLAM_ASSET_DIR) / "DressingItemsList.plist")) {
            if (inCi()) FAIL() << "no built asset tree at '" << GLAM_ASSET_DIR << "'";
            GTEST_SKIP() << "no built asset tree at '" << GLAM_ASSET_DIR << "'";
        }
    }

    // The makeup items, then the dressing items as the makeup scene adds them.
    void build(CatalogueLayer& catalogue, std::vector<engine::Ref<DressingItem>>& dressing) {
        ASSERT_TRUE(catalogue.build(*scene_));
        auto dressingLayer = engine::Layer::create();
        catalogue.layer->addChild(dressingLayer, 11);
        auto list = engine::readPlist(context().files(), "DressingItemsList.plist");
        ASSERT_TRUE(list && list->isVector());
        for (const engine::Value& e : list->asVector()) {
            auto item = DressingItem::create(e);
            engine::Node* parent = dressingLayer.get();
            if (MakeupItem* p = catalogue.item(item->getParentCode())) {
                if (p->getItemSprite()) parent = p->getItemSprite();
            }
            int page = item->getPageNum();
            item->addDefaultItem(parent, catalogue.pages[size_t(page - 1)].get(),
                                 dressingLayer.get());
            dressing.push_back(item);
        }
    }

    // The girl dressed as a player would dress her, for a person to look at.
    void screenshot(const std::vector<engine::Ref<DressingItem>>& dressing, engine::Size screen) {
        for (const auto& d : dressing) d->applySubItem(3, true);
        auto shot = engine::RenderTexture::create(int(screen.width), int(screen.height));
        shot->beginWithClear({0.98f, 0.89f, 0.93f, 1});
        shot->drawNode(*scene_);
        shot->end();
        fs::path dir = GLAM_SCREENSHOT_DIR;
        fs::create_directories(dir);
        std::string name = "dressed-" + std::to_string(int(screen.width)) + "x" +
                           std::to_string(int(screen.height)) + ".png";
        EXPECT_TRUE(engine::writePngFile(shot->readPixels(), dir / name));
    }
};

TEST_F(RealDressingTest, TheDressSitsOnTheGirlOnEveryScreen) {
    std::optional<Rect> first;
    for (engine::Size screen : {engine::Size{640, 960}, {1080, 1920}, {1536, 2048}}) {
        SCOPED_TRACE(std::to_string(int(screen.width)) + " x " +
                     std::to_string(int(screen.height)));
        setWindow(screen);
        CatalogueLayer catalogue;
        std::vector<engine::Ref<DressingItem>> dressing;
        build(catalogue, dressing);
        MakeupItem* body = catalogue.item(kBodyCode);
        ASSERT_TRUE(body && body->getItemSprite());
        DressingItem* dress = nullptr;
        for (const auto& d : dressing) {
            if (d->getItemCode() == kDressCode) dress = d.get();
        }
        ASSERT_TRUE(dress && dress->getItemSprite());

        Rect onGirl = within(worldBox(*dress->getItemSprite()), worldBox(*body->getItemSprite()));
        // Inside her outline, below her face.
        EXPECT_GE(onGirl.minX(), 0);
        EXPECT_LE(onGirl.maxX(), 1);
        EXPECT_GE(onGirl.minY(), 0);
        EXPECT_LT(onGirl.maxY(), 0.8);
        if (!first) first = onGirl;
        EXPECT_NEAR(onGirl.minX(), first->minX(), 0.01);
        EXPECT_NEAR(onGirl.minY(), first->minY(), 0.01);
        EXPECT_NEAR(onGirl.size.width, first->size.width, 0.01);
        EXPECT_NEAR(onGirl.size.height, first->size.height, 0.01);
        screenshot(dressing, screen);
        catalogue.layer->removeFromParent();
    }
}

}  // namespace
}  // namespace catalogue_test
