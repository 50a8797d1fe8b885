// Creation of the spa scene: the girl and her face pieces, the screen and the layers over it,
// the catalogue overlays, the sounds, the first slide of the bar, and the camera's subject.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/CompositionCache.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/bridge/VideoAd.h"
#include "game/catalogue/CatalogueKeys.h"
#include "game/dialogs/DialogHelper.h"
#include "game/menu/SettingsButton.h"
#include "game/services/Art.h"
#include "game/services/GameFiles.h"
#include "game/services/GameInput.h"
#include "game/services/GameLog.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "game/services/ScreenChange.h"
#include "game/services/Sfx.h"
#include "game/spa/Spa.h"
#include "game/ui/ScreenArt.h"

namespace {

constexpr const char* kItemsCatalogue = catalogue::kSpaItemsCatalogue;
constexpr double kFirstSlideSeconds = 1.2;
constexpr int kResponseReload = 2000;

void warn(const std::string& text) {
    GameLog::warning("spa", text);
}

}  // namespace

engine::Ref<engine::Scene> Spa::scene() {
    return sceneWithNewLayer<Spa>();
}

engine::Ref<engine::Scene> Spa::createScene() {
    return scene();
}

// A null result would come only from init failing, and init returns true on every path here.
// Missing pictures therefore give a barer scene, not a missing one.
engine::Ref<Spa> Spa::create() {
    auto layer = engine::makeRef<Spa>();
    return layer->init() ? layer : nullptr;
}

Spa::Spa() : GameLayer(MultiRes::windowSize()) {
    setName("Spa");
}

Spa::~Spa() = default;

// The girl is built before the screen because initScreen hangs the strip, the catalogue overlays,
// the pimples and the eyebrow hairs on girlBody. A missing body does not stop the rest: the bar,
// the dialogs and the touch listener are still set up.
bool Spa::init() {
    settings::write(settings::kScene, "Spa");
    initCharacter();
    initScreen();
    toolParticles = nullptr;
    loadAllSounds();
    CommunicationHelper::showAppLovinInterstitial();
    return true;
}

// --- the girl ---

void Spa::initCharacter() {
    addBanner();
    // The number must be known before anything else of the girl is made, since the body, eye,
    // eyebrow and hair paths are all built from character.
    character = chosenGirl();
    addGirlBody();
    // addPiece uses girlBody without a test, so the eyes and face pieces may only be added once
    // the body exists.
    if (!girlBody) return;
    addEyes();
    addFacePieces();
}

void Spa::addBanner() {
    banner = screen_art::banner();
    screen_art::addIfPresent(this, banner, 1000);
}

// The stored girl, or girl 1 when there is no body picture for her.
int Spa::chosenGirl() const {
    int girl = settings::read(settings::kCharacter);
    if (girl >= 1 && GameFiles::exists(engine::str("Makeup/Girls/Body/", girl, ".png")))
        return girl;
    warn(engine::str("stored girl ", girl, " has no pictures; girl 1 shown"));
    return 1;
}

void Spa::addGirlBody() {
    girlBody = Art::sprite(engine::str("Makeup/Girls/Body/", character, ".png"));
    if (!girlBody) {
        warn("no body picture: the spa shows no girl");
        return;
    }
    girlBody->setName("girl");
    MultiRes::doMultiResAverage(girlBody.get());
    girlBody->setAnchorPoint({1, 0});
    girlBody->setPosition(MultiRes::getMultiResStretch(640, 0));
    addChild(girlBody, 1);
    // She and what lies on her change only where a treatment works: drawn from a cache.
    engine::setComposed(*girlBody, true);
}

engine::Ref<engine::Sprite> Spa::addPiece(const std::string& path, engine::Vec2 at, int z) {
    auto piece = Art::sprite(path);
    if (!piece) return nullptr;
    piece->setPosition(at);
    girlBody->addChild(piece, z);
    return piece;
}

void Spa::addEyes() {
    addPiece("Makeup/Girls/Body/shadow.png", {315, 440}, -1);
    addPiece("Makeup/sclera.png", {285, 575}, 4);
    std::string eyes = engine::str("Makeup/Girls/Eyes/", character, "/eyes1.png");
    addPiece(eyes, {285, 577.5f}, 5);
    blinkingEyes = addPiece(eyes, {285, 577.5f}, 5);
    if (blinkingEyes) blinkingEyes->setName("blinking eyes");

    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (int n : {1, 2, 3, 3, 2, 1}) {
        auto texture =
            Art::texture(engine::str("Makeup/Girls/Eyes/", character, "/eyes", n, ".png"));
        if (texture) frames.push_back(engine::SpriteFrame::create(texture, {0, 0, 289, 91}));
    }
    if (!frames.empty()) {
        blinkAction = engine::repeatForever(
            engine::sequence({engine::delay(2.0), engine::animate(std::move(frames), 0.1)}));
    }
    closedEyes =
        addPiece(engine::str("Makeup/Girls/Eyes/", character, "/eyes3.png"), {285, 577.5f}, 6);
    if (closedEyes) {
        closedEyes->setName("closed eyes");
        closedEyes->setVisible(false);
    }
    if (blinkingEyes && blinkAction) blinkingEyes->runAction(blinkAction->clone());
}

