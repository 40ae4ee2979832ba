/*
 * Binds to the button on the same object at wake-up, passes three of its events on, and unbinds on
 * destruction if that button still exists.
 */
#include "ui/ButtonHandler.h"

#include "ui/Button.h"

void ButtonHandler::Awake() {
    // A set reference means the handlers are already added; adding them again would forward each
    // event twice.
    if (_button) return;
    Button* button = GetComponent<Button>();
    if (!button) return;
    _button = button;
    button->OnPressed.Add({this, &ButtonHandler::ForwardPressed});
    button->OnPressEffect.Add({this, &ButtonHandler::ForwardPressEffect});
    button->OnReleaseEffect.Add({this, &ButtonHandler::ForwardReleaseEffect});
}

void ButtonHandler::OnDestroy() {
    if (Button* button = _button.Get()) {
        button->OnPressed.Remove({this, &ButtonHandler::ForwardPressed});
        button->OnPressEffect.Remove({this, &ButtonHandler::ForwardPressEffect});
        button->OnReleaseEffect.Remove({this, &ButtonHandler::ForwardReleaseEffect});
    }
}
