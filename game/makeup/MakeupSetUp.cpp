// Creation of the makeup scene: the screen, the layers over it, the girl, the sounds and the
// intro slide of the tools bar.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/CompositionCache.h"
#include "engine/render/Texture.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/bridge/VideoAd.h"
#include "game/catalogue/CatalogueKeys.h"
#include "game/dialogs/DialogHelper.h"
#include "game/makeup/Makeup.h"
#include "game/menu/SettingsButton.h"
#include "game/services/Art.h"
#include "game/services/GameInput.h"
#include "game/services/GameLog.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "game/services/ScreenChange.h"
#include "game/services/Sfx.h"
#include "game/ui/ScreenArt.h"

using screen_art::Fit;

namespace {

constexpr int kBodyCode = 101;
constexpr int kEyesCode = 104;
constexpr int kHairCode = 117;
constexpr int kDressingZ = 11;
constexpr double kIntroSeconds = 1.2;

ui::ToolBarLayout makeupBarLayout() {
    ui::ToolBarLayout layout;
    layout.pageCount = catalogue::kMakeupBarPages;
    layout.pagePicture = "Makeup/bottombar.png";
    layout.dotsY = 170;
    return layout;
}

}  // namespace

engine::Ref<engine::Scene> Makeup::scene() {
    return sceneWithNewLayer<Makeup>();
}

engine::Ref<Makeup> Makeup::create() {
    auto layer = engine::makeRef<Makeup>();
    return layer->init() ? layer : nullptr;
}

Makeup::Makeup() : GameLayer(MultiRes::windowSize()) {
    setName("Makeup");
}

Makeup::~Makeup() = default;

bool Makeup::init() {
    settings::write(settings::kScene, "Makeup");
    isTouchEnabled = true;
    initScreen();
    CommunicationHelper::showAdMobInterstitial(0);
    CommunicationHelper::showBannerAd();
    settings::write(settings::kWasInGamePlay, true);
    return true;
}

void Makeup::initScreen() {
    winSize = MultiRes::windowSize();
    // The records are read first (nothing is built from them yet), so that the pictures the
    // screen shows decode on worker threads while the screen is put together.
    initMakeupItems();
    readDressingItems();
    preloadPictures();
    addBackground();
    addLayers();
    addBars();
    addDefaultItems();
    initDressingItems();
    adddMakeupErasers();
    addSubItemsTableView();
    loadAllSounds();
    // Page 13 is on screen at first; the intro slide brings page 1 in.
    toolBar_->bottomBar()->setPosition(-12 * winSize.width, 0);
    setUpGirl();
    addTouchListener();
    Art::endPreload();
}

void Makeup::preloadPictures() {
    // The large pictures first, in the order the build asks for them; the many small ones of
    // the menus and dialogs decode on this thread meanwhile.
    std::vector<std::string> pictures{"MainMenu/bg.png",    "Ad/banner.png",
                                      "Makeup/glow.png",    "Makeup/bottombar.png",
                                      "Makeup/sidebar.png", "Makeup/circle.png"};
    for (const auto& item : makeupItems_) {
        for (std::string& picture : item->defaultPictures()) pictures.push_back(std::move(picture));
    }
    for (const auto& item : dressingItems_) {
        for (std::string& picture : item->defaultPictures()) pictures.push_back(std::move(picture));
    }
    int girl = settings::read(settings::kCharacter);
    pictures.push_back("Makeup/sclera.png");
    pictures.push_back(engine::str("Makeup/Girls/Body/", girl, ".png"));
    pictures.push_back(engine::str("Makeup/Girls/Eyebrows/", girl, ".png"));
    Art::preload(std::move(pictures));
}

void Makeup::addBackground() {
    banner = screen_art::banner();
    if (banner) banner->setName("Banner");
    screen_art::addIfPresent(this, banner, 1000);
    if (auto bg = Art::sprite("MainMenu/bg.png")) {
        MultiRes::doMultiResStretch540(bg.get());
        bg->setPosition(winSize.width / 2, winSize.height / 2);
        addChild(bg, 0);
    }
    screen_art::addIfPresent(
        this, screen_art::particles("MainMenu/starlight.plist", Fit::Max, 120, 480), 0);
    if (auto glow = screen_art::sprite("Makeup/glow.png", Fit::Stretch, 640, 960, {1, 1})) {
        glow->runAction(engine::repeatForever(
            engine::sequence({engine::fadeIn(1), engine::delay(1), engine::fadeOut(1)})));
        addChild(glow, 0);
    }
}

void Makeup::addLayers() {
    dialogHelper = DialogHelper::create();
    addChild(dialogHelper, 30, DialogHelper::kLayerTag);
    settingsButton = SettingsButton::create();
    addChild(settingsButton, 20);
    settingsButton->setMakeupLayer(this);
    settingsButton->addSettingsButton();
    // Asks for the network at once: online, the watch-video dialog opens over the scene.
    videoAd = VideoAd::create();
    addChild(videoAd, 0);
    dialogHelper->setVideoAd(videoAd.get());
    dialogHelper->enableKeyBack();
    dressingLayer = DressingLayer::create();
    if (dressingLayer) addChild(dressingLayer, kDressingZ);
    settingsButton->setPhotoSubject(this);
}

