// The game's dim layers behind dialogs: a sprite that fades between a shown and a hidden
// colour. DialogShadeExt takes its colours from the theme and fades in unscaled time;
// SolidColorShade has one authored colour and follows the tween manager's default time.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "framework/dialogs/DialogShade.h"

namespace Engine {
class SpriteRenderer;
}
namespace Tween {
class BaseTween;
}

// A shade with a light-theme and a night-theme pair of colours, taken when a fade starts.
class DialogShadeExt : public Cairn::DialogShade {
public:
    static constexpr float TRANSITION_TIME = 0.4f;

    Engine::Ref<Engine::SpriteRenderer> Shade;
    Engine::Color _activeNormalColor = Engine::Color(0, 0, 0, 0.6f);
    Engine::Color _hidedNormalColor = Engine::Color(0, 0, 0, 0);
    Engine::Color _activeNightColor = Engine::Color(0, 0, 0, 0.8f);
    Engine::Color _hidedNightColor = Engine::Color(0, 0, 0, 0);

    Engine::Color ActiveColor() const;
    Engine::Color HidedColor() const;

    // Fades in (or out, deactivating the sprite's object at the end); false, doing nothing,
    // when the shade already is in that state.
    bool Show() override;
    bool Hide() override;

protected:
    void Awake() override;

private:
    std::shared_ptr<Tween::BaseTween> _transition;
};

// A shade of one colour: the sprite's authored colour when shown, the same with alpha 0
// when hidden.
class SolidColorShade : public Cairn::DialogShade {
public:
    static constexpr float TRANSITION_TIME = 0.4f;

    Engine::Ref<Engine::SpriteRenderer> Shade;

    bool Show() override;
    bool Hide() override;

    const Engine::Color& ActiveColorValue() const { return _activeColor; }
    const Engine::Color& HidedColorValue() const { return _hidedColor; }

protected:
    void Awake() override;

private:
    Engine::Color _activeColor;
    Engine::Color _hidedColor;
    std::shared_ptr<Tween::BaseTween> _transition;
};
