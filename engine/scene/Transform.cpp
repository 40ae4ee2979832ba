/*
 * Turns local position, rotation and scale into cached world placement, and keeps the ordered
 * child list. Setters store local values and mark the subtree dirty; world reads go through
 * UpdateWorld, which recomputes what is stale. World setters convert into the parent's space and
 * end in the local setters. SetParent joins both halves: it relinks the child or root lists, then
 * marks the placement dirty. Removed children leave nulls, so code that needs true indices closes
 * the gaps first.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Transform::~Transform() = default;

// ---------------------------------------------------------------------------
// Caching: a dirty transform implies dirty descendants, so marking stops early.
// ---------------------------------------------------------------------------

void Transform::MarkDirty() {
    if (_dirty) return;
    _dirty = true;
    for (Transform* child : _children)
        if (child) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        // The parent is brought up to date first, recursively up to the nearest clean ancestor. A
        // transform thus becomes clean only under clean ancestors, which is the rule MarkDirty's
        // early stop relies on.
        _parent->UpdateWorld();
        _localToWorld = _parent->_localToWorld * local;
        // Kept apart from the matrix, where rotation is mixed with scale and could not be read
        // back directly.
        _worldRotation = _parent->_worldRotation * _localRotation;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

// ---------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    // MarkDirty returns at once on a dirty transform, so the flag is cleared to get past that
    // test. Children that are already dirty still end the walk.
    _dirty = false;  // force the walk: children may be clean
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    _localRotation = rotation.Normalized();
    _dirty = false;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    _dirty = false;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    _localPosition = position;
    _localRotation = rotation.Normalized();
    _dirty = false;
    MarkDirty();
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return Vector3(_localToWorld.m03, _localToWorld.m13, _localToWorld.m23);
}

void Transform::SetPosition(const Vector3& position) {
    // With an unrotated, unscaled parent at (10,0,0), a world target of (12,0,0) is stored as
    // local (2,0,0).
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left to leave the
    // local part.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    // Undoing the world rotation leaves scale on the diagonal: a local scale of 2 under an
    // unrotated parent of scale 3 reads 6.
    Matrix4x4 scaleOnly = Matrix4x4::Rotate(Quaternion::Inverse(_worldRotation)) * _localToWorld;
    return Vector3(scaleOnly.m00, scaleOnly.m11, scaleOnly.m22);
}

// ---------------------------------------------------------------------------
// Moving
// ---------------------------------------------------------------------------

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // In Self space the offset is turned by the rotation but not scaled, so moving by 1 covers one
    // world unit even on a scaled object.
    if (relativeTo == Space::World)
        SetPosition(Position() + translation);
    else
        SetPosition(Position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulers);
    // The side of the product picks the axes: delta on the right turns about the object's own
    // axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // The offset from the pivot is turned and added back. At (3,0,0), half a turn about Y around
    // (1,0,0) makes the offset (2,0,0) into (-2,0,0), so the object lands at (-1,0,0).
    Vector3 offset = q * (Position() - point);
    SetPosition(point + offset);
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

// ---------------------------------------------------------------------------
// Conversions
// ---------------------------------------------------------------------------

Vector3 Transform::TransformPoint(const Vector3& point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(point);
}
Vector3 Transform::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return LocalToWorldMatrix().Inverse().MultiplyVector(vector);
}

// ---------------------------------------------------------------------------
// Hierarchy
// ---------------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Debug::LogError("Cannot set the parent of '" + GetGameObject()->Name() + "': it would become its own ancestor.");
        return;
    }
    Runtime* runtime = Runtime::Instance();
    // World values must be read before the links change, because afterwards they would be computed
    // through the new parent.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();
    GameObject* owner = GetGameObject();
    int oldScene = owner->_sceneHandle;

    if (_parent)
        _parent->RemoveChild(this);
    else if (runtime)
        runtime->RemoveRoot(*owner);
    _parent = parent;
    if (_parent)
        _parent->AddChild(this);
    else if (runtime)
        runtime->AddRoot(*owner, oldScene);

    if (worldPositionStays) {
        if (_parent) {
            _localPosition = _parent->InverseTransformPoint(worldPosition);
            _localRotation = (Quaternion::Inverse(_parent->Rotation()) * worldRotation).Normalized();
            Vector3 parentScale = _parent->LossyScale();
            // A parent scale of 0 on an axis cannot be divided out, so the world value is stored
            // there. Otherwise world scale 6 under parent scale 3 stores 2.
            auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
            _localScale = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z));
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values are kept, since the cached world placement still reflects
    // the old parent.
    _dirty = false;
    MarkDirty();
    if (runtime) runtime->OnParentChanged(*owner, oldScene);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    // ChildCount goes through Children(), which closes the gaps, so the index below cannot land on
    // a hole.
    if (index < 0 || index >= ChildCount()) throw std::out_of_range("Transform child out of bounds");
    return _children[static_cast<std::size_t>(index)];
}

void Transform::AddChild(Transform* child) {
    // Gaps are closed once they are half the list, so a parent whose children come and go
    // without anyone reading the list stays at most twice its size.
    if (_childHoles > 0 && static_cast<std::size_t>(_childHoles) * 2 >= _children.size()) CloseChildHoles();
    // Taken before the push, when the size equals the index the child is about to get.
    child->_childSlot = static_cast<int>(_children.size());
    _children.push_back(child);
}

void Transform::RemoveChild(Transform* child) {
    const int slot = child->_childSlot;
    child->_childSlot = -1;
    // The slot is trusted only if the list really holds this child there; otherwise the list is
    // searched and renumbered below.
    if (slot >= 0 && static_cast<std::size_t>(slot) < _children.size() && _children[static_cast<std::size_t>(slot)] == child) {
        // Leaving a null keeps every other child's _childSlot correct without shifting the list.
        _children[static_cast<std::size_t>(slot)] = nullptr;
        ++_childHoles;
        return;
    }
    std::erase(_children, child);
    CloseChildHoles();
}

void Transform::CloseChildHoles() const {
    std::erase(_children, nullptr);
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->_childSlot = static_cast<int>(i);
    _childHoles = 0;
}

Transform* Transform::Find(const std::string& name) const {
    const Transform* current = this;
    size_t start = 0;
    // Start may equal the length: "a/" ends with an empty segment, which looks for a child with an
    // empty name. The first match at each level is final, so a second "a" is not tried when the
    // first lacks the next segment.
    while (current && start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string segment = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->Children())
            if (child->GetGameObject()->Name() == segment) {
                next = child;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* parent) const {
    // Starts at this transform, so it counts as its own child; a null argument gives false.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == parent) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        // Called for its effect: once the gaps are closed, _childSlot equals the sibling index.
        _parent->Children();
        return _childSlot;
    }
    Runtime* runtime = Runtime::Instance();
    auto* scene = runtime ? runtime->FindScene(GetGameObject()->_sceneHandle) : nullptr;
    if (!scene) return 0;
    const std::vector<GameObject*>& roots = scene->Roots();
    auto it = std::find(roots.begin(), roots.end(), GetGameObject());
    return static_cast<int>(it - roots.begin());
}

namespace {
template <class T>
void MoveTo(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the index counts the list without the item: moving A to 1 in A,
    // B, C gives B, A, C, and 5 puts it last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
} // namespace

void Transform::SetSiblingIndex(int index) {
    if (_parent) {
        _parent->Children();
        MoveTo(_parent->_children, this, index);
        // No gaps are left here; the call renumbers each _childSlot after the reorder.
        _parent->CloseChildHoles();
        return;
    }
    Runtime* runtime = Runtime::Instance();
    if (auto* scene = runtime ? runtime->FindScene(GetGameObject()->_sceneHandle) : nullptr) {
        MoveTo(scene->Roots(), GetGameObject(), index);
        scene->Renumber();
    }
}

// An index far beyond the list, which MoveTo clamps to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    // Must be a copy, since each SetParent below punches a null into the real list.
    auto children = Children();
    for (Transform* child : children) child->SetParent(nullptr, true);
}

} // namespace Engine
