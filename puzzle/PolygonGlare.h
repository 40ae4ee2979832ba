// The glare over one triangle of a sphere piece: made from its object template, it plays once
// and removes itself.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/MeshFilter.h"
#include "ui/BaseGlare.h"

class Polygon;

namespace Engine {
class Transform;
} // namespace Engine

// A glare that plays its effect when it starts and then destroys its own object.
class PolygonGlare : public BaseGlare {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Gameplay/PolygonGlare";

    // Editor value: the object's mesh filter.
    Engine::Ref<Engine::MeshFilter> _meshFilter;

    // Registers the object template (renderer, filter and the component wired). Called once
    // at start-up; calling it again replaces the builder.
    static void RegisterTemplate();

    // A new glare under `parent` at the world position (targetPosition, -1) over the first
    // triangle of the piece's mesh (UVs across the triangle's box). Null, with an error, when
    // the template is missing or the piece has no mesh.
    static PolygonGlare* Create(Engine::Transform* parent, Polygon* polygon, const Engine::Vector2& targetPosition);

protected:
    void Start() override;
    // The one-triangle mesh made by Create goes with the glare.
    void OnDestroy() override;

private:
    Engine::Routine PlayAndRemove();

    Engine::Ref<Engine::Mesh> _ownMesh;
};
