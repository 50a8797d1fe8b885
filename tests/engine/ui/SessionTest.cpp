// Two screens joined by a fade and a cross-fade, driven headless by scripted touches and the
// back key: the run must come out the same every time, pixels included.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/core/Context.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/ColorRect.h"
#include "engine/render/RenderSurface.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TransitionCrossFade.h"
#include "engine/ui/TransitionFade.h"

namespace engine {
namespace {

Ref<Scene> menuScreen();

Ref<Node> box(Color4B color, Size size) {
    return ColorRect::create(color, size);
}

void note(const std::string& what, int value) {
    Context::current().events().record("test", {{"what", what}, {"value", value}});
}

// A list of twenty rows; tapping one notes it, the back key goes back with a cross-fade.
class ListLayer : public Layer, public TableViewDataSource, public TableViewDelegate {
public:
    ListLayer() : Layer(Context::current().director().windowSize()) {
        setName("ListLayer");
        table_ = TableView::create(this, {80, 120});
        table_->setDelegate(this);
        table_->setPosition({40, 60});
        addChild(table_);
        table_->reloadData();
        KeyHandlers keys;
        keys.pressed = [](KeyCode key) {
            if (key != KeyCode::Back) return;
            note("back", 0);
            Context::current().director().replaceScene(
                TransitionCrossFade::create(0.5, menuScreen()));
        };
        Context::current().input().addKeyListener(keys, this);
    }

    size_t numberOfCells(TableView&) override { return 20; }
    Size cellSize(TableView&) override { return {80, 30}; }
    Ref<TableViewCell> cellAt(TableView& table, size_t index) override {
        Ref<TableViewCell> cell = table.dequeueCell();
        if (!cell) cell = TableViewCell::create();
        cell->removeAllChildren();
        uint8_t shade = static_cast<uint8_t>(40 + index * 10);
        cell->addChild(box({shade, 0, shade, 255}, {80, 30}));
        return cell;
    }
    void cellTouched(TableView&, TableViewCell& cell) override {
        note("cell", static_cast<int>(cell.index()));
    }

private:
    Ref<TableView> table_;
};

// A play button (fade to the list) and a sound switch.
class MenuLayer : public Layer {
public:
    MenuLayer() : Layer(Context::current().director().windowSize()) {
        setName("MenuLayer");
        auto play = MenuItemSprite::create(
            box({0, 200, 0, 255}, {60, 30}), nullptr, nullptr, [](MenuItem&) {
                note("play", 0);
                auto next = Scene::create();
                next->addChild(makeRef<ListLayer>());
                Context::current().director().replaceScene(TransitionFade::create(0.5, next));
            });
        auto sound = MenuItemToggle::create(
            {MenuItemSprite::create(box({200, 200, 0, 255}, {30, 30})),
             MenuItemSprite::create(box({90, 90, 0, 255}, {30, 30}))},
            [](MenuItem& sender) {
                note("sound",
                     static_cast<int>(static_cast<MenuItemToggle&>(sender).selectedIndex()));
            });
        auto menu = Menu::create({play, sound});
        menu->alignItemsHorizontally(10);  // play centred at -20, sound at 35
        menu->setPosition({80, 120});
        addChild(menu);
    }
};

Ref<Scene> menuScreen() {
    auto s = Scene::create();
    s->addChild(makeRef<MenuLayer>());
    return s;
}

struct Outcome {
    std::vector<std::string> log;
    std::vector<uint8_t> lastFrame;
};

// One scripted input: at the start of `frame`, before it is stepped.
enum class Input { Down, Move, Up, BackDown, BackUp };
struct Step {
    int frame;
    Input input;
    int finger;
    Vec2 point;  // scene coordinates
};

// Several steps may share a frame; they are queued in the order listed.
const Step kScript[] = {
    {2, Input::Down, 1, {115, 120}},                                    // the sound switch
    {3, Input::Up, 1, {115, 120}},    {5, Input::Down, 1, {60, 120}},   // play
    {6, Input::Up, 1, {60, 120}},     {10, Input::Down, 2, {60, 120}},  // during the fade: dropped
    {11, Input::Up, 2, {60, 120}},    {40, Input::Down, 1, {80, 170}},  // tap row 0 of the list
    {40, Input::Up, 1, {80, 170}},    {42, Input::Down, 1, {80, 100}},  // drag the list up by 45
    {43, Input::Move, 1, {80, 120}},  {44, Input::Move, 1, {80, 145}},
    {45, Input::Up, 1, {80, 145}},    {47, Input::Down, 1, {80, 170}},  // now row 1 is on top
    {47, Input::Up, 1, {80, 170}},    {50, Input::BackDown, 0, {}},
    {50, Input::BackUp, 0, {}},       {60, Input::BackDown, 0, {}},  // during the cross-fade
    {90, Input::Down, 1, {115, 120}},                                // the new menu's switch
    {90, Input::Up, 1, {115, 120}},
};

void queue(InputDispatcher& input, const Director& director, const Step& step) {
    const Vec2 at = director.sceneToView(step.point);
    switch (step.input) {
        case Input::Down:
            return input.queueTouchBegan(step.finger, at);
        case Input::Move:
            return input.queueTouchMoved(step.finger, at);
        case Input::Up:
            return input.queueTouchEnded(step.finger, at);
        case Input::BackDown:
            return input.queueKey(KeyCode::Back, true);
        case Input::BackUp:
            return input.queueKey(KeyCode::Back, false);
    }
}

// Plays the script and returns the event log and the last frame's pixels.
Outcome play() {
    Context ctx;
    ctx.log().setStderrLevel(LogLevel::Error);
    ctx.events().setKeepInMemory(true);
    auto surface = createHeadlessSurface({160, 240});
    if (!surface) throw std::runtime_error("no headless GL surface");
    attachSurface(ctx, *surface);
    InputDispatcher& input = ctx.input();
    Director& director = ctx.director();
    director.runWithScene(menuScreen());
    const Step* next = std::begin(kScript);
    for (int frame = 1; frame <= 95; ++frame) {
        for (; next != std::end(kScript) && next->frame == frame; ++next) {
            queue(input, director, *next);
        }
        director.step(1.0 / 60);
    }
    EXPECT_EQ(next, std::end(kScript)) << "script steps out of frame order";
    Outcome out;
    for (const auto& r : ctx.events().records()) out.log.push_back(r.dump());
    out.lastFrame = surface->readPixels().pixels;
    return out;
}

TEST(SessionTest, AScriptedRunIsTheSameEveryTime) {
    Outcome first = play();
    // A replacement asked for by input starts in the frame that delivered the input.
    const std::vector<std::string> expected = {
        R"({"frame":0,"kind":"scene","layer":"MenuLayer","transition":"none","duration":0.0})",
        R"({"frame":3,"kind":"test","what":"sound","value":1})",
        R"({"frame":6,"kind":"test","what":"play","value":0})",
        R"({"frame":6,"kind":"scene","layer":"ListLayer","transition":"fade","duration":0.5})",
        R"({"frame":40,"kind":"test","what":"cell","value":0})",
        R"({"frame":47,"kind":"test","what":"cell","value":1})",
        R"({"frame":50,"kind":"test","what":"back","value":0})",
        R"({"frame":50,"kind":"scene","layer":"MenuLayer","transition":"crossfade","duration":0.5})",
        R"({"frame":90,"kind":"test","what":"sound","value":1})",
    };
    EXPECT_EQ(first.log, expected);
    Outcome second = play();
    EXPECT_EQ(second.log, first.log);
    EXPECT_TRUE(second.lastFrame == first.lastFrame);
}

}  // namespace
}  // namespace engine
