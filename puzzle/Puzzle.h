// The flat polygon mesh of one artwork: each polygon is a run of consecutive vertices whose
// normals carry its id (x, from 1) and fill value (y: 0 unfilled, 1 filled). Prepares the
// mesh for display (scaled to a size and cut into polygon records for the sphere), keeps the
// per-polygon progress, plays the shader wave from one polygon, fades and moves out, and
// pans the view at the screen edges.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "artworks/photo/GeometryHelper.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "puzzle/PolygonData.h"
#include "puzzle/TransformGestureTarget.h"

// The puzzle mesh component; works on the mesh of the mesh filter on its own object.
class Puzzle : public Engine::MonoBehaviour {
public:
    // Horizontal edge-panning direction.
    enum class Horizontal { None = 0, Left = 1, Right = 2 };
    // Vertical edge-panning direction.
    enum class Vertical { None = 0, Up = 1, Down = 2 };

    // Peak per-frame shift of the edge panning.
    static constexpr float MAX_SHIFTING_SPEED = 20.0f;
    // Cap of the panning time per axis, and the ease duration of the horizontal panning.
    static constexpr float SHIFT_ACCEL_TIME = 0.8f;
    // The size tolerance of Postprocess.
    static constexpr float EPSILON = 1e-4f;
    // The wave's largest radius: the diagonal of the match's 900 by 900 reference size.
    static const float WAVE_MAX;
    // The wave source that stands for "no wave": far outside any picture.
    static constexpr float NO_WAVE = -10000.0f;

    // Pan and zoom handler of the view; may be absent.
    Engine::Ref<TransformGestureTarget> GestureTarget;
    // Material of the perimeter lines.
    Engine::Ref<Engine::Material> colorMaterial;
    Horizontal HorizontaShift = Horizontal::None;
    Vertical VerticalShift = Vertical::None;

    // ---- mesh and material ----

    // The component's own mesh. Read: when it holds none with vertices, a private copy of
    // the mesh filter's mesh (so the shared artwork mesh is never rewritten); logs "Puzzle:
    // Trying to use component without Mesh assigned!" when there is none with vertices, and
    // answers what it holds (possibly null).
    Engine::Mesh* Mesh();
    // Keeps a copy of `mesh` and shows it through the mesh filter.
    void SetMesh(const Engine::Mesh* mesh);

    // The material in use: the one set, else the renderer's when the component woke, else
    // the shared default one.
    Engine::Material* Material();
    // Keeps the material and makes it the renderer's shared material.
    void SetMaterial(Engine::Material* material);
    Engine::MeshRenderer* MeshRenderer();

    // The shader keyword that tells the puzzle shaders the incentres are in the second UV
    // set (a quad mesh); set on the material by Postprocess.
    static constexpr const char* QUAD_MESH_KEYWORD = "QUAD_MESH";
    // A new material from the material resource at `path`, or else on the shader of that
    // name ("Materials/Artwork"); null (logged) when there is neither.
    static Engine::Material* InstantiateMaterial(const std::string& path);
    // The one copy of "Materials/Puzzle" shared by every puzzle without a material of its
    // own, made on first use and kept for the run; null (logged) when the resource is missing.
    static Engine::Material* GetCachedDefaultMaterial();
    // When no material is set: the cached default becomes the material and the renderer's.
    void SetDefaultMaterial();

    // ---- input ----

    // The enabled flag of the gesture target's collider; false, and setting does nothing,
    // without a gesture target or collider.
    bool ActiveInput() const;
    void SetActiveInput(bool value);

    // ---- preparing ----

    // Scales and cuts the mesh. The mesh is scaled about the origin to fit `newSize` only
    // when both sides differ from it (both above 0); unscaled without `createFrame` nothing
    // changes and `action` is not called. Otherwise every polygon's incentre is written into
    // all its vertices (the second UV set for quads, the first for triangles; a degenerate
    // polygon gets the mean of its corners and a warning), one record per polygon is handed
    // to `action` (a record per id, in the slot id - 1; ids outside 1..polygon count are
    // logged and skipped), and the mesh is rebuilt. An empty mesh logs "Trying to postprocess
    // empty mesh!". The records are the action's to keep: it may move them away.
    void Postprocess(const Engine::Vector2& newSize, const std::function<void(std::vector<PolygonData>&&)>& action,
                     bool createFrame = true);

