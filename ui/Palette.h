// The fixed colours of the two themes, and the foreground colours of the current theme.
#pragma once

#include "engine/math/Color.h"

// Static colours; the theme-dependent ones read the player's flag at each call.
class Palette {
public:
    Palette() = delete;

    static constexpr Engine::Color WhiteTransparent{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr Engine::Color DarkBack{0.094f, 0.078f, 0.11f, 1.0f};
    static constexpr Engine::Color DarkColor{0.004f, 0.0f, 0.133f, 1.0f};
    static constexpr Engine::Color LightColor{0.89f, 0.886f, 0.945f, 1.0f};
    static constexpr Engine::Color DarkText{0.118f, 0.118f, 0.118f, 1.0f};

    // The foreground of the current theme: DarkColor in the light theme, else LightColor.
    static Engine::Color ThemeColor();
    // The other one: LightColor in the light theme, else DarkColor.
    static Engine::Color InvertedThemeColor();
};
