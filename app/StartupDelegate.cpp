/*
 * Carries the game from launch to its first screen in stages. OnLaunch builds the host and asks
 * the privacy manager for consent; the answer leads to OnConsent, which starts the plugin wrappers
 * and schedules StartApplication; that prepares catalogue, player and statistics, loads the base
 * scene and opens either a photo or the first match. Several plugin calls go through
 * CallPluginSet, which keeps a Java exception from ending the chain. A deletion event can come in
 * beside this chain and turns off sound, storage and touch.
 */
#include "app/StartupDelegate.h"

#include <memory>
#include <utility>

#include "artworks/catalogue/ArtworksLibrary.h"
#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "artworks/catalogue/GUIDMapper.h"
#include "artworks/photo/PhotoImportPage.h"
#include "common/helpers/CustomDebug.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/Scene.h"
#include "framework/core/Game.h"
#include "framework/core/SoundManager.h"
#include "framework/host/CairnFoundation.h"
#include "framework/host/CairnHostBuilder.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/time/GameScheduler.h"
#include "platform/activity/QKActivity.h"
#include "platform/activity/QKApplicationStateRegister.h"
#include "platform/privacy/QKPrivacyManager.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/AdvertisingManager.h"
#include "progress/AnalyticsKeys.h"
#include "progress/StatisticsManager.h"
#include "progress/attribution/QKAppsflyerManager.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "puzzle/Gameplay.h"
#include "screens/ResultScreen.h"
#include "screens/UniversalScreen.h"
#include "storage/savedata/Player.h"
#include "storage/storages/StorageFilesDataManager.h"

namespace ParametersKeys = AnalyticsKeys::ParametersKeys;

namespace Velmora {

namespace {

constexpr int TARGET_FRAME_RATE = 60;
constexpr const char* DEFAULT_BUTTON_SFX = "Audio/SFX/ui_button";
constexpr const char* DEFAULT_DIALOG_OPEN_SFX = "Audio/SFX/ui_window_out";

// The list is cleared even when no clip is found, so a missing sound leaves it empty and not with
// older entries.
void SetDefaultSound(std::vector<Engine::Ref<Engine::AudioClip>>& list, const char* path) {
    list.clear();
    if (Engine::AudioClip* clip = SoundManager::GetClip(path)) list.emplace_back(clip);
}

// The record of the first match: the tutorial match while the tutorial is not complete (the
// play order when the catalogue holds no record for this stage), else the play order's first.
std::unique_ptr<GameplayData> FirstMatch(ArtworksLibrary& library, const StatisticsManager& statistics) {
    std::unique_ptr<GameplayData> record;
    if (!statistics.IsTutorialComplete()) record = library.GetTutorialGameplayData();
    if (!record) record = library.GetFirstArtworkFromSequence();
    return record;
}

} // namespace

void StartupDelegate::OnLaunch() {
    Engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    CallPluginSet([] { QKActivity::SetDebugEnable(CustomDebug::Enable()); });
    QKPrivacyManager::DisableEngineAnalyticsOnLoad();
    std::unique_ptr<Cairn::CairnHostBuilder> host = Cairn::CairnFoundation::CreateHost();
    // Subscribed before BuildAndRun, so a deletion detected while the host starts already finds
    // its handler.
    QKPrivacyManager::OnPersonalDataDeletingDetect().Add(
        Engine::Delegate<void()>(this, &StartupDelegate::OnPersonalDataDeleting));
    host->BuildAndRun();
    QKPrivacyManager* privacy = QKPrivacyManager::Instance();
    if (!privacy) return;
    // The answer may come after this object is gone, so the callback holds a Ref and checks it
    // instead of using a bare `this`. Responses other than AppInitializationAvailable are ignored
    // and leave the game waiting.
    Engine::Ref<StartupDelegate> self(this);
    privacy->Initialize([self](PrivacyPluginResponse response) {
        StartupDelegate* delegate = self.Get();
        if (delegate && response == PrivacyPluginResponse::AppInitializationAvailable) delegate->OnConsent();
    });
}

void StartupDelegate::OnDestroy() {
    // Removal has to build the same delegate as OnLaunch, object and method alike, to match the
    // subscription; left in place, it would point at a destroyed object.
    QKPrivacyManager::OnPersonalDataDeletingDetect().Remove(
        Engine::Delegate<void()>(this, &StartupDelegate::OnPersonalDataDeleting));
    AppDelegateBase::OnDestroy();
}

void StartupDelegate::OnPersonalDataDeleting() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetMuteMusic(true);
        sound->SetMuteSfx(true);
    }
    Cairn::StorageFilesDataManager::Instance().UnloadAndDeleteAllFiles();
    if (Game* game = Game::Instance()) game->SetActiveTouch(false);
}

