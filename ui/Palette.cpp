/*
 * Picks between two fixed colours by the theme flag, asked on every call.
 */
#include "ui/Palette.h"

#include "ui/UIThemeSwitchable.h"

Engine::Color Palette::ThemeColor() { return UIThemeSwitchable::IsLightMode() ? DarkColor : LightColor; }

Engine::Color Palette::InvertedThemeColor() { return UIThemeSwitchable::IsLightMode() ? LightColor : DarkColor; }
