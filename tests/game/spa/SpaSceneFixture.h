#pragma once

#include <stdexcept>
#include <string>

#include "engine/ui/TableView.h"
#include "game/bridge/VideoAd.h"
#include "game/dialogs/DialogHelper.h"
#include "game/spa/Spa.h"
#include "game/spa/treatments/BlackheadStrip.h"
#include "game/spa/treatments/EyebrowHairs.h"
#include "game/spa/treatments/FruitOnEyes.h"
#include "game/spa/treatments/Pimples.h"
#include "tests/game/makeup/MakeupFixture.h"

namespace spa_test {

// The spa scene on a phone, with the shipped art, sounds and catalogues: the makeup scene's
// fixture (fingers in reference units, a copy of the built asset tree whose catalogues a
// test may replace) opening the spa instead.
class SpaSceneFixture : public makeup_test::MakeupFixture {
protected:
    // Where the shipped bar catalogue puts the fruit basket.
    static constexpr int kFruitPage = 3;

    explicit SpaSceneFixture(engine::Size window = {1080, 1920});
    ~SpaSceneFixture() override;

    // Runs a new spa scene as the first scene; with `intro`, waits until the first slide has
    // brought page 1 in and touches are on.
    Spa& openSpa(bool intro = true);
    Spa& spa() const;

    // Turns the bar to `page` at once (as if swiped there), touches on.
    void goToSpaPage(int page);
    // The tool with tag `tag` on the page on show; null when none.
    engine::Node* tool(int tag) const;
    // Picks the tool and drags it above the bar to `to` (reference units), in `steps`
    // moves, without letting go.
    void pickAndDrag(int tag, engine::Vec2 to, int steps = 4);
    // Lets go at the last point and waits until the tool is home and touches are on.
    void letGo(engine::Vec2 at);
    // The scene's treatment parts, through the tool that names each.
    spa::Pimples& pimplesPart() const { return part<spa::Pimples>(spa::ToolId::PimpleRemover); }
    spa::EyebrowHairs& hairsPart() const { return part<spa::EyebrowHairs>(spa::ToolId::Tweezers); }
    spa::BlackheadStrip& stripPart() const {
        return part<spa::BlackheadStrip>(spa::ToolId::BlackheadStrip);
    }
    spa::FruitOnEyes& fruitPart() const { return part<spa::FruitOnEyes>(spa::ToolId::FruitBasket); }
    // The overlay of the shipped catalogue with `tag`.
    SpaItem* overlay(int tag) const;
    // Every overlay on the girl, in the catalogue's order.
    std::vector<SpaItem*> overlays() const;

    // --- the scene's nodes as a peer finds them in the tree ---
    engine::Sprite* girl() const;
    // The girl's child named `name` ("blinking eyes", "closed eyes", "tool tip", ...).
    engine::Sprite* onGirl(const std::string& name) const;
    engine::Node* banner() const;
    engine::TableView* sideTable() const;
    DialogHelper* dialogs() const;
    VideoAd* videoAd() const;
    // The particles a lifted tool brought to the page on show; null when none.
    engine::Node* toolParticles() const;
    // Ids of the effects started looping since the records were last cleared (event log).
    std::vector<unsigned> loopsStarted() const;
    // The shipped spa catalogues back in place of a test's own.
    void restoreCatalogues();
    // Lines logged under "spa" since the fixture was made.
    std::vector<std::string> spaLog() const { return spaLines_; }

private:
    template <class Part>
    Part& part(spa::ToolId id) const {
        for (const spa::SpaTool& tool : spa::allTools()) {
            if (tool.id != id) continue;
            if (auto* found = dynamic_cast<Part*>(spa().treatmentOf(tool))) return *found;
        }
        throw std::logic_error("the spa has no such treatment part");
    }

    std::vector<std::string> spaLines_;
    int sink_ = 0;
};

}  // namespace spa_test
