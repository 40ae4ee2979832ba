// The waiting indicator: a row of dots that start one after another, run across the width
// along a curve, fade in over the first half of the run and out over the second, and loop.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class SpriteRenderer;
}

class ButtonWaiter : public Engine::MonoBehaviour {
public:
    // The dots, in start order.
    std::vector<Engine::Ref<Engine::SpriteRenderer>> Dots;
    // Maps a dot's time fraction (0..1) to its progress along the run.
    Engine::AnimationCurve Curve;
    // Seconds between the starts of two dots.
    float Delay = 0.0f;
    // Length of the run, from -Width/2 to +Width/2 on local x.
    float Width = 0.0f;
    // Seconds of one run of a dot; 0 or less leaves the dots where they started, unanimated.
    float AnimationTime = 0.0f;
    // Z rotation in degrees a dot gains over one run; 0 leaves the rotation alone.
    float Rotation = 0.0f;

    int Layer() const;
    // Puts the layer on this object and every dot's object.
    void SetLayer(int layer);
    // Sets the colour, alpha included, on every dot; the next frame sets the opacity again.
    void SetColor(const Engine::Color& color);

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<float> _timers;
    float _halfWidth = 0.0f;
    int _idx = 0;
    float _delay = 0.0f;
};
