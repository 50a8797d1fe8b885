/*
 * Fills a scene with moving rectangles and turns touches and the back key into shapes, sound, log
 * lines and bridge messages. scene() creates the layer at the director's window size and runs
 * build() on it before adding it, so the shapes and their endless actions exist by the time
 * onEnter() registers the input listeners. After that a touch adds short-lived shapes that remove
 * themselves, and a tap also sends a network query whose answer comes back through a bridge
 * handler.
 */
#include "hosts/common/demo/DemoScene.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "engine/core/Platform.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "hosts/common/demo/DemoShape.h"

namespace demo {
namespace {

using engine::Color4B;
using engine::Ref;
using engine::Vec2;

}  // namespace

Ref<engine::Scene> DemoLayer::scene() {
    auto scene = engine::Scene::create();
    auto layer = engine::makeRef<DemoLayer>(engine::Context::current().director().windowSize());
    layer->build();
    scene->addChild(layer);
    return scene;
}

void DemoLayer::build() {
    engine::Context& ctx = engine::Context::current();
    engine::Size window = ctx.director().windowSize();
    setContentSize(window);
    // Sizes use the smaller ratio so that squares stay square: in a 1280 x 960 window the ratios
    // are 2 and 1, so unit_ is 1 and the spinner measures 160 pixels.
    unit_ = std::min(window.width / 640.0f, window.height / 960.0f);
    // Positions stretch along each axis instead: in that same window at(320, 640) is (640, 640).
    // There is no offset in the formula, so it converts the distances given to moveBy() below just
    // as well.
    auto at = [&](float x, float y) {
        return Vec2{x * window.width / 640, y * window.height / 960};
    };

    auto background = DemoShape::create(window, Color4B{58, 28, 72, 255});
    background->setPosition(window.width / 2, window.height / 2);
    addChild(background, -1);

    auto spinner = DemoShape::create({160 * unit_, 160 * unit_}, Color4B{240, 98, 146, 255});
    spinner->setPosition(at(320, 640));
    spinner->runAction(engine::repeatForever(engine::rotateBy(3.0, 360)));
    addChild(spinner);

    auto bouncer = DemoShape::create({90 * unit_, 90 * unit_}, Color4B{255, 213, 79, 255});
    bouncer->setPosition(at(140, 860));
    bouncer->runAction(engine::repeatForever(
        engine::sequence({engine::easeBounceOut(engine::moveTo(1.2, at(140, 300))),
                          engine::delay(0.3), engine::moveTo(0.8, at(140, 860))})));
    addChild(bouncer);

    auto glider = DemoShape::create({110 * unit_, 60 * unit_}, Color4B{100, 181, 246, 255});
    glider->setPosition(at(460, 260));
    // The four offsets add up to zero (300 up and down, 200 left and right), so each round ends
    // where it began and the glider does not drift.
    glider->runAction(engine::repeatForever(
        engine::sequence({engine::moveBy(1.0, at(0, 300)), engine::moveBy(1.0, at(-200, 0)),
                          engine::moveBy(1.0, at(0, -300)), engine::moveBy(1.0, at(200, 0))})));
    addChild(glider);

    auto pulse = DemoShape::create({70 * unit_, 70 * unit_}, Color4B{129, 199, 132, 255});
    pulse->setPosition(at(520, 820));
    pulse->runAction(engine::repeatForever(
        engine::sequence({engine::fadeTo(0.7, 60), engine::fadeTo(0.7, 255)})));
    addChild(pulse);
}

void DemoLayer::onEnter() {
    engine::Layer::onEnter();
    engine::Context& ctx = engine::Context::current();
    engine::TouchHandlers touch;
    touch.began = [this](const engine::Touch& t) {
        tapped(t.location);
        return true;
    };
    touch.moved = [this](const engine::Touch& t) { trail(t.location); };
    ctx.input().addTouchListener(this, std::move(touch));
    engine::KeyHandlers keys;
    keys.released = [this](engine::KeyCode key) {
        if (key == engine::KeyCode::Back) backPressed();
    };
    ctx.input().addKeyListener(std::move(keys), this);

    engine::Value params;
    params["Event Name"] = "Demo";
    ctx.bridge().send("logEvent", params);
}

void DemoLayer::tapped(Vec2 location) {
    engine::Context& ctx = engine::Context::current();
    engine::Random& random = ctx.random();
    // Parts of a braced list are evaluated left to right, so the three draws go to red, green and
    // blue in a fixed order and the same seed gives the same colours.
    Color4B color{static_cast<uint8_t>(random.range(120, 255)),
                  static_cast<uint8_t>(random.range(120, 255)),
                  static_cast<uint8_t>(random.range(120, 255)), 255};
    auto spot = DemoShape::create({60 * unit_, 60 * unit_}, color);
    spot->setPosition(convertToNodeSpace(location));
    // Without removeSelf() at the end, each tap would leave a fully faded node in the layer.
    spot->runAction(engine::sequence(
        {engine::spawn({engine::scaleTo(0.5, 2.0f), engine::fadeOut(0.5)}), engine::removeSelf()}));
    addChild(spot, 10);
    ctx.audio().playEffect("mfx/btn.mp3", false);

    // A round trip over the bridge: the host's other side answers at a later frame.
    ctx.bridge().removeGroup("Demo");
    // Registered before the query is sent, and after the previous tap's group is dropped;
    // otherwise handlers would pile up and one reply would be logged several times.
    ctx.bridge().addHandler(
        "Demo", "getNetworkStatus", this, [](engine::Node*, const engine::Value& v) {
            engine::Context::current().log().info("demo", v.boolAt("Value") ? "online" : "offline");
        });
    engine::Value params;
    params["to_be_called"] = "getNetworkStatus";
    ctx.bridge().send("getNetworkStatus", params);
}

void DemoLayer::trail(Vec2 location) {
    auto dot = DemoShape::create({16 * unit_, 16 * unit_}, Color4B{255, 255, 255, 200});
    dot->setPosition(convertToNodeSpace(location));
    dot->runAction(engine::sequence({engine::fadeOut(0.4), engine::removeSelf()}));
    addChild(dot, 9);
}

void DemoLayer::backPressed() {
    engine::Context& ctx = engine::Context::current();
    // The count is not reset, so the second press ends the demo however long after the first it
    // comes.
    if (++backPresses_ == 1) {
        ctx.platform().showMessageBox("Press back once more to leave the demo.", "Engine demo");
    } else {
        ctx.director().end();
    }
}

}  // namespace demo
