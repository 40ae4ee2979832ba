/*
 * Builds a piece's mesh from its polygon data, fits a scale to a fixed box and keeps the piece's
 * orientation in step with the sphere. Init works only while neither the piece nor its filter has
 * a mesh. While enabled, the piece listens to the progress event, whose handler sets its local
 * angles from the parent's rotation. That parent-dependent part is computed once per rotation and
 * shared by all pieces.
 */
#include "puzzle/Polygon.h"

#include <algorithm>
#include <vector>

#include "common/helpers/CustomDebug.h"
#include "engine/math/Color.h"
#include "engine/math/EulerAnglesZ.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "puzzle/SphereObject.h"

const Engine::Vector3 Polygon::ZERO_POSITION(-1700.0f, 1500.0f, 0.0f);

namespace {

// The local Euler angles a child takes when its world rotation becomes identity: those of
// the inverse of its parent's world rotation. Every piece of a sphere shares the parent, so
// the last answer is kept (a memo of a pure function of the rotation, main thread only).
Engine::Vector3 FacingEuler(const Engine::Transform* parent) {
    struct Memo {
        bool valid = false;
        Engine::Quaternion parent;
        Engine::Vector3 euler;
    };
    static Memo memo;
    if (!parent) return Engine::Vector3();
    const Engine::Quaternion rotation = parent->Rotation();
    if (!memo.valid || rotation.x != memo.parent.x || rotation.y != memo.parent.y || rotation.z != memo.parent.z ||
        rotation.w != memo.parent.w) {
        // World rotation is parent times local, so identity needs the parent's inverse: a parent
        // turned 30 degrees about y asks for 30 degrees back.
        Engine::Quaternion local = Engine::Quaternion::Inverse(rotation);
        local.Normalize();
        memo = {true, rotation, local.EulerAngles()};
    }
    return memo.euler;
}

} // namespace

void Polygon::Awake() {
    if (!filter) filter = GetComponent<Engine::MeshFilter>();
    if (!meshRenderer) meshRenderer = GetComponent<Engine::MeshRenderer>();
    // A mesh taken over here leaves ownsMesh false, so OnDestroy spares it, and a later Init
    // returns at once.
    if (Engine::MeshFilter* f = filter.Get()) mesh = f->SharedMesh();
}

void Polygon::OnEnable() {
    SphereObject::OnProgressChanged().Add(Engine::Delegate<void(float, Engine::Vector3)>(this, &Polygon::Gameplay_OnProgressChanged));
}

void Polygon::OnDisable() {
    // Must name the same object and method as the Add in OnEnable, or the subscription stays.
    SphereObject::OnProgressChanged().Remove(Engine::Delegate<void(float, Engine::Vector3)>(this, &Polygon::Gameplay_OnProgressChanged));
}

void Polygon::OnDestroy() {
    if (ownsMesh && mesh) Engine::Object::Destroy(mesh.Get());
    // A material passed in through Init or SetMaterial is not destroyed here; it stays with
    // whoever supplied it.
    if (defaultMaterial) Engine::Object::Destroy(defaultMaterial.Get());
}

void Polygon::Init(const PolygonData& data, float maxScale, const Engine::Vector2& index, Engine::Material* withMaterial) {
    if (Mesh()) return;
    if (withMaterial) SetMaterial(withMaterial);
    mesh = CreateMeshPolygon(data);
    ownsMesh = true;
    if (Engine::MeshFilter* f = filter.Get()) f->SetSharedMesh(mesh.Get());
    Engine::Vector3 bounds = mesh->Bounds().Size();
    size = Engine::Vector2(bounds.x, bounds.y);
    polygonIndex = index;
    // Fits the width, then the height if that still overflows, and clamps last. A 100 x 200 piece
    // gets 2.2, which makes it 440 high, so 1.75; a maxScale of 1.5 then wins. The lower limit can
    // exceed the box: a width of 1000 gives 0.22, raised to 0.5.
    scale = WIDTH / size.x;
    if (size.y * scale > HEIGHT) scale = HEIGHT / size.y;
    scale = Engine::Mathf::Clamp(scale, 0.5f, maxScale);
    if (Engine::RectTransform* rect = rectTransform.Get()) rect->SetSizeDelta(size);
}

