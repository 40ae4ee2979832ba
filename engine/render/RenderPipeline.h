// What one camera draws and in which order: renderers and canvases that pass the culling
// mask and the view's bounds, opaque ones first (queue up to 2500) by queue and front to
// back, then transparent ones by sorting layer, order in layer, queue and back to front.
// Neighbours in that order that share a material and main texture and draw small meshes are
// merged into one draw. The lists are kept between frames so a warmed-up frame allocates
// nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderBackend.h"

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

    // Whether small meshes may be merged into one draw (on by default).
    void SetBatching(bool on) { _batching = on; }
    bool Batching() const { return _batching; }

    // The most vertices a mesh may have to be merged with others, and the most one merged
    // draw holds.
    static constexpr int kBatchMeshVertices = 300;
    static constexpr int kBatchVertices = 1 << 16;

private:
    // One draw: a mesh with one material, or a whole canvas.
    struct Item {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        Object* texture = nullptr;
        Canvas* canvas = nullptr;
        Matrix4x4 objectToWorld;
        // The streams the mesh has, one bit each, when it may be merged; 0 when it may not.
        std::uint32_t streams = 0;
        int vertices = 0;
    };
    // What an item sorts by, as unsigned words compared in turn. Opaque items use (queue,
    // distance); transparent ones (layer, order, queue, -distance); the renderer's id and
    // slot break ties.
    struct SortKey {
        std::uint64_t order = 0;
        std::uint64_t depth = 0;
        std::uint64_t tie = 0;
        std::uint32_t item = 0;

        // (first, second) and (third, distance) in words that compare as the values do.
        static SortKey Of(int first, int second, int third, float distance, long long tie, std::uint32_t item);
    };

    void Collect(Camera& camera, FrameStats& stats);
    void AddCanvas(Canvas& canvas, float distance);
    void DrawItems(const std::vector<SortKey>& keys, RenderBackend& backend, FrameStats& stats);
    void DrawCanvas(Canvas& canvas, RenderBackend& backend, FrameStats& stats);
    void DrawScene(Camera& camera, RenderBackend& backend, FrameStats& stats);

    std::vector<Item> _items;
    std::vector<SortKey> _opaque;
    std::vector<SortKey> _transparent;
    std::vector<BatchPart> _parts;
    std::vector<CameraImageEffect*> _effects;
    std::vector<Canvas*> _overlays;
    bool _batching = true;
    Vector4 _planes[6];
    Vector3 _eye;
    Vector3 _forward;
    bool _orthographic = false;
};

} // namespace Engine
