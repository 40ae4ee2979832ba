// The glow over one triangle of a sphere piece: made from its object template, it pulses
// until its object is destroyed.
#pragma once

#include "puzzle/BaseGlow.h"
#include "puzzle/PolygonEffect.h"
#include "puzzle/Utils.h"

// A glow that starts its never-ending effect when it starts. Create gives it the piece's
// first triangle with the piece's own UVs.
class PolygonGlow : public PolygonEffect<PolygonGlow, BaseGlow, &Utils::CreateMeshClone> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Gameplay/PolygonGlow";

protected:
    void Start() override;
};

extern template class PolygonEffect<PolygonGlow, BaseGlow, &Utils::CreateMeshClone>;
