// The touch-gesture recogniser's base: a component on an object with a 2D collider (or on
// one of its parents) that is handed the touches that begin on that collider and turns them
// into a gesture. Touches come from the gesture system (GestureSystem), which reads the
// engine's input once per frame while a StandardInput is active and enabled.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;
class Transform;

// Where a gesture is in its life. Ended is also the state of a recognised one-shot gesture
// (press, release, tap).
enum class GestureState { Idle, Possible, Began, Changed, Ended, Cancelled, Failed };

// One touch as a gesture sees it: screen points in pixels from the bottom left.
struct GestureTouch {
    int id = 0;
    Vector2 position;
    Vector2 previousPosition;
    Vector2 startPosition;
    // When the touch began, in unscaled seconds.
    float startTime = 0.0f;
    // The camera through which the touch hit, and the transform of the collider it hit.
    Ref<Camera> camera;
    Ref<Transform> hit;
};

// The base of the gestures.
class Gesture : public Behaviour {
public:
    ~Gesture() override;

    GestureState State() const { return _state; }
    GestureState PreviousState() const { return _previousState; }
    // Raised on every change of state, after the state was stored; the sender is this gesture.
    Event<Gesture*> StateChanged;

    // The touches this gesture holds now, in the order they began.
    const std::vector<GestureTouch>& ActiveTouches() const { return _touches; }
    int NumTouches() const { return static_cast<int>(_touches.size()); }
    // The mean screen point of the touches held; the last one known when none is held.
    Vector2 ScreenPosition() const { return _screenPosition; }
    Vector2 PreviousScreenPosition() const { return _previousScreenPosition; }

    // Whether a touch that hit `target` (this gesture's object or a child of it) may join.
    virtual bool AcceptsTouch(const Transform&) const { return true; }

    // Ends a gesture under way as Cancelled and lets its touches go.
    void Cancel();

protected:
    Gesture() = default;
    void OnEnable() override;
    void OnDisable() override;

    // Stores the state and raises StateChanged (and the subclass's reaction through
    // OnStateChanged) when it differs.
    void SetState(GestureState state);
    virtual void OnStateChanged(GestureState) {}

    // Called by the system with the touches of one frame, in this order: new touches one
    // by one, then once for all the held touches that moved, then touches that ended.
    virtual void TouchBegan(const GestureTouch&) {}
    virtual void TouchesMoved() {}
    virtual void TouchEnded(const GestureTouch&, bool) {}
    // Called after the last held touch went: a gesture that has ended, failed or was
    // cancelled returns to Idle here.
    virtual void AllTouchesEnded() {}
    // A state in which the gesture is over.
    static bool IsFinished(GestureState state) {
        return state == GestureState::Ended || state == GestureState::Cancelled || state == GestureState::Failed;
    }

private:
    friend class GestureSystem;
    void AddTouch(const GestureTouch& touch);
    bool UpdateTouch(int id, const Vector2& position);
    bool RemoveTouch(int id, bool cancelled);
    void MovedThisFrame();
    void RefreshScreenPosition();

    std::vector<GestureTouch> _touches;
    GestureState _state = GestureState::Idle;
    GestureState _previousState = GestureState::Idle;
    Vector2 _screenPosition;
    Vector2 _previousScreenPosition;
    bool _moved = false;
};

} // namespace Engine
