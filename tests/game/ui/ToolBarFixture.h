#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "game/ui/PagedToolBar.h"
#include "game/ui/ToolBarGesture.h"
#include "tests/game/support/GameFixture.h"

namespace ui_test {

// A bar of its own on the reference screen (640 x 960, so scene points are reference units)
// in a running scene, with a gesture whose scene part is a stand-in: one tool on page 1 that
// a press picks, and a count of what the gesture asked of the scene.
class ToolBarFixture : public game_test::GameFixture {
protected:
    static constexpr float kBarY = 70;  // the pages' middle
    // The stand-in page picture is 120 high: the bar's box runs from y 10 to 130.
    static constexpr float kAboveBar = 200;

    explicit ToolBarFixture(engine::Size window = {640, 960});

    // Builds the bar (and its gesture) with `layout` on a fresh layer of a running scene.
    void build(ui::ToolBarLayout layout);
    static ui::ToolBarLayout layout(int pages);

    ui::PagedToolBar& bar() { return *bar_; }
    ui::ToolBarGesture& gesture() { return *gesture_; }
    engine::Sprite& tool() { return *tool_; }

    // One finger event, straight to the gesture (scene points).
    bool down(float x, float y, int finger = 1);
    void move(float x, float y, int finger = 1);
    void up(float x, float y, int finger = 1);
    void cancel(float x, float y, int finger = 1);
    float stripX() const { return bar_->bottomBar()->position().x; }

    int moves = 0;     // moveHeld calls
    int releases = 0;  // release calls
    bool refuse = false;
    std::vector<bool> touchSwitch;  // every call of the bar's touch switch

private:
    engine::Touch touch(float x, float y, int finger) const;

    engine::Ref<engine::Node> layer_;
    std::unique_ptr<ui::PagedToolBar> bar_;
    std::unique_ptr<ui::ToolBarGesture> gesture_;
    engine::Ref<engine::Sprite> tool_;
    bool holding_ = false;
};

}  // namespace ui_test