void StartupDelegate::OnConsent() {
    // The consent flow has handed its answer to every wrapper: they may start now.
    CallPluginSet([] { QKAppsflyerManager::Initialize(); });
    CallPluginSet([] { StartAdvertising(); });
    QKVibrationManager::Initialize();
    CallPluginSet([] { QKFirebaseManager::Initialize(); });
    CallPluginSet([] { QKApplicationStateRegister::Initialize(); });
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->CallMethodWithDelay(this, Scheduler::Action(this, &StartupDelegate::StartApplication), START_APPLICATION_DELAY);
}

void StartupDelegate::StartApplication() {
    // A consent answer that comes twice schedules this twice; the guard keeps the session from
    // being counted again and a running match from being replaced.
    if (_started) return;
    _started = true;
    Engine::Debug::Log(">>>>>>>>StartApplication");

    ArtworksLibrary* library = ArtworksLibrary::Instance();
    if (library) library->Initialize();
    GUIDMapper::RuntimeInitialize();
    CallPluginSet([] { Player::Instance().Initialize(); });

    SetDefaultSound(Game::DefaultButtonSfxs(), DEFAULT_BUTTON_SFX);
    SetDefaultSound(Game::DefaultDialogOpenSfxs(), DEFAULT_DIALOG_OPEN_SFX);

    if (library) {
        ArtworksLibraryWorkspace& workspace = library->CachedArtworksLibraryWorkspace();
        // The artwork is completed here on behalf of the result screen; clearing and saving the
        // flag afterwards keeps the next start from completing it once more.
        if (workspace.IsAppClosedOnResult()) {
            ResultScreen::CompleteArtwork();
            workspace.SetIsAppClosedOnResult(false);
            workspace.Save();
        }
    }

    StatisticsManager* statistics = StatisticsManager::Instance();
    if (statistics) {
        // Counted before the session event below reads it: a stored 4 becomes 5, and the event
        // reports 5.
        statistics->SetSessionsCount(statistics->SessionsCount() + 1);
        statistics->CheckRetentionEvents(false);
    }

    if (Cairn::SceneManager* scenes = Cairn::SceneManager::Instance())
        scenes->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(UniversalScreen::SCENE_NAME));

    if (statistics) {
        const char* session = Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable
                                  ? AnalyticsKeys::UA::SESSION_START_WITH_INTERNET
                                  : AnalyticsKeys::UA::SESSION_START_WITHOUT_INTERNET;
        statistics->SendAnalytics(session, AnalyticsParameters{{ParametersKeys::SESSIONS_COUNT, statistics->SessionsCount()},
                                                               {ParametersKeys::SECONDS_INGAME, statistics->SecondsInGame()}});
    }

    // A photo start leaves before the catalogue checks, so it needs no first match; the session
    // count and event are already done by then.
    if (const std::string& photo = PhotoOnStart(); !photo.empty()) {
        PhotoImportPage::Open(photo);
        return;
    }
    if (!library || !statistics) {
        Engine::Debug::LogError("StartupDelegate: no catalogue, no first match");
        return;
    }
    std::unique_ptr<GameplayData> record = FirstMatch(*library, *statistics);
    if (!record) {
        Engine::Debug::LogError("StartupDelegate: the catalogue has no artwork to play");
        return;
    }
    // The record passes from sole to shared ownership here; `record` is null afterwards.
    Gameplay::Switch(Engine::Scene(), std::shared_ptr<GameplayData>(std::move(record)));
}

void StartupDelegate::StartAdvertising() {
    if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->Initialize();
}

// Only AndroidJavaException is caught; other exceptions pass through to the caller. The flag
// limits the warning to the first failure, and later ones are swallowed quietly.
void StartupDelegate::CallPluginSet(const std::function<void()>& call) {
    try {
        call();
    } catch (const Engine::AndroidJavaException& error) {
        if (_pluginSetErrorLogged) return;
        _pluginSetErrorLogged = true;
        Engine::Debug::LogWarning(std::string("StartupDelegate: the native plugin set did not answer: ") + error.what());
    }
}

namespace {
struct PhotoStart {
    std::string path;
};
} // namespace

// Has to be called before StartApplication reads the path; a later change has no effect on that
// delegate, as `_started` blocks a second pass. The empty default means no photo.
void StartupDelegate::SetPhotoOnStart(std::string path) { Engine::ServiceState<PhotoStart>().path = std::move(path); }

const std::string& StartupDelegate::PhotoOnStart() { return Engine::ServiceState<PhotoStart>().path; }

} // namespace Velmora
