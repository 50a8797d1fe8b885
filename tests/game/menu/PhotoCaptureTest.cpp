// The camera of the settings layer on a stand-in scene: the framed picture as the decoded file
// shows it, the order of what follows the save, the preview and its close button.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemImage.h"
#include "game/menu/PhotoCapture.h"
#include "game/services/Art.h"
#include "game/services/MultiRes.h"
#include "tests/game/catalogue/CatalogueFixture.h"

namespace catalogue_test {
namespace {

namespace fs = std::filesystem;
using engine::Color4B;
using engine::Node;
using engine::Ref;
using engine::Vec2;

constexpr Color4B kGrey{128, 128, 128, 255}, kMagenta{255, 0, 255, 255}, kCyan{0, 255, 255, 255},
    kFramePink{255, 160, 200, 255}, kOrange{255, 128, 0, 255};
// JPEG is lossy: colours well inside their areas come back within this.
constexpr int kJpegTolerance = 14;

// A box of one colour, `w` x `h`, centred at `at`.
Ref<engine::Sprite> box(const std::string& file, Vec2 at, float w, float h) {
    // The scale is the wanted size over the picture's own, worked out separately for each axis, so
    // one small solid file can serve as a box of any shape.
    auto sprite = Art::sprite(file);
    sprite->setScale(w / sprite->contentSize().width, h / sprite->contentSize().height);
    sprite->setPosition(at);
    return sprite;
}

// The gameplay scene reduced to what the camera sees: a background, the girl, the controls
// the picture must not show (tools bar, side bar, banner) and a settings layer over it all.
class TestPhotoScene : public engine::Layer, public PhotoSubject {
public:
    // Built in 640 x 960 units with the background at z 0, the girl at 1 and the controls at 5.
    // The settings layer joins later at 20, which makes six children in all.
    TestPhotoScene() : engine::Layer(MultiRes::windowSize()) {
        addChild(box("Grey.png", {320, 480}, 640, 960), 0);
        girl = box("Magenta.png", {320, 480}, 200, 300);
        addChild(girl, 1);
        bottomBar = box("Blue.png", {320, 70}, 640, 140);
        sideBar = box("Yellow.png", {580, 480}, 80, 300);
        banner = box("Green.png", {320, 890}, 300, 40);
        for (Node* n : {bottomBar.get(), sideBar.get(), banner.get()}) addChild(Ref<Node>(n), 5);
    }

    Node* photoLayer() override { return this; }
    // Counts its calls as well as hiding the controls, so a test can see that one press asks for
    // it once.
    void hideForPhoto() override {
        ++hides;
        for (Node* n : {bottomBar.get(), sideBar.get(), banner.get()}) n->setVisible(false);
    }
    // The banner comes back in both cases, the two bars only off the final screen. The argument is
    // kept so that tests can check what the camera passed.
    void restoreAfterPhoto(bool onFinalScreen) override {
        restores.push_back(onFinalScreen);
        banner->setVisible(true);
        if (!onFinalScreen) bottomBar->setVisible(true), sideBar->setVisible(true);
    }
    bool showsFinalScreen() const override { return finalScreen; }

    Ref<engine::Sprite> girl, bottomBar, sideBar, banner;
    // Answers showsFinalScreen(). It starts true even in tests where the restore is told false, so
    // the restore argument follows the final menu's visibility at the press and not this flag.
    bool finalScreen = true;
    int hides = 0;
    std::vector<bool> restores;
};

class PhotoCaptureTest : public CatalogueFixture {
protected:
    PhotoCaptureTest() {
        const std::pair<const char*, Color4B> colours[] = {
            {"Grey.png", kGrey},     {"Magenta.png", kMagenta},
            {"Cyan.png", kCyan},     {"Blue.png", kBlue},
            {"Yellow.png", kYellow}, {"Green.png", kGreen},
            {"Orange.png", kOrange}, {"Makeup/blackbg.png", {0, 0, 0, 255}}};
        for (const auto& [file, colour] : colours) writeSolid(file, 8, 8, colour);
        writeFrame();
        for (const char* b : {"btns/crossbtn.png", "btns/crossbtns.png", "MainMenu/moregames.png",
                              "MainMenu/moregamess.png"}) {
            writeSolid(b, 90, 90, kWhite);
        }
        writeParticles("Makeup/necklace.plist", 0.2f);
        writeSound("mfx/camera.mp3");

        scene_->removeAllChildren();
        subject_ = engine::makeRef<TestPhotoScene>();
        scene_->addChild(subject_);
        buildSettingsLayer();
        // Handed over as a plain pointer; the fixture's own reference keeps the subject alive for
        // the whole test.
        capture_->setSubject(subject_.get());
        step();
        clearEvents();
    }

