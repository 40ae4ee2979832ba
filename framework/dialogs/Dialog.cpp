/*
 * Closes a dialog scene with a result and sets up its canvas. Both Close forms end by handing a
 * transition to the dialog manager, which runs the result handler once the out transition has
 * finished. OnLoaded comes before any close, since it ties the out transition to this dialog's
 * scene and root.
 */
#include "framework/dialogs/Dialog.h"

#include "engine/core/Format.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Game.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/scenes/ImmediateSceneTransition.h"

namespace Cairn {

namespace {
struct HideEvent {
    Engine::Event<Dialog*> event;
};
} // namespace

Engine::Event<Dialog*>& Dialog::OnHideDialog() { return Engine::ServiceState<HideEvent>().event; }

void Dialog::Close() {
    if (_isClosing) return;
    _isClosing = true;
    Close(Intention ? Intention->Result : std::string(RES_CANCELED));
}

void Dialog::Close(const std::string& result) {
    if (!Intention) return;
    Intention->Result = result;
    // A second close (a double tap on two buttons) would unload the scene twice and run
    // the result handler twice; the new result still counts.
    if (_closeStarted) return;
    DialogManager* manager = DialogManager::Instance();
    if (Intention->OutTransition) {
        // Set before the manager is called, so a close made by an OnHideDialog listener changes
        // Result and goes no further.
        _closeStarted = true;
        if (manager) manager->CloseDialog(Intention->OutTransition);
        OnHideDialog().Invoke(this);
    } else if (Intention->InTransition) {
        _closeStarted = true;
        if (manager) manager->CloseDialog(std::make_shared<ImmediateSceneTransition>(GetGameObject()->GetScene()));
    } else {
        throw Engine::NullReferenceException(Engine::Format(
            "Missed bouth transitions in '{0}' dialog. Something went defenitely NOT right!", GetGameObject()->Name()));
    }
}

void Dialog::OnLoaded(const std::any& data) {
    if (!Intention || !Intention->OutTransition) return;
    // The name comes from the in transition because the unload must hit the scene that was
    // actually opened, not the bare name in the request.
    if (Intention->InTransition) Intention->OutTransition->SceneName = Intention->InTransition->SceneName;
    Intention->OutTransition->BindRootComponent(this);
}

void Dialog::Start() {
    RootObject::Start();
    Engine::Canvas* canvas = ResolveCanvas();
    if (!canvas) return;
    if (Game* game = Game::Registered()) canvas->SetWorldCamera(game->DialogCamera.Get());
    canvas->SetPlaneDistance(static_cast<float>(Game::DialogsDepthShift()));
}

} // namespace Cairn
