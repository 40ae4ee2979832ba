/*
 * Blocks the picture's zoom input, gives it back after a delay, and closes the overlay once the
 * player has scaled. ShowOver fills in the gesture target and the callback, Start switches the
 * target's collider off, and ScaleAction switches it on and subscribes Exit to OnScaled. Exit and
 * OnDestroy both unsubscribe, and the flags _subscribed and _closed keep the steps from happening
 * twice.
 */
#include "puzzle/Tutorial.h"

#include "common/helpers/CustomDebug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "puzzle/Puzzle.h"
#include "puzzle/TransformGestureTarget.h"
#include "puzzle/TutorialFinger.h"
#include "ui/Background.h"

namespace {

// The two fingers of the pinch picture, apart on the diagonal.
constexpr float FINGER_OFFSET = 120.0f;

void BuildTutorial(Engine::GameObject& root) {
    auto* tutorial = root.AddComponent<Tutorial>();
    TutorialFinger* fingers[2] = {};
    for (int i = 0; i < 2; ++i) {
        fingers[i] = TutorialFinger::Create(root.GetTransform());
        if (!fingers[i]) continue;
        const float side = i == 0 ? -1.0f : 1.0f;
        // Finger 0 goes to (-120, -120) and finger 1 to (120, 120), both at z -5.
        fingers[i]->GetTransform()->SetLocalPosition(Engine::Vector3(side * FINGER_OFFSET, side * FINGER_OFFSET, -5.0f));
    }
    tutorial->_finger1 = fingers[0];
    tutorial->_finger2 = fingers[1];
}

} // namespace

void Tutorial::RegisterTemplate() { Engine::Template::Register(TEMPLATE, BuildTutorial); }

Tutorial* Tutorial::ShowOver(Engine::Component* gameplay, Engine::Transform* parent, ::Puzzle* puzzle, std::function<void()> onClose) {
    if (!gameplay || !parent) {
        CustomDebug::LogError("Tutorial: no match screen to show the zoom tutorial over");
        return nullptr;
    }
    const Engine::Template* source = Engine::Template::Find(TEMPLATE);
    if (!source) {
        CustomDebug::LogError(std::string("Tutorial: no template ") + TEMPLATE);
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Instantiate(source, parent, false);
    Tutorial* tutorial = object ? object->GetComponent<Tutorial>() : nullptr;
    if (!tutorial) return nullptr;
    // The target must be in place before Start runs, because Start blocks the input through
    // _gestureTarget. Without a puzzle there is no target, so nothing is blocked and ScaleAction
    // has nothing to subscribe to.
    tutorial->_gameplay = gameplay;
    if (puzzle) tutorial->_gestureTarget = puzzle->GestureTarget;
    tutorial->_onClose = std::move(onClose);
    return tutorial;
}

float Tutorial::ScreenWidht() const {
    const Background* background = Background::Instance();
    return background ? background->Width() : 0.0f;
}

void Tutorial::SetInput(bool enabled) {
    TransformGestureTarget* target = _gestureTarget.Get();
    if (!target) return;
    if (Engine::Behaviour* collider = target->Collider.Get()) collider->SetEnabled(enabled);
}

void Tutorial::Start() {
    SetInput(false);
    if (scaleActionDelay >= 0.0f) StartCoroutine(ScaleActionLater(scaleActionDelay));
}

Engine::Routine Tutorial::ScaleActionLater(float delay) {
    co_await Engine::WaitForSeconds(delay);
    ScaleAction();
}

void Tutorial::ScaleAction() {
    if (_subscribed || _closed) return;
    SetInput(true);
    // _subscribed is set only when a target exists, so a call that finds none can be repeated
    // later.
    if (TransformGestureTarget* target = _gestureTarget.Get()) {
        target->OnScaled.Add({this, &Tutorial::Exit});
        _subscribed = true;
    }
}

void Tutorial::Unsubscribe() {
    if (!_subscribed) return;
    if (TransformGestureTarget* target = _gestureTarget.Get()) target->OnScaled.Remove({this, &Tutorial::Exit});
    _subscribed = false;
}

void Tutorial::Exit() {
    if (_closed) return;
    // Set before the callback runs, so an Exit called from inside _onClose returns at the check
    // above.
    _closed = true;
    Unsubscribe();
    if (_onClose) _onClose();
    Engine::Object::Destroy(GetGameObject(), DESTROY_DELAY);
}

void Tutorial::OnDestroy() {
    // After Exit this does nothing, since _subscribed is already false.
    Unsubscribe();
    // An overlay taken away before the player could zoom gives the input back.
    if (!_closed) SetInput(true);
}