    // A frame 20 pixels wide around a transparent middle, at the screen's size.
    void writeFrame() {
        engine::Image frame = solid(640, 960, kNone);
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 640; ++x) {
                // Skips the middle, columns 20 to 619 and rows 20 to 939, which stays transparent
                // so that the scene shows through; what is left is a border 20 pixels wide.
                if (x >= 20 && x < 620 && y >= 20 && y < 940) continue;
                // Four bytes per pixel, 640 pixels per row: pixel (1, 2) starts at byte (2 * 640 +
                // 1) * 4 = 5124.
                uint8_t* p = &frame.pixels[(size_t(y) * 640 + size_t(x)) * 4];
                p[0] = kFramePink.r, p[1] = kFramePink.g, p[2] = kFramePink.b, p[3] = 255;
            }
        }
        writePicture("Makeup/frame.png", frame);
    }

    // The settings layer's menus, as the settings button builds them.
    void buildSettingsLayer() {
        settings_ = engine::Layer::create(MultiRes::windowSize());
        // At z 20 the layer lies over the controls at 5, while the preview and its dimming go to
        // 21, over this layer.
        subject_->addChild(settings_, 20);
        auto item = [](Vec2 at) {
            auto button = Art::button("Orange.png", "Orange.png");
            button->setPosition(at);
            return button;
        };
        camera_ = item({40, 500});
        settingsMenu_ = engine::Menu::create({camera_});
        toggleMenu_ = engine::Menu::create({item({40, 793})});
        nextMenu_ = engine::Menu::create({item({40, 715})});
        finalMenu_ = engine::Menu::create({item({165, 140})});
        // Hidden stands for the makeup stage. Tests that need the final screen show this menu
        // before they press the camera, as the press reads its visibility.
        finalMenu_->setVisible(false);
        for (engine::Menu* m :
             {settingsMenu_.get(), toggleMenu_.get(), nextMenu_.get(), finalMenu_.get()}) {
            // The four menus at z 0 are the layer's whole content: a count of 4 means no flash, 5
            // means that one is running.
            settings_->addChild(Ref<Node>(m), 0);
        }
        PhotoControls controls;
        controls.settingsLayer = settings_.get();
        controls.cameraItem = camera_.get();
        controls.settingsMenu = settingsMenu_.get();
        controls.settingsToggleMenu = toggleMenu_.get();
        controls.nextMenu = nextMenu_.get();
        controls.finalMenu = finalMenu_.get();
        // Only counts, so the more-games button can be pressed without leaving the test.
        controls.moreApps = [this] { ++moreApps_; };
        capture_ = PhotoCapture::create(controls);
    }

