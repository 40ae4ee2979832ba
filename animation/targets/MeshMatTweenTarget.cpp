/*
 * Tweens the colour of a material that Awake fetches once. Reads and writes both go through
 * Source(), which never searches again, so a renderer added after Awake is not picked up.
 */
#include "animation/targets/MeshMatTweenTarget.h"

#include "engine/core/Format.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace {
// The static resolves the property name on the first call and reuses the id afterwards.
int ColorId() {
    static const int id = Engine::Shader::PropertyToID("_Color");
    return id;
}
} // namespace

void MeshMatTweenTarget::Awake() {
    // Taking the renderer's Material() makes its per-object instance now, not mid-tween.
    if (auto* renderer = GetGameObject()->GetComponent<Engine::MeshRenderer>()) _material.Reset(renderer->Material());
}

Engine::Material& MeshMatTweenTarget::Source() const {
    Engine::Material* material = _material.Get();
    // Tested on every access, since the material can be destroyed between two steps.
    if (!material)
        throw Engine::NullReferenceException(
            Engine::Format("MeshMatTweenTarget on game object {0} has no MeshRenderer material to tween", GetGameObject()->Name()));
    return *material;
}

Engine::Color MeshMatTweenTarget::Color() const { return Source().GetColor(ColorId()); }

void MeshMatTweenTarget::SetColor(const Engine::Color& value) { Source().SetColor(ColorId(), value); }
