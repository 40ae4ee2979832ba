// A tween target that colours a mesh through its vertex colours: every vertex of the object's
// own copy of the mesh gets the tweened colour, so other objects sharing the mesh asset keep
// theirs.
#pragma once

#include <vector>

#include "animation/targets/TweenTarget.h"
#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"

// Tweens the vertex colours of the mesh filter on its object; transform and visibility as the base.
class MeshTweenTarget : public Tween::TweenTarget {
public:
    MeshTweenTarget() = default;

    // Reads the first vertex colour of the filter's own mesh. Throws
    // Engine::NullReferenceException when the object had no mesh filter when the component
    // woke (or it is gone) or when the mesh has no vertex colours.
    Engine::Color Color() const override;
    // Sets every vertex colour the mesh has to `value` (a mesh without vertex colours stays
    // without). Throws as Color() does when the filter is missing.
    void SetColor(const Engine::Color& value) override;

protected:
    void Awake() override;

private:
    Engine::Mesh& OwnMesh() const;

    Engine::Ref<Engine::MeshFilter> _filter;
    // Reused for every write, so a running tween allocates nothing once it has grown.
    std::vector<Engine::Color> _fill;
};
