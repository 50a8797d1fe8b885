#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Action.h"
#include "engine/ui/TableView.h"
#include "game/catalogue/CatalogueKeys.h"
#include "game/flow/GameLayer.h"
#include "game/menu/PhotoSubject.h"
#include "game/spa/SpaItem.h"
#include "game/spa/SpaTools.h"
#include "game/spa/treatments/SpaTreatment.h"
#include "game/ui/PagedToolBar.h"
#include "game/ui/ToolBarGesture.h"

class DialogHelper;
class SettingsButton;
class VideoAd;

// The spa phase: the chosen girl's face in the bottom-right corner, the overlays of
// "SpaItems.plist" on it, a tools bar of 7 pages from "SpaBarItems.plist", a side bar with
// the side table of a treatment (the fruit), the treatments' own parts on the girl, the
// in-game menu, the dialog layer and the rewarded-video layer. Turning the bar to its last
// page presses the next button, which leaves for a new makeup scene.
//
// What a tool does is a row of the tools table (SpaTools.h): the scene asks the row, never a
// tag or a page number. Painting and rubbing tools work the overlays; every other treatment
// is a part of its own (treatments/), made once per scene for the tools that name it, and
// the scene forwards to it its tools' lifts and moves, taps and page turns.
//
// The class is split by concern over several files:
//   SpaSetUp.cpp       creation, the girl, the screen, the overlays, sounds, the first slide,
//                      the camera's subject
//   SpaBar.cpp         the tools bar's pages and tools, page turns, the side table
//   SpaTouch.cpp       the scene's part of the bar gesture (game/ui/ToolBarGesture): pick,
//                      work, release, the flight home
//   SpaTreatments.cpp  the treatment parts, a lifted tool's sounds and particles, fading a
//                      page's overlays
//
// Ownership: the scene graph owns every node; the layer keeps counted references on the
// nodes it works with, `spaItems` and `eraseTargets` hold the records they list, and the
// layer owns its treatment parts. Every delayed step runs as an action of a node of this
// scene, so none outlives it. Main thread only.
class Spa : public GameLayer,
            public engine::TableViewDataSource,
            public engine::TableViewDelegate,
            public PhotoSubject,
            private spa::TreatmentHost {
public:
    static constexpr int kPageCount = catalogue::kSpaBarPages;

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
    // One part per treatment named by the tools table, made once the overlays are on.
    void addTreatments();
    void addParticlesAndSound();
    // Lays fruit `n` on the eyes through the side table's part; a number it does not offer
    // is refused with a log line.
    void addFruit(int n);
    void removeCurrentMask();
    // The part that does `tool`'s work; null for a tool without one, or before the girl.
    spa::SpaTreatment* treatmentOf(const spa::SpaTool& tool) const;

    // --- what other parts of the game, the hosts and the benchmarks read ---
    // Everything else a peer needs is in the node tree: the girl ("girl"), her eyes
    // ("blinking eyes", "closed eyes"), the tool homes ("tool homes"), the dialog layer by
    // DialogHelper::kLayerTag, and the treatment parts through treatmentOf(); whether it takes
    // touches shows in whether it claims a finger.
    int getCurrentPage() const { return toolBar_->currentPage(); }
    ui::PagedToolBar& toolBar() const { return *toolBar_; }
    const ui::ToolBarGesture& gesture() const { return *gesture_; }
    SettingsButton* getSettingsButton() const { return settingsButton.get(); }
    engine::Node* getHeldTool() const { return heldTool.get(); }

private:
    // What the bar gesture's finger holds: a tool (until it flies home) and what it does.
    struct TouchState {
        bool isToolHeld = false;
        bool paintsMask = false;
        bool erasesMask = false;
    };

    // --- what the treatment parts borrow (spa::TreatmentHost) ---
    engine::Sprite& girl() override { return *girlBody; }
    engine::Node& layer() override { return *this; }
    void closeEyes() override;
    void closeEyesForAMoment() override;
    engine::Node* toolOnPage(const spa::SpaTool& tool) const override;
    void forgetHeldTool() override;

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
    // The treatment of the side table (the first tool that opens it); null when none.
    spa::SpaTreatment* tablePart() const;

    // The scene's part of the bar gesture (SpaTouch.cpp).
    void addGesture();
    ui::Press press(engine::Vec2 p, bool onBar);
    void liftFinger();
    // A treatment holds the screen (the strip on the nose): the bar takes no touch.
    bool isScreenHeld() const;
    bool treatmentTookTap(engine::Vec2 p);
    void pickAt(engine::Vec2 p);
    void holdTool(engine::Node* tool, const spa::SpaTool& row);
    void useTool(engine::Vec2 p);
    // A treatment tool's move, forwarded to its part.
    void treatWith(const spa::SpaTool& row, engine::Vec2 p);
    void liftTool();
    void moveHeldTool(engine::Vec2 p);
    void releaseTool();
    void ensureToolTip();
    void reopenEyes();
    SpaItem* maskableItemWithTag(int tag) const;
    engine::Vec2 homeOf(int tag) const;

    // The page that carries the tool with `tag` in the bar's catalogue; 0 when none.
    int pageOfTool(int tag) const;

    // Fields, named as the rest of the game speaks of them.
    engine::Size winSize;
    engine::Ref<engine::Sprite> girlBody;
    engine::Ref<engine::Sprite> closedEyes;
    std::vector<engine::Ref<SpaItem>> spaItems;
    int settledPage = 1;
    engine::Ref<SpaItem> maskTarget;
    engine::Ref<engine::Node> heldTool;
    std::vector<engine::Ref<SpaItem>> eraseTargets;
    // The row of the tool in `heldTool`.
    const spa::SpaTool* heldRow = nullptr;
    engine::Vec2 toolHome;
    int hiddenShadowTag = 0;
    engine::Ref<engine::Sprite> toolTip;
    engine::Ref<engine::Node> toolParticles;
    engine::Ref<engine::Node> homeLayer;
    bool hasEntered = false;
    engine::Ref<engine::Sprite> blinkingEyes;
    int character = 1;
    engine::Ref<engine::Action> blinkAction;
    engine::Ref<engine::TableView> subItemsTable;
    engine::Ref<DialogHelper> dialogHelper;
    engine::Vec2 particlesOffset;
    unsigned loopSoundId = 0;
    bool isTouchEnabled = false;
    engine::Ref<VideoAd> videoAd;
    engine::Ref<engine::Sprite> bottomBarBackground;
    engine::Ref<SettingsButton> settingsButton;
    engine::Ref<engine::Sprite> banner;

    std::unique_ptr<ui::PagedToolBar> toolBar_;
    std::unique_ptr<ui::ToolBarGesture> gesture_;
    // The first page of each bar tag, as the catalogue lays them out.
    std::map<int, int> toolPages_;
    struct Part {
        spa::TreatmentMaker maker;
        std::unique_ptr<spa::SpaTreatment> part;
    };
    std::vector<Part> treatments_;
    TouchState touch_;
    engine::ListenerId touchListener_ = 0;
};
