/*
 * Turns the engine's wake, pause, quit and destroy calls into one launch, resume, pause and quit
 * sequence for the run. Awake only starts a routine; a frame later Register records the root,
 * launches it and resumes it, and from then on IsRelay lets the engine's pause and quit calls
 * through for that root alone. The registered root, its core object, the paused flag and the
 * static events sit in one shared GameStatics, while the resume, pause and quit events belong to
 * the root itself. In each step the app delegate is called before the event's subscribers.
 */
#include "framework/core/Game.h"

#include <stdexcept>
#include <utility>

#include "engine/math/Vector3.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "framework/host/AppDelegateBase.h"
#include "framework/scenes/TransactionScreen.h"

namespace {

// What the root keeps once per run.
struct GameStatics {
    // Set by Instance, possibly ahead of the launch, and by Register; cleared by OnDestroy.
    Engine::Ref<Game> instance;
    // Can be set while instance is still empty, as CoreObject and MakeCore record the core before
    // its root registers.
    Engine::Ref<Engine::GameObject> core;
    bool isShuttingDown = false;
    // Set at the start so that the first resume, at launch, goes through.
    bool isApplicationPaused = true;
    bool isCanShowCrosspromo = false;
    int dialogsDepthShift = -50;
    std::vector<Engine::Ref<Engine::AudioClip>> defaultButtonSfxs;
    std::vector<Engine::Ref<Engine::AudioClip>> defaultDialogOpenSfxs;
    std::vector<Engine::Ref<Engine::AudioClip>> defaultDialogCloseSfxs;
    Engine::Event<> launch;
    Engine::Event<bool> applicationFocused;
    // The frame whose tweens were stepped last, and the step the tween library registered.
    int tweenFrame = -1;
    Game::TweenStep tweenStep = nullptr;
};

GameStatics& State() { return Engine::ServiceState<GameStatics>(); }

constexpr const char* CORE_PREFAB_PATH = "Prefabs/worldCamera";

} // namespace

// ----------------------------------------------------------------------------------------
// Reaching the root
// ----------------------------------------------------------------------------------------

Game* Game::Instance() {
    if (Game* alive = State().instance.Get()) return alive;
    Game* found = InitSingleton<Game>();
    State().instance = found;
    return found;
}

Game* Game::Registered() { return State().instance.Get(); }

Engine::GameObject* Game::CoreObject() {
    if (Engine::GameObject* core = State().core.Get()) return core;
    // The core object is in the scene but its root registers only one frame after waking.
    for (Game* root : Engine::GameObject::FindObjectsOfType<Game>())
        if (!root->IsMarkedForDestroy()) {
            State().core = root->GetGameObject();
            return root->GetGameObject();
        }
    return nullptr;
}

Engine::GameObject* Game::MakeCore() {
    auto* prefab = Engine::Resources::Load<Engine::Template>(CORE_PREFAB_PATH);
    if (!prefab) throw std::runtime_error("Core prefab not found!");
    Engine::GameObject* core = Engine::GameObject::Instantiate(prefab);
    State().core = core;
    return core;
}

// ----------------------------------------------------------------------------------------
// State
// ----------------------------------------------------------------------------------------

bool Game::IsShuttingDown() { return State().isShuttingDown; }
bool Game::IsApplicationPaused() { return State().isApplicationPaused; }
bool Game::IsCanShowCrosspromo() { return State().isCanShowCrosspromo; }
void Game::SetIsCanShowCrosspromo(bool value) { State().isCanShowCrosspromo = value; }
int Game::DialogsDepthShift() { return State().dialogsDepthShift; }
void Game::SetDialogsDepthShift(int value) { State().dialogsDepthShift = value; }
// These three hand out the stored lists themselves, so whatever a caller adds or clears changes
// the shared defaults.
std::vector<Engine::Ref<Engine::AudioClip>>& Game::DefaultButtonSfxs() { return State().defaultButtonSfxs; }
std::vector<Engine::Ref<Engine::AudioClip>>& Game::DefaultDialogOpenSfxs() { return State().defaultDialogOpenSfxs; }
std::vector<Engine::Ref<Engine::AudioClip>>& Game::DefaultDialogCloseSfxs() { return State().defaultDialogCloseSfxs; }

Engine::Event<>& Game::Launch() { return State().launch; }
Engine::Event<bool>& Game::ApplicationFocused() { return State().applicationFocused; }

bool Game::ActiveTouch() const {
    if (Engine::StandardInput* input = _standardInput.Get()) return input->IsActiveAndEnabled();
    if (Engine::EventSystem* events = _eventSystem.Get()) return events->IsActiveAndEnabled();
    return false;
}

void Game::SetActiveTouch(bool value) {
    // Until AwakeWithDelay has looked the two up, both are null and the call changes nothing.
    if (Engine::StandardInput* input = _standardInput.Get()) input->SetEnabled(value);
    if (Engine::EventSystem* events = _eventSystem.Get()) events->SetEnabled(value);
}

void Game::CloseAnimation(std::function<void()> callback, bool isNeedFadeScreen) {
    if (TransactionScreen* screen = transactionScreen.Get()) {
        // The callback is moved into the screen, so the return also keeps the moved-from copy from
        // being called below.
        screen->Show(std::move(callback), isNeedFadeScreen);
        return;
    }
    if (callback) callback();
}

void Game::OpenAnimation(std::function<void()> callback) {
    if (TransactionScreen* screen = transactionScreen.Get()) {
        screen->Hide(std::move(callback));
        return;
    }
    if (callback) callback();
}

