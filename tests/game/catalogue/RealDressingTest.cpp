// The shipped dressing catalogue on the shipped girl: the dress lies on her the same way on a
// small phone, a large phone and a tablet (screenshots of her dressed are written under the
// build folder's "screenshots" for a person to look at).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "CatalogueFixture.h"
#include "CatalogueLayer.h"
#include "engine/files/Plist.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTexture.h"
#include "game/catalogue/DressingItem.h"
#include "game/menu/PhotoCapture.h"
#include "game/services/Art.h"
#include "game/services/MultiRes.h"

namespace catalogue_test {
namespace {

namespace fs = std::filesystem;
using engine::Rect;

constexpr int kBodyCode = 101, kDressCode = 301;

// Only the exact value "true" counts. The null check comes first because a std::string must not be
// made from a null pointer.
bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// A box as fractions of another box, so that boxes on screens of any size compare.
Rect within(const Rect& inner, const Rect& outer) {
    // An inner box from x 300 to 500 in an outer one from 200 to 700 gives a left edge of 100 /
    // 500 = 0.2 and a width of 200 / 500 = 0.4. The outer box must not be empty.
    return {(inner.minX() - outer.minX()) / outer.size.width,
            (inner.minY() - outer.minY()) / outer.size.height, inner.size.width / outer.size.width,
            inner.size.height / outer.size.height};
}

// A bounding box is in the parent's space, so its corners are converted by the parent and not by
// the node itself; the node must therefore have one. Two opposite corners are enough as long as
// nothing above the node is rotated.
Rect worldBox(const engine::Node& node) {
    Rect box = node.boundingBox();
    const engine::Node* parent = node.parent();
    engine::Vec2 a = parent->convertToWorldSpace(box.origin);
    engine::Vec2 b = parent->convertToWorldSpace({box.maxX(), box.maxY()});
    return {a, {b.x - a.x, b.y - a.y}};
}

class RealDressingTest : public CatalogueFixture {
protected:
    // The small screen is only a start: each test sets its own window before it builds anything.
    RealDressingTest() : CatalogueFixture({64, 64}, GLAM_ASSET_DIR) {}

    void SetUp() override {
        if (!fs::exists(fs::path(GLAM_ASSET_DIR) / "DressingItemsList.plist")) {
            // On a CI machine a missing asset tree fails the test, so it cannot pass unnoticed
            // without having run; elsewhere it is only skipped.
            if (inCi()) FAIL() << "no built asset tree at '" << GLAM_ASSET_DIR << "'";
            GTEST_SKIP() << "no built asset tree at '" << GLAM_ASSET_DIR << "'";
        }
    }

    // The makeup items, then the dressing items as the makeup scene adds them.
    void build(CatalogueLayer& catalogue, std::vector<engine::Ref<DressingItem>>& dressing) {
        // A failed assertion returns from this helper only. The dressing list is then still empty,
        // so the callers find no dress and stop at their own assertion.
        ASSERT_TRUE(catalogue.build(*scene_));
        auto dressingLayer = engine::Layer::create(MultiRes::windowSize());
        catalogue.layer->addChild(dressingLayer, 11);
        auto list = engine::readPlist(context().files(), "DressingItemsList.plist");
        ASSERT_TRUE(list && list->isVector());
        for (const engine::Value& e : list->asVector()) {
            auto item = DressingItem::create(e);
            engine::Node* parent = dressingLayer.get();
            // An item hangs on the sprite of the makeup item it names as its parent, and so
            // follows that sprite's place and scale. Without such an item or sprite it stays on
            // the dressing layer.
            if (MakeupItem* p = catalogue.item(item->getParentCode())) {
                if (p->getItemSprite()) parent = p->getItemSprite();
            }
            int page = item->getPageNum();
            // Page numbers start at 1 and the vector at 0, so page 3 is pages[2]; a page number
            // must lie between 1 and the number of pages.
            item->addDefaultItem(parent, catalogue.pages[size_t(page - 1)].get(),
                                 dressingLayer.get());
            dressing.push_back(item);
        }
    }

