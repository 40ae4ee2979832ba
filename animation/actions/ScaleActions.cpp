/*
 * Interpolates a target's scale by adding a share of a delta to the scale read at start. A given
 * delta is fixed at construction, while an end scale is turned into a delta at start, after which
 * both kinds share one update.
 */
#include "animation/actions/ScaleActions.h"

namespace Tween {

ScaleBy::ScaleBy(const Engine::Vector3& dScale, float duration) : ScaleBy(dScale, duration, AxesFromNonZero(dScale)) {}

ScaleBy::ScaleBy(float dx, float dy, float dz, float duration) : ScaleBy(Engine::Vector3(dx, dy, dz), duration) {}

// The zero z delta leaves z out of the derived mask.
ScaleBy::ScaleBy(float dx, float dy, float duration) : ScaleBy(Engine::Vector3(dx, dy, 0.0f), duration) {}

// Passing the mask explicitly bypasses the non-zero test, so a selected axis stays selected even
// with a delta of 0.
ScaleBy::ScaleBy(float dScale, float duration, Axes axes) : ScaleBy(Engine::Vector3(dScale, dScale, dScale), duration, axes) {}

void ScaleBy::Start(ITarget* target) {
    TweenInterval::Start(target);
    _startValue = _target->Scale();
}

void ScaleBy::Update(float f) {
    // Without a target there is nothing to read or write. Otherwise a start of 1 and a delta of
    // 0.5 give 1.25 at f = 0.5.
    if (!_target) return;
    // With every axis animated the current scale is not needed: skip reading it.
    if (_axes == Axes::All)
        _target->SetScale(_startValue + _delta * f);
    else
        _target->SetScale(MaskedLerp(_target->Scale(), _startValue, _delta, f, _axes));
}

ScaleTo::ScaleTo(const Engine::Vector3& scale, float duration, Axes axes)
    : ScaleBy(Engine::Vector3(), duration, axes), _endValue(scale) {}

ScaleTo::ScaleTo(float x, float y, float z, float duration, Axes axes) : ScaleTo(Engine::Vector3(x, y, z), duration, axes) {}

// The XY mask keeps the filler 0 from flattening the target's z scale.
ScaleTo::ScaleTo(float x, float y, float duration) : ScaleTo(Engine::Vector3(x, y, 0.0f), duration, Axes::XY) {}

ScaleTo::ScaleTo(float scale, float duration, Axes axes) : ScaleTo(Engine::Vector3(scale, scale, scale), duration, axes) {}

void ScaleTo::Start(ITarget* target) {
    ScaleBy::Start(target);
    // Needs the start value that the base Start has just read, and replaces the zero delta passed
    // at construction.
    _delta = _endValue - _startValue;
}

} // namespace Tween
