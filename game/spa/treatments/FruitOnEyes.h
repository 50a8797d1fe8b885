#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "game/spa/treatments/SpaTreatment.h"

namespace spa {

// Fruit slices on the girl's closed eyes, chosen from the side table (five fruits, numbered
// 1 to 5; 0 is none), and the dark circles under them. The first fruit clears the dark
// circles and shows at once; a later one waits while the one before falls away. Leaving the
// fruit's page drops the fruit; arriving at the page after it clears the dark circles
// whether or not a fruit was laid. After every page turn the same fruit may be chosen again.
//
// The fruit and the dark circles are sprites on the girl (her raw units), held by the part;
// a falling fruit removes itself.
class FruitOnEyes : public SpaTreatment {
public:
    static constexpr int kFruitCount = 5;

    static std::unique_ptr<SpaTreatment> make(const TreatmentSetup& setup);

    FruitOnEyes(TreatmentHost& host, int page);

    int choiceCount() const override { return kFruitCount; }
    std::string thumbnailOf(int fruit) const override;
    bool isChosen(int fruit) const override { return fruit == fruit_; }
    // Lays fruit `fruit` on the eyes; anything but 1 to 5 is refused with a log line.
    void choose(int fruit) override;
    void turnStarting(int from) override;
    void turnStarted(int to) override;
    void pageSettled() override;

    // The empty picture back in place.
    void reset();
    // What is on show, for the scene's peers: the fruit last chosen on this page (0: none),
    // the fruit's sprite, the dark circles until cleared.
    int fruit() const { return fruit_; }
    engine::Sprite* eyesFruit() const { return eyesFruit_.get(); }
    engine::Sprite* darkCircles() const { return darkCircles_.get(); }

private:
    void drop();
    void clearDarkCircles();
    void showFruit(int fruit);

    TreatmentHost& host_;
    int page_;
    int fruit_ = 0;
    engine::Ref<engine::Sprite> eyesFruit_;
    engine::Ref<engine::Sprite> darkCircles_;
};

}  // namespace spa