// ----------------------------------------------------------------------------------------
// Lifecycle
// ----------------------------------------------------------------------------------------

void Game::OnLaunch() {
    if (AppDelegateBase* delegate = _appDelegate.Get()) delegate->OnLaunch();
    GameStatics& state = State();
    // The event sits in the shared state rather than in the root, so code can subscribe before any
    // root exists.
    if (state.launch.HasSubscribers()) state.launch.Invoke();
}

void Game::OnResume() {
    // The flag makes resume and pause alternate: a second resume in a row stops here and reaches
    // neither the delegate nor the subscribers.
    if (!State().isApplicationPaused) return;
    // Cleared before the calls below, so a subscriber that reads IsApplicationPaused sees the new
    // state and a nested OnResume returns at once.
    State().isApplicationPaused = false;
    if (AppDelegateBase* delegate = _appDelegate.Get()) delegate->OnResume();
    if (_resume.HasSubscribers()) _resume.Invoke();
}

void Game::OnPause() {
    if (State().isApplicationPaused) return;
    State().isApplicationPaused = true;
    if (AppDelegateBase* delegate = _appDelegate.Get()) delegate->OnPause();
    if (_pause.HasSubscribers()) _pause.Invoke();
}

void Game::OnQuit() {
    if (AppDelegateBase* delegate = _appDelegate.Get()) delegate->OnQuit();
    if (_quit.HasSubscribers()) _quit.Invoke();
}

// ----------------------------------------------------------------------------------------
// Engine calls
// ----------------------------------------------------------------------------------------

void Game::Awake() {
    if (LoadingSplashBase* splash = LoadingSplash.Get()) splash->Show();
    StartCoroutine(AwakeWithDelay());
}

Engine::Routine Game::AwakeWithDelay() {
    co_await Engine::NextFrame();
    // Looked up before Register, so a launch subscriber that calls SetActiveTouch finds both in
    // place.
    _standardInput = GetComponent<Engine::StandardInput>();
    _eventSystem = GetComponent<Engine::EventSystem>();
    Game* registered = State().instance.Get();
    if (!registered || (registered == this && !_launched)) {
        // A root that an early Instance read registered has not launched yet: it launches now.
        Register();
    } else if (registered != this) {
        // A second core object removes itself whole.
        GetGameObject()->SetActive(false);
        // Switched off before it is destroyed, so the spare core is already inactive whenever the
        // destruction itself takes place.
        Engine::Object::Destroy(GetGameObject());
    }
}

// The order matters: the root, its delegate, the screen rectangle and _launched are all in place
// before OnLaunch, because the delegate and the launch subscribers may ask for any of them.
void Game::Register() {
    GameStatics& state = State();
    state.instance = this;
    state.core = GetGameObject();
    _appDelegate = GetComponent<AppDelegateBase>();
    Engine::Object::DontDestroyOnLoad(GetGameObject());
    _screenCoords = Engine::Rect();
    if (Engine::Camera* camera = WorldCamera.Get()) {
        // Opposite viewport corners become opposite world corners, of which only x and y are kept:
        // (-8, -5) and (8, 5) give a rectangle 16 wide and 10 high. It is measured once, so later
        // camera moves do not change it.
        const Engine::Vector3 min = camera->ViewportToWorldPoint(Engine::Vector3(0.0f, 0.0f, 0.0f));
        const Engine::Vector3 max = camera->ViewportToWorldPoint(Engine::Vector3(1.0f, 1.0f, 1.0f));
        _screenCoords = Engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
    }
    _launched = true;
    OnLaunch();
    OnResume();
}

// Instance can register a root that has not launched yet; without the _launched part, an engine
// call with paused false would resume the game before its launch.
bool Game::IsRelay() const { return _launched && State().instance.Get() == this; }

void Game::OnApplicationPause(bool paused) {
    if (!IsRelay()) return;
    if (paused)
        OnPause();
    else
        OnResume();
    GameStatics& state = State();
    // Not held back by the paused flag: two pause calls in a row raise the pause event once but
    // this one twice, both times with false.
    if (state.applicationFocused.HasSubscribers()) state.applicationFocused.Invoke(!paused);
}

void Game::OnApplicationQuit() {
    // Set ahead of the relay check and of the calls below, so any root can set it and a quit
    // subscriber that asks InitSingleton gets null instead of a new object.
    State().isShuttingDown = true;
    if (!IsRelay()) return;
    // A game that is already paused gets no second pause and goes straight on to OnQuit.
    OnPause();
    OnQuit();
}

void Game::OnDestroy() {
    GameStatics& state = State();
    // A spare core removed by AwakeWithDelay ends here and leaves the registered root in place.
    if (state.instance.Get() != this) return;
    // The pause goes out while this root is still recorded, so subscribers that call Instance get
    // it rather than start a search.
    OnPause();
    State().instance = nullptr;
    State().core = nullptr;
}

void Game::SetTweenStep(TweenStep step) { State().tweenStep = step; }

void Game::Update() {
    GameStatics& state = State();
    const int frame = Engine::Time::FrameCount();
    // Each root gets its own Update: with two roots in frame 120, the first stores 120 and steps
    // the tweens, the second returns here. The frame is stored even without a step, so one
    // registered later in the same frame first runs in the next.
    if (state.tweenFrame == frame) return;
    state.tweenFrame = frame;
    if (state.tweenStep) state.tweenStep();
}
