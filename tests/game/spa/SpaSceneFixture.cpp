/*
 * Drives the whole spa scene the way a player would, on top of the makeup fixture's fingers and
 * asset copy. A test opens the scene first, since the page, tool and overlay helpers all look up
 * the scene on show. Dragging is split in two: pickAndDrag leaves the finger down, so a test can
 * add moves of its own before letGo lifts it.
 */
#include "tests/game/spa/SpaSceneFixture.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace spa_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSpaCatalogues[] = {"SpaItems.plist", "SpaBarItems.plist"};

}  // namespace

SpaSceneFixture::SpaSceneFixture(engine::Size window) : MakeupFixture(window) {
    sink_ =
        ctx().log().addSink([this](engine::LogLevel, std::string_view tag, std::string_view text) {
            if (tag == "spa") spaLines_.emplace_back(text);
        });
}

SpaSceneFixture::~SpaSceneFixture() {
    ctx().log().removeSink(sink_);
    restoreCatalogues();
}

// Copies each catalogue over whatever a test put in the asset copy; the destructor calls it so
// that the next test starts from the shipped ones. Copy errors go into ec and are ignored.
void SpaSceneFixture::restoreCatalogues() {
    fs::path shipped = GLAM_ASSET_DIR;
    fs::path copy = ctx().config().assetRoot;
    std::error_code ec;
    for (const char* name : kSpaCatalogues)
        fs::copy_file(shipped / name, copy / name, fs::copy_options::overwrite_existing, ec);
}

Spa& SpaSceneFixture::openSpa(bool intro) {
    run(Spa::scene());
    frame();
    if (intro) wait(1.3);
    return spa();
}

Spa& SpaSceneFixture::spa() const {
    auto* layer = screenAs<Spa>();
    EXPECT_NE(layer, nullptr) << "no spa scene on show";
    return *layer;
}

void SpaSceneFixture::goToSpaPage(int page) {
    spa().showPage(page);
    spa().enableTouch();
    frame();
}

engine::Node* SpaSceneFixture::tool(int tag) const {
    engine::Node* page = spa().toolBar().currentPageNode();
    return page ? page->childByTag(tag) : nullptr;
}

// The tool's centre is already in window units, while the goal is converted from reference units.
// With 4 steps t runs 0.25, 0.5, 0.75, 1, so the last move lands on the goal.
void SpaSceneFixture::pickAndDrag(int tag, engine::Vec2 to, int steps) {
    engine::Node* picked = tool(tag);
    ASSERT_NE(picked, nullptr) << "no tool " << tag << " on page " << spa().getCurrentPage();
    engine::Vec2 from = centreOf(picked);
    engine::Vec2 target = ref(to.x, to.y);
    down(from);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        move({from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t});
    }
}

void SpaSceneFixture::letGo(engine::Vec2 at) {
    up(ref(at.x, at.y));
    wait(1.0);
}

// Returns the first match, or null; the pointer is borrowed from the scene's list.
SpaItem* SpaSceneFixture::overlay(int tag) const {
    for (const auto& item : spa().getSpaItems())
        if (item->tag() == tag) return item.get();
    return nullptr;
}

}  // namespace spa_test
