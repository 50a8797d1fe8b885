/*
 * Drives the running spa scene with simulated fingers and finds its parts by searching the node
 * tree. The node lookups go through spa(), which asks for the scene on show at each call, so a
 * test may open a second scene and keep using them. A test opens the scene first, turns to a page,
 * then drags a tool and lets go. Apart from that, the fixture keeps the lines logged under "spa"
 * and can put the shipped catalogues back.
 */
#include "tests/game/spa/SpaSceneFixture.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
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
    // The sink captures `this` and writes to spaLines_, which is destroyed before the base class;
    // a line logged during the base teardown would otherwise reach a dead vector.
    ctx().log().removeSink(sink_);
    restoreCatalogues();
}

void SpaSceneFixture::restoreCatalogues() {
    fs::path shipped = GLAM_ASSET_DIR;
    fs::path copy = ctx().config().assetRoot;
    // With an error_code a failed copy doesn't throw, which matters because the destructor calls
    // this too.
    std::error_code ec;
    for (const char* name : kSpaCatalogues)
        fs::copy_file(shipped / name, copy / name, fs::copy_options::overwrite_existing, ec);
}

Spa& SpaSceneFixture::openSpa(bool intro) {
    run(Spa::scene());
    frame();
    // The first slide takes 1.2 s; the rest is margin.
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

void SpaSceneFixture::pickAndDrag(int tag, engine::Vec2 to, int steps) {
    engine::Node* picked = tool(tag);
    // ASSERT_NE returns from this helper alone: the calling test goes on, with no finger down.
    ASSERT_NE(picked, nullptr) << "no tool " << tag << " on page " << spa().getCurrentPage();
    engine::Vec2 from = centreOf(picked);
    engine::Vec2 target = ref(to.x, to.y);
    down(from);
    // Starts at 1 because down() already touched the starting point; with 4 steps t is 0.25, 0.5,
    // 0.75 and 1, so the last move lands on the target.
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        move({from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t});
    }
}

void SpaSceneFixture::letGo(engine::Vec2 at) {
    up(ref(at.x, at.y));
    wait(1.0);
}

SpaItem* SpaSceneFixture::overlay(int tag) const {
    for (SpaItem* item : overlays())
        if (item->tag() == tag) return item;
    return nullptr;
}

std::vector<SpaItem*> SpaSceneFixture::overlays() const {
    std::vector<SpaItem*> found;
    // The girl has other children too, such as her eyes, so the cast picks out the overlays;
    // without a girl the list is empty.
    if (engine::Sprite* body = girl())
        for (const auto& child : body->children())
            if (auto* item = dynamic_cast<SpaItem*>(child.get())) found.push_back(item);
    return found;
}

engine::Sprite* SpaSceneFixture::girl() const {
    return dynamic_cast<engine::Sprite*>(spa().childByName("girl"));
}

engine::Sprite* SpaSceneFixture::onGirl(const std::string& name) const {
    engine::Sprite* body = girl();
    return body ? dynamic_cast<engine::Sprite*>(body->childByName(name)) : nullptr;
}

engine::Node* SpaSceneFixture::banner() const {
    for (const auto& child : spa().children())
        if (showsPicture(child.get(), "Ad/banner.png")) return child.get();
    return nullptr;
}

engine::TableView* SpaSceneFixture::sideTable() const {
    for (const auto& child : spa().toolBar().sideBarNode()->children())
        if (auto* table = dynamic_cast<engine::TableView*>(child.get())) return table;
    return nullptr;
}

DialogHelper* SpaSceneFixture::dialogs() const {
    return dynamic_cast<DialogHelper*>(spa().childByTag(DialogHelper::kLayerTag));
}

VideoAd* SpaSceneFixture::videoAd() const {
    for (const auto& child : spa().children())
        if (auto* ad = dynamic_cast<VideoAd*>(child.get())) return ad;
    return nullptr;
}

engine::Node* SpaSceneFixture::toolParticles() const {
    engine::Node* page = spa().toolBar().currentPageNode();
    if (!page) return nullptr;
    for (const auto& child : page->children())
        if (dynamic_cast<engine::ParticleSystem*>(child.get())) return child.get();
    return nullptr;
}

std::vector<unsigned> SpaSceneFixture::loopsStarted() const {
    std::vector<unsigned> ids;
    // The defaults let records without "action" or "loop" drop out, and the check for "id"
    // protects the read below.
    for (const auto& r : records("effect"))
        if (r.value("action", "") == "play" && r.value("loop", false) && r.contains("id"))
            ids.push_back(r["id"].get<unsigned>());
    return ids;
}

}  // namespace spa_test
