/*
 * Interpolates a target's position from the value read at start. The variants differ mainly in
 * where the delta comes from: it is given at construction, or computed in Start once the start
 * value is known. Update then writes the start plus a share of the delta, in local or world space,
 * so nothing accumulates between frames. The drop variant replaces that update with separate
 * curves for x and y.
 */
#include "animation/actions/PositionActions.h"

#include <cmath>

#include "engine/math/Random.h"

namespace Tween {

// --- PositionBy ---

PositionBy::PositionBy(const Engine::Vector3& distance, float duration, Engine::Space space)
    : PositionBy(distance, duration, space, AxesFromNonZero(distance)) {}

// The zero z stays out of the derived mask, so the target keeps its own z while x and y move.
PositionBy::PositionBy(float dx, float dy, float duration, Engine::Space space)
    : PositionBy(Engine::Vector3(dx, dy, 0.0f), duration, space) {}

PositionBy::PositionBy(float dx, float dy, float dz, float duration, Engine::Space space)
    : PositionBy(Engine::Vector3(dx, dy, dz), duration, space) {}

Engine::Vector3 PositionBy::ReadPosition() const {
    return _space == Engine::Space::Self ? _target->LocalPosition() : _target->Position();
}

void PositionBy::WritePosition(const Engine::Vector3& position) const {
    if (_space == Engine::Space::Self)
        _target->SetLocalPosition(position);
    else
        _target->SetPosition(position);
}

void PositionBy::Start(ITarget* target) {
    TweenInterval::Start(target);
    _startValue = ReadPosition();
}

void PositionBy::Update(float f) {
    // An update without a target is ignored, because both the read and the write below go through
    // that pointer.
    if (!_target) return;
    // With every axis animated the current position is not needed: skip reading it.
    if (_axes == Axes::All)
        WritePosition(_startValue + _delta * f);
    else
        WritePosition(MaskedLerp(ReadPosition(), _startValue, _delta, f, _axes));
}

// --- PositionTo ---

PositionTo::PositionTo(const Engine::Vector3& position, float duration, Engine::Space space, Axes axes)
    : PositionBy(Engine::Vector3(), duration, space, axes), _endValue(position) {}

PositionTo::PositionTo(float x, float y, float z, float duration, Engine::Space space, Axes axes)
    : PositionTo(Engine::Vector3(x, y, z), duration, space, axes) {}

// The 0 for z is only a filler: the XY mask keeps it from reaching the target.
PositionTo::PositionTo(float x, float y, float duration, Engine::Space space)
    : PositionTo(Engine::Vector3(x, y, 0.0f), duration, space, Axes::XY) {}

void PositionTo::Start(ITarget* target) {
    PositionBy::Start(target);
    // Recomputed at each start, so an action started again from another place still ends at the
    // same point. A start x of 2 and an end x of 10 give a delta of 8.
    _delta = _endValue - _startValue;
}

// --- PositionDropTo ---

PositionDropTo::PositionDropTo(const Engine::Vector3& position, float duration, float flection, bool leftFlection,
                               Engine::Space space)
    : PositionBy(Engine::Vector3(), duration, space, Axes::All), _endValue(position), _flection(flection),
      _leftFlection(leftFlection) {}

PositionDropTo::PositionDropTo(float x, float y, float z, float duration, float flection, bool leftFlection, Engine::Space space)
    : PositionDropTo(Engine::Vector3(x, y, z), duration, flection, leftFlection, space) {}

void PositionDropTo::Start(ITarget* target) {
    PositionBy::Start(target);
    _delta = _endValue - _startValue;
}

void PositionDropTo::Update(float f) {
    if (!_target) return;
    const float root = std::sqrt(f);
    // For f = 0.25 and a flection of 2, root is 0.5 and power is 0.0625, so one axis runs ahead
    // while the other lags. Both are 1 at f = 1, which puts the target on the end point. A
    // negative f would make the root NaN.
    const float power = std::pow(f, _flection);
    Engine::Vector3 position;
    position.x = _startValue.x + _delta.x * (_leftFlection ? power : root);
    position.y = _startValue.y + _delta.y * (_leftFlection ? root : power);
    position.z = _startValue.z + _delta.z;
    WritePosition(position);
}

// --- PositionRandom ---

PositionRandom::PositionRandom(const Engine::Vector3& center, float minRadius, float maxRadius, float duration,
                               Engine::Space space, Axes axes)
    : PositionBy(Engine::Vector3(), duration, space, axes), _center(center), _minRadius(minRadius), _maxRadius(maxRadius) {}

void PositionRandom::Start(ITarget* target) {
    PositionBy::Start(target);
    // The angle is drawn before the radius; swapping the two calls would give other points for the
    // same generator state.
    const float angle = Engine::Random::Range(0.0f, 6.2831855f);
    const float radius = Engine::Random::Range(_minRadius, _maxRadius);
    // Taking z from the start value makes its delta 0, which is why the base start has to come
    // first. Center (10, 0), radius 5 and angle 0 give the end (15, 0).
    const Engine::Vector3 end(_center.x + radius * std::cos(angle), _center.y + radius * std::sin(angle), _startValue.z);
    _delta = end - _startValue;
}

} // namespace Tween
