// Forwards a button's press and effect events to argument-less event lists that scenes wire.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "ui/EventArgs.h"

class Button;

// On the object of a Button; binds to it when it wakes. OnRequirementFail is not forwarded.
class ButtonHandler : public Engine::MonoBehaviour {
public:
    Engine::Event<> OnPressed;
    Engine::Event<> OnPressEffect;
    Engine::Event<> OnReleaseEffect;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ForwardPressed(Button*, const EventArgs&) { OnPressed.Invoke(); }
    void ForwardPressEffect(Button*, const EventArgs&) { OnPressEffect.Invoke(); }
    void ForwardReleaseEffect(Button*, const EventArgs&) { OnReleaseEffect.Invoke(); }

    Engine::Ref<Button> _button;
};
