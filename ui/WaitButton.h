// A scale button that can show a waiting indicator on itself; while it waits a tap counts as
// a press, otherwise as a failed requirement.
#pragma once

#include "engine/core/Object.h"
#include "ui/ScaleButton.h"

namespace Engine {
class GameObject;
}
class ButtonWaiter;

class WaitButton : public ScaleButton {
public:
    // The template of the indicator that CreateWaiter instantiates.
    static constexpr const char* WAITER_PREFAB = "Prefabs/Subscribe/ButtonWaiter";

    // Where the indicator is placed; empty means the button's own transform (filled at wake-up).
    Engine::Ref<Engine::Transform> waiterTransform;

    virtual bool ActiveWaiter() const { return _activeWaiter; }
    // A change shows the indicator (made once, at (0, 0, -0.2) under waiterTransform on the
    // button's layer) and calls OnStartWaiter, or destroys it and calls OnEndWaiter.
    virtual void SetActiveWaiter(bool value);
    // Instantiates WAITER_PREFAB; null, with an error, when the template is missing.
    virtual Engine::GameObject* CreateWaiter();
    virtual void OnStartWaiter(const EventArgs&) {}
    virtual void OnEndWaiter(const EventArgs&) {}
    // The press requirement: whether the indicator shows.
    virtual bool OnPressRequirement() { return ActiveWaiter(); }

    // The indicator's object while it is shown.
    Engine::GameObject* Waiter() const { return _waiter.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> _waiter;
    bool _activeWaiter = false;
};
