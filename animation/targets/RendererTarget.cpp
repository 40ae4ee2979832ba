/*
 * Tweens the colour of the material that the object's renderer shares with others. Target() caches
 * the renderer, while Source() checks renderer and material separately, so the error tells which
 * one is absent.
 */
#include "animation/targets/RendererTarget.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"

namespace Tween {

Engine::Renderer* RendererTarget::Target() const {
    if (Engine::Renderer* cached = _target.Get()) return cached;
    _target.Reset(GetGameObject()->GetComponent<Engine::Renderer>());
    return _target.Get();
}

Engine::Material& RendererTarget::Source() const {
    Engine::Renderer* renderer = Target();
    if (!renderer)
        throw Engine::NullReferenceException(
            Engine::Format("RendererTarget on game object {0} has no Renderer to tween", GetGameObject()->Name()));
    // Only the renderer is remembered. The material is asked for on each access, so one assigned
    // during a tween is used from the next step.
    Engine::Material* material = renderer->SharedMaterial();
    if (!material)
        throw Engine::NullReferenceException(
            Engine::Format("RendererTarget on game object {0} has a Renderer without a material", GetGameObject()->Name()));
    return *material;
}

Engine::Color RendererTarget::Color() const { return Source().GetColor(); }

void RendererTarget::SetColor(const Engine::Color& value) { Source().SetColor(value); }

} // namespace Tween
