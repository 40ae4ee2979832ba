// Trail renderers: the path the object moved along in the last `Time` seconds, drawn as a
// camera-facing strip that narrows and fades from its head (start) to its tail (end).
#pragma once

#include <memory>
#include <vector>

#include "engine/render/LineGeometry.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Draws where its object has been; needs a material to draw.
class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    // Seconds a point stays.
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    // The distance the object must move before a new point is kept.
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }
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
    // While off, no new points are added; the old ones still fade away.
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }

    // Forgets every point.
    void Clear() { _trail.clear(); }
    // Points kept, the newest first (the head at the object is not counted).
    int PositionCount() const { return static_cast<int>(_trail.size()); }
    Vector3 GetPosition(int index) const;

    void PrepareFrame() override;
    const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& objectToWorld) override;

protected:
    Engine::Bounds LocalBounds() const override;
    bool BoundsAreWorld() const override { return true; }

private:
    // One kept point and when it was kept.
    struct Sample {
        Vector3 position;
        double time;
    };

    float _time = 5.0f;
    float _minVertexDistance = 0.1f;
    float _startWidth = 1.0f, _endWidth = 1.0f, _widthMultiplier = 1.0f;
    Color _startColor = Color::White(), _endColor = Color::White();
    bool _emitting = true;
    std::vector<Sample> _trail;
    Vector3 _head;
    bool _hasHead = false;
    std::vector<LinePoint> _points;
    VertexLists _lists;
    std::unique_ptr<Mesh> _mesh;
};

} // namespace Engine
