#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TableView.h"
#include "game/catalogue/CatalogueBuilder.h"
#include "game/catalogue/DressingHost.h"
#include "game/catalogue/DressingLayer.h"
#include "game/catalogue/MakeupItem.h"
#include "game/catalogue/MakeupNode.h"
#include "game/flow/GameLayer.h"
#include "game/makeup/MakeupEraser.h"
#include "game/menu/FinalScreenHost.h"
#include "game/menu/PhotoSubject.h"
#include "game/ui/PagedToolBar.h"
#include "game/ui/ToolBarGesture.h"

class DialogHelper;
class SettingsButton;
class VideoAd;

// The makeup and dressing phase, the heart of the game: the chosen girl with her default
// face, a tools bar of 14 pages, a side bar listing the variants of the chosen tool, the page
// dots, the in-game menu, the dialog layer and the rewarded-video layer.
//
// The class is split by concern over several files:
//   MakeupSetUp.cpp    creation, the screen, the girl, sounds, the intro slide
//   MakeupEntries.cpp  the catalogue records, makeup and dressing
//   MakeupSubItems.cpp picking a tool, the side table, the girl change, the unlock
//   MakeupTouch.cpp    the scene's part of the bar gesture: picking, working, putting back
//   MakeupErasing.cpp  the erasers
//   MakeupLoading.cpp  the loading overlay between the makeup screen and the final screen
//   MakeupScreens.cpp  the two switches: to the final screen and back
//   MakeupPhoto.cpp    what the camera hides and brings back
//
// Its children include its own SettingsButton (z 20), DialogHelper (z 30, its layer tag),
// VideoAd (z 0) and DressingLayer (z 11) layers; the video layer calls unlockItem() when a
// reward is granted. The scene is the dressing layer's host (the page shown, the records)
// and the camera's subject.
//
// Ownership: the scene graph owns every node. `items` holds the catalogue records for the
// life of the scene, `itemsToBeErased` the items the held eraser works on; the tools bar
// keeps its pages and dots. Main thread only.
class Makeup : public GameLayer,
               public engine::TableViewDataSource,
               public engine::TableViewDelegate,
               public DressingHost,
               public FinalScreenHost,
               public PhotoSubject {
public:
    static engine::Ref<engine::Scene> scene();
    // Null when the layer cannot be initialised.
    static engine::Ref<Makeup> create();

    Makeup();
    ~Makeup() override;
    bool init();

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // --- GameLayer ---
    void receiveResponse(int code) override;
    // The reward of a watched video: the current item's locked variants are free until the
    // next final screen.
    void unlockItem() override;

    // --- set-up (MakeupSetUp.cpp) ---
    void initScreen();
    void addBars();
    void addSubItemsTableView();
    void loadAllSounds();
    void enableTouch() { isTouchEnabled = true; }

    // --- records (MakeupEntries.cpp) ---
    void initMakeupItems();
    void addDefaultItems();
    // Reads the entries of "DressingItemsList.plist" (before anything is built, so that their
    // pictures can be loaded ahead).
    void readDressingItems();
    // Those entries' looks under their parents' pictures or on the dressing layer, their
    // buttons on pages 12 and 13; appended to `items`.
    void initDressingItems();
    // The item sprite of the first makeup item with code `code`; null when none.
    engine::Sprite* getItem(int code) const;
    // The first entry with code `code`; null when none. The dressing layer reads it.
    MakeupNode* getItemNode(int code) const override;

    // --- the bar and the side table (MakeupSubItems.cpp) ---
    void showNextPage() { toolBar_->showNextPage(); }
    void showPrevPage() { toolBar_->showPrevPage(); }
    void pageSwitched() { toolBar_->pageSwitched(); }
    void showPage(int page) { toolBar_->showPage(page); }
    void showSubItemsBar() { toolBar_->showSubItemsBar(); }
    void hideSubItemsBar() { toolBar_->hideSubItemsBar(); }
    void updateIsSideBarMovingCheck() { toolBar_->updateIsSideBarMovingCheck(); }
    void setBackBottomBar() { toolBar_->setBackBottomBar(); }
    void showSubItems(int tag);
    void setCharacterPrefs(int girl);

    size_t numberOfCells(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table) override;
    engine::Size cellSizeAt(engine::TableView& table, size_t index) override;
    engine::Ref<engine::TableViewCell> cellAt(engine::TableView& table, size_t index) override;
    void cellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    // --- erasers (MakeupErasing.cpp) ---
    void adddMakeupErasers();
    void getItemsToBeErased();
    void eraseMakeup(engine::Vec2 point);
    void putBackEraser();

    // --- touches (MakeupTouch.cpp); points in scene coordinates ---
    bool began(const engine::Touch& touch);
    void moved(const engine::Touch& touch);
    void ended(const engine::Touch& touch);
    void cancelled(const engine::Touch& touch) { ended(touch); }

    // --- the loading overlay and the final screen, the next button's host (MakeupLoading.cpp,
    // MakeupScreens.cpp) ---
    engine::Node* finalScreenLayer() override { return this; }
    // The overlay for 4 s, then the final screen (true) or the makeup screen (false).
    void showLoading(bool toFinalScreen) override;
    // Whether an overlay is up and its switch still to come. The next button does nothing
    // meanwhile: a second tap would switch screens under the pending switch.
    bool isOverlayPending() const override { return overlayPending_; }
    void showFinalScreen() override;
    void showMakeupScreen();
    // The final screen's chime, its back button and no page dots (0.5 s in).
    void playSoundEffect();
    void showCustomAd();
    void dismissNativeAd();

    // --- the camera's subject (MakeupPhoto.cpp) ---
    engine::Node* photoLayer() override { return this; }
    void hideForPhoto() override;
    void restoreAfterPhoto(bool onFinalScreen) override;
    bool showsFinalScreen() const override { return onFinalScreen_; }

    // --- the dressing layer's host (MakeupTouch.cpp) ---
    int getCurrentPage() const override { return currentPage(); }
    float toolsBarTop() const override;
    bool hasGestureInProgress() const override;

    // --- what other parts of the game read ---
    // The rest a peer needs shows: the current item is the one the side table lists, the
    // eraser's items are those it clears, touches are on when the scene claims a finger, and
    // the items' tools stand on the bar's pages, tagged with their codes.
    int currentPage() const { return toolBar_->currentPage(); }
    ui::PagedToolBar& toolBar() const { return *toolBar_; }
    const ui::ToolBarGesture& gesture() const { return *gesture_; }

private:
    // What the finger of the bar gesture holds: the page's node under it, and whether that
    // is a tool or an eraser at work.
    struct Held {
        engine::Ref<engine::Node> barNode;
        bool isItemPicked = false;
        bool isEraserPicked = false;
        bool isApplierPrefsSet = false;
    };

    // Starts decoding, ahead of the build, the pictures the screen shows at once.
    void preloadPictures();
    void addBackground();
    void addLayers();
    void setUpGirl();
    void addTouchListener();
    void startIntro();

    // The scene's part of the bar gesture (MakeupTouch.cpp).
    void addGesture();
    ui::Press press(engine::Vec2 p);
    void pickAt(engine::Vec2 p);
    bool moveHeld(engine::Vec2 p);
    void moveEraser(engine::Vec2 p);
    void moveItem(engine::Vec2 p);
    void liftAboveBar(engine::Vec2 p);
    void restoreTouchedNode();
    void liftFinger();
    MakeupItem* currentMakeupItem() const;
    bool currentItemWorks() const;

    void addEraser(const engine::Value& entry);
    void addBlackFade();
    // The settings layer's menus the switches show and hide; null without that layer.
    engine::Node* nextMenu() const;
    engine::Node* finalMenu() const;
    void setItemTexture(int code, const std::string& path);
    // The girl's own looks on the face items (eyes, hair, the removable looks), as choosing
    // her in the body's table gives them; the choice also stores her and changes the brows.
    void showGirlsLooks(int girl);
    void setTexture(engine::Sprite* sprite, const std::string& path);

    // Fields, named as the rest of the game speaks of them.
    engine::Size winSize;
    std::vector<engine::Ref<MakeupNode>> items;
    engine::Ref<MakeupEraser> currentEraser;
    engine::Ref<MakeupNode> currentItem;
    std::vector<engine::Ref<MakeupItem>> itemsToBeErased;
    engine::Ref<engine::TableView> subItemsTable;
    engine::Ref<DressingLayer> dressingLayer;
    engine::Ref<DialogHelper> dialogHelper;
    int finalSceneCount = 0;
    int selectedCellIndex = -1;
    bool isTouchEnabled = false;
    engine::Ref<engine::Sprite> eyebrows;
    engine::Ref<engine::Sprite> bottomBarBackground;
    engine::Ref<engine::Sprite> banner;
    engine::Ref<SettingsButton> settingsButton;
    engine::Ref<VideoAd> videoAd;

    // The makeup records as makeup items (the catalogue builder's list; `items` holds the
    // same records as the entries every kind of record shares).
    catalogue::MakeupItems makeupItems_;
    // The dressing records between readDressingItems and initDressingItems.
    catalogue::DressingItems dressingItems_;
    std::unique_ptr<ui::PagedToolBar> toolBar_;
    std::unique_ptr<ui::ToolBarGesture> gesture_;
    Held held_;
    engine::ListenerId touchListener_ = 0;
    bool overlayPending_ = false;
    // From the switch to the final screen to the switch back.
    bool onFinalScreen_ = false;
    // The dressing layer's bar was up when the camera hid it.
    bool utilityBarShownBeforePhoto_ = false;
};
