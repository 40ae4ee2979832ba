/*
 * Carries a target along a row of equal parabolic hops. Start records the position in the chosen
 * space, and Update derives each new position from that record and the progress alone, so skipped
 * or repeated progress values cause no drift. The variant with an end point reuses this motion and
 * only replaces the delta at start.
 */
#include "animation/actions/JumpActions.h"

#include <cmath>

namespace Tween {

JumpBy::JumpBy(const Engine::Vector3& position, int jumps, float height, float duration, Engine::Space space)
    : TweenInterval(duration), _jumps(jumps <= 0 ? 1 : jumps), _height(height), _delta(position), _space(space) {}

JumpBy::JumpBy(float x, float y, float z, int jumps, float height, float duration, Engine::Space space)
    : JumpBy(Engine::Vector3(x, y, z), jumps, height, duration, space) {}

Engine::Vector3 JumpBy::ReadPosition() const {
    return _space == Engine::Space::Self ? _target->LocalPosition() : _target->Position();
}

void JumpBy::Start(ITarget* target) {
    TweenInterval::Start(target);
    _startValue = ReadPosition();
}

void JumpBy::Update(float f) {
    if (!_target) return;
    // Progress within the current jump, and a parabola that is 0 at its ends and `height`
    // at its middle.
    const float e = std::fmod(static_cast<float>(_jumps) * f, 1.0f);
    // With 2 jumps and f = 0.25, e is 0.5 and the offset is 4 * height * 0.25 = height. At f = 1
    // the remainder is 0, so the target lands without an offset.
    const float offset = 4.0f * _height * e * (1.0f - e);
    const Engine::Vector3 position(_startValue.x + _delta.x * f, _startValue.y + _delta.y * f + offset,
                                   _startValue.z + _delta.z);
    if (_space == Engine::Space::Self)
        _target->SetLocalPosition(position);
    else
        _target->SetPosition(position);
}

JumpTo::JumpTo(const Engine::Vector3& position, int jumps, float height, float duration, Engine::Space space)
    : JumpBy(Engine::Vector3(), jumps, height, duration, space), _endValue(position) {}

void JumpTo::Start(ITarget* target) {
    JumpBy::Start(target);
    // The base Start must run first, since it reads the start value subtracted here.
    _delta = _endValue - _startValue;
}

} // namespace Tween
