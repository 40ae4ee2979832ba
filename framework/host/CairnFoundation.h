// The foundation: the framework's one process-wide component. It starts the platform's
// native part in three stages, turns the engine's pause, resume and quit calls into the
// framework's lifecycle and session events (each also posted to the join-point bus),
// steps the framework scheduler once per frame and answers the storage folders.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "framework/host/FoundationBase.h"
#include "framework/host/NativePermission.h"

namespace Cairn {

class CairnHostBuilder;
class Scheduler;

// Abstract foundation; CairnFoundation_Android and CairnFoundation_Dummy are the platforms.
class CairnFoundation : public FoundationBase {
public:
    using PermissionCallback = std::function<void(NativePermissionStatus)>;

    // The session begins anew after a pause longer than this (strictly), in minutes.
    static constexpr double SEANCE_TIMEOUT_MINUTES = 5.0;

    CairnFoundation();
    ~CairnFoundation() override;

    // The foundation in use, made on first use: the Android one on Android, the dummy one
    // elsewhere (see FoundationBase::GetFoundationInstance). Needs a running engine.
    static CairnFoundation* Instance();

    // Throw std::logic_error ("Operation failed due Foundation is not started yet" /
    // "... native plugin is not started yet") unless the registered foundation finished
    // stage 2 / stage 1. No foundation at all counts as not started; neither makes one.
    static void AssertStarted();
    static void AssertNativeStarted();

    // A new host builder; making it runs stage 1.
    static std::unique_ptr<CairnHostBuilder> CreateHost();

    // --- start stages, driven by the host builder; repeating one that is done does nothing ---

    // Starts the native part unless it runs. An error of StartImpl is logged as an
    // exception and start-up goes on with the native part not started.
    void RunStage1();
    // Unless started: asks for the advertising identifier, then marks the foundation started.
    void RunStage2();
    // Only when started (and not yet ready): marks it ready for the engine's calls, raises
    // Launch and the first resume, which starts the first session.
    void RunStage3();

    bool Started() const { return _started; }
    bool NativeStarted() const { return _runNative; }
    bool Paused() const { return _paused; }

    // Empty until the engine answers a request.
    const std::string& AdvertisingIdentifier() const { return _advertisingIdentifier; }
    void SetAdvertisingIdentifier(std::string identifier) { _advertisingIdentifier = std::move(identifier); }
    // When forced or while the identifier is empty, asks the engine for it; a non-empty
    // answer (on a later frame) replaces the stored one.
    void UpdateAdvertisingIdentifier(bool force = false);

    Cairn::Scheduler& Scheduler() { return *_scheduler; }

    // Opens the system's settings page of the app. Throws unless the native part started.
    void ShowApplicationSettings();
    // Asks for `permission`; the answer comes through `callback` (which may be empty), on the
    // main thread, now or later. Throws unless the native part started.
    void RequestPermission(NativePermission permission, PermissionCallback callback);

    // Both check AssertNativeStarted, then answer as FoundationBase.
    std::string InternalStoragePath() const override;
    std::string ExternalStoragePath() const override;

    // --- lifecycle and session events ---
    Engine::Event<>& Launch() { return _launch; }
    Engine::Event<>& EarlyResume() { return _earlyResume; }
    Engine::Event<>& Resume() { return _resume; }
    Engine::Event<>& Pause() { return _pause; }
    Engine::Event<>& LatePause() { return _latePause; }
    Engine::Event<>& Quit() { return _quit; }
    Engine::Event<>& SeanceStart() { return _seanceStart; }
    Engine::Event<>& SeancePause() { return _seancePause; }
    Engine::Event<>& SeanceResume() { return _seanceResume; }
    Engine::Event<>& SeanceComplete() { return _seanceComplete; }

protected:
    // Starts the platform's native part; throws on failure.
    virtual void StartImpl() = 0;
    virtual void ShowApplicationSettingsImpl();
    // Answers Granted at once (when there is a callback).
    virtual void RequestPermissionImpl(NativePermission permission, PermissionCallback callback);

    // Each raises its event, the first three then post their join point.
    void OnLaunch();
    void OnEarlyResume();
    void OnResume();
    void OnPause();
    void OnLatePause();
    // Each raises its event, then posts its join point.
    virtual void OnQuit();
    virtual void OnSeanceStart();
    virtual void OnSeancePause();
    virtual void OnSeanceResume();
    virtual void OnSeanceComplete();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Update() override;

private:
    void ProcessOnPause(bool quit);
    void ProcessOnResume(bool launch);
    // The engine's quit and the foundation's destruction end the same way.
    void ProcessQuit();

    bool _started = false;
    bool _completelyReady = false;
    bool _paused = true;
    bool _runNative = false;
    std::string _advertisingIdentifier;
    std::unique_ptr<Cairn::Scheduler> _scheduler;
    std::optional<Engine::DateTime> _lastSeancePauseTime;

    Engine::Event<> _launch, _earlyResume, _resume, _pause, _latePause, _quit;
    Engine::Event<> _seanceStart, _seancePause, _seanceResume, _seanceComplete;
};

} // namespace Cairn
