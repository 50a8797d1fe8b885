#pragma once

#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Action.h"

namespace engine {

// Shows `frames` one after another on a sprite, each for `secondsPerFrame`; the last frame
// stays when the action ends. With `restoreFirstFrame` the sprite gets back the frame it
// showed before the animation once the action has ended. Run it on a Sprite only.
Ref<FiniteAction> animate(std::vector<Ref<SpriteFrame>> frames, double secondsPerFrame,
                          bool restoreFirstFrame = false);

}  // namespace engine
