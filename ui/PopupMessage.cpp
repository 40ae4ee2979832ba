/*
 * Carries a message from creation to removal. Create builds it and takes the showing flag; Start
 * turns touch off and lets PopupManager drop the frame in; OnShown waits goingOutTime, and Leave
 * sends the frame up and destroys the object. The flag is shared by all messages of a run, so each
 * message records in _holdsShowing and _holdsTouch what it has taken and gives back only that.
 */
#include "ui/PopupMessage.h"

#include <utility>

#include "common/helpers/CustomDebug.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/Template.h"
#include "framework/core/Game.h"
#include "framework/time/GameScheduler.h"
#include "ui/PopupManager.h"
#include "ui/TextLabel.h"

namespace {

// The one-message-at-a-time flag of the current run.
struct PopupMessageState {
    bool isMessageShowing = false;
};

// The shower the top bar registered for this run.
struct PopupMessageShower {
    PopupMessage::Shower show;
};

// Returns a reference, so callers also write the flag through it.
bool& IsShowing() { return Engine::ServiceState<PopupMessageState>().isMessageShowing; }

void SetTouch(bool active) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(active);
}

} // namespace

bool PopupMessage::IsMessageShowing() { return IsShowing(); }

void PopupMessage::SetShower(Shower shower) { Engine::ServiceState<PopupMessageShower>().show = std::move(shower); }

PopupMessage* PopupMessage::Show(const Data& data) {
    const Shower& show = Engine::ServiceState<PopupMessageShower>().show;
    return show ? show(data) : nullptr;
}

PopupMessage* PopupMessage::Create(const Data& data, Engine::RectTransform* rootCanvas) {
    if (IsShowing()) return nullptr;
    const Engine::Template* source = Engine::Template::Find(TEMPLATE);
    if (!source) {
        CustomDebug::LogError(std::string("PopupMessage: no template ") + TEMPLATE);
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Instantiate(source, rootCanvas, false);
    PopupMessage* popup = object ? object->GetComponent<PopupMessage>() : nullptr;
    if (!popup) return nullptr;
    // Taken only once the message exists, so a failed creation does not block later ones.
    IsShowing() = true;
    popup->_holdsShowing = true;
    if (TextLabel* label = popup->message.Get()) label->SetText(data.message);
    if (popup->messageImage) popup->messageImage->SetActive(data.isShowImage);
    // The message's own root is the place its frame drops to in Start.
    popup->dialogPositionTransform = popup->rectTransform();
    Engine::Transform* own = popup->GetTransform();
    // The top edge is the canvas height times its scale: 1920 at scale 0.5 with an offset of 100
    // gives a world y of 860. This must come before the local position below, which keeps the
    // resulting y.
    if (rootCanvas) {
        Engine::Vector3 world = own->Position();
        world.y = rootCanvas->SizeDelta().y * rootCanvas->LocalScale().y - popup->offsetFromTop;
        own->SetPosition(world);
    }
    // In front of everything on the canvas.
    own->SetLocalPosition(Engine::Vector3(0.0f, own->LocalPosition().y, -2000.0f));
    return popup;
}

void PopupMessage::Start() {
    SetTouch(false);
    _holdsTouch = true;
    Engine::Ref<PopupMessage> self(this);
    PopupManager* manager = PopupManager::Instance();
    if (!manager) {
        Leave();
        return;
    }
    manager->ShowVertically(frame.Get(), dialogPositionTransform.Get(), [self] {
        if (self) self->OnShown();
    });
}

void PopupMessage::OnShown() {
    Engine::Ref<PopupMessage> self(this);
    // Without a scheduler nothing would end the stay, so the message leaves at once.
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->CallMethodWithDelay(this, [self] {
            if (self) self->Leave();
        }, goingOutTime);
    else Leave();
}

void PopupMessage::Leave() {
    Engine::Ref<PopupMessage> self(this);
    auto destroy = [self] {
        if (self) Engine::Object::Destroy(self->GetGameObject());
    };
    if (PopupManager* manager = PopupManager::Instance()) manager->HideVertically(frame.Get(), destroy);
    else destroy();
    if (_holdsShowing) IsShowing() = false;
    // Cleared so that OnDestroy, which comes after the exit motion, does not reset a flag that a
    // newer message may have taken meanwhile.
    _holdsShowing = false;
    if (_holdsTouch) SetTouch(true);
    _holdsTouch = false;
}

void PopupMessage::OnDestroy() {
    if (_holdsShowing) IsShowing() = false;
    if (_holdsTouch) SetTouch(true);
}
