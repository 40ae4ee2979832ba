// Keeps the sphere within the angles of the tutorial stage: between a limit and the limit
// plus ELASTICITY it is pushed back at CONST_FORCE degrees per second, beyond that it is
// held there and its inertia stops. Added to the sphere's object in tutorial matches only.
// The diagonal stage holds the sphere on the arc its drags turn it along, so the picture
// stays within reach of those drags.
#pragma once

#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class SphereObject;

// The tutorial angle limiter.
class SphereRotationChecker : public Engine::MonoBehaviour {
public:
    static constexpr float ELASTICITY = 15.0f;
    static constexpr float CONST_FORCE = 50.0f;

    void Initialize(float maxAngle, float minAngle, Engine::Transform* sphereTransform, SphereObject* sphereObject);

    float MaxAngle() const { return maxAngle; }
    float MinAngle() const { return minAngle; }
    Engine::Transform* SphereTransform() const { return sphereTransform.Get(); }
    SphereObject* GetSphereObject() const;
    bool IsInitialized() const { return isInitialized; }
    void SetIsInitialized(bool value) { isInitialized = value; }
    bool IsComplete() const { return isComplete; }
    void SetIsComplete(bool value) { isComplete = value; }

    // One frame of the limits for the given stage and frame time; Update runs it with the
    // tutorial stage and the engine's frame time.
    void Check(int stage, float deltaTime);

protected:
    void Update() override;

private:
    void Stop(const Engine::Vector3& euler);
    // The diagonal stage's hard stop: the sphere goes back along its arc from the current
    // rotation toward the last one that passed, to where `beyond` (a test of Euler angles)
    // stops holding, and its inertia ends. Before any rotation passed, Stop at `euler`.
    template <class Beyond>
    void HoldOnArc(const Beyond& beyond, const Engine::Vector3& euler);
    void Push(const Engine::Vector3& axis, float angle, float deltaTime);

    float maxAngle = std::numeric_limits<float>::lowest();
    float minAngle = std::numeric_limits<float>::max();
    Engine::Ref<Engine::Transform> sphereTransform;
    Engine::Ref<Engine::Object> sphereObject;
    bool isInitialized = false;
    bool isComplete = false;
    // The diagonal stage: the sphere's local rotation at the end of the last check that left
    // it within both hard stops.
    Engine::Quaternion lastInside;
    bool hasLastInside = false;
};
