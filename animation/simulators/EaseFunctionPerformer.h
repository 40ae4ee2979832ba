// The simulators' table of easing functions: Penner's equations in their (time, start,
// change, duration) form, the Out-then-In composition of each family, and a function that
// answers the whole change at once, looked up by EaseType.
#pragma once

#include <cstdint>
#include <map>

namespace Cairn::Simulators {

// An easing function. `endValue` is the change over the whole run, not the target: at
// curTime == duration the result is startValue + endValue.
using EaseFunction = float (*)(float curTime, float startValue, float endValue, float duration);

// The easing kinds: Undefined and Linear, then ten families of four (Out, In, InOut,
// OutIn), then EndValue.
enum class EaseType : std::int32_t {
    Undefined = 0,
    Linear = 1,
    QuadOut, QuadIn, QuadInOut, QuadOutIn,
    ExpoOut, ExpoIn, ExpoInOut, ExpoOutIn,
    CubicOut, CubicIn, CubicInOut, CubicOutIn,
    QuartOut, QuartIn, QuartInOut, QuartOutIn,
    QuintOut, QuintIn, QuintInOut, QuintOutIn,
    CircOut, CircIn, CircInOut, CircOutIn,
    SineOut, SineIn, SineInOut, SineOutIn,
    ElasticOut, ElasticIn, ElasticInOut, ElasticOutIn,
    BounceOut, BounceIn, BounceInOut, BounceOutIn,
    BackOut, BackIn, BackInOut, BackOutIn,
    EndValue = 42,
};

// The functions of the table, callable directly; none clamps the time or guards a zero
// duration.
class EaseFunctionPerformer {
public:
    // A read-only map from every type but Undefined to its function. Indexing it with
    // `.at()` raises std::out_of_range for Undefined or any number outside 1..42.
    static const std::map<EaseType, EaseFunction>& Ease();

    static float Linear(float t, float b, float c, float d);

    static float QuadEaseOut(float t, float b, float c, float d);
    static float QuadEaseIn(float t, float b, float c, float d);
    static float QuadEaseInOut(float t, float b, float c, float d);
    static float QuadEaseOutIn(float t, float b, float c, float d);

    static float ExpoOut(float t, float b, float c, float d);
    static float ExpoIn(float t, float b, float c, float d);
    static float ExpoInOut(float t, float b, float c, float d);
    static float ExpoOutIn(float t, float b, float c, float d);

    static float CubicEaseOut(float t, float b, float c, float d);
    static float CubicEaseIn(float t, float b, float c, float d);
    static float CubicEaseInOut(float t, float b, float c, float d);
    static float CubicEaseOutIn(float t, float b, float c, float d);

    static float QuartEaseOut(float t, float b, float c, float d);
    static float QuartEaseIn(float t, float b, float c, float d);
    static float QuartEaseInOut(float t, float b, float c, float d);
    static float QuartEaseOutIn(float t, float b, float c, float d);

    static float QuintEaseOut(float t, float b, float c, float d);
    static float QuintEaseIn(float t, float b, float c, float d);
    static float QuintEaseInOut(float t, float b, float c, float d);
    static float QuintEaseOutIn(float t, float b, float c, float d);

    static float CircEaseOut(float t, float b, float c, float d);
    static float CircEaseIn(float t, float b, float c, float d);
    static float CircEaseInOut(float t, float b, float c, float d);
    static float CircEaseOutIn(float t, float b, float c, float d);

    static float SineEaseOut(float t, float b, float c, float d);
    static float SineEaseIn(float t, float b, float c, float d);
    // Sine out for the first half, sine in for the second: the same values as SineEaseOutIn.
    static float SineEaseInOut(float t, float b, float c, float d);
    static float SineEaseOutIn(float t, float b, float c, float d);

    // No t == 0 guard: ElasticIn starts at b - c/2048.
    static float ElasticOut(float t, float b, float c, float d);
    static float ElasticIn(float t, float b, float c, float d);
    static float ElasticInOut(float t, float b, float c, float d);
    static float ElasticOutIn(float t, float b, float c, float d);

    static float BounceEaseOut(float t, float b, float c, float d);
    static float BounceEaseIn(float t, float b, float c, float d);
    static float BounceEaseInOut(float t, float b, float c, float d);
    static float BounceEaseOutIn(float t, float b, float c, float d);

    static float BackEaseOut(float t, float b, float c, float d);
    static float BackEaseIn(float t, float b, float c, float d);
    static float BackEaseInOut(float t, float b, float c, float d);
    static float BackEaseOutIn(float t, float b, float c, float d);

    // The change itself (c, not b + c), whatever the time: a run that jumps to its end.
    static float EndValue(float t, float b, float c, float d);
};

} // namespace Cairn::Simulators
