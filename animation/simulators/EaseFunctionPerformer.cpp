/*
 * Computes eased values from a time t, a start b, a change c and a duration d, and maps ease types
 * to the functions that do it. The In, Out and InOut members carry the formulas of their family,
 * while the OutIn ones are put together by one template from the family's Out and In. No function
 * clamps t or checks d, so callers keep t within 0 to d and d above 0. Elastic and back curves
 * leave the range between b and b + c on their way.
 */
#include "animation/simulators/EaseFunctionPerformer.h"

#include <cmath>

namespace Cairn::Simulators {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

float Pow2(float exponent) { return std::pow(2.0f, exponent); }

// The second half of every OutIn member starts where the first ends.
template <EaseFunction Out, EaseFunction In>
float OutIn(float t, float b, float c, float d) {
    // Each half runs at double speed over half the change. For quad with b = 0, c = 1 and d = 1, t
    // = 0.25 is Out at 0.5 over a change of 0.5, giving 0.375; t = 0.75 is In at 0.5 starting from
    // 0.5, giving 0.625.
    if (t < d / 2.0f) return Out(t * 2.0f, b, c / 2.0f, d);
    return In(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

} // namespace

const std::map<EaseType, EaseFunction>& EaseFunctionPerformer::Ease() {
    using P = EaseFunctionPerformer;
    // Built at the first call and shared by later ones. A new ease type needs a row here, or at()
    // raises std::out_of_range for it.
    static const std::map<EaseType, EaseFunction> table = {
        {EaseType::Linear, &P::Linear},
        {EaseType::QuadOut, &P::QuadEaseOut},     {EaseType::QuadIn, &P::QuadEaseIn},
        {EaseType::QuadInOut, &P::QuadEaseInOut}, {EaseType::QuadOutIn, &P::QuadEaseOutIn},
        {EaseType::ExpoOut, &P::ExpoOut},         {EaseType::ExpoIn, &P::ExpoIn},
        {EaseType::ExpoInOut, &P::ExpoInOut},     {EaseType::ExpoOutIn, &P::ExpoOutIn},
        {EaseType::CubicOut, &P::CubicEaseOut},   {EaseType::CubicIn, &P::CubicEaseIn},
        {EaseType::CubicInOut, &P::CubicEaseInOut}, {EaseType::CubicOutIn, &P::CubicEaseOutIn},
        {EaseType::QuartOut, &P::QuartEaseOut},   {EaseType::QuartIn, &P::QuartEaseIn},
        {EaseType::QuartInOut, &P::QuartEaseInOut}, {EaseType::QuartOutIn, &P::QuartEaseOutIn},
        {EaseType::QuintOut, &P::QuintEaseOut},   {EaseType::QuintIn, &P::QuintEaseIn},
        {EaseType::QuintInOut, &P::QuintEaseInOut}, {EaseType::QuintOutIn, &P::QuintEaseOutIn},
        {EaseType::CircOut, &P::CircEaseOut},     {EaseType::CircIn, &P::CircEaseIn},
        {EaseType::CircInOut, &P::CircEaseInOut}, {EaseType::CircOutIn, &P::CircEaseOutIn},
        {EaseType::SineOut, &P::SineEaseOut},     {EaseType::SineIn, &P::SineEaseIn},
        {EaseType::SineInOut, &P::SineEaseInOut}, {EaseType::SineOutIn, &P::SineEaseOutIn},
        {EaseType::ElasticOut, &P::ElasticOut},   {EaseType::ElasticIn, &P::ElasticIn},
        {EaseType::ElasticInOut, &P::ElasticInOut}, {EaseType::ElasticOutIn, &P::ElasticOutIn},
        {EaseType::BounceOut, &P::BounceEaseOut}, {EaseType::BounceIn, &P::BounceEaseIn},
        {EaseType::BounceInOut, &P::BounceEaseInOut}, {EaseType::BounceOutIn, &P::BounceEaseOutIn},
        {EaseType::BackOut, &P::BackEaseOut},     {EaseType::BackIn, &P::BackEaseIn},
        {EaseType::BackInOut, &P::BackEaseInOut}, {EaseType::BackOutIn, &P::BackEaseOutIn},
        {EaseType::EndValue, &P::EndValue},
    };
    return table;
}

float EaseFunctionPerformer::Linear(float t, float b, float c, float d) { return t * c / d + b; }

// --- power families --------------------------------------------------------------------

float EaseFunctionPerformer::QuadEaseOut(float t, float b, float c, float d) {
    const float x = t / d;
    // x * (x - 2) falls from 0 to -1, and the minus turns that into a rise that slows towards the
    // end: x = 0.5 gives 0.75 of c.
    return -c * x * (x - 2.0f) + b;
}
float EaseFunctionPerformer::QuadEaseIn(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x + b;
}
float EaseFunctionPerformer::QuadEaseInOut(float t, float b, float c, float d) {
    // In the InOut members u runs from 0 to 2, and the two halves meet at u = 1 with half of c.
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * u * u + b;
    // The bracket goes from -1 at u = 1 to -2 at u = 2, so the value goes on from c / 2 to c.
    return -c / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f) + b;
}
float EaseFunctionPerformer::QuadEaseOutIn(float t, float b, float c, float d) { return OutIn<QuadEaseOut, QuadEaseIn>(t, b, c, d); }

float EaseFunctionPerformer::CubicEaseOut(float t, float b, float c, float d) {
    // y runs from -1 to 0, so its cube plus 1 runs from 0 to 1: halfway, y = -0.5 gives 0.875 of
    // c.
    const float y = t / d - 1.0f;
    return c * (y * y * y + 1.0f) + b;
}
float EaseFunctionPerformer::CubicEaseIn(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x * x + b;
}
float EaseFunctionPerformer::CubicEaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * u * u * u + b;
    // Shifts the second half to y from -1 to 0; the cube plus 2 then runs from 1 to 2, which c / 2
    // scales from half to full.
    const float y = u - 2.0f;
    return c / 2.0f * (y * y * y + 2.0f) + b;
}
float EaseFunctionPerformer::CubicEaseOutIn(float t, float b, float c, float d) { return OutIn<CubicEaseOut, CubicEaseIn>(t, b, c, d); }