Engine::Mesh* Polygon::CreateMeshPolygon(const PolygonData& data) {
    const int n = static_cast<int>(data.Vertices.size());
    Engine::Mesh* result = Engine::Mesh::Create("Polygon" + std::to_string(data.Idx));
    result->SetVertices(std::span<const Engine::Vector3>(data.Vertices));
    std::vector<int> triangles;
    if (n == 4) {
        // Quad corners run in rows, not around the outline; a fan from corner 0 would overlap
        // itself and leave a gap.
        triangles = {0, 2, 1, 2, 3, 1};
    } else if (n >= 3) {
        triangles.reserve(static_cast<std::size_t>(n - 2) * 3);
        // Five corners give (0, 2, 1), (0, 3, 2) and (0, 4, 3), which needs corners listed around
        // the outline.
        for (int i = 1; i + 1 < n; ++i) {
            triangles.push_back(0);
            triangles.push_back(i + 1);
            triangles.push_back(i);
        }
    } else {
        CustomDebug::LogWarningFormat("Polygon: polygon {0} has {1} corners, too few for a triangle", data.Idx, n);
    }
    result->SetTriangles(std::move(triangles));
    result->SetColors32(std::vector<Engine::Color32>(static_cast<std::size_t>(n), Engine::Color32(data.Color)));
    if (static_cast<int>(data.Uvs.size()) == n) result->SetUv(std::span<const Engine::Vector2>(data.Uvs));
    // The normal carries data rather than a direction: each corner of polygon 7 gets (7, 1, 1).
    result->SetNormals(std::vector<Engine::Vector3>(static_cast<std::size_t>(n), Engine::Vector3(static_cast<float>(data.Idx), 1.0f, 1.0f)));
    // Init reads the size from these bounds, so they must be current on return.
    result->RecalculateBounds();
    return result;
}

// Only stores the value; it shows at the next progress event. Until the first call the twist is
// the field's initial 1 degree.
void Polygon::OnRotationChanged(float, float additionalRotation) { additionalRotationZValue = additionalRotation; }

void Polygon::SetGlobalShadow(bool enabled) {
    if (enabled) Engine::Shader::EnableKeyword(SHADOW_KEYWORD);
    else Engine::Shader::DisableKeyword(SHADOW_KEYWORD);
}

void Polygon::SetDefaultMaterial() { SetMaterial(DefaultMaterial()); }

void Polygon::Gameplay_OnProgressChanged(float, Engine::Vector3) {
    // World rotation identity, then the local Euler z replaced: the local angles of a world
    // identity come from the parent alone, and the own z is read back only when it is kept.
    Engine::Transform* transform = GetTransform();
    Engine::Vector3 euler = FacingEuler(transform->Parent());
    euler.z = synchonizeZ ? Engine::EulerAnglesZ(transform->LocalRotation()) : additionalRotationZValue;
    transform->SetLocalEulerAngles(euler);
}

Engine::Mesh* Polygon::Mesh() {
    if (!mesh)
        if (Engine::MeshFilter* f = filter.Get()) mesh = f->SharedMesh();
    return mesh.Get();
}

// Reading can change what is drawn, since the fallback also goes onto the renderer.
Engine::Material* Polygon::Material() {
    if (!material) SetDefaultMaterial();
    return material.Get();
}

void Polygon::SetMaterial(Engine::Material* value) {
    material = value;
    if (Engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetSharedMaterial(value);
}

Engine::Material* Polygon::DefaultMaterial() {
    if (!defaultMaterial) defaultMaterial = Engine::Material::Create(POLYGON_SHADER);
    return defaultMaterial.Get();
}

StatisticsManager* Polygon::CachedStatisticsManager() {
    if (!cachedStatisticsManager) cachedStatisticsManager = StatisticsManager::Instance();
    return cachedStatisticsManager.Get();
}
