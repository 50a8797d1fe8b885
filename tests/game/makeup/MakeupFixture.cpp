/*
 * Drives the makeup scene for tests and reads back what it shows. Each fixture points its game
 * context at one writable copy of the built assets and draws to one small GL surface, both shared
 * by the whole test process. A test may first replace a catalogue, then opens the scene, sends
 * finger phases that each end in a frame, and queries the node tree. Because the asset copy
 * outlives a single test, the destructor puts the catalogues back for the next one.
 */
#include "tests/game/makeup/MakeupFixture.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/services/MultiRes.h"

namespace makeup_test {
namespace {

namespace fs = std::filesystem;

// Only read from; replacements are written to the temporary copy.
const fs::path kShipped = GLAM_ASSET_DIR;
// The catalogues restored after each test. One that a test replaces must be listed here, or the
// replacement would leak into later tests.
constexpr const char* kCatalogues[] = {"MakeupItemsList.plist", "DressingItemsList.plist",
                                       "MakeupEraserList.plist"};

// One copy of the built tree for the whole test program, removed at its end.
struct AssetCopy {
    fs::path root;
    AssetCopy() {
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        root = fs::temp_directory_path() / ("glam-makeup-assets-" + std::to_string(::getpid()));
        std::error_code ec;
        // Clears what an ended process with the same id may have left; having nothing to remove is
        // fine.
        fs::remove_all(root, ec);
        fs::create_directories(root);
        // Without a built tree the root stays empty, which SetUp detects by the missing catalogue.
        if (fs::exists(kShipped / "MakeupItemsList.plist"))
            fs::copy(kShipped, root, fs::copy_options::recursive, ec);
    }
    ~AssetCopy() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const fs::path& assetCopy() {
    // Built on the first call and destroyed at program exit, so later fixtures reuse the same
    // files.
    static AssetCopy copy;
    return copy.root;
}

// One GL surface for the program, so that it outlives every test's context. It ends when
// the tests have run, inside main: ended by a static destructor, the driver would be torn
// down after its own exit handlers had run.
class SharedSurface final : public ::testing::Environment {
public:
    engine::RenderSurface& get() {
        // Created on first demand. After TearDown the pointer is null again, so a further call
        // would build a new surface.
        if (!surface_) surface_ = engine::createHeadlessSurface({64, 64});
        if (!surface_) throw std::runtime_error("no headless GL surface");
        return *surface_;
    }
    void TearDown() override { surface_.reset(); }

private:
    std::unique_ptr<engine::RenderSurface> surface_;
};

// The static pointer makes registration happen once, however many fixtures ask for the surface.
SharedSurface& sharedSurface() {
    // The test framework owns and ends the environments it is given.
    static auto* shared =
        static_cast<SharedSurface*>(::testing::AddGlobalTestEnvironment(new SharedSurface));
    return *shared;
}

// Only the exact text "true" counts; an unset variable or "1" is treated as a local run.
bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

}  // namespace

MakeupFixture::MakeupFixture(engine::Size window) : GameFixture(window, assetCopy()) {
    // A small GL target: the items' paint layers are real, while the screen itself costs
    // next to nothing to draw. Artwork is still fitted to the phone's window.
    engine::attachSurface(ctx(), sharedSurface().get());
    ctx().renderer()->setDeterministic(true);
    // Layout and touch positions follow the phone's window, not the 64 x 64 surface.
    ctx().director().setWindowSize(window);
}

// A null node, a node that is not a sprite and a sprite without a texture all give false.
bool MakeupFixture::showsPicture(const engine::Node* node, const std::string& path) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->texture() && sprite->texture()->sourcePath() == path;
}

// Restores every listed catalogue, replaced or not. Copy errors go to `ec`, so a missing shipped
// tree does not make the destructor throw.
MakeupFixture::~MakeupFixture() {
    std::error_code ec;
    for (const char* name : kCatalogues)
        fs::copy_file(kShipped / name, assetCopy() / name, fs::copy_options::overwrite_existing,
                      ec);
}

void MakeupFixture::SetUp() {
    // Missing assets fail the test in CI but skip it elsewhere; either way the test body does not
    // run.
    if (!fs::exists(assetCopy() / "MakeupItemsList.plist")) {
        if (inCi()) FAIL() << "no built asset tree at '" << kShipped << "'";
        GTEST_SKIP() << "no built asset tree at '" << kShipped << "'";
    }
}

void MakeupFixture::useCatalogue(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before a scene reads it.
    std::ofstream(assetCopy() / name, std::ios::binary) << text;
}

void MakeupFixture::quietLog() {
    ctx().log().setStderrEnabled(false);
}

Makeup& MakeupFixture::open(bool intro) {
    run(Makeup::scene());
    frame();
    // Without this wait the caller gets the scene one frame in, while the bar is still sliding.
    if (intro) wait(1.3);
    return scene();
}

Makeup& MakeupFixture::scene() const {
    auto* layer = screenAs<Makeup>();
    EXPECT_NE(layer, nullptr) << "no makeup scene on show";
    return *layer;
}

void MakeupFixture::down(engine::Vec2 p, int finger) {
    ctx().input().queueTouchBegan(finger, ctx().director().sceneToView(p));
    frame();
}

void MakeupFixture::move(engine::Vec2 p, int finger) {
    ctx().input().queueTouchMoved(finger, ctx().director().sceneToView(p));
    frame();
}

void MakeupFixture::up(engine::Vec2 p, int finger) {
    ctx().input().queueTouchEnded(finger, ctx().director().sceneToView(p));
    frame();
}

engine::Vec2 MakeupFixture::ref(float x, float y) {
    return MultiRes::getMultiResStretch(x, y);
}

engine::Vec2 MakeupFixture::centreOf(const engine::Node* node) {
    engine::Size s = node->contentSize();
    // The middle is taken in the node's own space and then converted, so the transforms of its
    // parents are included.
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

void MakeupFixture::stroke(engine::Vec2 from, engine::Vec2 to, int steps, int finger) {
    down(from, finger);
    // Starts at 1 because the finger is already down at `from`. With 4 steps from x = 0 to 100 the
    // moves go to 25, 50, 75 and 100; with 0 steps there are none, and no division by zero.
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, finger);
    }
    up(to, finger);
}

