// What one camera draws and in which order: renderers and canvases that pass the culling
// mask and the view's bounds, opaque ones first (queue up to 2500) by queue and front to
// back, then transparent ones by sorting layer, order in layer, queue and back to front.
// The lists are kept between frames so a warmed-up frame allocates nothing.
#pragma once

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Camera;
class Canvas;
class CameraImageEffect;
class Material;
class Mesh;
class Object;
class RenderBackend;
struct FrameStats;

// Builds and draws the per-camera draw lists.
class RenderPipeline {
public:
    // Draws `camera` into its target with the device; counts go to `stats`.
    void RenderCamera(Camera& camera, RenderBackend& backend, FrameStats& stats);
    // Draws overlay canvases (and screen-space-camera ones without a camera) over the screen.
    void RenderOverlays(RenderBackend& backend, FrameStats& stats);

private:
    // One draw: a mesh with one material, or a whole canvas.
    struct Item {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        Object* texture = nullptr;
        Canvas* canvas = nullptr;
        Matrix4x4 objectToWorld;
        int queue = 0;
        int layer = 0;
        int order = 0;
        float distance = 0;
        long long tie = 0;
    };

    void Collect(Camera& camera, FrameStats& stats);
    void AddCanvas(Canvas& canvas, float distance);
    void DrawItems(std::vector<Item>& items, RenderBackend& backend, FrameStats& stats);
    void DrawCanvas(Canvas& canvas, RenderBackend& backend, FrameStats& stats);
    void DrawScene(Camera& camera, RenderBackend& backend, FrameStats& stats);

    std::vector<Item> _opaque;
    std::vector<Item> _transparent;
    std::vector<CameraImageEffect*> _effects;
    std::vector<Canvas*> _overlays;
    Vector4 _planes[6];
    Vector3 _eye;
    Vector3 _forward;
    bool _orthographic = false;
};

} // namespace Engine
