#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/spa/treatments/SpaTreatment.h"

namespace spa {

// Ten stray eyebrow hairs, five a brow (the second brow's are the first's pictures flipped),
// which the tweezers' tip plucks one a move: a plucked hair spins, drops and fades, and stays
// in the scene unseen. Sprites on the girl (her raw units); the part holds the ones left.
class EyebrowHairs : public SpaTreatment {
public:
    static std::unique_ptr<SpaTreatment> make(const TreatmentSetup& setup);

    // The pictures are the girl's own ("Spa/Plucker/Eyebrows/<girl>/<hair>.png").
    EyebrowHairs(TreatmentHost& host, int girl);

    AfterUse used(const ToolUse& use) override;

    // The hairs not yet plucked, first brow first.
    const std::vector<engine::Ref<engine::Sprite>>& left() const { return hairs_; }

private:
    void pluckUnder(engine::Sprite& tip, engine::Vec2 touch);

    TreatmentHost& host_;
    std::vector<engine::Ref<engine::Sprite>> hairs_;
};

}  // namespace spa
