/*
 * Builds a paged bar with one pickable tool in a running scene, then passes finger events directly
 * to the gesture instead of through the input dispatcher. The gesture's hooks write the counters
 * that tests read, so a test must call build before it sends any touch.
 */
#include "tests/game/ui/ToolBarFixture.h"
#include "game/services/MultiRes.h"

#include "game/services/Art.h"

namespace ui_test {

ToolBarFixture::ToolBarFixture(engine::Size window) : GameFixture(window) {}

ui::ToolBarLayout ToolBarFixture::layout(int pages) {
    ui::ToolBarLayout layout;
    layout.pageCount = pages;
    layout.pagePicture = "MainMenu/lowerbar.png";
    layout.dotPicture = "MainMenu/pp.png";
    return layout;
}

void ToolBarFixture::build(ui::ToolBarLayout layout) {
    // A test may build several times, so counts and the refusal flag start afresh with each bar.
    moves = releases = 0;
    refuse = false;
    touchSwitch.clear();
    auto scene = engine::Scene::create();
    layer_ = engine::Layer::create(MultiRes::windowSize());
    scene->addChild(layer_);
    run(scene);
    ui::ToolBarHooks barHooks;
    barHooks.setTouchEnabled = [this](bool on) { touchSwitch.push_back(on); };
    bar_ = std::make_unique<ui::PagedToolBar>(std::move(layout), std::move(barHooks));
    bar_->build(*layer_);
    // An 80 x 80 tool on page 1 (the page's own space starts at the scene's (0, 10)): from
    // x 100 to 180 and y 70 to 150, above the bar's box from y 130.
    tool_ = Art::sprite("MainMenu/moregames.png");
    // In page space the box spans y 60 to 140; the page's offset of 10 makes that 70 to 150 in the
    // scene.
    tool_->setPosition(140, 100);
    bar_->page(1)->addChild(tool_);

    ui::GestureHooks hooks;
    hooks.press = [this](engine::Vec2 p, bool) {
        if (refuse) return ui::Press::Refused;
        engine::Node* page = bar_->currentPageNode();
        // The parent check comes first because another page's local coordinates could fall in the
        // same box. On page 1 at rest, scene (140, 140) becomes (140, 130), a hit.
        holding_ =
            page == tool_->parent() && tool_->boundingBox().contains(page->convertToNodeSpace(p));
        return holding_ ? ui::Press::Picked : ui::Press::Missed;
    };
    hooks.moveHeld = [this](engine::Vec2) {
        // Adds one only while the tool is held.
        moves += holding_;
        return holding_;
    };
    hooks.release = [this](engine::Vec2) {
        // Counts releases even when nothing was picked.
        ++releases;
        holding_ = false;
    };
    gesture_ = std::make_unique<ui::ToolBarGesture>(*bar_, std::move(hooks));
    frame();
}

engine::Touch ToolBarFixture::touch(float x, float y, int finger) const {
    engine::Touch t;
    t.id = finger;
    t.location = {x, y};
    return t;
}

bool ToolBarFixture::down(float x, float y, int finger) {
    return gesture_->began(touch(x, y, finger));
}

void ToolBarFixture::move(float x, float y, int finger) {
    gesture_->moved(touch(x, y, finger));
}

void ToolBarFixture::up(float x, float y, int finger) {
    gesture_->ended(touch(x, y, finger));
}

void ToolBarFixture::cancel(float x, float y, int finger) {
    gesture_->cancelled(touch(x, y, finger));
}

}  // namespace ui_test