float EaseFunctionPerformer::QuartEaseOut(float t, float b, float c, float d) {
    const float y = t / d - 1.0f;
    // An even power loses the sign of y, so unlike the cubic form 1 is subtracted and the whole
    // negated: y = -0.5 gives 0.9375 of c.
    return -c * (y * y * y * y - 1.0f) + b;
}
float EaseFunctionPerformer::QuartEaseIn(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x * x * x + b;
}
float EaseFunctionPerformer::QuartEaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * u * u * u * u + b;
    const float y = u - 2.0f;
    // The same sign change for the second half: the bracket runs from -1 to -2, and -c / 2 makes
    // that half to full.
    return -c / 2.0f * (y * y * y * y - 2.0f) + b;
}
float EaseFunctionPerformer::QuartEaseOutIn(float t, float b, float c, float d) { return OutIn<QuartEaseOut, QuartEaseIn>(t, b, c, d); }

float EaseFunctionPerformer::QuintEaseOut(float t, float b, float c, float d) {
    const float y = t / d - 1.0f;
    // The odd power keeps the sign of y, so this follows the cubic form again: y = -0.5 gives
    // 0.96875 of c.
    return c * (y * y * y * y * y + 1.0f) + b;
}
float EaseFunctionPerformer::QuintEaseIn(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x * x * x * x + b;
}
float EaseFunctionPerformer::QuintEaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * u * u * u * u * u + b;
    const float y = u - 2.0f;
    return c / 2.0f * (y * y * y * y * y + 2.0f) + b;
}
float EaseFunctionPerformer::QuintEaseOutIn(float t, float b, float c, float d) { return OutIn<QuintEaseOut, QuintEaseIn>(t, b, c, d); }

// --- exponential -----------------------------------------------------------------------

