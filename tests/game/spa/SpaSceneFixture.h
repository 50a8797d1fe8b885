#pragma once

#include <string>

#include "game/spa/Spa.h"
#include "tests/game/makeup/MakeupFixture.h"

namespace spa_test {

// The spa scene on a phone, with the shipped art, sounds and catalogues: the makeup scene's
// fixture (fingers in reference units, a copy of the built asset tree whose catalogues a
// test may replace) opening the spa instead.
class SpaSceneFixture : public makeup_test::MakeupFixture {
protected:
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
    // The overlay of the shipped catalogue with `tag`.
    SpaItem* overlay(int tag) const;
    // The shipped spa catalogues back in place of a test's own.
    void restoreCatalogues();
    // Lines logged under "spa" since the fixture was made.
    std::vector<std::string> spaLog() const { return spaLines_; }

private:
    std::vector<std::string> spaLines_;
    int sink_ = 0;
};

}  // namespace spa_test