void MakeupFixture::swipeBar(float dx, float x) {
    // Both ends share height 40, so the swipe is level. swipeBar(-100) goes from reference x 320
    // to 220, with one move halfway.
    engine::Vec2 from = ref(x, 40);
    engine::Vec2 to = ref(x + dx, 40);
    down(from);
    move({(from.x + to.x) / 2, from.y});
    move(to);
    up(to);
}

DialogHelper* MakeupFixture::dialogHelper() const {
    // Null both when nothing has the tag and when the node found is of another type; the lookups
    // by name below work alike.
    return dynamic_cast<DialogHelper*>(scene().childByTag(DialogHelper::kLayerTag));
}

SettingsButton* MakeupFixture::settingsButton() const {
    return dynamic_cast<SettingsButton*>(scene().childByName("SettingsButton"));
}

DressingLayer* MakeupFixture::dressingLayer() const {
    return dynamic_cast<DressingLayer*>(scene().childByName("DressingLayer"));
}

engine::Sprite* MakeupFixture::banner() const {
    return dynamic_cast<engine::Sprite*>(scene().childByName("Banner"));
}

engine::Sprite* MakeupFixture::toolsBarBackground() const {
    return dynamic_cast<engine::Sprite*>(scene().childByName("ToolsBarBackground"));
}

engine::Sprite* MakeupFixture::eyebrows() const {
    // The body is absent when the catalogue has no item 101, so it is checked before its child is
    // looked up.
    engine::Sprite* body = scene().getItem(101);
    return body ? dynamic_cast<engine::Sprite*>(body->childByName("Eyebrows")) : nullptr;
}

bool MakeupFixture::takesTouches() {
    return claimsFinger(ref(30, 480));
}

bool MakeupFixture::sideTableLists(int code) const {
    const MakeupNode* entry = scene().getItemNode(code);
    engine::TableView* table = scene().toolBar().sideTable();
    if (!entry || !table) return false;
    // A negative count becomes 0; cast directly to size_t it would wrap to a huge number.
    size_t count = size_t(std::max(0, entry->getSubItemsCount()));
    if (scene().numberOfCells(*table) != count) return false;
    // An item without variants must also leave no cells over from the item listed before.
    if (count == 0) return table->cellsInUse() == 0;
    // With rows expected but none in use, the loop below would skip every row and pass without
    // checking anything.
    if (table->cellsInUse() == 0) return false;
    for (size_t i = 0; i < count; ++i) {
        const engine::TableViewCell* cell = table->cellAtIndex(i);
        if (!cell) continue;  // out of view
        // Rows count from 0 and picture files from 1, so row 0 must show the prefix followed by
        // "1.png".
        std::string thumbnail = engine::str(entry->getThumbnailPrefix(), i + 1, ".png");
        if (cell->children().empty() || !showsPicture(cell->children().front().get(), thumbnail))
            return false;
    }
    return true;
}

std::vector<std::string> MakeupFixture::sideTablePictures() const {
    std::vector<std::string> pictures;
    engine::TableView* table = scene().toolBar().sideTable();
    // A missing table gives a count of 0, so the loop never touches the null pointer.
    size_t count = table ? scene().numberOfCells(*table) : 0;
    for (size_t i = 0; i < count; ++i) {
        const engine::TableViewCell* cell = table->cellAtIndex(i);
        // Rows out of view are skipped, so a position in the result need not be the row's index.
        if (!cell || cell->children().empty()) continue;
        auto* thumbnail = dynamic_cast<const engine::Sprite*>(cell->children().front().get());
        if (thumbnail && thumbnail->texture())
            pictures.push_back(thumbnail->texture()->sourcePath());
    }
    return pictures;
}

std::vector<size_t> MakeupFixture::lockedCells() const {
    std::vector<size_t> locked;
    engine::TableView& table = *scene().toolBar().sideTable();
    size_t count = scene().numberOfCells(table);
    for (size_t i = 0; i < count; ++i) {
        // Asks the scene to build each row instead of reading the cells in use, so rows scrolled
        // out of view are covered too.
        auto cell = scene().cellAt(table, i);
        // A lock is recognised as a child of the row's first child. The indices returned count
        // from 0.
        if (!cell->children().empty() && cell->children().front()->childCount() > 0)
            locked.push_back(i);
    }
    return locked;
}

engine::Node* MakeupFixture::barNode(int tag) const {
    engine::Node* page = scene().toolBar().currentPageNode();
    return page ? page->childByTag(tag) : nullptr;
}

MakeupItem* MakeupFixture::item(int code) const {
    return dynamic_cast<MakeupItem*>(scene().getItemNode(code));
}

void MakeupFixture::goToPage(int page) {
    scene().showPage(page);
    // Touches are switched on explicitly so that a test can put a finger down right after this
    // call.
    scene().enableTouch();
    frame();
}

std::string plist(const std::string& body) {
    // The body goes in verbatim, without escaping, so the caller supplies its markup; "<array/>"
    // gives an empty catalogue.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
           "</plist>\n";
}

}  // namespace makeup_test
