// The glare of a mesh object: a shine pulse that briefly swells the object and brightens it,
// followed by a sweep across it, drawn by the component's own copy of "Materials/PolygonGlare".
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

// The glare component; subclasses decide when it plays.
class BaseGlare : public Engine::MonoBehaviour {
public:
    static constexpr const char* MATERIAL_PATH = "Materials/PolygonGlare";

    // Editor value: the renderer that shows the effect.
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;

    // The component's own copy of "Materials/PolygonGlare", made on first use; null (logged)
    // when neither the material nor its shader can be found.
    Engine::Material* Material();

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
    // The renderer draws with the component's own material.
    void Awake() override;
    // Hides the glare until it is played.
    void OnEnable() override;
    // The material the component made goes with it.
    void OnDestroy() override;

private:
    void SetValue(int id, float value);

    Engine::Ref<Engine::Material> _material;
};