float EaseFunctionPerformer::ExpoOut(float t, float b, float c, float d) {
    // The formula stops at c / 1024 short of the end, so the end is returned directly. The
    // comparison is exact: a t just below d still takes the formula.
    if (t == d) return b + c;
    return c * (1.0f - Pow2(-10.0f * t / d)) + b;
}
float EaseFunctionPerformer::ExpoIn(float t, float b, float c, float d) {
    // Without this the curve would start c / 1024 away from b.
    if (t == 0.0f) return b;
    return c * Pow2(10.0f * (t / d - 1.0f)) + b;
}
float EaseFunctionPerformer::ExpoInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    const float u = t / (d / 2.0f);
    // Both exponents are 0 at u = 1, so the halves meet at c / 2. The two checks above remove the
    // c / 2048 left over at either end.
    if (u < 1.0f) return c / 2.0f * Pow2(10.0f * (u - 1.0f)) + b;
    return c / 2.0f * (2.0f - Pow2(-10.0f * (u - 1.0f))) + b;
}
float EaseFunctionPerformer::ExpoOutIn(float t, float b, float c, float d) { return OutIn<ExpoOut, ExpoIn>(t, b, c, d); }

// --- circular --------------------------------------------------------------------------

float EaseFunctionPerformer::CircEaseOut(float t, float b, float c, float d) {
    const float y = t / d - 1.0f;
    // Follows a quarter circle, steep at first: t = d / 2 gives the root of 0.75, about 0.866 of
    // c.
    return c * std::sqrt(1.0f - y * y) + b;
}
float EaseFunctionPerformer::CircEaseIn(float t, float b, float c, float d) {
    const float x = t / d;
    // For t past d the root's argument turns negative and the result is not a number.
    return -c * (std::sqrt(1.0f - x * x) - 1.0f) + b;
}
float EaseFunctionPerformer::CircEaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + b;
    const float y = u - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - y * y) + 1.0f) + b;
}
float EaseFunctionPerformer::CircEaseOutIn(float t, float b, float c, float d) { return OutIn<CircEaseOut, CircEaseIn>(t, b, c, d); }

// --- sine ------------------------------------------------------------------------------

float EaseFunctionPerformer::SineEaseOut(float t, float b, float c, float d) { return c * std::sin(t / d * kHalfPi) + b; }
// The cosine falls from 1 to 0, so adding c back makes the value rise from b to b + c.
float EaseFunctionPerformer::SineEaseIn(float t, float b, float c, float d) { return -c * std::cos(t / d * kHalfPi) + c + b; }
float EaseFunctionPerformer::SineEaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * std::sin(u * kHalfPi) + b;
    // The cosine starts again from 1 at u = 1, so the bracket runs from -1 to -2 and the value
    // from half to full.
    return -c / 2.0f * (std::cos((u - 1.0f) * kHalfPi) - 2.0f) + b;
}
float EaseFunctionPerformer::SineEaseOutIn(float t, float b, float c, float d) { return OutIn<SineEaseOut, SineEaseIn>(t, b, c, d); }

// --- elastic ---------------------------------------------------------------------------

float EaseFunctionPerformer::ElasticOut(float t, float b, float c, float d) {
    const float x = t / d;
    // The fading wave would still be c / 2048 off at the end, so the end is returned directly.
    if (x == 1.0f) return b + c;
    const float p = d * 0.3f;
    // A quarter of the period p. It makes the sine start at -1, which cancels c at t = 0 and gives
    // exactly the start b, up to rounding.
    const float s = p / 4.0f;
    // The wave swings around b + c and so passes the end before settling: x = 0.15 gives about
    // 1.354 of c.
    return c * Pow2(-10.0f * x) * std::sin((x * d - s) * kTwoPi / p) + c + b;
}
float EaseFunctionPerformer::ElasticIn(float t, float b, float c, float d) {
    const float x = t / d;
    if (x == 1.0f) return b + c;
    const float p = d * 0.3f;
    const float s = p / 4.0f;
    // v runs from -1 to 0, so the wave grows towards the end and dips under the start on the way:
    // x = 0.85 gives about -0.354 of c.
    const float v = x - 1.0f;
    return -(c * Pow2(10.0f * v) * std::sin((v * d - s) * kTwoPi / p)) + b;
}
float EaseFunctionPerformer::ElasticInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u == 2.0f) return b + c;
    const float p = d * 0.45000002f;
    const float s = p / 4.0f;
    const float v = u - 1.0f;
    // Shared by both halves: at u = 1, v is 0 and w is -1, so either formula gives b + c / 2 and
    // there is no jump.
    const float w = std::sin((v * d - s) * kTwoPi / p);
    if (u < 1.0f) return -0.5f * (c * Pow2(10.0f * v) * w) + b;
    return c * Pow2(-10.0f * v) * w * 0.5f + c + b;
}
float EaseFunctionPerformer::ElasticOutIn(float t, float b, float c, float d) { return OutIn<ElasticOut, ElasticIn>(t, b, c, d); }

