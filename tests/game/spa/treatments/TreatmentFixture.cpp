/*
 * Builds the small stage on which one spa treatment is tested and plays tool moves on it. The
 * constructor puts the girl and a held tool on the layer of a running scene, with the tip box as
 * the girl's child. Tests give positions in the girl's own units, onGirl turns them into scene
 * points, and use hands such a point to the part and then steps a frame. The results are read back
 * from the girl's children and from the recorded sound effects.
 */
#include "tests/game/spa/treatments/TreatmentFixture.h"

#include <algorithm>
#include <stdexcept>

#include "game/services/Art.h"
#include "game/services/MultiRes.h"

namespace spa_test {

TreatmentFixture::TreatmentFixture() : MakeupFixture({640, 960}) {
    auto scene = engine::Scene::create();
    layer_ = engine::Layer::create(MultiRes::windowSize());
    scene->addChild(layer_);
    run(scene);
    frame();
    girl_ = Art::sprite("Makeup/Girls/Body/1.png");
    if (!girl_) throw std::runtime_error("no girl picture in the built asset tree");
    MultiRes::doMultiResAverage(girl_.get());
    // With the anchor at her bottom right corner, she stands against the point that design
    // position (640, 0) stretches to.
    girl_->setAnchorPoint({1, 0});
    girl_->setPosition(MultiRes::getMultiResStretch(640, 0));
    layer_->addChild(girl_, 1);
    tool_ = Art::sprite("Spa/Tools/foam.png");
    layer_->addChild(tool_, 2);
    // The tip box as the scene makes it: invisible, on the girl.
    tip_ = Art::sprite("Spa/Facial/removerrect.png");
    tip_->setOpacity(0);
    girl_->addChild(tip_);
}

const spa::SpaTool& TreatmentFixture::row(spa::ToolId tool) {
    for (const spa::SpaTool& t : spa::allTools())
        if (t.id == tool) return t;
    throw std::logic_error("no such tool in the table");
}

spa::TreatmentSetup TreatmentFixture::setupFor(spa::ToolId tool, int page) {
    return {*this, row(tool), page, 1};
}

engine::Vec2 TreatmentFixture::onGirl(engine::Vec2 raw) const {
    return girl_->convertToWorldSpace(raw);
}

spa::AfterUse TreatmentFixture::use(spa::SpaTreatment& part, spa::ToolId tool, engine::Vec2 touch) {
    const spa::SpaTool& r = row(tool);
    // Only a tool held tilted with a tip passes the box on; for the others the part gets null.
    engine::Sprite* tip = r.pick == spa::PickPose::TiltedWithTip ? tip_.get() : nullptr;
    spa::AfterUse after = part.used({r, *tool_, touch, tip});
    // Each move also advances the scene by a frame, so a loop of moves lets running actions
    // progress.
    frame();
    return after;
}

std::vector<engine::Node*> TreatmentFixture::named(const std::string& name) const {
    // The pointers do not own the nodes, so use them before the part removes any child.
    std::vector<engine::Node*> found;
    for (const auto& child : girl_->children())
        if (child->name() == name) found.push_back(child.get());
    return found;
}

size_t TreatmentFixture::effectCount(const std::string& file) const {
    std::vector<std::string> played = effectsPlayed();
    return size_t(std::count(played.begin(), played.end(), file));
}

}  // namespace spa_test
