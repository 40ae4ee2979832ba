// Actions that turn the target, in Euler degrees: by an angle per axis, or to end angles
// along the chosen direction. Unselected axes keep what the target reports for them.
#pragma once

#include "animation/tweens/ActionMasks.h"
#include "animation/tweens/TweenFiniteTime.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Tween {

// Turns the selected axes by an angle.
class RotationBy : public TweenInterval {
public:
    // The mask selects every axis whose angle is not 0.
    RotationBy(const Engine::Vector3& dAngle, float duration, Engine::Space space = Engine::Space::Self);
    RotationBy(float dx, float dy, float dz, float duration, Engine::Space space = Engine::Space::Self);

    void Start(ITarget* target) override;
    void Update(float f) override;

protected:
    RotationBy(const Engine::Vector3& delta, float duration, Engine::Space space, Axes axes)
        : TweenInterval(duration), _delta(delta), _space(space), _axes(axes) {}

    Engine::Vector3 ReadRotation() const;

    Engine::Vector3 _startValue;
    Engine::Vector3 _delta;
    Engine::Space _space;
    Axes _axes;
};

// Turns the selected axes to end angles. The start angles are reduced into (-360, 360) and
// the turn is chosen by `direction`; with ShortestArc each axis turns by at most 180 degrees
// while the end lies within 540 degrees of the start.
class RotationTo : public RotationBy {
public:
    RotationTo(const Engine::Vector3& angle, float duration, RotationDirection direction = RotationDirection::ShortestArc,
               Engine::Space space = Engine::Space::Self, Axes axes = Axes::All);
    RotationTo(float x, float y, float z, float duration, RotationDirection direction = RotationDirection::ShortestArc,
               Engine::Space space = Engine::Space::Self, Axes axes = Axes::All);

    void Start(ITarget* target) override;

private:
    Engine::Vector3 _endValue;
    RotationDirection _direction;
};

} // namespace Tween
