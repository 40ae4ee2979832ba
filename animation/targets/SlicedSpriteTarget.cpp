/*
 * Tweens the tint and size of a sliced sprite. All four accessors go through Source(), which
 * throws whenever Target() returns null, be it for a missing renderer or for another draw mode.
 */
#include "animation/targets/SlicedSpriteTarget.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"

namespace Tween {

Engine::SpriteRenderer* SlicedSpriteTarget::Target() const {
    Engine::SpriteRenderer* sprite = _target.Get();
    if (!sprite) {
        _target.Reset(GetGameObject()->GetComponent<Engine::SpriteRenderer>());
        sprite = _target.Get();
    }
    // The mode is tested on every call, not just at lookup: a cached renderer switched away from
    // sliced yields null, and is returned again once switched back.
    return sprite && sprite->DrawMode() == Engine::SpriteDrawMode::Sliced ? sprite : nullptr;
}

Engine::SpriteRenderer& SlicedSpriteTarget::Source() const {
    Engine::SpriteRenderer* sprite = Target();
    if (!sprite)
        throw Engine::NullReferenceException(Engine::Format(
            "SlicedSpriteTarget on game object {0} has no sliced SpriteRenderer to tween", GetGameObject()->Name()));
    return *sprite;
}

Engine::Color SlicedSpriteTarget::Color() const { return Source().GetColor(); }

void SlicedSpriteTarget::SetColor(const Engine::Color& value) { Source().SetColor(value); }

Engine::Vector2 SlicedSpriteTarget::Dimensions() const { return Source().Size(); }

void SlicedSpriteTarget::SetDimensions(const Engine::Vector2& value) { Source().SetSize(value); }

} // namespace Tween
