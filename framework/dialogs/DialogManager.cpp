/*
 * Shows dialogs one at a time from a priority queue, a stack of hidden dialogs and an ordinary
 * queue, in that order. OpenNext chooses the request and Load hands its in transition to the scene
 * manager; OnDialogLoaded then makes the loaded root the active dialog. Closing runs through
 * CloseDialog to OnOutEnd, which calls the result handler, and Update looks for the next request
 * once neither a dialog nor a transition is active. The shade and the music's low-pass go on
 * together when a dialog opens and off together when nothing is waiting.
 */
#include "framework/dialogs/DialogManager.h"

#include "common/extensions/EngineClassesExtensions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Game.h"
#include "framework/core/SoundManager.h"
#include "framework/scenes/SceneManager.h"

namespace Cairn {

namespace {
struct InstanceSlot {
    Engine::Ref<DialogManager> instance;
};

using Cancel = DialogIntention<>::Cancel;

void NotifyDropped(const DialogManager::IntentionPtr& intention) {
    if (intention->ResultHandler) intention->ResultHandler(nullptr, intention->Result);
}
} // namespace

DialogManager* DialogManager::Instance() {
    Engine::Ref<DialogManager>& cached = Engine::ServiceState<InstanceSlot>().instance;
    if (!cached) cached = Game::InitSingleton<DialogManager>();
    return cached.Get();
}

int DialogManager::TotalDialogs() const {
    return static_cast<int>(_queue.size() + _priorityQueue.size()) + (_activeDialog ? 1 : 0);
}

void DialogManager::QueueDialog(const IntentionPtr& intention) {
    if (!intention) return;
    // When idle, the request goes through the priority queue, so it starts loading within this
    // call instead of at the next Update.
    if (!_activeDialog && !_activeTransition)
        OpenDialog(intention);
    else
        _queue.push_back(intention);
}

void DialogManager::OpenDialog(const IntentionPtr& intention) {
    if (!intention) return;
    _priorityQueue.push_back(intention);
    OpenNext();
}

void DialogManager::CloseDialog(const std::shared_ptr<SceneTransition>& outTransition) {
    if (!outTransition) return;
    _activeTransition = outTransition;
    // The same out transition serves hiding and closing. A dialog hidden earlier still carries the
    // hide handler, whose OnHideEnd would clear _activeDialog and so skip the result handler on
    // this close; both are removed before one is added.
    outTransition->Completed -= HideEndHandler();
    outTransition->Completed -= OutEndHandler();
    outTransition->Completed += OutEndHandler();
    if (SceneManager* scenes = SceneManager::Instance()) scenes->UnloadScene(outTransition);
    TryHideShade();
}

void DialogManager::CloseAll(const std::string& name, bool invokeResults) {
    const Cancel value = invokeResults ? Cancel::CancelAndResult : Cancel::Silent;
    for (const IntentionPtr& intention : _queue)
        if (intention->Name == name) intention->Cancelation = value;
    for (const IntentionPtr& intention : _priorityQueue)
        if (intention->Name == name) intention->Cancelation = value;
    for (const Engine::Ref<Dialog>& hidden : _hidedDialogs) {
        Dialog* dialog = hidden.Get();
        if (dialog && dialog->Intention && dialog->Intention->Name == name) dialog->Intention->Cancelation = value;
    }
    if (_activeTransition) {
        // The dialog still opens; the mark decides later whether its handler runs.
        _activeTransition->Loaded += SceneLoadedHandler([name, value](Engine::Scene scene) {
            Dialog* dialog = EngineClassesExtensions::GetRootComponent<Dialog>(scene);
            if (dialog && dialog->Intention && dialog->Intention->Name == name) dialog->Intention->Cancelation = value;
        });
        return;
    }
    Dialog* active = _activeDialog.Get();
    if (active && active->Intention && active->Intention->Name == name) {
        active->Intention->Cancelation = value;
        active->Close();
    }
}

void DialogManager::Update() {
    if (!_activeDialog && !_activeTransition) OpenNext();
}

void DialogManager::OpenNext() {
    bool opened = false;
    if (!_priorityQueue.empty()) {
        if (_activeTransition) {
            // No warning while an active dialog is being hidden or closed: the request stays
            // queued and is taken up by OnHideEnd or a later Update.
            if (!_activeDialog)
                Engine::Debug::LogWarning(Engine::Format(
                    "Dialog Manager: Do not open dialogs through the Open method while another dialog is still loading! ({0})",
                    _activeTransition->SceneName));
            return;
        }
        if (Dialog* active = _activeDialog.Get()) {
            // Pushed aside: hidden, not closed; it comes back once the priority dialogs are done.
            const IntentionPtr& intention = active->Intention;
            SceneManager* scenes = SceneManager::Instance();
            if (!intention || !intention->OutTransition || !scenes) return;
            _activeTransition = intention->OutTransition;
            _hidedDialogs.emplace_back(active);
            _activeTransition->Completed -= HideEndHandler();
            _activeTransition->Completed -= OutEndHandler();
            _activeTransition->Completed += HideEndHandler();
            scenes->HideScene(active, _activeTransition);
            TryHideShade();
            return;
        }
        opened = LoadNextOf(_priorityQueue);
    } else {
        // Hidden dialogs return before ordinary requests start, and the short circuit keeps a
        // second scene from loading beside a re-shown one.
        opened = ReShowHidden() || LoadNextOf(_queue);
    }
    if (!opened) {
        TryHideShade();
        return;
    }
    DialogShade* shade = GetShade();
    if (shade && !shade->IsShown()) {
        shade->Show();
        SetLowpass(true);
    }
}

bool DialogManager::LoadNextOf(std::deque<IntentionPtr>& queue) {
    while (!queue.empty()) {
        // Taken out before the handler runs, because that handler may push to this same queue.
        IntentionPtr intention = std::move(queue.front());
        queue.pop_front();
        if (intention->Cancelation == Cancel::No && Load(intention)) return true;
        // With _openings at 4, a handler that opens a dialog makes it 5; the loop then stops, so
        // no second load starts on top. If it stays 4, the next request is tried.
        const int openings = _openings;
        // A request the scene manager refused is answered at once, like a cancelled one.
        if (intention->Cancelation != Cancel::Silent) NotifyDropped(intention);
        // The handler may itself have opened a dialog; that one counts.
        if (_openings != openings) return true;
    }
    return false;
}

bool DialogManager::Load(const IntentionPtr& intention) {
    SceneManager* scenes = SceneManager::Instance();
    if (!scenes || !intention->InTransition) return false;
    _activeTransition = intention->InTransition;
    // Held here until OnDialogLoaded, which receives just the scene and needs the request to
    // attach to its root. Set before LoadScene so it is there whenever the load reports back.
    _loadingIntention = intention;
    _activeTransition->Loaded -= LoadedHandler();
    _activeTransition->Loaded += LoadedHandler();
    if (!scenes->LoadScene(_activeTransition)) {
        // A refused load puts back the idle state; a leftover _activeTransition would keep Update
        // from opening another dialog.
        _activeTransition->Loaded -= LoadedHandler();
        _activeTransition.reset();
        _loadingIntention.reset();
        return false;
    }
    ++_openings;
    return true;
}

bool DialogManager::ReShowHidden() {
    while (!_hidedDialogs.empty()) {
        // Last hidden, first shown: with A hidden for B and B for C, B returns when C closes, then
        // A.
        Engine::Ref<Dialog> hidden = _hidedDialogs.back();
        _hidedDialogs.pop_back();
        _activeDialog = hidden;
        Dialog* dialog = hidden.Get();
        if (!dialog || !dialog->Intention) continue;
        IntentionPtr intention = dialog->Intention;
        if (intention->Cancelation == Cancel::No) {
            SceneManager* scenes = SceneManager::Instance();
            if (scenes && intention->InTransition) {
                scenes->ShowScene(dialog, intention->InTransition);
                ++_openings;
                return true;
            }
            continue;
        }
        if (intention->Cancelation != Cancel::Silent && intention->ResultHandler)
            intention->ResultHandler(dialog, intention->Result);
        Engine::SceneManager::UnloadSceneAsync(dialog->GetGameObject()->GetScene());
    }
    return false;
}

void DialogManager::TryHideShade() {
    DialogShade* shade = GetShade();
    if (!shade || !shade->IsShown()) return;
    // The shade stays up while anything waits, so it does not blink out between two dialogs. With
    // one request still in _queue, closing the current dialog leaves shade and low-pass on.
    if (!_queue.empty() || !_priorityQueue.empty() || !_hidedDialogs.empty()) return;
    shade->Hide();
    SetLowpass(false);
}

void DialogManager::SetLowpass(bool enable) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Lowpass(enable);
}

