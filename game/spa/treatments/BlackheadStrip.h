#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "game/spa/treatments/SpaTreatment.h"

namespace spa {

// Blackheads on the nose and the strip that takes them: the strip tool dragged onto them is
// used up and the strip lies on the nose; while it lies there the screen is held (the bar
// takes no touch) until a tap on the strip, or a page turn, peels it. A help hand points at
// the strip from a second after it is laid until it is peeled. Arriving at the page after the
// strip's hides blackheads left untreated.
//
// The blackheads and the strip on the face are sprites on the girl (her raw units); the
// hand stands on the scene's layer. The part holds all three; every wait runs on one of
// them, so none outlives it.
class BlackheadStrip : public SpaTreatment {
public:
    static std::unique_ptr<SpaTreatment> make(const TreatmentSetup& setup);

    BlackheadStrip(TreatmentHost& host, const SpaTool& tool, int page);

    AfterUse used(const ToolUse& use) override;
    bool holdsTheScreen() const override { return isOn_; }
    bool tapped(engine::Vec2 p) override;
    void turnStarting(int from) override;
    void turnStarted(int to) override;
    void pageSettled() override;

    // Peels `strip` (the strip on the face, or the tool that laid it): it can never be
    // picked again, plays the blackheads coming off and falls away; the hand goes.
    void peel(engine::Node* strip);
    // What is on show, for the scene's peers.
    bool isOn() const { return isOn_; }
    engine::Sprite* blackheads() const { return blackheads_.get(); }
    engine::Sprite* stripOnFace() const { return stripOnFace_.get(); }
    engine::Sprite* helpHand() const { return helpHand_.get(); }

private:
    void lay(engine::Node& tool);
    void addHelpHand();
    void showHelpHand();
    // Where the hand stands to point up at the strip (layer space).
    engine::Vec2 helpHandPlace() const;

    TreatmentHost& host_;
    const SpaTool& tool_;
    int page_;
    bool isOn_ = false;
    engine::Ref<engine::Sprite> blackheads_;
    engine::Ref<engine::Sprite> stripOnFace_;
    engine::Ref<engine::Sprite> helpHand_;
};

}  // namespace spa
