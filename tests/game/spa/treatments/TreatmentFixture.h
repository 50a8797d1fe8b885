#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/spa/SpaTools.h"
#include "game/spa/treatments/SpaTreatment.h"
#include "tests/game/makeup/MakeupFixture.h"

namespace spa_test {

// One treatment part on its own: the shipped art on a headless GL surface, a running scene
// whose layer carries the girl's body where the spa puts her, and the fixture itself as the
// part's host, counting what the part asks of the scene.
class TreatmentFixture : public makeup_test::MakeupFixture, public spa::TreatmentHost {
protected:
    TreatmentFixture();

    // What a part of `tool` is made with (its page as the test says).
    spa::TreatmentSetup setupFor(spa::ToolId tool, int page = 0);
    static const spa::SpaTool& row(spa::ToolId tool);
    // A point of the girl's body (her raw units) in scene points.
    engine::Vec2 onGirl(engine::Vec2 raw) const;
    // One move of `tool`, held as `node`, at scene point `touch`; a tilted tool carries the
    // fixture's tip box.
    spa::AfterUse use(spa::SpaTreatment& part, spa::ToolId tool, engine::Vec2 touch);
    // The girl's children with `name`, in drawing order of insertion.
    std::vector<engine::Node*> named(const std::string& name) const;
    size_t effectCount(const std::string& file) const;

    // --- spa::TreatmentHost ---
    engine::Sprite& girl() override { return *girl_; }
    engine::Node& layer() override { return *layer_; }
    void closeEyes() override { ++eyesClosed; }
    void closeEyesForAMoment() override { ++eyesClosedForAMoment; }
    engine::Node* toolOnPage(const spa::SpaTool&) const override { return toolOnPage_; }
    void forgetHeldTool() override { ++toolsForgotten; }

    engine::Ref<engine::Node> layer_;
    engine::Ref<engine::Sprite> girl_;
    // The held tool's node, a child of the layer.
    engine::Ref<engine::Sprite> tool_;
    engine::Ref<engine::Sprite> tip_;
    // What toolOnPage answers.
    engine::Node* toolOnPage_ = nullptr;
    int eyesClosed = 0;
    int eyesClosedForAMoment = 0;
    int toolsForgotten = 0;
};

}  // namespace spa_test