    // Calls action(polygon vertices, polygon UVs, end index) once per run of vertices
    // sharing an id; the collections are reused between calls. Nothing for no vertices or no
    // action; `metadata` and `uvs` need an entry per vertex (a missing UV reads as zero).
    static void ForEachPolygon(const std::vector<Engine::Vector3>& vertices, const std::vector<Engine::Vector3>& metadata,
                               const std::vector<Engine::Vector2>& uvs,
                               const std::function<void(const std::vector<Engine::Vector3>&, const std::vector<Engine::Vector2>&, int)>& action);

    // ---- progress ----

    // One fill value per polygon, by id - 1; kept as given. Before Postprocess it logs
    // "Puzzle: Do NOT call ApplyProgress before Postprocess!" and changes nothing.
    void ApplyProgress(std::shared_ptr<std::vector<float>> progress);
    void ApplyProgress(std::vector<float> progress) { ApplyProgress(std::make_shared<std::vector<float>>(std::move(progress))); }
    // Enables the renderer and writes the progress into the fill values of each polygon's
    // own vertices (entries beyond the polygons are ignored; polygons beyond the entries keep
    // their values).
    void UpdateProgress();
    // Makes the progress when missing (one 0 per polygon); unless `isCalculated` sets every
    // entry to 1; then UpdateProgress.
    void Fill(bool isCalculated = false);
    // Marks polygon `idx` (1-based) filled and uploads only its vertices; an idx outside the
    // polygons, or a call before the progress and Postprocess, changes nothing.
    void FillPolygon(int idx);
    // The fill value of each polygon as the mesh holds it (one entry per polygon).
    std::vector<float> GetProgress() const;
    // The progress array given to ApplyProgress (shared with the caller), or null.
    const std::shared_ptr<std::vector<float>>& Progress() const { return _progress; }

    int PiecesCount() const { return _progress ? static_cast<int>(_progress->size()) : 0; }
    // Every entry, truncated, non-zero (true for none or no progress).
    bool IsFullyPainted() const;
    // Entries whose truncation is 1.
    int Filled() const;

    // ---- incentres and the wave ----

    // The incentre of polygon `idx` (1-based, clamped to the polygons), or (0, 0) before
    // Postprocess.
    Engine::Vector2 GetIncenter(int idx) const;
    // The same, scaled by the object's world scale and moved by its world position (x, y).
    Engine::Vector2 GetWorldIncenter(int idx) const;
    void SetWaveCenter(int idx);
    // Starts the wave at the incentre of polygon `idx`, stopping one still running. It runs
    // over the following frames only while the component is active and enabled, calling
    // `onEachFrame` each frame when given.
    void InvokeWave(int idx, const std::function<void()>& onEachFrame = {});
    // Only while a wave runs: moves its source far away, fills with the stored progress and
    // forgets the wave (the routine runs on, harmlessly).
    void StopWave();
    // A wave was started and has not been stopped (it may have run to its end).
    bool IsWaveRunning() const { return static_cast<bool>(_wave); }
    // The wave radius "_Progress" and centre "_Source" of the material.
    float WaveProgress();
    void SetWaveProgress(float radius);
    Engine::Vector2 WaveSource();
    void SetWaveSource(const Engine::Vector2& source);

    // ---- leaving ----

    // Fades every vertex colour's alpha along `fadeOutCurve`(1 - elapsed / timeToFade) in
    // fixed time steps until the time is over.
    void FadeOut(float timeToFade, std::shared_ptr<Engine::AnimationCurve> fadeOutCurve);
    // Moves the object to (x, y, 0) of `targetPosition` in world space over `time`, eased by
    // `movementCurve`.
    void AnimateOut(const Engine::Vector3& targetPosition, std::shared_ptr<Engine::AnimationCurve> movementCurve, float time);

