// Actions that move the target in a number of parabolic jumps on y while x moves linearly
// (z jumps to its end on the first update): by a distance or to a point.
#pragma once

#include "animation/tweens/TweenFiniteTime.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Tween {

// Jumps `jumps` times of `height` while moving by a distance.
class JumpBy : public TweenInterval {
public:
    // `jumps` at or below 0 becomes 1.
    JumpBy(const Engine::Vector3& position, int jumps, float height, float duration, Engine::Space space = Engine::Space::Self);
    JumpBy(float x, float y, float z, int jumps, float height, float duration, Engine::Space space = Engine::Space::Self);

    void Start(ITarget* target) override;
    void Update(float f) override;

protected:
    Engine::Vector3 ReadPosition() const;

    int _jumps;
    float _height;
    Engine::Vector3 _startValue;
    Engine::Vector3 _delta;
    Engine::Space _space;
};

// Jumps to a point.
class JumpTo : public JumpBy {
public:
    JumpTo(const Engine::Vector3& position, int jumps, float height, float duration, Engine::Space space = Engine::Space::Self);

    void Start(ITarget* target) override;

private:
    Engine::Vector3 _endValue;
};

} // namespace Tween
