/*
 * Resizes a target linearly on both axes, from the dimensions read in Start to the end size;
 * Update relies on that stored start and delta.
 */
#include "animation/actions/DimensionsTo.h"

namespace Tween {

void DimensionsTo::Start(ITarget* target) {
    TweenInterval::Start(target);
    _startValue = _target->Dimensions();
    _delta = _endValue - _startValue;
}

void DimensionsTo::Update(float f) {
    if (!_target) return;
    _target->SetDimensions(Engine::Vector2(_startValue.x + _delta.x * f, _startValue.y + _delta.y * f));
}

} // namespace Tween
