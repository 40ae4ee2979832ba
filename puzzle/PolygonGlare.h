// The glare over one triangle of a sphere piece: made from its object template, it plays once
// and removes itself.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/MeshFilter.h"
#include "engine/routines/Routine.h"
#include "puzzle/PolygonEffect.h"
#include "puzzle/Utils.h"
#include "ui/BaseGlare.h"

// A glare that plays its effect when it starts and then destroys its own object. Create
// gives it the piece's first triangle with UVs across the triangle's box.
class PolygonGlare : public PolygonEffect<PolygonGlare, BaseGlare, &Utils::CreateMeshWithUV> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Gameplay/PolygonGlare";

protected:
    void Start() override;

private:
    Engine::Routine PlayAndRemove();
};

extern template class PolygonEffect<PolygonGlare, BaseGlare, &Utils::CreateMeshWithUV>;
