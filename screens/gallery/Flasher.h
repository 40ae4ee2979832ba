// A full-screen flash in the theme's colour, for the gallery's camera.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class SpriteRenderer;
}

namespace Korrimond {

// The flash component.
class Flasher : public Engine::MonoBehaviour {
public:
    static constexpr float FLASH_IN_TIME = 0.2f;
    static constexpr float FLASH_OUT_TIME = 0.7f;
    // The flash sprite's scale while it shows.
    static constexpr float FLASH_SCALE = 3.0f;

    Engine::Ref<Engine::SpriteRenderer> FlashSprite;

    // Stops a running flash, then flashes in over 0.2 s (white at 0.9 in the light theme, the
    // dark back in the night theme) and out over 0.7 s, and switches the sprite off.
    void Flash();
};

} // namespace Korrimond
