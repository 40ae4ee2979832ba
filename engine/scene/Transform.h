// Position, rotation and scale of a scene object in its parent's space, and the ordered
// children under it. World placement is cached and recomputed only after a change above it.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class Space { World, Self };

// The placement of a scene object; every object has exactly one.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // --- local placement ---
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& angles);
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // --- world placement ---
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& angles);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // The world scale, exact only without skew (as the original engine's lossy scale).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    // --- moving ---
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());

    // --- conversions ---
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    // --- hierarchy ---
    Transform* Parent() const { return _parent; }
    // Moves this object under `parent` (null: to the scene's roots). With `worldPositionStays`
    // the world placement is kept, else the local one. Refuses cycles with an error line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    int ChildCount() const { return static_cast<int>(Children().size()); }
    Transform* GetChild(int index) const;
    // The children in sibling order. Removing a child leaves a null in its place until the
    // next call here closes the gaps (so N removals cost N steps plus one pass); a walk over
    // the list that removes children itself must skip the nulls it leaves.
    const std::vector<Transform*>& Children() const {
        if (_childHoles > 0) CloseChildHoles();
        return _children;
    }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& name) const;
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

protected:
    void MarkDirty();

private:
    friend class GameObject;
    friend class ObjectRegistry;
    void UpdateWorld() const;
    std::vector<Transform*>& SiblingList() const;
    // Appends `child` to the children; takes it out in constant time (a hole closed later).
    void AddChild(Transform* child);
    void RemoveChild(Transform* child);
    void CloseChildHoles() const;

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    // May hold nulls (removed children) while _childHoles > 0; read through Children().
    mutable std::vector<Transform*> _children;
    mutable int _childHoles = 0;
    // This transform's place in its parent's _children.
    mutable int _childSlot = -1;

    mutable bool _dirty = true;
    mutable Matrix4x4 _localToWorld = Matrix4x4::Identity();
    mutable Quaternion _worldRotation = Quaternion::Identity();
};

} // namespace Engine
