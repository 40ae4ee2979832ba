// The action that resizes a resizable sprite (a sliced sprite's dimensions).
#pragma once

#include "animation/tweens/TweenFiniteTime.h"
#include "engine/math/Vector2.h"

namespace Tween {

// Moves the target's dimensions to an end size.
class DimensionsTo : public TweenInterval {
public:
    DimensionsTo(const Engine::Vector2& dimensions, float duration) : TweenInterval(duration), _endValue(dimensions) {}

    void Start(ITarget* target) override;
    void Update(float f) override;

private:
    Engine::Vector2 _startValue;
    Engine::Vector2 _delta;
    Engine::Vector2 _endValue;
};

} // namespace Tween
