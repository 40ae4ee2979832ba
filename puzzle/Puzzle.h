// The flat polygon mesh of one artwork: each polygon is a run of consecutive vertices whose
// normals carry its id (x) and fill value (y). Prepares the mesh for display (scaled to a size
// and cut into polygon records), fills it, and plays the shader wave from one polygon.
//
// This holds the part of the component that previews and effects use; the match's own
// operations (progress per polygon, panning, fading) join it in the same class.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "puzzle/PolygonData.h"

// The puzzle mesh component; works on the mesh of the mesh filter on its own object.
class Puzzle : public Engine::MonoBehaviour {
public:
    // The size tolerance of Postprocess.
    static constexpr float EPSILON = 1e-4f;
    // The wave's largest radius: the diagonal of the match's 900 by 900 reference size.
    static const float WAVE_MAX;

    // The component's own mesh. Read: on first use a private copy of the mesh filter's mesh
    // (so the shared artwork mesh is never rewritten); logs "Puzzle: Trying to use component
    // without Mesh assigned!" when there is none or it has no vertices, and answers what it
    // holds (possibly null).
    Engine::Mesh* Mesh();
    // Keeps a copy of `mesh` and shows it through the mesh filter.
    void SetMesh(const Engine::Mesh* mesh);

    // The material the wave is written to: the one set, else the renderer's shared one.
    Engine::Material* Material();
    void SetMaterial(Engine::Material* material);

    // Prepares the mesh: when both sides differ from `newSize` (both above 0) it is scaled
    // about the origin to fit; then (also unscaled when `createFrame`) every polygon's
    // incentre is worked out and written into its UVs, one record per polygon is handed to
    // `action`, and the mesh is rebuilt with them. Unscaled without `createFrame` nothing
    // changes. An empty mesh logs "Trying to postprocess empty mesh!". `color` is reserved
    // for the frame's tint.
    void Postprocess(const Engine::Vector2& newSize, const std::function<void(const std::vector<PolygonData>&)>& action,
                     bool createFrame = true, std::optional<Engine::Color> color = std::nullopt);

    // Makes the per-polygon progress when missing (all 0); unless `isCalculated` sets every
    // polygon filled (1); then writes the progress into the mesh.
    void Fill(bool isCalculated = false);

    // Starts the wave at the incentre of polygon `idx` (1-based, clamped; 0 gives the
    // first), stopping a wave still running. The wave runs over the following frames only
    // while the component is active and enabled, calling `onEachFrame` each frame when given.
    void InvokeWave(int idx, const std::function<void()>& onEachFrame = {});

    // The incentre of polygon `idx` (1-based, clamped), or (0, 0) before Postprocess.
    Engine::Vector2 GetIncenter(int idx) const;
    // Writes the progress into the fill values of the mesh and enables the renderer.
    void UpdateProgress();

protected:
    void OnDestroy() override;

private:
    Engine::Routine WaveAnimation(std::function<void()> onEachFrame);
    void SetWaveProgress(float radius);
    void SetWaveSource(const Engine::Vector2& source);
    Engine::MeshRenderer* Renderer();

    Engine::Ref<Engine::Mesh> _mesh;
    bool _ownsMesh = false;
    Engine::Ref<Engine::Material> _material;
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
    std::vector<Engine::Vector2> _incenters;
    std::optional<std::vector<Engine::Vector3>> _metadata;
    std::optional<std::vector<float>> _progress;
    Engine::Coroutine _wave;
};
