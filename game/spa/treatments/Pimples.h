#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/spa/treatments/SpaTreatment.h"

namespace spa {

// Three faint pimples on three different spots of seven, drawn at random when made. The
// steamer, lifted, brings them out; the pimple remover's tip pops them, one a move, and the
// last one popped says so. Popped pimples animate away and leave the scene; unpopped ones
// stay for the rest of it.
//
// The pimples are sprites on the girl (her raw units); the part holds the ones not yet
// popped.
class Pimples : public SpaTreatment {
public:
    static std::unique_ptr<SpaTreatment> make(const TreatmentSetup& setup);

    explicit Pimples(TreatmentHost& host);

    void lifted(const SpaTool& tool) override;
    AfterUse used(const ToolUse& use) override;

    // The pimple's animation away; it leaves the list at once.
    void pop(engine::Sprite* pimple);
    // The pimples not yet popped, in the order they were made.
    const std::vector<engine::Ref<engine::Sprite>>& left() const { return pimples_; }

private:
    void reveal();
    void popUnder(engine::Sprite& tip, engine::Vec2 touch);

    TreatmentHost& host_;
    std::vector<engine::Ref<engine::Sprite>> pimples_;
};

}  // namespace spa
