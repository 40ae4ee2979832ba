/*
 * Turns a time, and for the two-sided modes a blend factor, into a colour. SetKeys sorts the
 * colour and alpha keys once, and Sample relies on that order when Evaluate searches each list
 * separately. MinMaxGradient picks by mode between fixed colours and sampled gradients.
 */
#include "engine/particles/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys sharing a time keep the caller's order, which decides the colours on either
    // side of a hard step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The keyed value at `time`, linear between neighbours; `read` takes the value of a key.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Read read) {
    if (keys.empty()) return fallback;
    // With the end times handled here, the loop always finds a key before and after the time.
    if (time <= keys.front().time) return read(keys.front());
    if (time >= keys.back().time) return read(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        const float span = b.time - a.time;
        // Keys at 0.2 and 0.6 sampled at 0.3 give t = 0.25.
        const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
        return read(a) + (read(b) - read(a)) * t;
    }
    return read(keys.back());
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Linear(const Color& from, const Color& to) {
    return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    SortByTime(_colorKeys);
    SortByTime(_alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color rgb = Sample(_colorKeys, time, Color::White(), [](const GradientColorKey& key) { return key.color; });
    // Replaces the alpha blended from the colour keys, which is why Linear repeats each alpha as a
    // key.
    rgb.a = Sample(_alphaKeys, time, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
    return rgb;
}

Color MinMaxGradient::Evaluate(float time, float lerpFactor) const {
    switch (mode) {
    case ParticleSystemGradientMode::Color: return colorMax;
    case ParticleSystemGradientMode::TwoColors: return Color::LerpUnclamped(colorMin, colorMax, lerpFactor);
    case ParticleSystemGradientMode::Gradient: return gradientMax.Evaluate(time);
    case ParticleSystemGradientMode::TwoGradients:
        return Color::LerpUnclamped(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerpFactor);
    }
    // Reached only when mode holds a value outside the enumerators.
    return colorMax;
}

} // namespace Engine