DialogShade* DialogManager::GetShade() {
    if (!Shade) Shade = GetComponentInChildren<DialogShade>(true);
    if (!Shade) Shade = GetGameObject()->AddComponent<DialogShade>();
    return Shade.Get();
}

void DialogManager::OnDialogLoaded(Engine::Scene scene) {
    _activeTransition.reset();
    IntentionPtr intention = std::move(_loadingIntention);
    _loadingIntention.reset();
    Dialog* dialog = EngineClassesExtensions::GetRootComponent<Dialog>(scene);
    if (!intention) return;
    intention->Dialog = dialog;
    // A scene without a Dialog root leaves _activeDialog empty, so the next Update can open
    // another request.
    if (!dialog) return;
    _activeDialog = dialog;
    dialog->Intention = intention;
}

void DialogManager::OnHideEnd(Engine::Scene) {
    // Both must be cleared first: a leftover transition makes OpenNext return early, and a
    // leftover dialog would be hidden again.
    _activeDialog.Reset();
    _activeTransition.reset();
    OpenNext();
}

void DialogManager::OnOutEnd(Engine::Scene) {
    Engine::Ref<Dialog> closed = _activeDialog;
    // Cleared before the handler so that a dialog it opens starts loading at once rather than
    // waiting behind the one that is closing.
    _activeDialog.Reset();
    _activeTransition.reset();
    Dialog* dialog = closed.Get();
    if (!dialog) return;
    IntentionPtr intention = dialog->Intention;
    dialog->OnBeforeDestroy();
    if (intention && intention->Cancelation != Cancel::Silent && intention->ResultHandler)
        intention->ResultHandler(dialog, intention->Result);
}

SceneLoadedHandler DialogManager::HideEndHandler() {
    Engine::Ref<DialogManager> self(this);
    // Each call builds a new delegate; the key, a member's address, is what lets a later -= find
    // the earlier one. The captured Ref is checked because the event may fire after the manager is
    // gone.
    return SceneLoadedHandler::Keyed(&_hideEndKey, [self](Engine::Scene scene) {
        if (DialogManager* manager = self.Get()) manager->OnHideEnd(scene);
    });
}

SceneLoadedHandler DialogManager::OutEndHandler() {
    Engine::Ref<DialogManager> self(this);
    return SceneLoadedHandler::Keyed(&_outEndKey, [self](Engine::Scene scene) {
        if (DialogManager* manager = self.Get()) manager->OnOutEnd(scene);
    });
}

SceneLoadedHandler DialogManager::LoadedHandler() {
    Engine::Ref<DialogManager> self(this);
    return SceneLoadedHandler::Keyed(&_loadedKey, [self](Engine::Scene scene) {
        if (DialogManager* manager = self.Get()) manager->OnDialogLoaded(scene);
    });
}

} // namespace Cairn
