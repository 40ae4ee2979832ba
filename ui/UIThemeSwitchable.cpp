/*
 * Keeps an element subscribed to theme changes from Awake until OnDestroy.
 */
#include "ui/UIThemeSwitchable.h"

#include "storage/savedata/Player.h"

bool UIThemeSwitchable::IsLightMode() {
    return Player::Instance().LightMode();
}

void UIThemeSwitchable::Awake() {
    if (_subscribed) return;
    Player::LightModeChanged().Add({this, &UIThemeSwitchable::OnThemeChanged});
    _subscribed = true;
}

void UIThemeSwitchable::OnDestroy() {
    if (!_subscribed) return;
    // Must name the same object and method pair that Awake added.
    Player::LightModeChanged().Remove({this, &UIThemeSwitchable::OnThemeChanged});
    _subscribed = false;
}
