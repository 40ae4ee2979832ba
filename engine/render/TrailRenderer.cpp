/*
 * Keeps a timed history of where an object has been and turns it into a strip mesh for each
 * camera. PrepareFrame drops expired points, records the head and may keep a new point;
 * MeshForCamera and LocalBounds then read what it left. Points are stored oldest first, so expiry
 * trims the front, while GetPosition and the strip run newest first.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
double Now() {
    Runtime* runtime = Runtime::Instance();
    return runtime ? runtime->TimeData().time : 0.0;
}
} // namespace

TrailRenderer::TrailRenderer() { RequestPrepareFrame(); }
TrailRenderer::~TrailRenderer() = default;

Vector3 TrailRenderer::GetPosition(int index) const {
    // Kept oldest first; read newest first.
    const int count = PositionCount();
    // With 3 points, index 0 reads slot 2 and index 2 reads slot 0. An index out of range gives a
    // default Vector3.
    return index >= 0 && index < count ? _trail[static_cast<std::size_t>(count - 1 - index)].position : Vector3();
}

void TrailRenderer::PrepareFrame() {
    const double now = Now();
    // Points older than the trail's time fall off its tail.
    std::size_t expired = 0;
    while (expired < _trail.size() && now - _trail[expired].time > _time) ++expired;
    // The scan stops at the first point still young enough, so the expired ones are a prefix and
    // one erase removes them.
    if (expired) _trail.erase(_trail.begin(), _trail.begin() + static_cast<std::ptrdiff_t>(expired));

    Transform* transform = GetTransform();
    _head = transform->Position();
    _hasHead = _emitting;
    if (!_emitting) return;
    // Distance is measured from the last kept point, not the last frame, so slow movement adds up:
    // at a minimum of 0.1, three straight steps of 0.04 keep a point on the third. The empty test
    // must come first because back() needs an element.
    if (_trail.empty() || Vector3::Distance(_trail.back().position, _head) >= _minVertexDistance) _trail.push_back({_head, now});
}

const Mesh* TrailRenderer::MeshForCamera(const Camera& camera, Matrix4x4& objectToWorld) {
    // The head follows the object between kept points.
    const bool head = _hasHead && !_trail.empty() && _trail.back().position != _head;
    const int count = static_cast<int>(_trail.size()) + (head ? 1 : 0);
    if (count < 2) return nullptr;
    _points.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // i = 0 is the head (start), the last one the tail (end).
        const Vector3 position = head && i == 0 ? _head : _trail[static_cast<std::size_t>(_trail.size() - 1 - (i - (head ? 1 : 0)))].position;
        // The early return above guarantees at least 2 points, so the divisor is not zero. With 5
        // points t runs 0, 0.25, 0.5, 0.75, 1.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        LinePoint& point = _points[static_cast<std::size_t>(i)];
        point.position = position;
        point.width = (_startWidth + (_endWidth - _startWidth) * t) * _widthMultiplier;
        point.color = Color::LerpUnclamped(_startColor, _endColor, t);
    }
    Transform* eye = camera.GetTransform();
    const bool perspective = !camera.Orthographic();
    _lists.Clear();
    // An orthographic camera sees along parallel rays, so its direction is passed in place of a
    // position.
    LineGeometry::BuildStrip(_points, perspective ? eye->Position() : eye->Forward(), perspective, false, _lists);
    if (!_mesh) {
        _mesh = std::make_unique<Mesh>("Trail");
        _mesh->MarkDynamic();
    }
    _lists.WriteTo(*_mesh);
    // The points are already in world space; the object's own matrix would move them a second
    // time.
    objectToWorld = Matrix4x4::Identity();
    return _mesh.get();
}

Bounds TrailRenderer::LocalBounds() const {
    if (_trail.empty()) return Engine::Bounds(_head, Vector3());
    Engine::Bounds box(_trail[0].position, Vector3());
    for (const Sample& sample : _trail) box.Encapsulate(sample.position);
    if (_hasHead) box.Encapsulate(_head);
    // The points only trace the centre line, so the box grows by the wider end to take in the
    // strip's edges.
    box.Expand(std::max(_startWidth, _endWidth) * _widthMultiplier);
    return box;
}

} // namespace Engine
