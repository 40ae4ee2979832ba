#include "puzzle/SphereRotationChecker.h"

#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "progress/StatisticsManager.h"
#include "puzzle/SphereObject.h"

void SphereRotationChecker::Initialize(float max, float min, Engine::Transform* transform, SphereObject* sphere) {
    maxAngle = max;
    minAngle = min;
    sphereTransform = transform;
    sphereObject = sphere;
    hasLastInside = false;
}

SphereObject* SphereRotationChecker::GetSphereObject() const { return static_cast<SphereObject*>(sphereObject.Get()); }

void SphereRotationChecker::Update() {
    if (!isInitialized || isComplete) return;
    StatisticsManager* statistics = StatisticsManager::Instance();
    Check(statistics ? statistics->ArtworksCompleteCount() : 0, Engine::Time::DeltaTime());
}

void SphereRotationChecker::Stop(const Engine::Vector3& euler) {
    if (Engine::Transform* transform = sphereTransform.Get()) transform->SetLocalRotation(Engine::Quaternion::Euler(euler));
    if (SphereObject* sphere = GetSphereObject()) sphere->SetIsCanceled(false);
}

template <class Beyond>
void SphereRotationChecker::HoldOnArc(const Beyond& beyond, const Engine::Vector3& euler) {
    Engine::Transform* transform = sphereTransform.Get();
    if (!transform) return;
    if (!hasLastInside) {
        Stop(euler);
        return;
    }
    // Halving the step between the last passing rotation (0) and the current one (1) finds
    // the limit to well under a hundredth of a degree for any turn a frame can make.
    const Engine::Quaternion from = lastInside, to = transform->LocalRotation();
    float inside = 0.0f, outside = 1.0f;
    for (int i = 0; i < 16; ++i) {
        const float middle = (inside + outside) * 0.5f;
        transform->SetLocalRotation(Engine::Quaternion::Slerp(from, to, middle));
        (beyond(transform->EulerAngles()) ? outside : inside) = middle;
    }
    transform->SetLocalRotation(Engine::Quaternion::Slerp(from, to, inside));
    if (SphereObject* sphere = GetSphereObject()) sphere->SetIsCanceled(false);
}

void SphereRotationChecker::Push(const Engine::Vector3& axis, float angle, float deltaTime) {
    if (Engine::Transform* transform = sphereTransform.Get()) transform->Rotate(axis, angle * deltaTime, Engine::Space::World);
}

void SphereRotationChecker::Check(int stage, float deltaTime) {
    Engine::Transform* transform = sphereTransform.Get();
    if (!transform) return;
    const Engine::Vector3 up = Engine::Vector3::Up(), right = Engine::Vector3::Right(), diagonal(1.0f, -1.0f, 0.0f);
    Engine::Vector3 e;
    switch (stage) {
    case 0:
    case 1: {
        // Stage 0 limits the turn about the up axis (Euler y), stage 1 about the right axis (x).
        const bool horizontal = stage == 0;
        const Engine::Vector3 axis = horizontal ? up : right;
        auto angle = [&] {
            e = transform->EulerAngles();
            return horizontal ? e.y : e.x;
        };
        auto with = [&](float value) { return horizontal ? Engine::Vector3(e.x, value, e.z) : Engine::Vector3(value, e.y, e.z); };
        float a = angle();
        if (a > maxAngle + ELASTICITY && a < 180.0f) Stop(with(maxAngle + ELASTICITY));
        a = angle();
        if (a > 180.0f && a < minAngle - ELASTICITY + 360.0f) Stop(with(minAngle - ELASTICITY));
        a = angle();
        if (a > maxAngle && a < 180.0f) Push(axis, -CONST_FORCE, deltaTime);
        a = angle();
        if (a > 180.0f && a < minAngle + 360.0f) Push(axis, CONST_FORCE, deltaTime);
        break;
    }
    case 2: {
        // Every turn of this stage (drags and pushes) is about the diagonal, so a rotation the
        // sphere had earlier lies on the arc those turns move it along; a hard stop goes back
        // to the limit on that arc rather than to a fixed rotation the drags might never bring
        // to the picture.
        const auto beyondUpper = [this](const Engine::Vector3& r) {
            return r.y < maxAngle - ELASTICITY && r.x < 180.0f && r.y > 180.0f;
        };
        const auto beyondLower = [this](const Engine::Vector3& r) {
            return r.y > minAngle + ELASTICITY && r.x > 180.0f && r.y < 180.0f;
        };
        e = transform->EulerAngles();
        if (beyondUpper(e)) HoldOnArc(beyondUpper, Engine::Vector3(23.0f, maxAngle - ELASTICITY, 289.4f));
        e = transform->EulerAngles();
        if (beyondLower(e)) HoldOnArc(beyondLower, Engine::Vector3(314.8f, minAngle + ELASTICITY, 332.8f));
        e = transform->EulerAngles();
        if (e.y < maxAngle && e.x < 180.0f) Push(diagonal, -CONST_FORCE, deltaTime);
        e = transform->EulerAngles();
        if (e.y > minAngle && e.x > 180.0f) Push(diagonal, CONST_FORCE, deltaTime);
        e = transform->EulerAngles();
        if (!beyondUpper(e) && !beyondLower(e)) {
            lastInside = transform->LocalRotation();
            hasLastInside = true;
        }
        break;
    }
    default:
        break;
    }
}
