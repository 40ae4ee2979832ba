// Colour ramps for particles: a gradient of colour keys and alpha keys blended linearly, and
// the start-colour setting that is a colour, a gradient, or a random pick between two of
// either.
#pragma once

#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

// One colour key of a gradient (its alpha is not used).
struct GradientColorKey {
    Color color = Color::White();
    float time = 0.0f;
};

// One alpha key of a gradient.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

// A colour over a normalised time: colour and alpha keys are blended separately.
class Gradient {
public:
    // White and opaque everywhere.
    Gradient() = default;
    // Keys in any order; they are kept sorted by time.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // A gradient from `from` at 0 to `to` at 1 (alpha included).
    static Gradient Linear(const Color& from, const Color& to);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }

    // The colour at `time`: outside the keys the end keys hold; no colour keys give white,
    // no alpha keys give 1. Allocates nothing.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

// How a MinMaxGradient produces its colour; the numbers are the original engine's.
enum class ParticleSystemGradientMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3 };

// A colour setting that may vary over time or at random.
struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::White();
    // The colour of the Color mode.
    Color colorMax = Color::White();
    Engine::Gradient gradientMin;
    // The gradient of the Gradient mode.
    Engine::Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(const Color& color) : colorMax(color) {}
    MinMaxGradient(const Color& min, const Color& max) : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(Engine::Gradient gradient) : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(gradient)) {}

    // The colour at normalised `time` for the random blend factor `lerpFactor` in [0, 1].
    Color Evaluate(float time, float lerpFactor) const;
};

} // namespace Engine
