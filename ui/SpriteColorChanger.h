// Keeps a sprite's colour equal to its own colour field every frame, so animations of the
// field colour the sprite.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

// The colour relay.
class SpriteColorChanger : public Engine::MonoBehaviour {
public:
    // Editor values (Color is also driven by animations).
    Engine::Ref<Engine::SpriteRenderer> Sprite;
    Engine::Color Color = Engine::Color::White();

protected:
    void Update() override;
};
