// Actions that move the target: by a distance, to a point (both masked by axis), to a point
// along a drop curve, and to a random point on a ring. Self space means relative to the parent.
#pragma once

#include "animation/tweens/ActionMasks.h"
#include "animation/tweens/TweenFiniteTime.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Tween {

// Moves the selected axes by a distance from where the target is when the action starts.
class PositionBy : public TweenInterval {
public:
    // The mask selects every axis whose distance is not 0.
    PositionBy(const Engine::Vector3& distance, float duration, Engine::Space space = Engine::Space::Self);
    PositionBy(float dx, float dy, float duration, Engine::Space space = Engine::Space::Self);
    PositionBy(float dx, float dy, float dz, float duration, Engine::Space space = Engine::Space::Self);

    void Start(ITarget* target) override;
    // Writes start + delta * f into the selected axes, keeping the others as they are.
    void Update(float f) override;

protected:
    PositionBy(const Engine::Vector3& delta, float duration, Engine::Space space, Axes axes)
        : TweenInterval(duration), _delta(delta), _space(space), _axes(axes) {}

    Engine::Vector3 ReadPosition() const;
    void WritePosition(const Engine::Vector3& position) const;

    Engine::Vector3 _startValue;
    Engine::Vector3 _delta;
    Engine::Space _space;
    Axes _axes;
};

// Moves the selected axes to a point.
class PositionTo : public PositionBy {
public:
    PositionTo(const Engine::Vector3& position, float duration, Engine::Space space = Engine::Space::Self, Axes axes = Axes::All);
    PositionTo(float x, float y, float z, float duration, Engine::Space space = Engine::Space::Self, Axes axes = Axes::All);
    // Moves x and y only.
    PositionTo(float x, float y, float duration, Engine::Space space = Engine::Space::Self);

    void Start(ITarget* target) override;

private:
    Engine::Vector3 _endValue;
};

// Moves to a point with one axis eased by the square root of the progress and the other by
// the progress raised to `flection` (x and y swap roles with `leftFlection`); z jumps to its
// end on the first update. Writes all three axes.
class PositionDropTo : public PositionBy {
public:
    PositionDropTo(const Engine::Vector3& position, float duration, float flection, bool leftFlection = false,
                   Engine::Space space = Engine::Space::Self);
    PositionDropTo(float x, float y, float z, float duration, float flection, bool leftFlection = false,
                   Engine::Space space = Engine::Space::Self);

    void Start(ITarget* target) override;
    void Update(float f) override;

private:
    Engine::Vector3 _endValue;
    float _flection;
    bool _leftFlection;
};

// Moves to a random point on a ring around `center` (in x and y; z stays), drawn when the
// action starts: first an angle, then a radius, from the engine's shared generator.
class PositionRandom : public PositionBy {
public:
    PositionRandom(const Engine::Vector3& center, float minRadius, float maxRadius, float duration,
                   Engine::Space space = Engine::Space::Self, Axes axes = Axes::All);

    void Start(ITarget* target) override;

private:
    Engine::Vector3 _center;
    float _minRadius;
    float _maxRadius;
};

} // namespace Tween
