/*
 * Keeps a polyline and rebuilds its strip for each camera that asks, since the strip's facing can
 * depend on the viewer. Stored positions become world-space points with blended width and colour,
 * LineGeometry turns those into vertex lists, and the lists go into a single mesh owned by the
 * renderer. A later request therefore overwrites the mesh an earlier one returned.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"

namespace Engine {

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of bounds", this);
        return;
    }
    _positions[static_cast<std::size_t>(index)] = position;
}

// An index outside the points gives a default vector and, unlike SetPosition, logs nothing.
Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? _positions[static_cast<std::size_t>(index)] : Vector3();
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }

const Mesh* LineRenderer::MeshForCamera(const Camera& camera, Matrix4x4& objectToWorld) {
    if (_positions.size() < 2) return nullptr;
    Transform* transform = GetTransform();
    const int count = PositionCount();
    _points.resize(_positions.size());
    for (int i = 0; i < count; ++i) {
        // Blending goes by point index, not by distance: with 5 points, i = 1 gives 0.25, so
        // widths 1 to 3 yield 1.5 before the multiplier.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        LinePoint& point = _points[static_cast<std::size_t>(i)];
        point.position = _useWorldSpace ? _positions[i] : transform->TransformPoint(_positions[i]);
        point.width = (_startWidth + (_endWidth - _startWidth) * t) * _widthMultiplier;
        point.color = Color::LerpUnclamped(_startColor, _endColor, t);
    }
    // The strip is built in world space for the camera that looks at it.
    Transform* eye = camera.GetTransform();
    // BuildStrip reads `facing` as a position only when this is true; TransformZ and orthographic
    // cameras hand it a direction instead.
    const bool perspective = _alignment == LineAlignment::View && !camera.Orthographic();
    const Vector3 facing = _alignment == LineAlignment::TransformZ ? transform->Forward()
                           : perspective                           ? eye->Position()
                                                                   : eye->Forward();
    // BuildStrip appends, so the strip of the previous call has to go first.
    _lists.Clear();
    LineGeometry::BuildStrip(_points, facing, perspective, _loop, _lists);
    if (!_mesh) {
        _mesh = std::make_unique<Mesh>("Line");
        _mesh->MarkDynamic();
    }
    _lists.WriteTo(*_mesh);
    // The vertices are in world space already; the object's own matrix would move local points
    // twice.
    objectToWorld = Matrix4x4::Identity();
    return _mesh.get();
}

Bounds LineRenderer::LocalBounds() const {
    if (_positions.empty()) return Engine::Bounds();
    Transform* transform = GetTransform();
    auto world = [&](const Vector3& p) { return _useWorldSpace || !transform ? p : transform->TransformPoint(p); };
    // Starting from the first point keeps the world origin out of the box.
    Engine::Bounds box(world(_positions[0]), Vector3());
    for (const Vector3& p : _positions) box.Encapsulate(world(p));
    const float width = std::max(_startWidth, _endWidth) * _widthMultiplier;
    box.Expand(width);
    return box;
}

} // namespace Engine
