#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TableView.h"
#include "game/catalogue/CatalogueKeys.h"
#include "game/flow/GameLayer.h"
#include "game/menu/PhotoSubject.h"
#include "game/spa/SpaItem.h"
#include "game/ui/PagedToolBar.h"

class DialogHelper;
class SettingsButton;
class VideoAd;

// The spa phase: the chosen girl's face in the bottom-right corner, the overlays of
// "SpaItems.plist" on it, a tools bar of 7 pages from "SpaBarItems.plist", a side bar with
// the fruit table, pimples, eyebrow hairs, blackheads and dark circles to treat, the in-game
// menu, the dialog layer and the rewarded-video layer. Turning the bar to page 7 presses the
// next button, which leaves for a new makeup scene.
//
// The class is split by concern over several files:
//   SpaSetUp.cpp       creation, the girl, the screen, the overlays, sounds, the first slide,
//                      the camera's subject
//   SpaBar.cpp         the tools bar's pages and tools, page turns, the fruit table
//   SpaTouch.cpp       the touch gesture: swipe, pick, drag, release, the flight home
//   SpaTreatments.cpp  pimples, blackhead strip, help hand, eyebrow hairs, fruit, a tool's
//                      sounds and particles, fading a page's overlays
//
// Tools are identified by their tag (1 to 13, see SpaTouch.cpp); hints are tool + 100, tool
// shadows tool + 200. Painting tools paint the maskable overlay whose tag is theirs; rubbing
// tools rub every overlay whose item code is their tag + 100.
//
// Ownership: the scene graph owns every node; the layer keeps counted references on the
// nodes it works with, and `spaItems`, `pimples`, `eyebrowHairs` and `eraseTargets` hold the
// records they list. Every delayed step runs as an action of a node of this scene, so none
// outlives it. Main thread only.
class Spa : public GameLayer,
            public engine::TableViewDataSource,
            public engine::TableViewDelegate,
            public PhotoSubject {
public:
    static constexpr int kPageCount = catalogue::kSpaBarPages;
    static constexpr int kFruitPage = 3;
    static constexpr int kFruitCount = 5;

    static engine::Ref<engine::Scene> scene();
    // Null when the layer cannot be initialised.
    static engine::Ref<Spa> create();

    Spa();
    ~Spa() override;
    bool init();

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // --- GameLayer ---
    engine::Ref<engine::Scene> createScene() override;
    // Code 2000 reloads the fruit table; anything else does nothing.
    void receiveResponse(int code) override;
    // The spa locks nothing: a watched video only reloads the fruit table.
    void unlockItem() override;

    // --- PhotoSubject ---
    engine::Node* photoLayer() override { return this; }
    // The tools bar and the side bar leave the picture, with the banner; the bar's
    // background and the page dots stay in it.
    void hideForPhoto() override;
    void restoreAfterPhoto(bool onFinalScreen) override;
    bool showsFinalScreen() const override { return false; }

    // --- set-up (SpaSetUp.cpp) ---
    void initCharacter();
    void initScreen();
    void addCharacterItems();
    void loadAllSounds();
    void enableTouch() { isTouchEnabled = true; }

    // --- the bar (SpaBar.cpp) ---
    void addBars();
    void addBarItems();
    void addSubItemsTableView();
    void showNextPage() { toolBar_->showNextPage(); }
    void showPrevPage() { toolBar_->showPrevPage(); }
    void pageSwitched() { toolBar_->pageSwitched(); }
    // Page `page` at once, no slide; nothing outside 1 to 7.
    void showPage(int page);
    void setBackBottomBar() { toolBar_->setBackBottomBar(); }
    void showSubItemsBar() { toolBar_->showSubItemsBar(); }
    void hideSubItemsBar() { toolBar_->hideSubItemsBar(); }
    void updateIsSideBarMovingCheck() { toolBar_->updateIsSideBarMovingCheck(); }

    size_t numberOfCells(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table) override;
    engine::Size cellSizeAt(engine::TableView& table, size_t index) override;
    engine::Ref<engine::TableViewCell> cellAt(engine::TableView& table, size_t index) override;
    void cellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    // --- touches (SpaTouch.cpp); points in scene coordinates ---
    bool began(const engine::Touch& touch);
    void moved(const engine::Touch& touch);
    void ended(const engine::Touch& touch);
    void cancelled(const engine::Touch& touch) { ended(touch); }
    void setupApplierPrefs(engine::Node* tool);
    void putBackBarItem();
    void enableShadow();

    // --- treatments (SpaTreatments.cpp) ---
    void addPimples();
    void addEyebrows();
    void addParticlesAndSound();
    void popPimple(engine::Sprite* pimple);
    void removeBlackHeadStip(engine::Node* strip);
    void playHelpHandAnim();
    // Lays fruit `n` (1 to 5) on the eyes; anything else is refused with a log line.
    void addFruit(int n);
    void resetEyesFruit();
    void removeCurrentMask();

    // --- what other parts of the game and the tests read ---
    int getCurrentPage() const { return toolBar_->currentPage(); }
    int getSettledPage() const { return settledPage; }
    ui::PagedToolBar& toolBar() const { return *toolBar_; }
    engine::Node* barPage(int page) const { return toolBar_->page(page); }
    engine::Node* getHomeLayer() const { return homeLayer.get(); }
    engine::Sprite* getGirlBody() const { return girlBody.get(); }
    engine::Sprite* getBlinkingEyes() const { return blinkingEyes.get(); }
    engine::Sprite* getClosedEyes() const { return closedEyes.get(); }
    engine::Sprite* getEyesFruit() const { return eyesFruit.get(); }
    engine::Sprite* getDarkCircles() const { return darkCircles.get(); }
    engine::Sprite* getBlackheads() const { return blackheads.get(); }
    engine::Sprite* getStripOnFace() const { return stripOnFace.get(); }
    engine::Sprite* getHelpHand() const { return helpHand.get(); }
    engine::Sprite* getToolTip() const { return toolTip.get(); }
    engine::Sprite* getBanner() const { return banner.get(); }
    engine::Node* getHeldTool() const { return heldTool.get(); }
    engine::Node* getToolParticles() const { return toolParticles.get(); }
    SpaItem* getMaskTarget() const { return maskTarget.get(); }
    const std::vector<engine::Ref<SpaItem>>& getSpaItems() const { return spaItems; }
    const std::vector<engine::Ref<SpaItem>>& getEraseTargets() const { return eraseTargets; }
    const std::vector<engine::Ref<engine::Sprite>>& getPimples() const { return pimples; }
    const std::vector<engine::Ref<engine::Sprite>>& getEyebrowHairs() const { return eyebrowHairs; }
    engine::TableView* getSubItemsTable() const { return subItemsTable.get(); }
    DialogHelper* getDialogHelper() const { return dialogHelper.get(); }
    SettingsButton* getSettingsButton() const { return settingsButton.get(); }
    VideoAd* getVideoAd() const { return videoAd.get(); }
    int getCharacter() const { return character; }
    int getFruitIndex() const { return fruitIndex; }
    bool getIsStripOn() const { return isStripOn; }
    bool getIsTouchEnabled() const { return isTouchEnabled; }
    bool getIsToolHeld() const { return touch_.isToolHeld; }
    bool getIsBottomBarReturning() const { return touch_.isBottomBarReturning; }
    unsigned getLoopSoundId() const { return loopSoundId; }
    engine::Vec2 getToolHome() const { return toolHome; }

private:
    // One touch's gesture. The finger that began it (a swipe, a tool) owns it until it
    // lifts; another finger is taken and does nothing, and the fruit table takes none
    // meanwhile (nor does the scene while the table follows a finger). A touch that begins
    // nothing owns nothing.
    struct TouchState {
        int finger = -1;
        bool isToolHeld = false;
        bool isToolMoved = false;
        bool paintsMask = false;
        bool erasesMask = false;
        bool isSwiping = false;
        bool isBottomBarReturning = false;
        float swipeOriginX = 0;
        int swipeStartX = 0;
        int barStartX = 0;
    };

    bool hasGestureInProgress() const;
    // Where the help hand stands to point at the strip on the nose (layer space).
    engine::Vec2 helpHandPlace() const;
    void setTableTakesFingers(bool takes);

    // Set-up steps (SpaSetUp.cpp).
    void addBanner();
    void addGirlBody();
    void addEyes();
    void addFacePieces();
    void addBackground();
    void addLayers();
    void addTouchListener();
    engine::Ref<engine::Sprite> addPiece(const std::string& path, engine::Vec2 at, int z);
    int chosenGirl() const;

    // Bar steps (SpaBar.cpp).
    void addBarItem(const engine::Value& entry);
    void turnStarting(int from, int to);
    void turnStarted(int page);
    void pageSettled(int page);
    void dropFruit();

    // Touch steps (SpaTouch.cpp).
    bool pageContains(engine::Vec2 p) const;
    bool tappedStrip(engine::Vec2 p) const;
    void peelStripByTap();
    void pickAt(engine::Vec2 p);
    void holdTool(engine::Node* tool, int tag);
    void dragBar(engine::Vec2 p);
    void useTool(engine::Vec2 p);
    void liftTool();
    void moveHeldTool(engine::Vec2 p);
    void endSwipe(engine::Vec2 p);
    void releaseTool();
    void closeEyes();
    void reopenEyes();
    SpaItem* maskableItemWithTag(int tag) const;
    engine::Vec2 homeOf(int tag) const;

    // Treatment steps (SpaTreatments.cpp).
    void removePimpleAt(engine::Vec2 touch);
    void tryStripAt(engine::Vec2 touch);
    void layStrip();
    void pluckHairAt(engine::Vec2 touch);
    void ensureToolTip();
    void voiceOverAfter(double seconds, const char* file);
    engine::Ref<engine::Sprite> fruitSprite(int n) const;
    void setFruitPicture(int n);

    // Fields, named as the rest of the game speaks of them.
    engine::Size winSize;
    engine::Ref<engine::Sprite> girlBody;
    engine::Ref<engine::Sprite> closedEyes;
    engine::Ref<engine::Sprite> eyesFruit;
    std::vector<engine::Ref<SpaItem>> spaItems;
    engine::Ref<engine::Sprite> sideBar;
    int settledPage = 1;
    engine::Ref<SpaItem> maskTarget;
    engine::Ref<engine::Node> heldTool;
    std::vector<engine::Ref<SpaItem>> eraseTargets;
    engine::Vec2 toolHome;
    engine::Ref<engine::Sprite> darkCircles;
    int fruitIndex = 0;
    std::vector<engine::Ref<engine::Sprite>> pimples;
    std::vector<engine::Vec2> pimpleSpots;
    engine::Ref<engine::Sprite> blackheads;
    bool isStripOn = false;
    engine::Ref<engine::Sprite> helpHand;
    int hiddenShadowTag = 0;
    engine::Ref<engine::Sprite> toolTip;
    std::vector<engine::Ref<engine::Sprite>> eyebrowHairs;
    engine::Ref<engine::Node> toolParticles;
    engine::Ref<engine::Node> homeLayer;
    bool hasEntered = false;
    engine::Ref<engine::Sprite> blinkingEyes;
    int character = 1;
    engine::Ref<engine::Action> blinkAction;
    engine::Ref<engine::TableView> subItemsTable;
    engine::Ref<DialogHelper> dialogHelper;
    engine::Ref<engine::Sprite> stripOnFace;
    engine::Vec2 particlesOffset;
    unsigned loopSoundId = 0;
    bool isTouchEnabled = false;
    engine::Ref<VideoAd> videoAd;
    engine::Ref<engine::Sprite> bottomBarBackground;
    engine::Ref<SettingsButton> settingsButton;
    engine::Ref<engine::Sprite> banner;

    std::unique_ptr<ui::PagedToolBar> toolBar_;
    TouchState touch_;
    engine::ListenerId touchListener_ = 0;
};
