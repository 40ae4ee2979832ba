// The base of every element with a light and a night look: it follows the player's theme
// flag through Player::LightModeChanged from the moment it wakes until it is destroyed.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

// A themed element; subclasses apply the current theme in Switch.
class UIThemeSwitchable : public Engine::MonoBehaviour {
public:
    // The length in seconds of an animated theme change.
    static constexpr float SWITCH_TIME = 1.0f;

    // The colour in the light theme.
    Engine::Color normalColor = Engine::Color(0, 0, 0, 1);
    // The colour in the night theme.
    Engine::Color nightColor = Engine::Color(1, 1, 1, 1);

    // Applies the current theme to the element; the base does nothing.
    virtual void Switch() {}

    // Whether the player's theme is the light one.
    static bool IsLightMode();
    // normalColor in the light theme, nightColor in the night theme, read afresh.
    Engine::Color ThemeColor() const { return IsLightMode() ? normalColor : nightColor; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnThemeChanged() { Switch(); }
    bool _subscribed = false;
};
