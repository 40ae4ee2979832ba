// The per-runtime service behind the gestures: it keeps the enabled 2D colliders and
// gestures, reads the engine's touches at the start of each frame (after the input has
// applied its events), hit-tests new touches through the cameras and hands them to the
// gestures on the hit object and its parents.
#pragma once

#include <vector>

#include "engine/gestures/Gesture.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Camera;
class Collider2D;
class Runtime;
class StandardInput;

// What a screen point hits: the collider and the camera it was seen through.
struct GestureHit {
    Collider2D* collider = nullptr;
    Camera* camera = nullptr;
    // Distance along the camera's ray to the collider's plane.
    float distance = 0.0f;
};

// Made on first use by a collider or a gesture; lives as long as its runtime.
class GestureSystem {
public:
    explicit GestureSystem(Runtime& runtime);
    ~GestureSystem();
    GestureSystem(const GestureSystem&) = delete;
    GestureSystem& operator=(const GestureSystem&) = delete;

    // The nearest enabled collider under the screen point, over the enabled cameras from the
    // highest depth down: a camera sees a collider when its culling mask has the collider's
    // layer and the point lies in its viewport. The first camera with a hit wins; within it
    // the collider nearest along the camera's ray. Null collider when nothing is hit.
    GestureHit HitTest(const Vector2& screenPoint) const;

    // Whether gestures take input now: a StandardInput is active and enabled.
    bool InputEnabled() const { return !_sources.empty(); }

    // The enabled colliders, in the order they were enabled.
    const std::vector<Collider2D*>& Colliders() const { return _colliders; }

    // Registration by the components themselves (enable and disable).
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    void AddGesture(Gesture* gesture);
    void RemoveGesture(Gesture* gesture);
    void AddInputSource(StandardInput* source);
    void RemoveInputSource(StandardInput* source);

private:
    void Frame();
    void CancelAll();
    void Begin(int id, const Vector2& position);

    std::vector<Collider2D*> _colliders;
    std::vector<Gesture*> _gestures;
    std::vector<StandardInput*> _sources;
    // Reused each frame: gestures that moved, and a snapshot to walk while handlers change lists.
    std::vector<Ref<Gesture>> _work;
    std::vector<int> _ended;
    std::vector<bool> _endedCancelled;
    Runtime& _runtime;
};

} // namespace Engine
