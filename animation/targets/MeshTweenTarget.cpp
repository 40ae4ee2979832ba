/*
 * Tweens a mesh by giving all its vertex colours one value. Awake stores the mesh filter once, and
 * both colour calls reach the mesh through OwnMesh(), which throws when that filter is missing.
 */
#include "animation/targets/MeshTweenTarget.h"

#include "common/extensions/ArrayExtensions.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"

void MeshTweenTarget::Awake() { _filter.Reset(GetGameObject()->GetComponent<Engine::MeshFilter>()); }

Engine::Mesh& MeshTweenTarget::OwnMesh() const {
    Engine::MeshFilter* filter = _filter.Get();
    if (!filter)
        throw Engine::NullReferenceException(
            Engine::Format("MeshTweenTarget on game object {0} has no MeshFilter to tween", GetGameObject()->Name()));
    // The filter's per-object copy, made on first access.
    return *filter->Mesh();
}

Engine::Color MeshTweenTarget::Color() const {
    const Engine::Mesh& mesh = OwnMesh();
    // Colours may be held as floats or as bytes; whichever list is filled supplies its first
    // entry, bytes being converted.
    if (!mesh.ColorsFloat().empty()) return mesh.ColorsFloat().front();
    if (!mesh.ColorsBytes().empty()) return Engine::Color(mesh.ColorsBytes().front());
    throw Engine::NullReferenceException(
        Engine::Format("MeshTweenTarget on game object {0}: the mesh has no vertex colours", GetGameObject()->Name()));
}

void MeshTweenTarget::SetColor(const Engine::Color& value) {
    Engine::Mesh& mesh = OwnMesh();
    // Sized by the colours present, not by the vertices: 24 byte colours give 24 entries, none
    // gives an empty span.
    const std::size_t count = mesh.ColorsAreBytes() ? mesh.ColorsBytes().size() : mesh.ColorsFloat().size();
    _fill.resize(count);
    ArrayExtensions::Fill(_fill, value);
    mesh.SetColors(std::span<const Engine::Color>(_fill));
}
