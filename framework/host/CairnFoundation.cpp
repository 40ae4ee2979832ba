/*
 * Gates the engine's calls behind start-up and orders the events that follow from them. Pause,
 * quit and destroy calls are dropped until stage 3 sets the ready flag; from then on a paused flag
 * makes pauses and resumes alternate, so a repeated pause or resume raises nothing. An event goes
 * to its subscribers first and, except for EarlyResume and LatePause, then to the aspects. Stage 2
 * does not look at the outcome of stage 1, so calls that need the native part assert that
 * separately.
 */
#include "framework/host/CairnFoundation.h"

#include <exception>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "framework/aop/AOP.h"
#include "framework/host/CairnFoundation_Android.h"
#include "framework/host/CairnFoundation_Dummy.h"
#include "framework/host/CairnHostBuilder.h"
#include "framework/host/FoundationJoinPoints.h"
#include "framework/time/Scheduler.h"

namespace Cairn {

namespace {

// Runs one step of the lifecycle so that a failing subscriber or aspect is logged and the
// steps after it still happen: above all LatePause, where the game saves before it may be
// killed.
template <class F>
void Guarded(F&& step) {
    // Callers guard an event and its join point in separate calls, so a subscriber that throws
    // does not keep the aspects from running.
    try {
        step();
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    } catch (...) {
        Engine::Debug::LogError("Unknown exception in a foundation lifecycle handler");
    }
}

void Raise(const Engine::Event<>& event) {
    Guarded([&] { event.Invoke(); });
}

// A missing foundation and one of another type both come out as null here, which the two asserts
// treat as not started.
CairnFoundation* RegisteredFoundation() { return dynamic_cast<CairnFoundation*>(FoundationBase::Instance()); }

} // namespace

// The type is written with its namespace because the class has a member function of the same name,
// which would hide it.
CairnFoundation::CairnFoundation() : _scheduler(std::make_unique<Cairn::Scheduler>()) {}

// Defaulted here, where the scheduler's type is complete: the header only forward-declares it, and
// the unique_ptr needs the full type to delete it.
CairnFoundation::~CairnFoundation() = default;

CairnFoundation* CairnFoundation::Instance() {
    if (Engine::Application::Platform() == Engine::RuntimePlatform::Android)
        return GetFoundationInstance<CairnFoundation_Android>();
    return GetFoundationInstance<CairnFoundation_Dummy>();
}

void CairnFoundation::AssertStarted() {
    CairnFoundation* foundation = RegisteredFoundation();
    if (!foundation || !foundation->Started())
        throw std::logic_error("Operation failed due Foundation is not started yet");
}

void CairnFoundation::AssertNativeStarted() {
    CairnFoundation* foundation = RegisteredFoundation();
    if (!foundation || !foundation->NativeStarted())
        throw std::logic_error("Operation failed due Foundation native plugin is not started yet");
}

std::unique_ptr<CairnHostBuilder> CairnFoundation::CreateHost() { return std::make_unique<CairnHostBuilder>(); }

// ---------------------------------------------------------------------------------------
// Start stages
// ---------------------------------------------------------------------------------------

void CairnFoundation::RunStage1() {
    if (_runNative) return;
    try {
        StartImpl();
        // Set only after StartImpl returns, so a start that threw leaves the flag false and a
        // later call of this stage tries again.
        _runNative = true;
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error, this);
    }
}

void CairnFoundation::RunStage2() {
    if (_started) return;
    // The answer is not waited for, so the foundation can count as started while the identifier is
    // still empty.
    UpdateAdvertisingIdentifier();
    _started = true;
}

void CairnFoundation::RunStage3() {
    if (!_started || _completelyReady) return;
    // The flag goes up before the events, so a launch handler that leads back into this stage does
    // not launch a second time.
    _completelyReady = true;
    OnLaunch();
    // The paused flag starts out true, which is what lets this first resume past the check in
    // ProcessOnResume.
    ProcessOnResume(true);
}

// ---------------------------------------------------------------------------------------
// Services
// ---------------------------------------------------------------------------------------

void CairnFoundation::UpdateAdvertisingIdentifier(bool force) {
    if (!force && !_advertisingIdentifier.empty()) return;
    // The answer may come after the foundation is destroyed, so the callback holds a reference it
    // can test instead of a raw this pointer.
    Engine::Ref<CairnFoundation> self(this);
    Engine::Application::RequestAdvertisingIdentifierAsync(
        [self](const std::string& id, bool, const std::string&) {
            // An empty answer leaves the stored identifier as it is, even when the request was
            // forced.
            if (CairnFoundation* foundation = self.Get(); foundation && !id.empty())
                foundation->_advertisingIdentifier = id;
        });
}

void CairnFoundation::ShowApplicationSettings() {
    AssertNativeStarted();
    ShowApplicationSettingsImpl();
}

