/*
 * Shows an artwork as one mesh of many polygons and tracks how far each is painted. The mesh's
 * normals carry data: x is the polygon id, counted from 1, and y its progress. Postprocess comes
 * first: it fits the size, computes incentres, hands out records and indexes the polygons, so that
 * later calls can get from an id to its vertices. _progress, indexed by id minus 1, is copied into
 * the normals for drawing. The wave works through the material, fading through vertex colours and
 * panning through the transform.
 */
#include "puzzle/Puzzle.h"

#include <algorithm>
#include <cmath>

#include "animation/actions/PositionActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/eases/EaseEquations.h"
#include "animation/targets/TransformTargetExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "ui/MaterialCopies.h"

namespace {

// The share of the wave covered per second: t runs from 0 to 1, so a wave lasts about 1 / 0.85 =
// 1.18 s.
constexpr float kWaveSpeed = 0.85f;
constexpr const char* kDefaultMaterialPath = "Materials/Puzzle";

bool Finite(const Engine::Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The mean of the corners: the stand-in centre of a polygon without a real incentre.
Engine::Vector2 MeanOf(const std::vector<Engine::Vector3>& points) {
    Engine::Vector2 sum;
    for (const Engine::Vector3& p : points) sum += Engine::Vector2(p);
    // The empty case returns early, as the mean would divide by zero.
    return points.empty() ? sum : sum * (1.0f / static_cast<float>(points.size()));
}

// The centre of one polygon: its incentre, or the mean of its corners when it is degenerate
// (the warning names the id its vertices carry).
Engine::Vector2 PolygonCentre(const std::vector<Engine::Vector3>& points, int id, bool warn) {
    const Engine::Vector2 c = GeometryHelper::ComputeTriangleIncenter(points);
    if (Finite(c)) return c;
    // Postprocess computes each centre twice and asks for the warning only in the first pass, so a
    // degenerate polygon is reported once.
    if (warn) Engine::Debug::LogWarning(Engine::Format("Found degenerated polygon! [id: {0}]", id));
    return MeanOf(points);
}

// The current runtime's shared default material.
struct DefaultMaterial {
    Engine::Ref<Engine::Material> material;
};

} // namespace

// The diagonal of a 900 by 900 square, about 1272.8; WaveAnimation scales its 0 to 1 time by it to
// get a radius.
const float Puzzle::WAVE_MAX = std::sqrt(900.0f * 900.0f + 900.0f * 900.0f);

// ---- mesh and material ----

Engine::MeshRenderer* Puzzle::MeshRenderer() {
    if (!_meshRenderer) _meshRenderer = GetComponent<Engine::MeshRenderer>();
    return _meshRenderer.Get();
}

// Prefers the component's own mesh, then adopts a copy of the one the filter shows. When neither
// has vertices it logs an error and returns the own mesh, which may be null or empty, so callers
// have to check for both.
Engine::Mesh* Puzzle::Mesh() {
    Engine::Mesh* mesh = _mesh.Get();
    if (mesh && mesh->VertexCount() > 0) return mesh;
    auto* filter = GetComponent<Engine::MeshFilter>();
    Engine::Mesh* shown = filter ? filter->SharedMesh() : nullptr;
    if (shown && shown != mesh && shown->VertexCount() > 0) {
        SetMesh(shown);
        return _mesh.Get();
    }
    Engine::Debug::LogError("Puzzle: Trying to use component without Mesh assigned!", this);
    return mesh;
}

void Puzzle::SetMesh(const Engine::Mesh* mesh) {
    // Only a copy made here is destroyed. The argument must not be the mesh this component already
    // owns, since its destruction is requested before the copy is taken.
    if (_ownsMesh) Engine::Object::Destroy(_mesh.Get());
    // Working on a copy keeps later changes to normals and colours out of the source mesh.
    _mesh = mesh ? Engine::Mesh::Copy(*mesh) : nullptr;
    _ownsMesh = mesh != nullptr;
    // Fill values change often: the GPU side keeps the buffers and takes partial updates.
    if (Engine::Mesh* own = _mesh.Get()) own->MarkDynamic();
    if (auto* filter = GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(_mesh.Get());
}

Engine::Material* Puzzle::InstantiateMaterial(const std::string& path) { return MaterialCopies::Instantiate(path); }

Engine::Material* Puzzle::GetCachedDefaultMaterial() {
    // Puzzles that fall back to the default draw with this one material, so a keyword, _Progress
    // or _Source set through one of them holds for the others too.
    Engine::Ref<Engine::Material>& cached = Engine::ServiceState<DefaultMaterial>().material;
    if (!cached) cached = InstantiateMaterial(kDefaultMaterialPath);
    return cached.Get();
}

void Puzzle::SetDefaultMaterial() {
    // A material already present wins, which lets Awake call this after trying the renderer's own.
    if (_material) return;
    _material = GetCachedDefaultMaterial();
    if (Engine::MeshRenderer* renderer = MeshRenderer()) renderer->SetSharedMaterial(_material.Get());
}

Engine::Material* Puzzle::Material() {
    if (!_material) SetDefaultMaterial();
    return _material.Get();
}

void Puzzle::SetMaterial(Engine::Material* material) {
    _material = material;
    if (Engine::MeshRenderer* renderer = MeshRenderer()) renderer->SetSharedMaterial(material);
    ApplyMeshKeyword();
}

void Puzzle::ApplyMeshKeyword() {
    Engine::Material* material = _material.Get();
    // _quadMesh means something only after Postprocess. Both SetMaterial and Postprocess call
    // this, so the keyword ends up right whichever comes last.
    if (!material || !_metadata) return;
    if (_quadMesh) material->EnableKeyword(QUAD_MESH_KEYWORD);
    else material->DisableKeyword(QUAD_MESH_KEYWORD);
}

// ---- input ----

bool Puzzle::ActiveInput() const {
    const TransformGestureTarget* target = GestureTarget.Get();
    const Engine::Behaviour* collider = target ? target->Collider.Get() : nullptr;
    // A missing target or collider counts as inactive input, and SetActiveInput then has no
    // effect.
    return collider && collider->Enabled();
}

void Puzzle::SetActiveInput(bool value) {
    TransformGestureTarget* target = GestureTarget.Get();
    Engine::Behaviour* collider = target ? target->Collider.Get() : nullptr;
    if (collider) collider->SetEnabled(value);
}

// ---- preparing ----

void Puzzle::ForEachPolygon(const std::vector<Engine::Vector3>& vertices, const std::vector<Engine::Vector3>& metadata,
                            const std::vector<Engine::Vector2>& uvs,
                            const std::function<void(const std::vector<Engine::Vector3>&, const std::vector<Engine::Vector2>&, int)>& action) {
    // Metadata is read for every vertex, so a shorter list is refused, while missing UVs are
    // merely filled with default ones.
    if (!action || vertices.empty() || metadata.size() < vertices.size()) return;
    std::vector<Engine::Vector3> points;
    std::vector<Engine::Vector2> coords;
    int current = static_cast<int>(metadata[0].x);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const int id = static_cast<int>(metadata[i].x);
        // A polygon is a run of equal ids. Ids 1, 1, 1, 2, 2, 2 call the action with the end
        // indices 3 and 6; the start is the end minus the number of points.
        if (id != current) {
            action(points, coords, static_cast<int>(i));
            points.clear();
            coords.clear();
            current = id;
        }
        points.push_back(vertices[i]);
        coords.push_back(i < uvs.size() ? uvs[i] : Engine::Vector2());
    }
    // No change of id follows the last run, so it is handed over here.
    action(points, coords, static_cast<int>(vertices.size()));
}

void Puzzle::IndexPolygons(const std::vector<Engine::Vector3>& metadata, int slotCount) {
    _runs = GeometryHelper::FindPolygonRuns(metadata);
    // A slot holds the place in _runs of the polygon with that id, or -1. Runs with ids 1 and 3
    // and a slotCount of 3 give 0, -1, 1; if two runs share an id, the later one wins.
    _slots.assign(static_cast<std::size_t>(std::max(slotCount, 0)), -1);
    for (std::size_t r = 0; r < _runs.size(); ++r) {
        const int id = _runs[r].Id;
        if (id >= 1 && id <= slotCount) _slots[static_cast<std::size_t>(id - 1)] = static_cast<int>(r);
    }
}

void Puzzle::Postprocess(const Engine::Vector2& newSize, const std::function<void(std::vector<PolygonData>&&)>& action,
                         bool createFrame) {
    Engine::Mesh* mesh = Mesh();
    if (!mesh) {
        Engine::Debug::LogError("Trying to postprocess empty mesh!", this);
        return;
    }
    const int vertexCount = mesh->VertexCount();
    if (vertexCount == 0) return;

    const Engine::Vector3 size = mesh->Bounds().Size();
    // A uniform fit brings at least one side to its target, so a match on either side counts as
    // already fitted, and a repeated call with the same size does not scale again.
    const bool rescale = newSize.x > 0 && newSize.y > 0 && std::fabs(size.x - newSize.x) > EPSILON &&
                         std::fabs(size.y - newSize.y) > EPSILON && size.x > 0 && size.y > 0;
    // Returning here skips the action and leaves the metadata as it was, so a first call that
    // stops here does not prepare the puzzle for ApplyProgress.
    if (!rescale && !createFrame) return;

    std::vector<Engine::Vector3> vertices = mesh->Vertices();
    const std::vector<int> triangles = mesh->Triangles();
    const std::vector<Engine::Color> colors = mesh->Colors();
    std::vector<Engine::Vector2> uvs = mesh->Uv();
    // Sized to the vertices, so the incentre writes below stay in range even for a mesh without
    // UVs.
    uvs.resize(static_cast<std::size_t>(vertexCount));
    std::vector<Engine::Vector2> uvs2 = uvs;
    std::vector<Engine::Vector3> metadata = mesh->Normals();
    if (metadata.size() != static_cast<std::size_t>(vertexCount)) {
        Engine::Debug::LogError(Engine::Format("Puzzle: the mesh has {0} metadata entries for {1} vertices", metadata.size(), vertexCount), this);
        // Padded so that the loops below find an entry for every vertex.
        metadata.resize(static_cast<std::size_t>(vertexCount));
    }
    // The polygon size comes from the ids themselves: a vertex count alone cannot tell 4k
    // triangles from k quads.
    const int perPolygon = GeometryHelper::GetVerticesPerPolygon(std::span<const Engine::Vector3>(metadata));

    if (rescale) {
        // The smaller ratio keeps the proportions and fits both sides: 200 by 100 into 100 by 100
        // gives min(0.5, 1) = 0.5, hence 100 by 50.
        const float factor = std::min(newSize.x / size.x, newSize.y / size.y);
        for (Engine::Vector3& v : vertices) v *= factor;
    }

    // Incentres in vertex order, one per polygon (a degenerate one holds a stand-in so that
    // later entries keep their places), written into every vertex of the polygon: the second
    // UV set for quads, the first for triangles.
    _incenters.clear();
    std::vector<Engine::Vector2>& incenterUvs = perPolygon == 4 ? uvs2 : uvs;
    ForEachPolygon(vertices, metadata, uvs, [&](const std::vector<Engine::Vector3>& points, const std::vector<Engine::Vector2>&, int end) {
        const int begin = end - static_cast<int>(points.size());
        const Engine::Vector2 c = PolygonCentre(points, static_cast<int>(metadata[static_cast<std::size_t>(begin)].x), true);
        _incenters.push_back(c);
        for (int i = begin; i < end; ++i) incenterUvs[static_cast<std::size_t>(i)] = c;
    });

    // One record per polygon, in the slot of its id; ids outside the slots are reported and
    // left out.
    const int slotCount = static_cast<int>(triangles.size()) / perPolygon;
    // Slots without a polygon stay empty records with Idx 0, which the receiver has to expect: two
    // quads of 6 indices each give 12 / 4 = 3 slots.
    std::vector<PolygonData> records(static_cast<std::size_t>(slotCount));
    // Runs after the incentres are written, so for triangles the UVs in a record are the incentre,
    // while for quads they are the mesh's own.
    ForEachPolygon(vertices, metadata, uvs, [&](const std::vector<Engine::Vector3>& points, const std::vector<Engine::Vector2>& coords, int end) {
        const int id = static_cast<int>(metadata[static_cast<std::size_t>(end - 1)].x);
        if (id < 1 || id > slotCount) {
            Engine::Debug::LogWarning(Engine::Format("Puzzle: polygon id {0} lies outside 1..{1}; no record made", id, slotCount), this);
            return;
        }
        const Engine::Vector2 centre = PolygonCentre(points, id, false);
        std::vector<Engine::Vector3> moved = points;
        for (Engine::Vector3& v : moved) v = Engine::Vector3(v.x - centre.x, v.y - centre.y, v.z);
        // The last vertex gives the colour of the whole polygon, so its vertices are expected to
        // share one.
        const Engine::Color tint = colors.empty() ? Engine::Color::White() : colors[static_cast<std::size_t>(end - 1)];
        records[static_cast<std::size_t>(id - 1)] = PolygonData(id, std::move(moved), centre, tint, coords);
    });
    // Called before the mesh, _metadata and the index are replaced, so the action must not rely on
    // progress calls; the incentres are already the new ones.
    if (action) action(std::move(records));

    // Clearing drops the old data, so everything to be kept was read out above and is put back
    // here, vertices before the triangles that index them.
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(triangles);
    if (!colors.empty()) mesh->SetColors(colors);
    mesh->SetUv(std::move(uvs));
    mesh->SetUv2(std::move(uvs2));
    mesh->SetNormals(metadata);
    mesh->RecalculateBounds();
    // The progress is addressed by id through each polygon's own run of vertices.
    IndexPolygons(metadata, std::max(slotCount, GeometryHelper::GetPolygonsCount(std::span<const Engine::Vector3>(metadata))));
    // Moved only now because the indexing above still reads it. From here on ApplyProgress accepts
    // calls.
    _metadata = std::move(metadata);
    _quadMesh = perPolygon == 4;
    // Has to follow the two assignments above: it does nothing without metadata and chooses by
    // _quadMesh.
    ApplyMeshKeyword();
}

// ---- progress ----

void Puzzle::ApplyProgress(std::shared_ptr<std::vector<float>> progress) {
    if (!Material() || !_metadata) {
        Engine::Debug::LogError("Puzzle: Do NOT call ApplyProgress before Postprocess!", this);
        return;
    }
    // The list is shared with the caller, not copied: Fill and FillPolygon write into it, and the
    // caller's own changes show after the next UpdateProgress.
    _progress = std::move(progress);
    UpdateProgress();
}

void Puzzle::UpdateProgress() {
    // Comes before the early return, so the puzzle becomes visible even when there is no progress
    // to show.
    if (Engine::MeshRenderer* renderer = MeshRenderer()) renderer->SetEnabled(true);
    if (!_metadata || !_progress) return;
    std::vector<Engine::Vector3>& metadata = *_metadata;
    // The caller's list may be longer or shorter than the slots; only ids covered by both are
    // written.
    const std::size_t count = std::min(_progress->size(), _slots.size());
    for (std::size_t k = 0; k < count; ++k) {
        const int run = _slots[k];
        if (run < 0) continue;
        const PolygonRun& polygon = _runs[static_cast<std::size_t>(run)];
        for (int v = polygon.Begin; v < polygon.End; ++v) metadata[static_cast<std::size_t>(v)].y = (*_progress)[k];
    }
    // Metadata belongs to the mesh it was read from, so a mesh with another vertex count is left
    // alone.
    if (Engine::Mesh* mesh = _mesh.Get(); mesh && mesh->VertexCount() == static_cast<int>(metadata.size())) mesh->SetNormals(metadata);
}

void Puzzle::Fill(bool isCalculated) {
    if (!_progress) {
        int polygons = 0;
        if (_metadata) polygons = static_cast<int>(_runs.size());
        else if (Engine::Mesh* mesh = Mesh()) polygons = GeometryHelper::GetPolygonsCount(std::span<const Engine::Vector3>(mesh->Normals()));
        _progress = std::make_shared<std::vector<float>>(static_cast<std::size_t>(polygons), 0.0f);
    }
    // With isCalculated true the stored progress is kept and only shown again; with false each
    // entry becomes 1.
    if (!isCalculated) std::fill(_progress->begin(), _progress->end(), 1.0f);
    UpdateProgress();
}

void Puzzle::FillPolygon(int idx) {
    if (!_progress || !_metadata) return;
    if (idx < 1 || idx > static_cast<int>(_progress->size()) || idx > static_cast<int>(_slots.size())) return;
    (*_progress)[static_cast<std::size_t>(idx - 1)] = 1.0f;
    const int run = _slots[static_cast<std::size_t>(idx - 1)];
    // An id without a polygon keeps its 1 in the list but has no vertices to update.
    if (run < 0) return;
    const PolygonRun& polygon = _runs[static_cast<std::size_t>(run)];
    std::vector<Engine::Vector3>& metadata = *_metadata;
    for (int v = polygon.Begin; v < polygon.End; ++v) metadata[static_cast<std::size_t>(v)].y = 1.0f;
    Engine::Mesh* mesh = _mesh.Get();
    // Only this polygon's range is sent: a triangle at vertices 6 to 8 sends 3 normals starting at
    // 6, where UpdateProgress sends them all.
    if (mesh && mesh->VertexCount() == static_cast<int>(metadata.size()))
        mesh->UpdateNormals(polygon.Begin, std::span<const Engine::Vector3>(metadata.data() + polygon.Begin, static_cast<std::size_t>(polygon.Count())));
}

std::vector<float> Puzzle::GetProgress() const {
    std::vector<float> progress;
    if (!_metadata) return progress;
    // One entry per polygon id up to the last polygon found.
    std::size_t count = 0;
    for (std::size_t k = 0; k < _slots.size(); ++k)
        if (_slots[k] >= 0) count = k + 1;
    progress.resize(count, 0.0f);
    // Reads the normals' data and not _progress. One vertex is enough, as a run's vertices are
    // given the same y; slots 0, -1, 1, -1 give three entries, the middle one 0.
    for (std::size_t k = 0; k < count; ++k)
        if (const int run = _slots[k]; run >= 0) progress[k] = (*_metadata)[static_cast<std::size_t>(_runs[static_cast<std::size_t>(run)].Begin)].y;
    return progress;
}

bool Puzzle::IsFullyPainted() const {
    // Without a progress list the puzzle counts as fully painted, although Filled then returns 0.
    if (!_progress) return true;
    // The cast drops the fraction, so 0.99 becomes 0 and still counts as unpainted. An empty list
    // gives true.
    return std::all_of(_progress->begin(), _progress->end(), [](float p) { return static_cast<int>(p) != 0; });
}

int Puzzle::Filled() const {
    if (!_progress) return 0;
    return static_cast<int>(std::count_if(_progress->begin(), _progress->end(), [](float p) { return static_cast<int>(p) == 1; }));
}

// ---- incentres and the wave ----

Engine::Vector2 Puzzle::GetIncenter(int idx) const {
    if (_incenters.empty()) return Engine::Vector2();
    const int last = static_cast<int>(_incenters.size()) - 1;
    // Incentres are stored in vertex order, so this is the polygon's own one when ids run 1, 2, 3
    // along the vertices. Ids out of range are clamped: with 5 entries, 0 gives the first and 9
    // the last.
    return _incenters[static_cast<std::size_t>(std::clamp(idx - 1, 0, last))];
}

Engine::Vector2 Puzzle::GetWorldIncenter(int idx) const {
    if (_incenters.empty()) return Engine::Vector2();
    const Engine::Vector2 local = GetIncenter(idx);
    const Engine::Transform* transform = GetTransform();
    const Engine::Vector3 scale = transform->LossyScale();
    const Engine::Vector3 position = transform->Position();
    // Applies scale and position but no rotation: local (10, 5) at scale 2 and position (100, 0)
    // gives (120, 10).
    return Engine::Vector2(local.x * scale.x + position.x, local.y * scale.y + position.y);
}

void Puzzle::SetWaveCenter(int idx) { SetWaveSource(GetIncenter(idx)); }

void Puzzle::InvokeWave(int idx, const std::function<void()>& onEachFrame) {
    SetWaveSource(GetIncenter(idx));
    if (_wave) {
        // Two running waves would both write _Progress, so the earlier one is stopped first.
        StopCoroutine(_wave);
        _wave = {};
    }
    // An inactive component gets the new source but no animation, and onEachFrame is not called.
    if (IsActiveAndEnabled()) _wave = StartCoroutine(WaveAnimation(onEachFrame));
}

Engine::Routine Puzzle::WaveAnimation(std::function<void()> onEachFrame) {
    float t = 0.0f;
    while (true) {
        SetWaveProgress(t * WAVE_MAX);
        t += Engine::Time::DeltaTime() * kWaveSpeed;
        if (onEachFrame) onEachFrame();
        co_await Engine::NextFrame();
        // Tested after the wait, so onEachFrame runs at least once and the last radius set stays
        // below WAVE_MAX.
        if (t >= 1.0f) break;
    }
}

void Puzzle::StopWave() {
    if (!_wave) return;
    SetWaveSource(Engine::Vector2(NO_WAVE, NO_WAVE));
    // Passing true keeps the painted values and writes them to the mesh again, where false would
    // paint everything.
    Fill(true);
    _wave = {};
}

// The material holds the only copy of the radius, so it is read back from there; without a
// material the result is 0.
float Puzzle::WaveProgress() {
    Engine::Material* material = Material();
    return material ? material->GetFloat("_Progress") : 0.0f;
}

void Puzzle::SetWaveProgress(float radius) {
    if (Engine::Material* material = Material()) material->SetFloat("_Progress", radius);
}

Engine::Vector2 Puzzle::WaveSource() {
    Engine::Material* material = Material();
    if (!material) return Engine::Vector2();
    const Engine::Vector4 v = material->GetVector("_Source");
    return Engine::Vector2(v.x, v.y);
}

void Puzzle::SetWaveSource(const Engine::Vector2& source) {
    if (Engine::Material* material = Material()) material->SetVector("_Source", Engine::Vector4(source.x, source.y, 0.0f, 0.0f));
}

// ---- leaving ----

void Puzzle::FadeOut(float timeToFade, std::shared_ptr<Engine::AnimationCurve> fadeOutCurve) {
    StartCoroutine(FadeRoutine(timeToFade, std::move(fadeOutCurve)));
}

Engine::Routine Puzzle::FadeRoutine(float timeToFade, std::shared_ptr<Engine::AnimationCurve> curve) {
    const float step = Engine::Time::FixedDeltaTime();
    float elapsed = 0.0f;
    std::vector<Engine::Color> colors;
    // The comparison includes equality, so a timeToFade of 0 still gets one pass.
    while (elapsed <= timeToFade) {
        if (Engine::Mesh* mesh = Mesh()) {
            // Falls from 1 to 0, so the curve is read from its right end to its left: with a
            // timeToFade of 2, f is 0.75 after 0.5 s.
            const float f = timeToFade > 0.0f ? 1.0f - elapsed / timeToFade : 0.0f;
            const float alpha = curve ? curve->Evaluate(f) : f;
            // The buffer lives outside the loop so that it can be reused from step to step.
            mesh->GetColors(colors);
            for (Engine::Color& c : colors) c.a = alpha;
            mesh->SetColors(std::span<const Engine::Color>(colors));
        }
        co_await Engine::WaitForSeconds(step);
        elapsed += step;
    }
}

void Puzzle::AnimateOut(const Engine::Vector3& targetPosition, std::shared_ptr<Engine::AnimationCurve> movementCurve, float time) {
    // The target's z is ignored and the tween ends at z = 0 in world space.
    auto move = std::make_shared<Tween::PositionTo>(Engine::Vector3(targetPosition.x, targetPosition.y, 0.0f), time, Engine::Space::World,
                                                    Tween::Axes::All);
    Tween::TransformTargetExtension::RunTween(GetTransform(), std::make_shared<Tween::EaseCurve>(std::move(movementCurve), move));
}

// ---- edge panning ----

void Puzzle::UpdateShiftTimeX() { _shiftingTime.x = std::min(_shiftingTime.x + Engine::Time::DeltaTime(), SHIFT_ACCEL_TIME); }

void Puzzle::UpdateShiftTimeY() { _shiftingTime.y = std::min(_shiftingTime.y + Engine::Time::DeltaTime(), SHIFT_ACCEL_TIME); }

void Puzzle::Update() {
    TransformGestureTarget* target = GestureTarget.Get();
    if (!target) return;
    // Resetting the time makes the next pan ease in from rest again.
    if (HorizontaShift == Horizontal::None) {
        _shiftingTime.x = 0.0f;
        _shifting.x = 0.0f;
    } else {
        UpdateShiftTimeX();
        // Panning left moves the artwork towards +x, which brings its left part into view.
        const float c = HorizontaShift == Horizontal::Left ? MAX_SHIFTING_SPEED : -MAX_SHIFTING_SPEED;
        _shifting.x = Ease::Sine::EaseIn(_shiftingTime.x, 0.0f, c, SHIFT_ACCEL_TIME);
    }
    if (VerticalShift == Vertical::None) {
        _shiftingTime.y = 0.0f;
        _shifting.y = 0.0f;
    } else {
        UpdateShiftTimeY();
        // The vertical ease runs over a full second while its time stops at 0.8 s, so it
        // levels off below the horizontal peak.
        const float c = VerticalShift == Vertical::Up ? -MAX_SHIFTING_SPEED : MAX_SHIFTING_SPEED;
        // A sine ease-in stands at 1 - cos(0.4 * pi), about 0.69, after 0.8 of its length, so
        // vertical panning tops out near 69 % of the maximum.
        _shifting.y = Ease::Sine::EaseIn(_shiftingTime.y, 0.0f, c, 1.0f);
    }
    Engine::Transform* transform = GetTransform();
    transform->SetLocalPosition(transform->LocalPosition() + Engine::Vector3(_shifting.x, _shifting.y, 0.0f));
    // Follows the move, so that the clamp works on the new position.
    target->ClampPosition();
}

// ---- lifecycle ----

void Puzzle::Awake() {
    // A material already on the renderer stands for the one an object template sets.
    if (!_material)
        if (Engine::MeshRenderer* renderer = MeshRenderer()) _material = renderer->SharedMaterial();
    SetDefaultMaterial();
    // Keeps the renderer off until OnEnable or UpdateProgress turns it on.
    if (Engine::MeshRenderer* renderer = MeshRenderer()) renderer->SetEnabled(false);
}

void Puzzle::OnEnable() {
    if (Engine::MeshRenderer* renderer = MeshRenderer()) renderer->SetEnabled(true);
}

void Puzzle::OnDestroy() {
    // Materials are left alone, since the default one may still be in use by other puzzles.
    if (_ownsMesh) Engine::Object::Destroy(_mesh.Get());
}
