// The modal dialog queue: dialogs are scenes shown one at a time over the screens. Requests
// wait in a basic and a priority queue; a priority request pushes the dialog on screen aside
// (it is hidden, not closed, and comes back afterwards). While any dialog is up or waiting
// the dim layer is shown and the music runs through the low-pass.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogIntention.h"
#include "framework/dialogs/DialogShade.h"
#include "framework/scenes/SceneTransition.h"

namespace Cairn {

// The component on the core object that opens, hides, re-shows and closes dialogs. Result
// handlers, OnShown, OnBeforeDestroy and OnHideDialog run inside the scene manager's step or
// inside the caller's call. Main thread only.
class DialogManager : public Engine::MonoBehaviour {
public:
    using IntentionPtr = std::shared_ptr<DialogIntention<>>;

    // The cached manager; else Game::InitSingleton's, which is then cached. Null while the
    // game shuts down.
    static DialogManager* Instance();

    // Requests waiting in both queues, plus 1 for the dialog on screen; hidden ones not.
    int TotalDialogs() const;

    // Opens the request at once when the manager is idle, else queues it behind the dialog
    // on screen and every priority or hidden dialog.
    void QueueDialog(const IntentionPtr& intention);
    // Opens the request before everything waiting; the dialog on screen is pushed aside.
    void OpenDialog(const IntentionPtr& intention);
    // Closes the dialog on screen with `outTransition`; the dim layer goes with the last one.
    void CloseDialog(const std::shared_ptr<SceneTransition>& outTransition);
    // Cancels every request and dialog of that name: their handlers then run with the
    // current result (`invokeResults`) or never.
    void CloseAll(const std::string& name, bool invokeResults = true);

    // The dim layer. When none is set, the one on this object or below it is taken, else a
    // plain one (which only tracks its state) is added.
    Engine::Ref<DialogShade> Shade;

protected:
    // Opens the next dialog when nothing is on screen and nothing is in progress.
    void Update() override;

private:
    // The opening step: a priority request first (pushing the dialog on screen aside), else
    // a hidden dialog back, else the next basic request.
    void OpenNext();
    // Takes requests off `queue` until one opens; answers whether one did.
    bool LoadNextOf(std::deque<IntentionPtr>& queue);
    // Answers false when the scene manager refused the request.
    bool Load(const IntentionPtr& intention);
    bool ReShowHidden();
    void TryHideShade();
    void SetLowpass(bool enable);
    DialogShade* GetShade();

    void OnDialogLoaded(Engine::Scene scene);
    void OnHideEnd(Engine::Scene scene);
    void OnOutEnd(Engine::Scene scene);
    SceneLoadedHandler HideEndHandler();
    SceneLoadedHandler OutEndHandler();
    SceneLoadedHandler LoadedHandler();

    std::deque<IntentionPtr> _queue;
    std::deque<IntentionPtr> _priorityQueue;
    std::vector<Engine::Ref<Dialog>> _hidedDialogs;
    Engine::Ref<Dialog> _activeDialog;
    std::shared_ptr<SceneTransition> _activeTransition;
    // The request being loaded, kept here until its dialog root holds it.
    IntentionPtr _loadingIntention;
    // Counts dialogs loaded or re-shown, so a result handler that opens one is noticed.
    int _openings = 0;
    // Distinct addresses that key the manager's handlers on the transitions' events.
    char _hideEndKey = 0;
    char _outEndKey = 0;
    char _loadedKey = 0;
};

} // namespace Cairn
