// Robert Penner's easing equations as plain functions of (t, b, c, d): the time since the
// start, the start value, the change (not the end value) and the duration; at t = d the
// value is b + c. For code that computes eased values without running a tween. None clamps
// t or guards d = 0.
#pragma once

namespace Ease {

// A function of the table: (t, b, c, d) to the eased value.
using EaseDelegate = float (*)(float t, float b, float c, float d);

// The constants the equations share.
class EaseBase {
public:
    static constexpr float TWO_PI = 6.2831855f;
    static constexpr float HALF_PI = 1.5707964f;

protected:
    EaseBase() = default;
};

// Overshooting by `s` (1.70158 pulls back about 10 percent).
class Back : public EaseBase {
public:
    static float EaseIn(float t, float b, float c, float d, float s = 1.70158f);
    static float EaseOut(float t, float b, float c, float d, float s = 1.70158f);
    // Uses s x 1.525 internally.
    static float EaseInOut(float t, float b, float c, float d, float s = 1.70158f);
};

// Decaying bounces.
class Bounce : public EaseBase {
public:
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

// Quarter circles.
class Circ : public EaseBase {
public:
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

// t cubed.
class Cubic : public EaseBase {
public:
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

// A decaying spring. The period `p` is 0.3 d when 0 or not given (0.45 d for in-out); the
// amplitude is c unless `a` is at least |c|. Exact b at t = 0 and b + c at t = d.
class Elastic : public EaseBase {
public:
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
    static float EaseIn(float t, float b, float c, float d, float a, float p);
    static float EaseOut(float t, float b, float c, float d, float a, float p);
    static float EaseInOut(float t, float b, float c, float d, float a, float p);
};

// Powers of two. Only EaseIn subtracts 0.001 c (it gives b + 0.999 c at t = d).
class Expo : public EaseBase {
public:
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

// A straight line; all four are the same.
class Linear : public EaseBase {
public:
    static float EaseNone(float t, float b, float c, float d);
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

// t squared.
class Quad : public EaseBase {
public:
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

// t to the fourth.
class Quart : public EaseBase {
public:
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

// t to the fifth.
class Quint : public EaseBase {
public:
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

// Quarter and half sine waves.
class Sine : public EaseBase {
public:
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

// The same curves as Quint.
class Strong : public EaseBase {
public:
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

} // namespace Ease
