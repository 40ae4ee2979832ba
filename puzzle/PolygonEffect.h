// The shared body of the effects over one triangle of a sphere piece (the glare and the
// glow): the object template that wires a mesh filter, a mesh renderer and the component, and
// the creation of an effect over a piece with its own one-triangle copy of the piece's mesh.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

class Polygon;

namespace Engine {
class Transform;
} // namespace Engine

// A TBase effect (a mesh effect component) placed over a piece. TSelf is the effect class,
// whose TEMPLATE names its object template; MakeMesh makes its mesh from the piece's.
template <class TSelf, class TBase, Engine::Mesh* (*MakeMesh)(const Engine::Mesh&)>
class PolygonEffect : public TBase {
public:
    // Editor value: the object's mesh filter.
    Engine::Ref<Engine::MeshFilter> _meshFilter;

    // Registers the object template (renderer, filter and the component wired). Called once
    // at start-up; calling it again replaces the builder.
    static void RegisterTemplate();

    // A new effect under `parent` at the world position (targetPosition, -1) over the first
    // triangle of the piece's mesh. Null, with an error, when the template is missing or the
    // piece has no mesh.
    static TSelf* Create(Engine::Transform* parent, Polygon* polygon, const Engine::Vector2& targetPosition);

protected:
    // The mesh made by Create goes with the effect.
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Mesh> _ownMesh;
};
