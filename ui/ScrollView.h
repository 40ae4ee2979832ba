// Scrolls a content rect inside a working area by a drag: elastic borders while dragging,
// a glide with exponential ease-out after release (optionally ending where the owner's
// snapping puts it), and drags passed to the parent view along the axis it does not scroll.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Gesture;
class RectTransform;
class Transform;
class TransformGesture;
} // namespace Engine

// The content is expected centred on the working area (local position 0 shows its middle);
// owners size it and fill it through Content().
class ScrollView : public Engine::MonoBehaviour {
public:
    static constexpr int MOVES = 7;

    // The enclosing scroll view that takes the drags this one does not scroll.
    Engine::Ref<ScrollView> parent;
    // Authored values (set before the view wakes): the drag gesture (the one on this object
    // when empty), the moving content, the visible area, the axes as mask and scale, the
    // release glide's multiplier, the elastic allowance in local units and its decay per
    // second after release.
    Engine::Ref<Engine::TransformGesture> _transformGesture;
    Engine::Ref<Engine::RectTransform> _content;
    Engine::Ref<Engine::RectTransform> _workingArea;
    Engine::Vector3 _axis;
    float _inertia = 0.0f;
    float _elasticity = 0.0f;
    float _elasticityFactor = 1.0f;
    // Chooses where a release glide ends, from where it would end; none for a free glide.
    std::function<Engine::Vector3(const Engine::Vector3&)> Snapping;

    // A vertical scroll view named `name` that fills `parent` and is dragged from anywhere on
    // the screen, with an empty "Content" child that it moves. It is left switched off, so it
    // wakes with its settings once the caller has finished it and switches it on.
    static ScrollView* CreateFilling(Engine::Transform* parent, const char* name);

    Engine::RectTransform* Content() const { return _content.Get(); }
    bool Horizontal() const { return _axis.x != 0.0f; }
    bool Vertical() const { return _axis.y != 0.0f; }

    // Glides the content to x = -position, position clamped to the horizontal range.
    void ScrollTo(float position);
    // Glides the content to (maximum offset x, maximum offset y, 0).
    void ResetContentPosition();
    // One-second sine glide of the content's local x and y to `position`. Does not stop a
    // glide already running; a new drag stops it.
    Engine::Routine GoToPosition(Engine::Vector3 position);
    // Stops every glide, the release glide included.
    void Stop();
    // Clears the movement ring and runs the elastic return again from full allowance.
    void Correct();

    // The gesture steps, for this view or its parent; each does nothing for a null view.
    static void OnTransformStarted(ScrollView* view);
    static void OnTransformed(ScrollView* view, Engine::TransformGesture* gesture);
    static void OnTransformCompleted(ScrollView* view);

    // Half the content's size beyond the working area's, times the axes; x is never below 0.
    Engine::Vector2 MaxOffset() const;
    // The release glide's progress, 1 when none runs.
    float InertiaProgress() const { return _inertiaProgress; }
    // The release glide's whole movement.
    const Engine::Vector3& InertiaDelta() const { return _inertiaDelta; }
    float ElasticityValue() const { return _elasticityValue; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void GestureStarted(Engine::Gesture*);
    void GestureTransformed(Engine::Gesture*);
    void GestureCompleted(Engine::Gesture*);
    void ClampPosition();

    Engine::Vector3 _transformValue;
    bool _transformCompleted = false;
    float _elasticityValue = 0.0f;
    int _lastIdx = 0;
    Engine::Vector2 _lastMoves[MOVES] = {};
    Engine::Vector3 _inertiaStartPos;
    Engine::Vector3 _inertiaDelta;
    float _inertiaProgress = 1.0f;
    // The first movement of the running drag, which decides which view scrolls it.
    Engine::Vector2 _firstMove;
    bool _subscribed = false;
};

// Logs the size of a scroll view's content whenever its own rect changes size.
class ScrollViewContent : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> _rectTransform;

protected:
    void OnRectTransformDimensionsChange() override;
};
