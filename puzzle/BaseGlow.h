// The glow of a mesh object: a transparency pulse played twice, then a pause of five seconds,
// repeated for as long as the object lives; drawn by the component's own copy of
// "Materials/PolygonGlow".
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

// The glow component; subclasses decide when it starts.
class BaseGlow : public Engine::MonoBehaviour {
public:
    static constexpr const char* MATERIAL_PATH = "Materials/PolygonGlow";

    // Editor value: the renderer that shows the effect.
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;

    // The component's own copy of "Materials/PolygonGlow", made on first use; null (logged)
    // when neither the material nor its shader can be found.
    Engine::Material* Material();

    // "_Alpha" = value.
    void SetGlow(float value);
    // "_Alpha" = Quart ease-in of (t, a, b, d) up to t = 0.3 d, Quad ease-out after; values
    // outside 0..1 are written as they are.
    void SetGlow(float t, float a, float b, float d);

    // Runs Glow, which never ends.
    Engine::Routine StartEffect();
    // Two pulses of 0.7 s, "_Alpha" 0, a pause of more than 5 s, and again, for ever.
    Engine::Routine Glow();

    // Shader property identifier of "_Alpha", looked up once.
    static int GlowId();

protected:
    // The renderer draws with the component's own material.
    void Awake() override;
    // The material the component made goes with it.
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Material> _material;
};
