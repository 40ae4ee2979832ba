/*
 * Turns the frame's touches into calls on gestures. Components register themselves in the lists,
 * and the runtime's early-frame hook runs Frame, which works in three passes: read every touch,
 * report movement, then remove lifted fingers. New touches go through Begin, which asks HitTest
 * for a target and offers the touch to gestures whose transform the target belongs under. That
 * order lets a gesture see a finger's last movement before the finger is taken away.
 */
#include "engine/gestures/GestureSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

// Erasing keeps the order of the remaining items, and an item that is not listed is ignored.
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// A second registration of the same item does nothing, so a gesture is not handed the same touch
// twice.
template <class T>
void AddTo(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

} // namespace

GestureSystem::GestureSystem(Runtime& runtime) : _runtime(runtime) {
    _work.reserve(64);
    _ended.reserve(16);
    _endedCancelled.reserve(16);
    // The input applies its events in the same early-frame hook; reading it first attaches
    // it ahead of this system, so the gestures see this frame's touches.
    (void)Input::TouchCount();
    _runtime.EarlyFrame().Add(Delegate<void()>(this, &GestureSystem::Frame));
}

// Builds a delegate from the same object and method as the constructor did, so that Remove finds
// it; left in place, the hook would call a destroyed object.
GestureSystem::~GestureSystem() { _runtime.EarlyFrame().Remove(Delegate<void()>(this, &GestureSystem::Frame)); }

void GestureSystem::AddCollider(Collider2D* collider) { AddTo(_colliders, collider); }
void GestureSystem::RemoveCollider(Collider2D* collider) { RemoveFrom(_colliders, collider); }
void GestureSystem::AddGesture(Gesture* gesture) { AddTo(_gestures, gesture); }
void GestureSystem::RemoveGesture(Gesture* gesture) { RemoveFrom(_gestures, gesture); }
void GestureSystem::AddInputSource(StandardInput* source) { AddTo(_sources, source); }

void GestureSystem::RemoveInputSource(StandardInput* source) {
    RemoveFrom(_sources, source);
    // With no source left, Frame returns before reading touches, so the lifts of held fingers
    // would not reach the gestures; cancelling ends them here.
    if (_sources.empty()) CancelAll();
}

GestureHit GestureSystem::HitTest(const Vector2& screenPoint) const {
    std::vector<Camera*> cameras = Camera::AllCameras();
    // The stable sort keeps cameras of equal depth in the order AllCameras gave them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth() > b->Depth(); });
    for (Camera* camera : cameras) {
        if (!camera->PixelRect().Contains(screenPoint)) continue;
        Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
        GestureHit best;
        best.distance = std::numeric_limits<float>::infinity();
        for (Collider2D* collider : _colliders) {
            if (!collider->IsActiveAndEnabled()) continue;
            // The layer number selects one bit: layer 5 tests the mask against 32.
            if ((camera->CullingMask() & (1 << collider->GetGameObject()->Layer())) == 0) continue;
            // The collider's plane is the world plane at its own depth.
            float planeZ = collider->GetTransform()->Position().z;
            // A ray almost parallel to the plane has no usable crossing, and the division below
            // would blow up.
            if (std::fabs(ray.direction.z) < 1e-6f) continue;
            // With the origin at z -10, a plane at 0 and a direction z of 0.8, the distance is 10
            // / 0.8 = 12.5.
            float distance = (planeZ - ray.origin.z) / ray.direction.z;
            // Drops planes behind the ray's origin; on equal distances the collider enabled first
            // stays the hit.
            if (distance < 0.0f || distance >= best.distance) continue;
            Vector3 point = ray.GetPoint(distance);
            if (!collider->OverlapPoint(Vector2(point.x, point.y))) continue;
            best.collider = collider;
            best.camera = camera;
            best.distance = distance;
        }
        if (best.collider) return best;
    }
    return {};
}

// The hit test runs only when a finger lands, so a finger that starts on empty space is not picked
// up when it later slides onto a collider.
void GestureSystem::Begin(int id, const Vector2& position) {
    GestureHit hit = HitTest(position);
    if (!hit.collider) return;
    GestureTouch touch;
    touch.id = id;
    touch.position = touch.previousPosition = touch.startPosition = position;
    touch.startTime = Time::UnscaledTime();
    touch.camera = hit.camera;
    Transform* target = hit.collider->GetTransform();
    touch.hit = target;
    _work.assign(_gestures.begin(), _gestures.end());
    for (const Ref<Gesture>& ref : _work) {
        Gesture* gesture = ref.Get();
        if (!gesture || !gesture->IsActiveAndEnabled()) continue;
        if (!target->IsChildOf(gesture->GetTransform())) continue;
        if (!gesture->AcceptsTouch(*target)) continue;
        gesture->AddTouch(touch);
    }
}

void GestureSystem::Frame() {
    if (_sources.empty() || _gestures.empty()) return;
    _ended.clear();
    _endedCancelled.clear();
    const int count = Input::TouchCount();
    bool anyMoved = false;
    for (int i = 0; i < count; ++i) {
        Touch touch = Input::GetTouch(i);
        switch (touch.phase) {
        case TouchPhase::Began:
            Begin(touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // The |= does not short-circuit, so each gesture gets the new position even after one
            // has reported movement. Ended and Canceled touches pass through here too, because
            // they can carry a final position.
            for (Gesture* gesture : _gestures) anyMoved |= gesture->UpdateTouch(touch.fingerId, touch.position);
            if (touch.phase != TouchPhase::Moved) {
                _ended.push_back(touch.fingerId);
                _endedCancelled.push_back(touch.phase == TouchPhase::Canceled);
            }
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    // Runs after all fingers are updated, so a gesture with two moving fingers gets one call that
    // sees both new positions.
    if (anyMoved) {
        _work.assign(_gestures.begin(), _gestures.end());
        for (const Ref<Gesture>& ref : _work)
            if (Gesture* gesture = ref.Get(); gesture && gesture->_moved) gesture->MovedThisFrame();
    }
    for (std::size_t i = 0; i < _ended.size(); ++i) {
        // The snapshot is taken again for each finger, since handlers run for the previous one may
        // have added or removed gestures.
        _work.assign(_gestures.begin(), _gestures.end());
        for (const Ref<Gesture>& ref : _work)
            if (Gesture* gesture = ref.Get()) gesture->RemoveTouch(_ended[i], _endedCancelled[i]);
    }
}

void GestureSystem::CancelAll() {
    _work.assign(_gestures.begin(), _gestures.end());
    for (const Ref<Gesture>& ref : _work)
        if (Gesture* gesture = ref.Get()) gesture->Cancel();
}

} // namespace Engine
