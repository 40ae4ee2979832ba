// The glow of a mesh object: a transparency pulse played twice, then a pause of five seconds,
// repeated for as long as the object lives; drawn by the component's own copy of
// "Materials/PolygonGlow".
#pragma once

#include "engine/routines/Routine.h"
#include "ui/MeshMaterialEffect.h"

// The glow component; subclasses decide when it starts. Material() is the component's own
// copy of "Materials/PolygonGlow".
class BaseGlow : public MeshMaterialEffect {
public:
    static constexpr const char* MATERIAL_PATH = "Materials/PolygonGlow";

    BaseGlow() : MeshMaterialEffect(MATERIAL_PATH) {}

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
};
