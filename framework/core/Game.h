// The game's root component on the core object (cameras, fade screen, loading picture, app
// delegate): the engine's lifecycle calls become the game's launch, resume, pause and quit,
// relayed to the delegate and raised as events; also the input lock and the tween step.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandardInput.h"
#include "framework/scenes/LoadingSplashBase.h"

class AppDelegateBase;
class TransactionScreen;

// The root of the core object; one is registered per run.
class Game : public Engine::MonoBehaviour {
public:
    Game() = default;

    // ------------------------------------------------------------------------------------
    // Set on the core object
    // ------------------------------------------------------------------------------------

    // The camera of full-screen scenes; ScreenCoords is measured through it.
    Engine::Ref<Engine::Camera> WorldCamera;
    // The camera of dialog canvases.
    Engine::Ref<Engine::Camera> DialogCamera;
    // The full-screen fade of CloseAnimation and OpenAnimation.
    Engine::Ref<TransactionScreen> transactionScreen;
    // The loading picture, shown when the root wakes.
    Engine::Ref<LoadingSplashBase> LoadingSplash;
    // When set, start-up clears all stored data at launch.
    bool clearPrefs = false;

    // ------------------------------------------------------------------------------------
    // Reaching the root and the managers
    // ------------------------------------------------------------------------------------

    // The registered root while it is alive; otherwise what InitSingleton<Game> gives, which
    // is then registered (the root itself still launches from its own delayed wake-up).
    // Null while shutting down once the root is gone: callers check.
    static Game* Instance();
    // The registered root while it is alive, else null; never makes or looks for one, so
    // per-frame code reads this and copes with none.
    static Game* Registered();

    // Null while shutting down. Else the first live T in the loaded scenes; else the core
    // object's T, added to it when it has none. Before the root has registered, the object of
    // the first live root in the loaded scenes serves as the core, so a manager asked for in
    // the first frame lands on the core that stays. Without any root a core is made from the
    // template "Prefabs/worldCamera" (recorded at once, so a second call in the same frame
    // finds it); its root registers and launches one frame later. Throws std::runtime_error
    // "Core prefab not found!" when that template is missing.
    template <class T>
    static T* InitSingleton();

    // ------------------------------------------------------------------------------------
    // State
    // ------------------------------------------------------------------------------------

    // The world rectangle (x min, y min, width, height) the world camera's viewport covers,
    // measured at registration; zero without a world camera.
    const Engine::Rect& ScreenCoords() const { return _screenCoords; }

    // Set by quit for the rest of the run.
    static bool IsShuttingDown();
    // The lifecycle's paused flag; set until launch.
    static bool IsApplicationPaused();
    // Set by the gallery while it is shown.
    static bool IsCanShowCrosspromo();
    static void SetIsCanShowCrosspromo(bool value);
    // The plane distance of dialog canvases in front of the dialog camera; -50 to begin with.
    static int DialogsDepthShift();
    static void SetDialogsDepthShift(int value);
    // Default press sounds of buttons and open and close sounds of dialogs; empty until
    // start-up fills them.
    static std::vector<Engine::Ref<Engine::AudioClip>>& DefaultButtonSfxs();
    static std::vector<Engine::Ref<Engine::AudioClip>>& DefaultDialogOpenSfxs();
    static std::vector<Engine::Ref<Engine::AudioClip>>& DefaultDialogCloseSfxs();

    // The input lock. Reads whether the standard input source is active and enabled; without
    // one, whether the UI event system is; without either, false (also before the delayed
    // wake-up has looked them up). Writing switches both, each only where present.
    bool ActiveTouch() const;
    void SetActiveTouch(bool value);

    // Covers the screen with the fade screen, then calls `callback`; without the fade (or
    // without a fade screen) calls it at once.
    void CloseAnimation(std::function<void()> callback = {}, bool isNeedFadeScreen = true);
    // Uncovers the screen, then calls `callback`; without a fade screen calls it at once.
    void OpenAnimation(std::function<void()> callback = {});

    // ------------------------------------------------------------------------------------
    // Lifecycle
    // ------------------------------------------------------------------------------------

    // Each relays to the delegate (when present) before raising its event.
    // The delegate's OnLaunch, then Launch.
    virtual void OnLaunch();
    // Only while paused: clears the flag, the delegate's OnResume, then Resume.
    virtual void OnResume();
    // Only while running: sets the flag, the delegate's OnPause, then Pause.
    virtual void OnPause();
    // The delegate's OnQuit, then Quit.
    virtual void OnQuit();

    // The step that advances every running tween once per frame. The tween library registers
    // it when it starts its first tween of the run (Tween::TweenManager); until then the
    // roots have nothing to step.
    using TweenStep = void (*)();
    static void SetTweenStep(TweenStep step);

    // Raised at launch; subscribed by the background and the fade screen.
    static Engine::Event<>& Launch();
    // Raised on every engine pause call of the registered root: true when the app gains focus.
    static Engine::Event<bool>& ApplicationFocused();
    // Raised by this root; subscribe through Game::Instance().
    Engine::Event<>& Resume() { return _resume; }
    Engine::Event<>& Pause() { return _pause; }
    Engine::Event<>& Quit() { return _quit; }

protected:
    // Shows the loading picture and starts the delayed wake-up.
    void Awake() override;
    // The registered root pauses and is forgotten with its core.
    void OnDestroy() override;
    // Only the registered, launched root relays pause and resume (and ApplicationFocused).
    void OnApplicationPause(bool paused) override;
    // Sets the shutting-down flag; the registered, launched root pauses and quits.
    void OnApplicationQuit() override;
    // Runs the registered tween step, at most once per frame whatever the number of roots.
    void Update() override;

    // Waits one frame, then registers and launches this root, removes it when another root
    // is registered, or does nothing when it has launched already.
    Engine::Routine AwakeWithDelay();

private:
    // The recorded core, else the object of the first live root in the loaded scenes
    // (recorded as the core), else null.
    static Engine::GameObject* CoreObject();
    // Makes the core object from its template and records it; throws when it is missing.
    static Engine::GameObject* MakeCore();
    void Register();
    // Whether the engine's lifecycle calls reach the game through this root.
    bool IsRelay() const;

    Engine::Ref<AppDelegateBase> _appDelegate;
    Engine::Ref<Engine::StandardInput> _standardInput;
    Engine::Ref<Engine::EventSystem> _eventSystem;
    Engine::Rect _screenCoords;
    bool _launched = false;
    Engine::Event<> _resume;
    Engine::Event<> _pause;
    Engine::Event<> _quit;
};

template <class T>
T* Game::InitSingleton() {
    if (IsShuttingDown()) return nullptr;
    for (T* candidate : Engine::GameObject::FindObjectsOfType<T>())
        if (!candidate->IsMarkedForDestroy()) return candidate;
    Engine::GameObject* core = CoreObject();
    if (!core) core = MakeCore();
    if (T* own = core->GetComponent<T>()) return own;
    return core->AddComponent<T>();
}