    // The edge-panning time per axis, growing by the frame time up to SHIFT_ACCEL_TIME.
    void UpdateShiftTimeX();
    void UpdateShiftTimeY();
    const Engine::Vector2& Shifting() const { return _shifting; }

    // The polygons in vertex order as Postprocess found them.
    const std::vector<PolygonRun>& Runs() const { return _runs; }

    // ---- perimeter and fill-order replay (PuzzlePerimeter.cpp) ----

    // One triangle edge.
    struct Edge {
        Engine::Vector3 v1, v2;
        Edge(const Engine::Vector3& a, const Engine::Vector3& b) : v1(a), v2(b) {}
    };
    // For each triple of the mesh's triangle indices a, b, c: the edges (a, b), (a, c),
    // (b, c), in that order.
    static std::vector<Edge> GetMeshEdges(const Engine::Mesh& mesh);
    // A segment list (points read in pairs). When `mesh` has a second UV set: the polyline
    // through its points. Otherwise the boundary of the puzzle's own mesh: every edge that
    // no other edge matches (ends within 0.05 in x and y, either way round), in order.
    std::vector<Engine::Vector2> CalculatePerimeter(const Engine::Mesh& mesh);
    // One child object "line" + i (i = 0, 2, 4, ...) at local (0, 0, 10) per pair of points,
    // a line of width multiplier 4 in colorMaterial; a pair of two (0, 0) points ends the
    // drawing, and an odd last point is ignored.
    void DrawPerimeter(const std::vector<Engine::Vector2>& points);
    // Reorders the polygons by the fill history (0-based polygon indices, the polygon with
    // id index + 1, first filled first) and renumbers them: the i-th filled polygon comes
    // i-th in the mesh with the id N - i, N being the number of progress entries. Vertices,
    // colours, both UV sets and the metadata move with their polygon; the triangle list
    // stays. Needs Postprocess, one entry per polygon naming each polygon once, and
    // polygons of one size; otherwise logs a warning, changes nothing and answers false.
    bool ApplyHistoryToNumbers(const std::vector<int>& history);
    // Undoes ApplyHistoryToNumbers; nothing when there is nothing saved.
    void RestoreOriginalData();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine WaveAnimation(std::function<void()> onEachFrame);
    Engine::Routine FadeRoutine(float timeToFade, std::shared_ptr<Engine::AnimationCurve> curve);
    // Records the polygon runs of `metadata` and the run of each id in 1..slotCount.
    void ApplyMeshKeyword();
    void IndexPolygons(const std::vector<Engine::Vector3>& metadata, int slotCount);

    Engine::Ref<Engine::Mesh> _mesh;
    bool _ownsMesh = false;
    Engine::Ref<Engine::Material> _material;
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
    // One per polygon in vertex order; a degenerate polygon holds a placeholder.
    std::vector<Engine::Vector2> _incenters;
    std::optional<std::vector<Engine::Vector3>> _metadata;
    std::shared_ptr<std::vector<float>> _progress;
    Engine::Vector2 _shifting;
    Engine::Vector2 _shiftingTime;
    Engine::Coroutine _wave;
    std::vector<PolygonRun> _runs;
    // The index into _runs of the polygon with id k + 1, or -1.
    std::vector<int> _slots;
    bool _quadMesh = false;
    // The mesh as it was before a fill-order replay.
    std::optional<std::vector<Engine::Vector3>> verticesOrig;
    std::optional<std::vector<Engine::Color>> colorsOrig;
    std::optional<std::vector<Engine::Vector2>> uvsOrig;
    std::optional<std::vector<Engine::Vector2>> uvs2Orig;
    std::optional<std::vector<Engine::Vector3>> metaOrig;
    std::vector<Engine::Vector2> incentersOrig;
};