void CairnFoundation::RequestPermission(NativePermission permission, PermissionCallback callback) {
    AssertNativeStarted();
    RequestPermissionImpl(permission, std::move(callback));
}

void CairnFoundation::ShowApplicationSettingsImpl() {}

void CairnFoundation::RequestPermissionImpl(NativePermission, PermissionCallback callback) {
    // Calling an empty std::function throws, hence the check.
    if (callback) callback(NativePermissionStatus::Granted);
}

std::string CairnFoundation::InternalStoragePath() const {
    AssertNativeStarted();
    return FoundationBase::InternalStoragePath();
}

std::string CairnFoundation::ExternalStoragePath() const {
    AssertNativeStarted();
    return FoundationBase::ExternalStoragePath();
}

// ---------------------------------------------------------------------------------------
// Lifecycle and session events
// ---------------------------------------------------------------------------------------

void CairnFoundation::OnLaunch() {
    Raise(_launch);
    Guarded([] { OnAppLaunchJPA::OnAppLaunch(AOP::AdviceFoundation()); });
}

void CairnFoundation::OnEarlyResume() { Raise(_earlyResume); }

void CairnFoundation::OnResume() {
    Raise(_resume);
    Guarded([] { OnAppResumeJPA::OnAppResume(AOP::AdviceFoundation()); });
}

void CairnFoundation::OnPause() {
    Raise(_pause);
    Guarded([] { OnAppPauseJPA::OnAppPause(AOP::AdviceFoundation()); });
}

void CairnFoundation::OnLatePause() { Raise(_latePause); }

void CairnFoundation::OnQuit() {
    Raise(_quit);
    Guarded([] { OnAppQuitJPA::OnAppQuit(AOP::AdviceFoundation()); });
}

void CairnFoundation::OnSeanceStart() {
    Raise(_seanceStart);
    Guarded([] { OnSeanceStartJPA::OnSeanceStart(AOP::AdviceFoundation()); });
}

void CairnFoundation::OnSeancePause() {
    Raise(_seancePause);
    Guarded([] { OnSeancePauseJPA::OnSeancePause(AOP::AdviceFoundation()); });
}

void CairnFoundation::OnSeanceResume() {
    Raise(_seanceResume);
    Guarded([] { OnSeanceResumeJPA::OnSeanceResume(AOP::AdviceFoundation()); });
}

void CairnFoundation::OnSeanceComplete() {
    Raise(_seanceComplete);
    Guarded([] { OnSeanceCompleteJPA::OnSeanceComplete(AOP::AdviceFoundation()); });
}

void CairnFoundation::ProcessOnPause(bool quit) {
    if (_paused) return;
    _paused = true;
    if (quit) {
        // A quit from the foreground completes the session in place of pausing it, and no pause
        // time is stored.
        OnSeanceComplete();
    } else {
        OnSeancePause();
        // Time away is measured from this point, after the SeancePause subscribers and aspects
        // have run.
        _lastSeancePauseTime = Engine::Clock::UtcNow();
    }
    OnPause();
    // Comes last, so a save made in LatePause includes whatever the Pause subscribers and aspects
    // changed.
    OnLatePause();
}

void CairnFoundation::ProcessOnResume(bool launch) {
    if (!_paused) return;
    // Cleared before the events, so handlers that ask Paused() already see the game as running.
    _paused = false;
    OnEarlyResume();
    OnResume();
    // Minutes are compared as a fraction and strictly: after exactly 5.0 minutes away the session
    // resumes, after 5.1 a new one starts. With no pause recorded yet this is false, and only the
    // launch flag starts a session.
    const bool away = _lastSeancePauseTime &&
                      (Engine::Clock::UtcNow() - *_lastSeancePauseTime).TotalMinutes() > SEANCE_TIMEOUT_MINUTES;
    if (launch || away)
        OnSeanceStart();
    else
        OnSeanceResume();
}

// ---------------------------------------------------------------------------------------
// Engine calls
// ---------------------------------------------------------------------------------------

void CairnFoundation::Awake() {}

void CairnFoundation::OnApplicationPause(bool paused) {
    if (!_completelyReady) return;
    if (paused)
        ProcessOnPause(false);
    else
        ProcessOnResume(false);
}

void CairnFoundation::ProcessQuit() {
    if (!_completelyReady) return;
    ProcessOnPause(true);
    OnQuit();
}

void CairnFoundation::OnApplicationQuit() { ProcessQuit(); }

void CairnFoundation::OnDestroy() { ProcessQuit(); }

// Checks neither the ready nor the paused flag, so the scheduler is stepped on every update, even
// before stage 3.
void CairnFoundation::Update() { _scheduler->ProcessScheduledTasks(); }

} // namespace Cairn
