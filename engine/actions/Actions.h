#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

// Factories for the engine's actions. Durations are in seconds; "To" actions read the
// target's state when they start, "By" actions add to it. Every finite action lands exactly
// on its end state in the frame in which its time is up.

// Movement and shape.
Ref<FiniteAction> moveTo(double duration, Vec2 position);
Ref<FiniteAction> moveBy(double duration, Vec2 delta);
Ref<FiniteAction> scaleTo(double duration, float scale);
Ref<FiniteAction> scaleTo(double duration, float scaleX, float scaleY);
Ref<FiniteAction> scaleBy(double duration, float factor);
// Rotations in degrees, clockwise. rotateTo turns the short way round.
Ref<FiniteAction> rotateTo(double duration, float degrees);
Ref<FiniteAction> rotateBy(double duration, float degrees);
// `jumps` hops of `height` while moving by `delta`.
Ref<FiniteAction> jumpBy(double duration, Vec2 delta, float height, int jumps);
Ref<FiniteAction> jumpTo(double duration, Vec2 position, float height, int jumps);

// Look.
Ref<FiniteAction> fadeIn(double duration);   // to opacity 255
Ref<FiniteAction> fadeOut(double duration);  // to opacity 0
Ref<FiniteAction> fadeTo(double duration, uint8_t opacity);
Ref<FiniteAction> tintTo(double duration, Color3B color);
// Toggles visibility `times` times; restores the visibility it found when it ends.
Ref<FiniteAction> blink(double duration, int times);

// Time and instant effects.
Ref<FiniteAction> delay(double duration);
Ref<Action> show();
Ref<Action> hide();
Ref<Action> place(Vec2 position);
// Calls `fn` once. The call is safe even when it removes the node that runs it.
Ref<Action> callFunc(std::function<void()> fn);
// Removes the target from its parent (with cleanup).
Ref<Action> removeSelf();

// Composition.
Ref<Action> sequence(std::vector<Ref<Action>> actions);
// Runs its children together; ends when the longest has ended.
Ref<Action> spawn(std::vector<Ref<Action>> actions);
Ref<Action> repeat(Ref<Action> action, int times);
Ref<Action> repeatForever(Ref<Action> action);

// Easing wrappers: the same action with its progress reshaped (see Easing.h).
Ref<FiniteAction> easeIn(Ref<FiniteAction> action, float rate);
Ref<FiniteAction> easeOut(Ref<FiniteAction> action, float rate);
Ref<FiniteAction> easeInOut(Ref<FiniteAction> action, float rate);
Ref<FiniteAction> easeSineOut(Ref<FiniteAction> action);
Ref<FiniteAction> easeBackIn(Ref<FiniteAction> action);
Ref<FiniteAction> easeBackOut(Ref<FiniteAction> action);
Ref<FiniteAction> easeBounceOut(Ref<FiniteAction> action);
Ref<FiniteAction> easeBounceIn(Ref<FiniteAction> action);
Ref<FiniteAction> easeElasticIn(Ref<FiniteAction> action, float period = 0.3f);
Ref<FiniteAction> easeElasticOut(Ref<FiniteAction> action, float period = 0.3f);
// Any curve.
Ref<FiniteAction> ease(Ref<FiniteAction> action, std::function<float(float)> curve);

}  // namespace engine
