// One piece of the sphere: a small mesh of one colour made from one polygon of the artwork,
// a child of the turning sphere transform. On every fill-progress event of the sphere it
// turns back to face the picture plane, keeping only a twist about the viewing axis.
#pragma once

#include "engine/gestures/TransformGesture.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "progress/StatisticsManager.h"
#include "puzzle/PolygonData.h"
#include "puzzle/PolygonsMovementSettings.h"

// The piece component. The template sets filter, meshRenderer (and rectTransform when the
// piece has one); without them the piece looks them up on its own object.
class Polygon final : public Engine::MonoBehaviour {
public:
    static constexpr float CHANGE_POSITION_TIME_DELTA = 0.016f;
    static constexpr const char* POLYGON_SHADER = "Unlit/Texture";
    static constexpr const char* SHADOW_KEYWORD = "DRAW_SHADOW";
    static constexpr float WIDTH = 220.0f;
    static constexpr float HEIGHT = 350.0f;
    static const Engine::Vector3 ZERO_POSITION;

    // Editor values.
    Engine::Ref<Engine::RectTransform> rectTransform;
    float fadeCoefficient = 0.0f;
    bool synchonizeZ = false;
    std::string polygonTrailEffectName;
    // Never set and not read; kept with the template's values.
    float startTrailWidth = 0.0f;
    Engine::Ref<Engine::MeshFilter> filter;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;

    // Builds the piece once: the material (when given), the mesh, its size, the key and the
    // scale. Does nothing when the piece already has a mesh.
    void Init(const PolygonData& data, float maxScale, const Engine::Vector2& polygonIndex, Engine::Material* material);

    // A new mesh of one polygon: its corners, one colour, its texture coordinates (when there
    // is one per corner) and normals (Idx, 1, 1). Four corners take the artwork's quad order
    // (v0 bottom left, v1 bottom right, v2 top left, v3 top right: 0, 2, 1, 2, 3, 1); any
    // other count of three or more is a fan from corner 0 in the same turning sense. Fewer
    // than three corners give a mesh without triangles, with a warning.
    static Engine::Mesh* CreateMeshPolygon(const PolygonData& data);

    // Stores the z twist the piece takes on progress events while not synchronised;
    // zDifference has no effect.
    void OnRotationChanged(float zDifference, float additionalRotation);
    // Enables or disables the global shader keyword "DRAW_SHADOW".
    static void SetGlobalShadow(bool enabled);
    // Material = DefaultMaterial, also on the renderer.
    void SetDefaultMaterial();

    // The handler of SphereObject::OnProgressChanged (its arguments are not used): world
    // rotation identity, then the local Euler z replaced by the piece's own z while
    // synchronised, else by the stored twist.
    void Gameplay_OnProgressChanged(float z, Engine::Vector3 currentProgress);

    // Properties.
    Engine::TransformGesture* Gesture() const { return gesture.Get(); }
    void SetGesture(Engine::TransformGesture* value) { gesture = value; }
    const Engine::Vector3& Position() const { return position; }
    void SetPosition(const Engine::Vector3& value) { position = value; }
    // The mesh; when none is held, the shared mesh of the filter, kept.
    Engine::Mesh* Mesh();
    Engine::MeshRenderer* MeshRenderer() const { return meshRenderer.Get(); }
    const Engine::Vector2& Size() const { return size; }
    const Engine::Vector2& PolygonIndex() const { return polygonIndex; }
    Engine::Vector2 ScaledSize() const { return size * scale; }
    float Scale() const { return scale; }
    bool SynchonizeZ() const { return synchonizeZ; }
    void SetSynchonizeZ(bool value) { synchonizeZ = value; }
    const Engine::Vector3& StartPositionOnResult() const { return startPositionOnResult; }
    void SetStartPositionOnResult(const Engine::Vector3& value) { startPositionOnResult = value; }
    float AdditionalRotationZValue() const { return additionalRotationZValue; }
    // Read: sets the default material first when none is set.
    Engine::Material* Material();
    void SetMaterial(Engine::Material* value);
    // Made on first use with the shader "Unlit/Texture".
    Engine::Material* DefaultMaterial();
    StatisticsManager* CachedStatisticsManager();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::TransformGesture> gesture;
    Engine::Vector3 position = ZERO_POSITION;
    Engine::Ref<Engine::Mesh> mesh;
    // The mesh this piece made (destroyed with it), as opposed to a template's shared one.
    bool ownsMesh = false;
    Engine::Ref<Engine::Material> defaultMaterial;
    Engine::Ref<Engine::Material> material;
    float scale = 1.0f;
    float additionalRotationZValue = 1.0f;
    Engine::Vector2 size;
    Engine::Ref<StatisticsManager> cachedStatisticsManager;
    Engine::Ref<PolygonsMovementSettings> movementSettings;
    Engine::Vector2 polygonIndex;
    Engine::Vector3 startPositionOnResult;
};
