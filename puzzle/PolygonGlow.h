// The glow over one triangle of a sphere piece: made from its object template, it pulses
// until its object is destroyed.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/MeshFilter.h"
#include "puzzle/BaseGlow.h"

class Polygon;

namespace Engine {
class Transform;
} // namespace Engine

// A glow that starts its never-ending effect when it starts.
class PolygonGlow : public BaseGlow {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Gameplay/PolygonGlow";

    // Editor value: the object's mesh filter.
    Engine::Ref<Engine::MeshFilter> _meshFilter;

    // Registers the object template (renderer, filter and the component wired). Called once
    // at start-up; calling it again replaces the builder.
    static void RegisterTemplate();

    // A new glow under `parent` at the world position (targetPosition, -1) over the first
    // triangle of the piece's mesh (the piece's own UVs). Null, with an error, when the
    // template is missing or the piece has no mesh.
    static PolygonGlow* Create(Engine::Transform* parent, Polygon* polygon, const Engine::Vector2& targetPosition);

protected:
    void Start() override;
    // The one-triangle mesh made by Create goes with the glow.
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Mesh> _ownMesh;
};
