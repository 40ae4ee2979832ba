/*
 * Interpolates Euler angles from the rotation read at start, using the same start-plus-delta
 * scheme on each selected axis. Turning to end angles changes only the start step: it reduces the
 * start angles, takes the differences and bends them to the requested direction. The inherited
 * update then runs unchanged.
 */
#include "animation/actions/RotationActions.h"

#include <cmath>

namespace Tween {

namespace {
// The turn within (-180, 180] for a delta that is at most one extra turn off.
float WithinHalfTurn(float delta) {
    // Only one turn is added or removed: 340 becomes -20, but 800 becomes only 440. The
    // comparisons are strict, so 180 and -180 both stay as they are.
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

float ApplyDirection(float delta, RotationDirection direction) {
    // Clockwise means a negative delta here and counterclockwise a positive one. A delta of 90
    // becomes -270 for Clockwise and stays 90 for Counterclockwise; a delta of 0 causes no turn
    // either way.
    switch (direction) {
    case RotationDirection::Clockwise:
        if (delta > 0.0f) delta -= 360.0f;
        if (delta < -360.0f) delta += 360.0f;
        return delta;
    case RotationDirection::Counterclockwise:
        if (delta < 0.0f) delta += 360.0f;
        if (delta > 360.0f) delta -= 360.0f;
        return delta;
    case RotationDirection::ShortestArc:
        return WithinHalfTurn(delta);
    }
    // Reached only by a value outside the cases above, which leaves the delta unchanged.
    return delta;
}
} // namespace

// --- RotationBy ---

RotationBy::RotationBy(const Engine::Vector3& dAngle, float duration, Engine::Space space)
    : RotationBy(dAngle, duration, space, AxesFromNonZero(dAngle)) {}

RotationBy::RotationBy(float dx, float dy, float dz, float duration, Engine::Space space)
    : RotationBy(Engine::Vector3(dx, dy, dz), duration, space) {}

Engine::Vector3 RotationBy::ReadRotation() const {
    return _space == Engine::Space::Self ? _target->LocalRotation() : _target->Rotation();
}

void RotationBy::Start(ITarget* target) {
    TweenInterval::Start(target);
    _startValue = ReadRotation();
}

void RotationBy::Update(float f) {
    if (!_target) return;
    // The current rotation is read again on each update because the mask takes the unselected axes
    // from it.
    const Engine::Vector3 angles = MaskedLerp(ReadRotation(), _startValue, _delta, f, _axes);
    if (_space == Engine::Space::Self)
        _target->SetLocalRotation(angles);
    else
        _target->SetRotation(angles);
}

// --- RotationTo ---

RotationTo::RotationTo(const Engine::Vector3& angle, float duration, RotationDirection direction, Engine::Space space, Axes axes)
    : RotationBy(Engine::Vector3(), duration, space, axes), _endValue(angle), _direction(direction) {}

RotationTo::RotationTo(float x, float y, float z, float duration, RotationDirection direction, Engine::Space space, Axes axes)
    : RotationTo(Engine::Vector3(x, y, z), duration, direction, space, axes) {}

void RotationTo::Start(ITarget* target) {
    RotationBy::Start(target);
    // The remainder keeps the sign of the start angle.
    _startValue.x = std::fmod(_startValue.x, 360.0f);
    // A start of 725 becomes 5 and -370 becomes -10. The update interpolates from this reduced
    // value, so the selected axes are written relative to it and not to the angle first read.
    _startValue.y = std::fmod(_startValue.y, 360.0f);
    _startValue.z = std::fmod(_startValue.z, 360.0f);

    // z gets only the direction rule below, so far ends are corrected once on z but twice
    // on x and y.
    _delta.x = WithinHalfTurn(_endValue.x - _startValue.x);
    _delta.y = WithinHalfTurn(_endValue.y - _startValue.y);
    _delta.z = _endValue.z - _startValue.z;

    // The direction comes last because the half-turn step may flip the sign. From 350 to 10 the
    // difference is -340, which becomes 20 on x; Clockwise then makes it -340 again, while the
    // other two directions keep 20.
    _delta.x = ApplyDirection(_delta.x, _direction);
    _delta.y = ApplyDirection(_delta.y, _direction);
    _delta.z = ApplyDirection(_delta.z, _direction);
}

} // namespace Tween