// --- bounce ----------------------------------------------------------------------------

float EaseFunctionPerformer::BounceEaseOut(float t, float b, float c, float d) {
    float x = t / d;
    // The arcs share one steepness, and each reaches c where the next begins: 7.5625 times
    // 0.36363637 squared is about 1.
    if (x < 0.36363637f) return c * (7.5625f * x * x) + b;
    if (x < 0.72727275f) {
        // Centres the second arc on its lowest point, where the value is 0.75 of c; it is back at
        // c by x = 0.72727275.
        x -= 0.54545456f;
        return c * (7.5625f * x * x + 0.75f) + b;
    }
    if (x < 0.90909094f) {
        x -= 0.8181818f;
        return c * (7.5625f * x * x + 0.9375f) + b;
    }
    // The last arc dips to 0.984375 of c and, at x = 1, adds 0.015625 to land on c.
    x -= 0.95454544f;
    return c * (7.5625f * x * x + 0.984375f) + b;
}
// The Out bounce run backwards and turned over: t = 0 takes Out at d, which is c, and leaves b.
// The inner start is 0 so that b counts once.
float EaseFunctionPerformer::BounceEaseIn(float t, float b, float c, float d) { return c - BounceEaseOut(d - t, 0.0f, c, d) + b; }
float EaseFunctionPerformer::BounceEaseInOut(float t, float b, float c, float d) {
    // The halves are asked for with start 0 and b is added after the halving; passing b in would
    // halve it too.
    if (t < d / 2.0f) return BounceEaseIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return BounceEaseOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}
float EaseFunctionPerformer::BounceEaseOutIn(float t, float b, float c, float d) { return OutIn<BounceEaseOut, BounceEaseIn>(t, b, c, d); }

// --- back ------------------------------------------------------------------------------

float EaseFunctionPerformer::BackEaseOut(float t, float b, float c, float d) {
    const float y = t / d - 1.0f;
    // The bracket goes above 1 before the end, so the value overshoots: at t = d / 2 it is about
    // 1.088 of c.
    return c * (y * y * (2.70158f * y + 1.70158f) + 1.0f) + b;
}
float EaseFunctionPerformer::BackEaseIn(float t, float b, float c, float d) {
    const float x = t / d;
    // Negative until x is about 0.63, so the value first pulls back behind the start: x = 0.5
    // gives about -0.088 of c.
    return c * x * x * (2.70158f * x - 1.70158f) + b;
}
float EaseFunctionPerformer::BackEaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * (u * u * (3.5949094f * u - 2.5949094f)) + b;
    const float y = u - 2.0f;
    // At y = -1 the bracket is 1 and at y = 0 it is 2, so this half joins the first at c / 2 and
    // ends on c.
    return c / 2.0f * (y * y * (3.5949094f * y + 2.5949094f) + 2.0f) + b;
}
float EaseFunctionPerformer::BackEaseOutIn(float t, float b, float c, float d) { return OutIn<BackEaseOut, BackEaseIn>(t, b, c, d); }

float EaseFunctionPerformer::EndValue(float, float, float c, float) { return c; }

} // namespace Cairn::Simulators