void Makeup::addBars() {
    bottomBarBackground = screen_art::sprite("Makeup/bottombar.png", Fit::Stretch, 0, 0, {0, 0});
    if (bottomBarBackground) bottomBarBackground->setName("ToolsBarBackground");
    screen_art::addIfPresent(this, bottomBarBackground, 10);

    ui::ToolBarHooks hooks;
    hooks.setTouchEnabled = [this](bool on) { isTouchEnabled = on; };
    hooks.turnStarted = [this](int page) {
        if (page == toolBar_->pageCount()) showLoading(true);
    };
    toolBar_ = std::make_unique<ui::PagedToolBar>(makeupBarLayout(), std::move(hooks));
    toolBar_->build(*this);

    toolBar_->addSideBarPicture("Makeup/sidebar.png", {0.975f, 0.5f}, MultiRes::getMultiResY(500));
    addGesture();
}

void Makeup::addSubItemsTableView() {
    float avg130 = MultiRes::getMultiResAvg(130), avg550 = MultiRes::getMultiResAvg(550);
    subItemsTable = toolBar_->addSideTable(*this, *this, {avg130, avg550}, {73, 90});
    selectedCellIndex = -1;
}

void Makeup::loadAllSounds() {
    Sfx::loadSounds({"mfx/bar.mp3", "mfx/gem.mp3", "mfx/itemapply.mp3", "mfx/itempick.mp3",
                     "mfx/swipe left.mp3", "mfx/swipe right.mp3", "mfx/earings.mp3", "mfx/undo.mp3",
                     "mfx/camera.mp3"});
    Sfx::loadSounds({"Voice overs/1.mp3", "Voice overs/2.mp3", "Voice overs/3.mp3",
                     "Voice overs/4.mp3", "Voice overs/5.mp3", "Voice overs/6.mp3",
                     "Voice overs/7.mp3", "Voice overs/8.mp3", "Voice overs/9.mp3"});
}

// --- the girl ---

namespace {

// The stored girl, or girl 1 when the value is not one of the body's variants.
int chosenGirl(const MakeupNode* body) {
    int girl = settings::read(settings::kCharacter);
    int count = body ? body->getSubItemsCount() : 0;
    if (girl >= 1 && girl <= count) return girl;
    GameLog::warning("makeup",
                     engine::str("stored girl ", girl, " is not one of ", count, "; girl 1 shown"));
    return 1;
}

}  // namespace

void Makeup::setUpGirl() {
    MakeupNode* bodyEntry = getItemNode(kBodyCode);
    engine::Sprite* body = getItem(kBodyCode);
    if (!body) {
        GameLog::warning("makeup", "no girl (entry 101) to set up");
        return;
    }
    int girl = chosenGirl(bodyEntry);
    setTexture(body, engine::str("Makeup/Girls/Body/", girl, ".png"));
    // The body shows girl `girl`, so choosing her again in the table is no change.
    bodyEntry->setSelectedSubItemNum(girl);
    if (auto sclera = Art::sprite("Makeup/sclera.png")) {
        sclera->setPosition(294.5f, 559.5f);
        body->addChild(sclera, 2);
    }
    eyebrows = Art::sprite(engine::str("Makeup/Girls/Eyebrows/", girl, ".png"));
    if (eyebrows) {
        eyebrows->setName("Eyebrows");
        eyebrows->setPosition(292.5f, 594.5f);
        body->addChild(eyebrows, 3);
    }
    if (girl == 2) {
        setItemTexture(kEyesCode, "Makeup/Eyes/Pngs/3.png");
        setItemTexture(kHairCode, "Makeup/Hair/Pngs/3.png");
    } else if (girl == 3) {
        // Girl 3 is reached only by a girl change, and a scene started with her stored (after
        // the spa, or on the next launch) shows what that change gave her, not girl 1's eyes
        // and hair, which are the items' first looks.
        showGirlsLooks(girl);
    }
    // She and everything fixed to her change only on a stroke, a choice or a drag: drawn
    // from a cache that is redrawn where they change.
    engine::setComposed(*body, true);
}

void Makeup::setItemTexture(int code, const std::string& path) {
    setTexture(getItem(code), path);
}

void Makeup::setTexture(engine::Sprite* sprite, const std::string& path) {
    if (!sprite) return;
    if (auto texture = Art::texture(path)) sprite->setTexture(texture);
}

// --- touches and the intro ---

void Makeup::addTouchListener() {
    touchListener_ =
        GameInput::listenToTouches(this, engine::TouchHandlers::forwardingTo(this, false));
}

void Makeup::onEnterTransitionDidFinish() {
    GameLayer::onEnterTransitionDidFinish();
    startIntro();
}

void Makeup::startIntro() {
    toolBar_->slideToCurrentPage(kIntroSeconds, [this] { enableTouch(); });
    Sfx::playbgmusic("mfx/gp.mp3");
}

void Makeup::onExit() {
    // The records' lists let go of the tools with the scene.
    itemsToBeErased.clear();
    GameLayer::onExit();
}

void Makeup::receiveResponse(int /*code*/) {}
