// The glare of a mesh object: a shine pulse that briefly swells the object and brightens it,
// followed by a sweep across it, drawn by the component's own copy of "Materials/PolygonGlare".
#pragma once

#include "engine/routines/Routine.h"
#include "ui/MeshMaterialEffect.h"

// The glare component; subclasses decide when it plays. Material() is the component's own
// copy of "Materials/PolygonGlare".
class BaseGlare : public MeshMaterialEffect {
public:
    static constexpr const char* MATERIAL_PATH = "Materials/PolygonGlare";

    BaseGlare() : MeshMaterialEffect(MATERIAL_PATH) {}

    // The whole glare: the shine pulse, started on its own, and 0.1 s later the sweep, which
    // this routine waits for.
    Engine::Routine StartEffect();
    // The shine pulse: "_Shine" and the local scale follow sin(pi t) for t from 0 to 1 at six
    // per second; ends at scale (1, 1, 1) and "_Shine" 0.
    Engine::Routine Shine();
    // The sweep: "_Offset" runs from 1 down to -1 at six per second and ends at -1.
    Engine::Routine Glare();

    // Shader property identifiers of "_Offset" and "_Shine", looked up once.
    static int OffsetId();
    static int ShineId();

protected:
    // Hides the glare until it is played.
    void OnEnable() override;

private:
    void SetValue(int id, float value);
};
