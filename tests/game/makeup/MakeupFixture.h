#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/RenderSurface.h"
#include "game/dialogs/DialogHelper.h"
#include "game/makeup/Makeup.h"
#include "game/menu/SettingsButton.h"
#include "tests/game/support/GameFixture.h"

namespace makeup_test {

// The makeup scene on a phone, with the shipped art, sounds and catalogues (a copy of the
// built asset tree, so a test may put a small catalogue of its own in place of a shipped one
// for what the shipped ones lack). Fingers are placed in reference units (640 x 960, y up)
// or on nodes, and queued the way hosts queue them.
class MakeupFixture : public game_test::GameFixture {
protected:
    explicit MakeupFixture(engine::Size window = {1080, 1920});
    ~MakeupFixture() override;

    void SetUp() override;

    // Puts `text` (a property list) in place of the catalogue `name` until the test ends.
    static void useCatalogue(const std::string& name, const std::string& text);
    // For tests whose broken catalogues are the point: their log lines stay off the console.
    void quietLog();

    // Runs a new makeup scene as the first scene; with `intro`, waits until the bar's intro
    // slide has brought page 1 in.
    Makeup& open(bool intro = true);
    Makeup& scene() const;

    // Whether a sprite shows the asset picture `path` (whether or not the cache still has it).
    static bool showsPicture(const engine::Node* sprite, const std::string& path);

    // --- fingers; each phase is delivered in its own frame ---
    void down(engine::Vec2 scenePoint, int finger = 1);
    void move(engine::Vec2 scenePoint, int finger = 1);
    void up(engine::Vec2 scenePoint, int finger = 1);
    // Reference units to scene points.
    static engine::Vec2 ref(float x, float y);
    // The middle of a node, in scene points.
    static engine::Vec2 centreOf(const engine::Node* node);
    // Down at `from`, `steps` moves on the straight line, up at `to`.
    void stroke(engine::Vec2 from, engine::Vec2 to, int steps = 8, int finger = 1);
    // A horizontal swipe on the bar starting at reference x `x`, ending `dx` reference units
    // to the right (negative: to the left).
    void swipeBar(float dx, float x = 320);

    // Parts of the scene on show as its node tree holds them (by tag or name); null when
    // the scene has none.
    DialogHelper* dialogHelper() const;          // tag 777
    SettingsButton* settingsButton() const;      // "SettingsButton"
    DressingLayer* dressingLayer() const;        // "DressingLayer"
    engine::Sprite* banner() const;              // "Banner"
    engine::Sprite* toolsBarBackground() const;  // "ToolsBarBackground"
    engine::Sprite* eyebrows() const;            // "Eyebrows", on the girl's body (item 101)

    // Whether the scene takes a finger now: one put down on a bare spot (beside the girl,
    // clear of the bar, the menus and the side table) is claimed. No game time passes.
    bool takesTouches();
    // Whether the side table lists the variants of item `code`: as many rows as it has, each
    // row in view showing its thumbnail. An item without variants leaves the table empty.
    bool sideTableLists(int code) const;
    // The pictures of the side table's rows in view, top row first.
    std::vector<std::string> sideTablePictures() const;
    // Which rows of the side table carry a lock, built as the table builds them.
    std::vector<size_t> lockedCells() const;

    // The bar's tool with tag `tag` on the page on show; null when none.
    engine::Node* barNode(int tag) const;
    MakeupItem* item(int code) const;
    // Turns the bar to `page` at once (as if swiped there), touches on.
    void goToPage(int page);
};

// An XML property list holding `body` (a plist's inner value text).
std::string plist(const std::string& body);

}  // namespace makeup_test
