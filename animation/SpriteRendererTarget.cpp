/*
 * Supplies the tint to colour tweens. Color and SetColor share the checked access in Source, which
 * relies on Target's remembered lookup.
 */
#include "animation/SpriteRendererTarget.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"

namespace Tween {

Engine::SpriteRenderer* SpriteRendererTarget::Target() const {
    // Saves a component search on each step; a destroyed renderer reads as null here and leads to
    // a new lookup.
    if (Engine::SpriteRenderer* cached = _target.Get()) return cached;
    _target.Reset(GetGameObject()->GetComponent<Engine::SpriteRenderer>());
    return _target.Get();
}

Engine::SpriteRenderer& SpriteRendererTarget::Source() const {
    Engine::SpriteRenderer* sprite = Target();
    if (!sprite)
        throw Engine::NullReferenceException(
            Engine::Format("SpriteRendererTarget on game object {0} has no SpriteRenderer to tween", GetGameObject()->Name()));
    return *sprite;
}

Engine::Color SpriteRendererTarget::Color() const { return Source().GetColor(); }

void SpriteRendererTarget::SetColor(const Engine::Color& value) { Source().SetColor(value); }

} // namespace Tween