    fs::path photoPath() const { return context_->config().writableDir / PhotoCapture::kPhotoFile; }
    // Reads the photo from disk and decodes it, so the tests judge the saved file and not a
    // picture in memory. When decoding gives nothing, an empty image comes back and the size
    // checks fail.
    engine::Image decodedPhoto() const {
        std::ifstream in(photoPath(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto image = engine::decodeJpeg(bytes);
        return image ? *image : engine::Image{};
    }
    // The photo's pixel at a scene point (y up).
    static Color4B photoPixel(const engine::Image& photo, Vec2 p) { return layerPixel(photo, p); }

    // Kinds of the records since the last clearEvents(), bridge messages by method.
    std::vector<std::string> story() const {
        std::vector<std::string> kinds;
        for (const auto& r : context_->events().records()) {
            std::string kind = r.value("kind", "");
            if (kind == "bridge") kind = r.value("method", "");
            // Other kinds, such as sounds, are dropped. What remains is in the order it was
            // recorded, which lets a test compare the whole sequence at once.
            if (kind == "file" || kind == "messagebox" || kind == "saveScreenShot" ||
                kind == "logEvent")
                kinds.push_back(kind);
        }
        return kinds;
    }
    // Gives the first child with the preview's tag, or null when there is none; with two previews
    // open it still gives only one.
    Node* preview() const { return subject_->childByTag(PhotoCapture::kPreviewTag); }
    // The centre of the picture a preview shows.
    Color4B previewCentre() {
        // Callers check that a preview exists first, since the sprite is used here without a test
        // for null.
        auto* shown = dynamic_cast<engine::Sprite*>(preview());
        // A fresh sprite with the same texture has none of the preview's tilt, scale or buttons,
        // so the pixel read is the photo's own.
        auto copy = engine::Sprite::createWithTexture(shown->texture());
        engine::Size size = copy->contentSize();
        auto target = Art::renderTexture(int(size.width), int(size.height));
        // Centred in a target of its own size, the copy fills it exactly, and the middle pixel is
        // the middle of the photo.
        copy->setPosition(size.width / 2, size.height / 2);
        target->begin();
        target->drawNode(*copy);
        target->end();
        return layerPixel(target->readPixels(), {size.width / 2, size.height / 2});
    }

    Ref<TestPhotoScene> subject_;
    Ref<engine::Layer> settings_;
    Ref<engine::MenuItem> camera_;
    Ref<engine::Menu> settingsMenu_, toggleMenu_, nextMenu_, finalMenu_;
    Ref<PhotoCapture> capture_;
    int moreApps_ = 0;
};

TEST_F(PhotoCaptureTest, ThePhotoHoldsTheFrameAndTheGirlAndNoControls) {
    capture_->cameraButtonClicked();
    // The press alone leaves no file yet; the save completes during a later frame, so one step is
    // needed before decoding.
    step();
    engine::Image photo = decodedPhoto();
    ASSERT_EQ(photo.width, 640);
    ASSERT_EQ(photo.height, 960);
    struct Spot {
        const char* what;
        Vec2 at;
        Color4B colour;
    };
    // The grey spots lie at the centres of the hidden controls and buttons. Reading the background
    // there proves that nothing was drawn over it; the two corner spots fall inside the 20 pixel
    // border.
    const Spot spots[] = {
        {"the girl", {320, 480}, kMagenta},
        {"the frame, bottom left", {8, 8}, kFramePink},
        {"the frame, top right", {630, 950}, kFramePink},
        {"no tools bar", {320, 70}, kGrey},
        {"no side bar", {580, 480}, kGrey},
        {"no banner", {320, 890}, kGrey},
        {"no settings buttons", {40, 793}, kGrey},
        {"no next button", {40, 715}, kGrey},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(near(photoPixel(photo, s.at), s.colour, kJpegTolerance));
    }
}

TEST_F(PhotoCaptureTest, ThePressPutsEverythingBackAndTheFlashLeavesAfterItsFade) {
    // No step follows before the checks: hiding, taking the picture and restoring all happen
    // inside the press.
    capture_->cameraButtonClicked();
    EXPECT_EQ(subject_->hides, 1);
    // The final menu is hidden in this test, so the subject is told false and brings its bars
    // back.
    EXPECT_EQ(subject_->restores, std::vector<bool>{false});
    EXPECT_TRUE(subject_->bottomBar->isVisible());
    EXPECT_TRUE(settings_->isVisible());
    EXPECT_EQ(subject_->childCount(), 6u);  // the frame went with the picture
    EXPECT_EQ(played(), std::vector<std::string>{"mfx/camera.mp3"});

    ASSERT_EQ(settings_->childCount(), 5u);
    // With z 2 over the menus at 0, the flash is the last of the layer's children.
    Node* flash = settings_->children().back().get();
    EXPECT_EQ(flash->zOrder(), 2);
    // It starts fully clear, and only later frames make it visible.
    EXPECT_EQ(flash->opacity(), 0);
    step(3);
    EXPECT_GT(flash->opacity(), 0);
    step(12);  // 0.05 s in and 0.1 s out, and a frame to spare
    // The flash removes itself after its fade, which leaves just the four menus.
    EXPECT_EQ(settings_->childCount(), 4u);
}

// During makeup: confirmed, announced, no preview; the save's steps come at a later frame.
TEST_F(PhotoCaptureTest, AWrittenPhotoIsConfirmedThenAnnouncedAtALaterFrame) {
    camera_->setEnabled(false);  // as if the press had turned it off
    capture_->cameraButtonClicked();
    // The frame of the press is remembered because the message box must carry a later frame
    // number, not merely come later in the same frame.
    uint64_t pressedIn = context().director().frame();
    EXPECT_TRUE(story().empty());
    step();
    EXPECT_EQ(story(),
              (std::vector<std::string>{"file", "messagebox", "saveScreenShot", "logEvent"}));
    auto boxes = context().events().recordsOfKind("messagebox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["text"], "Picture saved to Photos!");
    EXPECT_EQ(boxes[0]["title"], "");
    EXPECT_GT(boxes[0]["frame"].get<uint64_t>(), pressedIn);
    auto events = context().events().recordsOfKind("bridge");
    EXPECT_EQ(events.back()["params"]["Event Name"], "ScreenShot Button Clicked");
    // The button was turned off above, so finding it on shows that the completed save enables it
    // again.
    EXPECT_TRUE(camera_->isEnabled());
    EXPECT_FALSE(preview());
    EXPECT_TRUE(nextMenu_->isVisible());
}

TEST_F(PhotoCaptureTest, AFailedWriteIsNeitherConfirmedNorAnnouncedAndTheButtonsComeBack) {
    quietLog();
    fs::create_directories(photoPath());  // a folder holds the name: the write fails
    // With the final menu visible, a successful save would open a preview; its absence below is
    // therefore due to the failed write.
    finalMenu_->setVisible(true);
    // Both are turned off beforehand, otherwise finding them enabled at the end would say nothing
    // about the failure path.
    camera_->setEnabled(false);
    settingsMenu_->setEnabled(false);
    capture_->cameraButtonClicked();
    step();
    EXPECT_TRUE(story().empty());
    EXPECT_TRUE(camera_->isEnabled());
    EXPECT_TRUE(settingsMenu_->isEnabled());
    EXPECT_FALSE(preview());
    EXPECT_TRUE(finalMenu_->isVisible());
}

// A camera with no scene to photograph still plays its sound, but hides nothing, writes no file,
// announces nothing and runs no flash.
TEST_F(PhotoCaptureTest, WithoutASubjectTheCameraOnlyClicks) {
    quietLog();
    capture_->setSubject(nullptr);
    capture_->cameraButtonClicked();
    step();
    EXPECT_EQ(played(), std::vector<std::string>{"mfx/camera.mp3"});
    EXPECT_TRUE(story().empty());
    EXPECT_FALSE(fs::exists(photoPath()));
    EXPECT_EQ(settings_->childCount(), 4u);  // no flash
}

TEST_F(PhotoCaptureTest, OnTheFinalScreenThePreviewShowsAndItsCloseButtonBringsTheMenusBack) {
    finalMenu_->setVisible(true);
    // The bars are hidden as on the final screen, so a restore that wrongly brought them back
    // would show.
    subject_->bottomBar->setVisible(false);
    subject_->sideBar->setVisible(false);
    capture_->cameraButtonClicked();
    // The visibility is kept from the press, before the preview hides the final menu along with
    // the others.
    EXPECT_TRUE(capture_->wasFinalMenuVisible());
    EXPECT_EQ(subject_->restores, std::vector<bool>{true});
    EXPECT_FALSE(subject_->bottomBar->isVisible());
    EXPECT_FALSE(preview());  // not before the file is written
    step();

    Node* dimming = subject_->childByTag(PhotoCapture::kDimmingTag);
    ASSERT_TRUE(dimming);
    // Dimming and preview share z 21, which puts both over the settings layer at 20.
    EXPECT_EQ(dimming->zOrder(), 21);
    EXPECT_EQ(dimming->opacity(), 200);
    ASSERT_TRUE(preview());
    EXPECT_EQ(preview()->zOrder(), 21);
    EXPECT_FLOAT_EQ(preview()->rotation(), 4);
    EXPECT_FLOAT_EQ(preview()->scale(), 0.85f);
    EXPECT_EQ(preview()->position(), Vec2(320, 450));
    EXPECT_TRUE(near(previewCentre(), kMagenta, kJpegTolerance));
    for (engine::Menu* m : {nextMenu_.get(), toggleMenu_.get(), finalMenu_.get()}) {
        EXPECT_FALSE(m->isVisible());
    }
    // The fan-out menu is switched off but not hidden, while the camera button itself is already
    // enabled again for when the menu returns.
    EXPECT_FALSE(settingsMenu_->isEnabled());
    EXPECT_TRUE(camera_->isEnabled());

    ASSERT_EQ(preview()->childCount(), 1u);
    auto* buttons = dynamic_cast<engine::Menu*>(preview()->children()[0].get());
    ASSERT_TRUE(buttons);
    // The cross comes first and the more-games button second; the lines below rely on that order.
    ASSERT_EQ(buttons->items().size(), 2u);
    engine::MenuItem* cross = buttons->items()[0];
    engine::MenuItem* moreGames = buttons->items()[1];
    EXPECT_EQ(cross->position(), Vec2(600, 920));
    EXPECT_FLOAT_EQ(cross->rotation(), 5);
    // Lets many frames pass, so that a pulse or sparkle added again on each round would show up as
    // more than one.
    step(180);  // the more-games button pulses and sparkles on
    int sparkles = 0;
    for (const auto& c : moreGames->children()) {
        sparkles += dynamic_cast<engine::ParticleSystem*>(c.get()) != nullptr;
    }
    EXPECT_EQ(sparkles, 1);
    EXPECT_EQ(moreGames->runningActionCount(), 1u);
    moreGames->activate();
    EXPECT_EQ(moreApps_, 1);

    cross->activate();
    // Closing works within the call: preview and dimming are gone and the menus back without
    // another step.
    EXPECT_FALSE(preview());
    EXPECT_FALSE(subject_->childByTag(PhotoCapture::kDimmingTag));
    for (engine::Menu* m : {nextMenu_.get(), toggleMenu_.get(), finalMenu_.get()}) {
        EXPECT_TRUE(m->isVisible());
    }
    EXPECT_TRUE(settingsMenu_->isEnabled());
    // The photo's texture has left the cache. Each photo uses the same file name, so a kept entry
    // would be shown again in place of the next photo.
    EXPECT_FALSE(context().textures().findWritable(PhotoCapture::kPhotoFile));
}

// A preview taken on the final screen and closed once the makeup screen is back: the final
// menu stays hidden (it would stand over the tools bar), the other menus come back.
TEST_F(PhotoCaptureTest, APreviewClosedOffTheFinalScreenLeavesTheFinalMenuHidden) {
    finalMenu_->setVisible(true);
    capture_->cameraButtonClicked();
    step();
    ASSERT_TRUE(preview());
    // The subject leaves the final screen while the preview is open. Closing has to ask the
    // subject again, as the visibility remembered at the press is out of date.
    subject_->finalScreen = false;
    capture_->crossButtonClicked();
    EXPECT_FALSE(finalMenu_->isVisible());
    EXPECT_TRUE(nextMenu_->isVisible());
    EXPECT_TRUE(toggleMenu_->isVisible());
}

TEST_F(PhotoCaptureTest, ASecondPhotoIsNotTheCachedFirst) {
    finalMenu_->setVisible(true);
    capture_->cameraButtonClicked();
    step();
    ASSERT_TRUE(preview());
    capture_->crossButtonClicked();
    // The girl turns from magenta to cyan between the photos, so a preview still using the first
    // photo's texture would have a magenta centre.
    subject_->girl->setTexture(context().textures().add("Cyan.png"));
    capture_->cameraButtonClicked();
    step();
    ASSERT_TRUE(preview());
    EXPECT_TRUE(near(previewCentre(), kCyan, kJpegTolerance));
    EXPECT_TRUE(near(photoPixel(decodedPhoto(), {320, 480}), kCyan, kJpegTolerance));
}

// Two presses before the first save completes: two whole photos, two confirmations, two
// previews, and the file holds the later photo.
TEST_F(PhotoCaptureTest, TwoQuickPressesGiveTwoWholePhotos) {
    finalMenu_->setVisible(true);
    // No step lies between the presses, so both saves are pending together; the change of colour
    // between them tells which photo the file ends up with.
    capture_->cameraButtonClicked();
    subject_->girl->setTexture(context().textures().add("Cyan.png"));
    capture_->cameraButtonClicked();
    step();
    EXPECT_EQ(context().events().recordsOfKind("file").size(), 2u);
    EXPECT_EQ(context().events().recordsOfKind("messagebox").size(), 2u);
    int previews = 0;
    // Counts over the children, because a search by tag would find only the first of two previews.
    for (const auto& c : subject_->children()) previews += c->tag() == PhotoCapture::kPreviewTag;
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(near(photoPixel(decodedPhoto(), {320, 480}), kCyan, kJpegTolerance));
    // The temporary name must be gone once both saves are through, with the photo standing under
    // its final name.
    EXPECT_FALSE(fs::exists(photoPath().string() + ".tmp"));
}

TEST_F(PhotoCaptureTest, ASceneThatLeftBeforeTheSaveGetsNoPreview) {
    finalMenu_->setVisible(true);
    capture_->cameraButtonClicked();
    // The scene is replaced after the press but before the save completes. The photo is still
    // written, confirmed and announced; only the preview is dropped.
    context().director().replaceScene(engine::Scene::create());
    step();
    EXPECT_EQ(story(),
              (std::vector<std::string>{"file", "messagebox", "saveScreenShot", "logEvent"}));
    // The fixture still holds a reference to the old subject, so looking for a preview on it is
    // valid after the scene change.
    EXPECT_FALSE(preview());
}

}  // namespace
}  // namespace catalogue_test
