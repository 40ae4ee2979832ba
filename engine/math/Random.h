// The engine's shared pseudo-random generator (xorshift128): quick, reproducible after
// InitState, not for anything secret. Main thread only; the state is one internal object.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Static access to the one generator; seeded from the system at first use.
class Random {
public:
    Random() = delete;

    // Restarts the sequence; the same seed always gives the same draws.
    static void InitState(int seed);

    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform between min and max, both included (works with min > max too).
    static float Range(float min, float max);
    // min <= r < max. With min > max the range flips: max < r <= min. min == max gives min.
    static int Range(int min, int max);

    // Uniform in the unit ball / disc, and on the unit sphere.
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();
    static Vector3 OnUnitSphere();
    // A uniformly distributed rotation.
    static Quaternion Rotation();
    // A colour whose hue, saturation, value and alpha are drawn uniformly from the given
    // ranges (each within [0, 1]); opaque by default.
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f);
};

} // namespace Engine