    // The girl dressed as a player would dress her, for a person to look at.
    void screenshot(const std::vector<engine::Ref<DressingItem>>& dressing, engine::Size screen) {
        // This changes what every item shows, so any measuring of the girl has to be done before
        // the screenshot.
        for (const auto& d : dressing) d->applySubItem(3, true);
        auto shot = Art::renderTexture(int(screen.width), int(screen.height));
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
    // The dress's place on the first screen, which the later screens are compared with.
    std::optional<Rect> first;
    for (engine::Size screen : {engine::Size{640, 960}, {1080, 1920}, {1536, 2048}}) {
        SCOPED_TRACE(std::to_string(int(screen.width)) + " x " +
                     std::to_string(int(screen.height)));
        // The window comes before the build, because the layers are laid out from the window size
        // at the time they are made.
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
        // World y runs upwards, so this keeps the dress out of the top fifth of the body's box.
        EXPECT_LT(onGirl.maxY(), 0.8);
        // The first screen is compared with itself and passes; the others may differ by 0.01 of
        // the body's box, which is 5 units on a body 500 wide.
        if (!first) first = onGirl;
        EXPECT_NEAR(onGirl.minX(), first->minX(), 0.01);
        EXPECT_NEAR(onGirl.minY(), first->minY(), 0.01);
        EXPECT_NEAR(onGirl.size.width, first->size.width, 0.01);
        EXPECT_NEAR(onGirl.size.height, first->size.height, 0.01);
        screenshot(dressing, screen);
        // The scene outlives the round, so without this the girl of one screen would still be
        // standing in it when the next is built and drawn.
        catalogue.layer->removeFromParent();
    }
}

// The dressed girl as the camera sees her: the catalogue's layer, without its tools bar.
struct DressedSubject : PhotoSubject {
    engine::Node* photoLayer() override { return catalogue->layer.get(); }
    void hideForPhoto() override { catalogue->bar->setVisible(false); }
    void restoreAfterPhoto(bool) override { catalogue->bar->setVisible(true); }
    bool showsFinalScreen() const override { return false; }
    // Not owned; it has to be set before the camera is used and must outlive the capture.
    CatalogueLayer* catalogue = nullptr;
};

// The scene drawn as it is now, at the screen's size.
engine::Image drawScene(engine::Node& scene, engine::Size screen) {
    auto target = Art::renderTexture(int(screen.width), int(screen.height));
    target->beginWithClear({0, 0, 0, 1});
    target->drawNode(scene);
    target->end();
    return target->readPixels();
}

TEST_F(RealDressingTest, ThePhotoHoldsTheFramedDressedGirlWithoutTheBar) {
    const engine::Size screen{1080, 1920};
    setWindow(screen);
    CatalogueLayer catalogue;
    std::vector<engine::Ref<DressingItem>> dressing;
    build(catalogue, dressing);
    for (const auto& d : dressing) d->applySubItem(2, true);
    DressingItem* dress = nullptr;
    for (const auto& d : dressing) {
        if (d->getItemCode() == kDressCode) dress = d.get();
    }
    ASSERT_TRUE(dress && dress->getItemSprite());

    DressedSubject subject;
    subject.catalogue = &catalogue;
    auto settings = engine::Layer::create(MultiRes::windowSize());
    // Put above the dressing layer, which sits at 11 in the same parent.
    catalogue.layer->addChild(settings, 20);
    PhotoControls controls;
    controls.settingsLayer = settings.get();
    auto capture = PhotoCapture::create(controls);
    capture->setSubject(&subject);
    step();
    engine::Image withBar = drawScene(*scene_, screen);
    catalogue.bar->setVisible(false);
    engine::Image withoutBar = drawScene(*scene_, screen);
    // The bar is shown again before the camera is used, so that its absence from the photo is the
    // capture's doing and not a leftover of the drawing above.
    catalogue.bar->setVisible(true);

    capture->cameraButtonClicked();
    step();
    std::optional<engine::Image> photo;
    {
        std::ifstream in(context().config().writableDir / PhotoCapture::kPhotoFile,
                         std::ios::binary);
        // Stream buffer iterators keep every byte, whitespace included. The extra parentheses stop
        // the line from being read as a function declaration. A file that cannot be opened leaves
        // the vector empty.
        std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
        photo = engine::decodeJpeg(file);
    }
    ASSERT_TRUE(photo);
    // The photo must have the screen's size, since the checks below read the same points from it
    // and from the drawn scenes.
    ASSERT_EQ(photo->width, 1080);
    ASSERT_EQ(photo->height, 1920);
    fs::create_directories(GLAM_SCREENSHOT_DIR);
    EXPECT_TRUE(
        engine::writePngFile(*photo, fs::path(GLAM_SCREENSHOT_DIR) / "photo-1080x1920.png"));

    const int kJpeg = 24;  // lossy, and the art has fine detail
    Rect dressBox = worldBox(*dress->getItemSprite());
    // The middle of the dress, 60% of the way up and so clear of its edges: a box from y 500 with
    // height 400 gives 740.
    engine::Vec2 onDress{dressBox.midX(), dressBox.minY() + dressBox.size.height * 0.6f};
    EXPECT_TRUE(near(layerPixel(*photo, onDress), layerPixel(withoutBar, onDress), kJpeg));
    // Where the tools bar stands on the screen, above the frame's caption.
    engine::Vec2 onBar{MultiRes::getMultiResX(540), MultiRes::getMultiResY(110)};
    // Proves first that the bar shows at this point by more than the JPEG tolerance; otherwise the
    // next check would pass even with the bar in the photo.
    ASSERT_FALSE(near(layerPixel(withBar, onBar), layerPixel(withoutBar, onBar), kJpeg));
    EXPECT_TRUE(near(layerPixel(*photo, onBar), layerPixel(withoutBar, onBar), kJpeg));
    // The frame's border, on the left edge halfway up.
    engine::Vec2 onFrame{MultiRes::getMultiResX(8), MultiRes::getMultiResY(480)};
    // The scene has no frame, so here the photo must differ from it by more than the tolerance.
    EXPECT_FALSE(near(layerPixel(*photo, onFrame), layerPixel(withoutBar, onFrame), kJpeg));
}

}  // namespace
}  // namespace catalogue_test
