#pragma once

namespace engine::easing {

// Easing curves: map a linear progress t in [0, 1] to an eased one; each is 0 at 0 and 1 at 1.
float in(float t, float rate);   // t^rate
float out(float t, float rate);  // t^(1/rate)
float inOut(float t, float rate);
float sineOut(float t);
float backIn(float t);  // overshoots backwards first (by 0.1 near t = 0.3)
float backOut(float t);
float bounceOut(float t);
float bounceIn(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);

}  // namespace engine::easing
