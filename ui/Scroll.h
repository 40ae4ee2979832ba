// Moves its own rect freely along one or both axes within rectangular borders: an eased
// elastic resistance beyond a border while dragging, a glide after release, a linear bounce
// back from a border and an event when a glide hits one.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {
class Gesture;
class RectTransform;
class TransformGesture;
} // namespace Engine

// The free scroller; needs a transform gesture and a rect transform on its own object.
class Scroll : public Engine::MonoBehaviour {
public:
    // The axes that move.
    enum class Axis : std::uint8_t { X = 1, Y = 2, XY = 3 };
    // A border a glide can hit.
    enum class Border { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    // Authored values.
    Axis ActiveAxis = Axis::XY;
    float InertiaTime = 0.5f;
    float BounceTime = 0.5f;
    // How far the content may be shown beyond a border.
    float ElasticZone = 0.0f;
    // The scrollable content in the scroll's own space.
    Engine::Rect Borders;

    // Raised with this scroll and the border when a glide hits a border.
    Engine::Event<Scroll*, Border> OnBorderReached;

    // How much farther than ElasticZone the finger goes to show it all; kept in 1..10.
    float ElasticDrag() const { return _elasticDrag; }
    void SetElasticDrag(float value);

    // Goes to `position`, clamped into the borders, after stopping every tween of its
    // transform: eased out exponentially over 1 second, or at once.
    void JumpTo(const Engine::Vector2& position, bool animate);

    // The size of its own rect.
    Engine::Vector2 ScreenSize() const;
    // The limits of the local position: y in [BorderTop, BorderBottom], x in [BorderRight,
    // BorderLeft].
    float BorderTop() const;
    float BorderBottom() const;
    float BorderLeft() const;
    float BorderRight() const;

    bool UnderInertia() const { return _underInertia; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Has(Axis axis) const { return (static_cast<std::uint8_t>(ActiveAxis) & static_cast<std::uint8_t>(axis)) != 0; }
    // Began and Ended; cancelled and failed gestures change nothing.
    void OnStateChanged(Engine::Gesture*);
    // Each step of the drag.
    void OnTransformed(Engine::Gesture*);
    void OnEnded();
    Engine::Vector2 TouchPoint() const;
    Engine::Vector2 LocalPosition() const;
    void SetLocalPosition(const Engine::Vector2& position);
    // The drag's elastic correction on one axis (0 x, 1 y) against the border at `limit`;
    // `positive` for the bottom and left borders.
    void DragCorrection(int axis, float limit, bool positive);
    // The glide's correction on one axis when it passes the border at `limit`.
    void GlideCorrection(int axis, float limit, bool positive, Border border);
    void GlideAxis(int axis, float positiveLimit, float negativeLimit, Border positiveBorder, Border negativeBorder);

    float _elasticDrag = 3.0f;
    Engine::Ref<Engine::RectTransform> _transform;
    Engine::Ref<Engine::TransformGesture> _gesture;
    Engine::Vector2 _startedPosition;
    Engine::Vector2 _offsetAbsolute;
    Engine::Vector2 _offsetRelative;
    Engine::Vector2 _prevPoint;
    Engine::Vector2 _startedPoint;
    Engine::Vector2 _currentPoint;
    bool _underInertia = false;
    float _inertiaTime = 0.0f;
    Engine::Vector2 _bounceTime;
    static constexpr int RING = 5;
    Engine::Vector2 _lastOffsets[RING] = {};
    int _lastOffsetIdx = 0;
};
