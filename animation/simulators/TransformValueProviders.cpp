/*
 * Reads and writes a transform's position, scale and rotation. Each call fetches the transform
 * through Target() and tests it, so one destroyed between calls is tolerated. All the writes pass
 * the value straight on except the world scale, which has to be converted to a local scale first.
 */
#include "animation/simulators/TransformValueProviders.h"

namespace Cairn::ValueProviders {

Engine::Vector3 TransformGlobalPositionProvider::Value() const {
    const Engine::Transform* t = Target();
    return t ? t->Position() : Engine::Vector3();
}
void TransformGlobalPositionProvider::SetValue(const Engine::Vector3& value) {
    if (Engine::Transform* t = Target()) t->SetPosition(value);
}

Engine::Vector3 TransformLocalPositionProvider::Value() const {
    const Engine::Transform* t = Target();
    return t ? t->LocalPosition() : Engine::Vector3();
}
void TransformLocalPositionProvider::SetValue(const Engine::Vector3& value) {
    if (Engine::Transform* t = Target()) t->SetLocalPosition(value);
}

Engine::Vector3 TransformGlobalScaleProvider::Value() const {
    const Engine::Transform* t = Target();
    return t ? t->LossyScale() : Engine::Vector3();
}
// Finds the parents' share by measuring: with the local scale set to 1, LossyScale is what the
// parents alone contribute. The old local scale must be read before that reset, since it is the
// fallback for an axis that cannot be solved.
void TransformGlobalScaleProvider::SetValue(const Engine::Vector3& value) {
    Engine::Transform* t = Target();
    if (!t) return;
    const Engine::Vector3 before = t->LocalScale();
    t->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    const Engine::Vector3 world = t->LossyScale();
    // Under parents scaled by 2, a wanted world scale of 3 gives a local 1.5. The zero test avoids
    // a division that would put infinity or NaN into the transform.
    auto axis = [](float wanted, float parents, float old) { return parents == 0.0f ? old : wanted / parents; };
    t->SetLocalScale(Engine::Vector3(axis(value.x, world.x, before.x), axis(value.y, world.y, before.y), axis(value.z, world.z, before.z)));
}

Engine::Vector3 TransformLocalScaleProvider::Value() const {
    const Engine::Transform* t = Target();
    return t ? t->LocalScale() : Engine::Vector3();
}
void TransformLocalScaleProvider::SetValue(const Engine::Vector3& value) {
    if (Engine::Transform* t = Target()) t->SetLocalScale(value);
}

Engine::Quaternion TransformGlobalRotationProvider::Value() const {
    const Engine::Transform* t = Target();
    return t ? t->Rotation() : Engine::Quaternion::Identity();
}
void TransformGlobalRotationProvider::SetValue(const Engine::Quaternion& value) {
    if (Engine::Transform* t = Target()) t->SetRotation(value);
}

Engine::Quaternion TransformLocalRotationProvider::Value() const {
    const Engine::Transform* t = Target();
    return t ? t->LocalRotation() : Engine::Quaternion::Identity();
}
void TransformLocalRotationProvider::SetValue(const Engine::Quaternion& value) {
    if (Engine::Transform* t = Target()) t->SetLocalRotation(value);
}

} // namespace Cairn::ValueProviders
