// The shared generator and the easing lerps of Help.
#include "common/helpers/Help.h"

#include "engine/math/Mathf.h"
#include "engine/time/Clock.h"

namespace Help {

// Callers share one sequence through the reference; a copy would repeat numbers that the original
// still has to give.
SubtractiveRandom& Random() {
    static SubtractiveRandom generator(Engine::Clock::TickCount32());
    return generator;
}

float LerpOut(float a, float b, float t) {
    t = Engine::Mathf::Clamp01(t);
    // Halfway through, the weight is already about 0.71.
    return Engine::Mathf::Lerp(a, b, Engine::Mathf::Sin(t * Engine::Mathf::PI * 0.5f));
}

float LerpIn(float a, float b, float t) {
    t = Engine::Mathf::Clamp01(t);
    // The mirror of LerpOut: halfway through, the weight is only about 0.29.
    return Engine::Mathf::Lerp(a, b, 1.0f - Engine::Mathf::Cos(t * Engine::Mathf::PI * 0.5f));
}

float LerpInOut(float a, float b, float t) {
    t = Engine::Mathf::Clamp01(t);
    // A t of 0.25 weighs 0.0625 * 2.5 = 0.15625.
    return Engine::Mathf::Lerp(a, b, t * t * (3.0f - 2.0f * t));
}

float LerpInOutSmooth(float a, float b, float t) {
    t = Engine::Mathf::Clamp01(t);
    return Engine::Mathf::Lerp(a, b, t * t * t * (t * (6.0f * t - 15.0f) + 10.0f));
}

} // namespace Help