void Spa::addFacePieces() {
    addPiece(engine::str("Makeup/Girls/Eyebrows/", character, ".png"), {285, 600}, 3);
    addPiece("Spa/towel.png", {376, 432}, 4);
    addPiece(engine::str("Makeup/Hair/Pngs/", character + 1, ".png"), {273.5f, 453}, 3);
}

// --- the screen ---

void Spa::initScreen() {
    winSize = MultiRes::windowSize();
    addBackground();
    addLayers();
    settings::write(settings::kWasInGamePlay, true);
    addBars();
    addBarItems();
    addCharacterItems();
    addSubItemsTableView();
    // Page 1 one screen to the right, every page out of sight: the first slide brings it in
    // and shows no other page on the way.
    toolBar_->bottomBar()->setPosition(winSize.width, 0);
    Sfx::setEffectsVolume(1.0f);
    settledPage = 1;
    addTouchListener();
}

void Spa::addBackground() {
    if (auto bg = Art::sprite("Spa/bg.jpg")) {
        MultiRes::doMultiResStretch(bg.get());
        bg->setPosition(winSize.width / 2, winSize.height / 2);
        addChild(bg, 0);
    }
    screen_art::addIfPresent(
        this, screen_art::particles("Makeup/dressblink2.plist", screen_art::Fit::Average, 320, 480),
        0);
}

void Spa::addLayers() {
    dialogHelper = DialogHelper::create();
    addChild(dialogHelper, 30, DialogHelper::kLayerTag);
    dialogHelper->enableKeyBack();
    // After the dialog layer, which its home button finds by tag.
    settingsButton = SettingsButton::create();
    addChild(settingsButton, 10);
    settingsButton->setMakeupLayer(nullptr);
    settingsButton->setPhotoSubject(this);
    settingsButton->addSettingsButton();
    // The spa locks nothing: its arrival offers no video to unlock it.
    videoAd = VideoAd::create(false);
    addChild(videoAd, 0);
    dialogHelper->setVideoAd(videoAd.get());
}

// --- the overlays ---

void Spa::addCharacterItems() {
    auto list = GameFiles::readPlist(kItemsCatalogue);
    if (!list) {
        warn(engine::str("'", kItemsCatalogue, "' cannot be read: no overlays"));
    } else if (!list->isVector()) {
        warn(engine::str("'", kItemsCatalogue, "' is not a list of entries: no overlays"));
    } else if (girlBody) {
        int lastPage = 0;
        size_t index = 0;
        for (const engine::Value& entry : list->asVector()) {
            catalogue::warnOutOfRange(entry, kItemsCatalogue, index++);
            auto item = SpaItem::createFromEntry(entry, girlBody.get());
            if (!item) continue;  // said why
            if (item->getPageNum() < lastPage)
                warn(engine::str("overlay \"", item->getName(), "\" is out of page order"));
            lastPage = std::max(lastPage, item->getPageNum());
            spaItems.push_back(item);
        }
    }
    if (!girlBody) return;
    addTreatments();
}

void Spa::loadAllSounds() {
    Sfx::loadSounds({"mfx/maskapplying.mp3", "mfx/shower.mp3", "mfx/itempick.mp3",
                     "Voice overs/Spa/bubbles.mp3"});
}

// --- touches and the first slide ---

void Spa::addTouchListener() {
    touchListener_ =
        GameInput::listenToTouches(this, engine::TouchHandlers::forwardingTo(this, false));
}

// The first entry slides the bar in and lets touches through only when the slide has ended. Later
// entries find the bar in place, so touches come back at once and the table is rebuilt.
void Spa::onEnterTransitionDidFinish() {
    GameLayer::onEnterTransitionDidFinish();
    if (!hasEntered) {
        toolBar_->slideToCurrentPage(kFirstSlideSeconds, [this] { enableTouch(); });
    } else if (subItemsTable) {
        // A later entry only makes the tools' sounds ready again: playing them here would
        // sound three effects at once out of nowhere.
        loadAllSounds();
        isTouchEnabled = true;
        subItemsTable->reloadData();
    }
    hasEntered = true;
}

void Spa::onExit() {
    // Leaving with the massager in hand (the home dialog, the back key): the phone must not
    // go on buzzing in the next screen.
    if (heldTool && heldRow && heldRow->lift.vibrates) CommunicationHelper::stopVibration();
    if (loopSoundId != 0) Sfx::stopSound(loopSoundId);
    loopSoundId = 0;
    eraseTargets.clear();
    GameLayer::onExit();
}

void Spa::receiveResponse(int code) {
    if (code == kResponseReload && subItemsTable) subItemsTable->reloadData();
}

void Spa::unlockItem() {
    if (subItemsTable) subItemsTable->reloadData();
}

// --- the camera's subject ---

void Spa::hideForPhoto() {
    // Either node may be null, hence the test in the loop. Whatever is hidden here has to be shown
    // again in restoreAfterPhoto, which does so whichever value its argument has.
    for (engine::Node* node : {toolBar_->bottomBar(), toolBar_->sideBarNode()})
        if (node) node->setVisible(false);
    if (banner) banner->setVisible(false);
}

void Spa::restoreAfterPhoto(bool /*onFinalScreen*/) {
    for (engine::Node* node : {toolBar_->bottomBar(), toolBar_->sideBarNode()})
        if (node) node->setVisible(true);
    if (banner) banner->setVisible(true);
}
