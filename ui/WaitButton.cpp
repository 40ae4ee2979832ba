/*
 * Turns the waiting state on and off. SetActiveWaiter keeps the flag, the indicator object and the
 * start and end hooks in step. The requirement that Awake installs reads the same flag through
 * ActiveWaiter.
 */
#include "ui/WaitButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "ui/ButtonWaiter.h"

void WaitButton::Awake() {
    ScaleButton::Awake();
    if (!waiterTransform) waiterTransform = GetTransform();
    // Calling through this keeps the requirement virtual, so an override of OnPressRequirement
    // takes effect.
    PressRequirement = [this] { return OnPressRequirement(); };
}

void WaitButton::SetActiveWaiter(bool value) {
    // A repeated value ends here, so the hooks run on real changes alone.
    if (value == _activeWaiter) return;
    _activeWaiter = value;
    if (value) {
        if (!_waiter) {
            // If creation fails, the button still counts as waiting and OnStartWaiter still runs,
            // without an indicator.
            if (Engine::GameObject* waiter = CreateWaiter()) {
                _waiter = waiter;
                waiter->GetTransform()->SetParent(waiterTransform.Get(), true);
                waiter->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -0.2f));
                if (auto* dots = waiter->GetComponent<ButtonWaiter>()) {
                    dots->SetLayer(GetGameObject()->Layer());
                } else {
                    waiter->SetLayer(GetGameObject()->Layer());
                }
            }
        }
        OnStartWaiter(EventArgs::Empty);
    } else {
        if (Engine::GameObject* waiter = _waiter.Get()) Engine::Object::Destroy(waiter);
        _waiter = nullptr;
        OnEndWaiter(EventArgs::Empty);
    }
}

Engine::GameObject* WaitButton::CreateWaiter() {
    Engine::Template* prefab = Engine::Template::Find(WAITER_PREFAB);
    if (!prefab) {
        Engine::Debug::LogError(std::string("WaitButton: the template \"") + WAITER_PREFAB + "\" is missing");
        return nullptr;
    }
    return Engine::GameObject::Instantiate(prefab);
}
