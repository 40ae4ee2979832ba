// The game's app delegate on the core object: the start-up road from the root's launch to the
// first match, and the wipe of the player's data when the consent server reports it deleted.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "framework/host/AppDelegateBase.h"
#include "framework/scenes/SceneTransition.h"
#include "platform/privacy/QKPrivacyManager.h"
#include "artworks/catalogue/GameplayData.h"

namespace Velmora {

// On launch (Game::OnLaunch): 60 frames per second and multi-touch on; listens to the
// foundation's Launch and Resume and to the consent flow's deletion report; hands the debug
// switch to the native plugin set; builds and runs the framework host (the foundation's Launch
// runs inside it: the clear-all step when the root asks for it, then the consent request);
// then the version check (the first run counts as a new version).
// On consent: attribution, advertising, vibration, analytics and the application-state relay
// start, once per run however often the answer comes; 1.0 s later StartApplication; on the
// first session, 3.0 s after consent, the attribution-identifier event. Without consent the
// game stays on the loading picture.
class AppDelegate : public AppDelegateBase {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    // Seconds of scaled time from the consent answer to StartApplication.
    static constexpr float START_APPLICATION_DELAY = 1.0f;
    // Seconds of scaled time from the consent answer to the attribution-identifier event.
    static constexpr float ATTRIBUTION_ID_DELAY = 3.0f;
    // Seconds of scaled time from the top bar being shown to removing the loading picture.
    static constexpr float LOADING_SPLASH_REMOVE_DELAY = 0.7f;
    static constexpr float SFX_VOLUME = 0.8f;
    static constexpr const char* MUSIC = "Audio/BGM/millions_of_pixels";
    static constexpr const char* DEFAULT_BUTTON_SFX = "Audio/SFX/ui_button";
    static constexpr const char* DEFAULT_DIALOG_OPEN_SFX = "Audio/SFX/ui_window_out";
    static constexpr const char* DEFAULT_LANGUAGE = "en";
    static constexpr const char* FIRST_SCENE = "Gameplay";
    // Removed on a version change: the catalogue then resets every artwork's starting state.
    static constexpr const char* INITIALIZED_KEY = "initialized_key";

    AppDelegate() = default;

    // The transition that opens the first match, made by StartApplication.
    std::shared_ptr<Cairn::SceneTransition> transition;
    // The record of the first match.
    std::shared_ptr<GameplayData> gamePlayData;

    // Raised when the app runs a new version for the first time (the first run included).
    static Engine::Event<>& OnApplicationUpdated();

    void OnLaunch() override;

    // Subscribed to the foundation's Launch: logs ">>>>> CairnFoundation_Launch", the clear-all
    // step, then the consent request.
    void CairnFoundation_Launch();
    // Subscribed to the foundation's Resume; does nothing.
    void CairnFoundation_Resume() {}
    // Only when the root's clearPrefs is set: every preference, the player and achievements
    // files, every storage file, the play order and every artwork's state file.
    void CheckClearPrefs();
    // Starts the consent flow (QKPrivacyManager::Initialize) with OnConsentAnswer.
    void SplashScreen_OnSplashAnimationEnded();
    // The consent flow's answer: only AppInitializationAvailable starts the services (once
    // per run) and schedules StartApplication and, on the first session, the attribution
    // event.
    void OnConsentAnswer(PrivacyPluginResponse response);
    // Opens the game: catalogue, player file, sound and music, language, default sounds, the
    // shadow switch, an artwork left on the result completed, the first match's transition,
    // the session counted, the top bar (then the offline reward, then the first match; the
    // loading picture removed 0.7 s after the top bar or when the match has loaded), the
    // session-start event. Runs once; later calls do nothing.
    void StartApplication();
    // The consent server reported the player's data deleted: the game goes silent and deaf to
    // touch for the rest of the run, local notifications are cancelled, and the player's data
    // is erased (see PersonalDataEraser). The attribution event is never sent after it.
    void OnDeletePersonalData();
    // Empty; nothing calls it.
    void Initialize() {}

    // Starts the advertising layer (AdvertisingManager::Initialize), on the consent flow's
    // answer once it has reached the SDK wrappers: the ad network's wrapper quits the
    // application without one. Until then rewarded videos answer InitializeFailed and
    // interstitials finish at once.
    static void StartAdvertising();

    // A picture the game opens the photo import page on in place of the first match (the
    // desktop's --photo); empty for none. Kept for the current runtime.
    static void SetPhotoOnStart(std::string path);
    static const std::string& PhotoOnStart();

protected:
    // After a deletion: keeps the sound muted and touch input off.
    void Update() override;
    void OnDestroy() override;

private:
    void OnTopBarShown();
    void OnOfflineRewardDone();
    void SendAttributionId();
    void CheckApplicationVersion();
    // Destroys the loading picture when it is still there.
    static void RemoveLoadingSplash();
    // Runs a call on the native plugin set; a bridge error (the desktop without that Java
    // class) is logged as a warning once and the start-up goes on.
    void CallPluginSet(const std::function<void()>& call);

    bool _servicesStarted = false;
    bool _started = false;
    bool _personalDataDeleted = false;
    bool _pluginSetErrorLogged = false;
};

} // namespace Velmora
