#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace spa {

// Frames cut from each picture by `rect`; pictures that cannot load are left out.
std::vector<engine::Ref<engine::SpriteFrame>> framesOf(const std::vector<std::string>& paths,
                                                       engine::Rect rect);
// The animation, or nothing to wait for when none of its pictures loads.
engine::Ref<engine::Action> animationOr(std::vector<engine::Ref<engine::SpriteFrame>> frames,
                                        double secondsPerFrame);
// Where a treatment's sprite falls to (the girl's raw y), off the bottom of the screen.
inline constexpr float kFallY = -1100;
// A delayed voice-over, run as an action of `on` so that it dies with it.
void voiceOverAfter(engine::Node& on, double seconds, const char* file);

}  // namespace spa
