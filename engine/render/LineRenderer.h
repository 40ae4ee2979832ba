// Line renderers: a polyline drawn as a strip of given start and end widths and colours,
// facing the camera or the object's z axis, in world or local coordinates.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/LineGeometry.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Draws a polyline; needs a material to draw.
class LineRenderer : public Renderer {
public:
    LineRenderer();
    ~LineRenderer() override;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // Growing adds points at the origin.
    void SetPositionCount(int count);
    // An index outside the points is ignored with an error.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& Positions() const { return _positions; }

    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float multiplier) { _widthMultiplier = multiplier; }
    const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& color) { _startColor = color; }
    const Color& EndColor() const { return _endColor; }
    void SetEndColor(const Color& color) { _endColor = color; }
    LineAlignment Alignment() const { return _alignment; }
    void SetAlignment(LineAlignment alignment) { _alignment = alignment; }

    const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& objectToWorld) override;

protected:
    Engine::Bounds LocalBounds() const override;
    bool BoundsAreWorld() const override { return true; }

private:
    std::vector<Vector3> _positions;
    bool _useWorldSpace = true;
    bool _loop = false;
    float _startWidth = 1.0f, _endWidth = 1.0f, _widthMultiplier = 1.0f;
    Color _startColor = Color::White(), _endColor = Color::White();
    LineAlignment _alignment = LineAlignment::View;
    std::vector<LinePoint> _points;
    VertexLists _lists;
    std::unique_ptr<Mesh> _mesh;
};

} // namespace Engine
