/*
 * Takes the application from launch to its first match through a chain of callbacks. The launch
 * event leads to an optional wipe and then the consent request; a positive answer starts the
 * plugin services and schedules StartApplication, which prepares the first match and shows the top
 * bar. Once that is up and the offline reward is settled, the photo page or the prepared scene
 * opens. Flags keep the services and the start from running twice, and a deletion of personal
 * data, possible at any moment, blocks the steps still to come and keeps sound and touch off.
 */
#include "app/AppDelegate.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/PersonalDataEraser.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "artworks/catalogue/GUIDMapper.h"
#include "artworks/photo/PhotoImportPage.h"
#include "common/helpers/CustomDebug.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/Scene.h"
#include "framework/android/FoundationJavaSide.h"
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
#include "progress/achievements/AchievementsStatusWorkspace.h"
#include "progress/attribution/QKAppsflyerManager.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "puzzle/Polygon.h"
#include "screens/ResultScreen.h"
#include "screens/UniversalScreen.h"
#include "storage/savedata/ArtworkStateData.h"
#include "storage/savedata/Player.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "storage/storages/StorageFilesDataManager.h"

namespace ParametersKeys = AnalyticsKeys::ParametersKeys;

namespace Velmora {

namespace {

// One shared instance behind the static accessors. A non-empty photoOnStart makes
// OnOfflineRewardDone open the photo page in place of the first match.
struct DelegateStatics {
    Engine::Event<> onApplicationUpdated;
    std::string photoOnStart;
};

DelegateStatics& Statics() { return Engine::ServiceState<DelegateStatics>(); }

// The list is emptied before the lookup, so a path without a clip leaves no default sound rather
// than the previous one.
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

Engine::Event<>& AppDelegate::OnApplicationUpdated() { return Statics().onApplicationUpdated; }

void AppDelegate::OnLaunch() {
    Engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    Engine::Input::SetMultiTouchEnabled(true);
    QKPrivacyManager::DisableEngineAnalyticsOnLoad();
    // The handlers are added before BuildAndRun below, so a Launch raised while the host starts
    // already finds them. OnDestroy takes the same handlers off again.
    if (Cairn::CairnFoundation* foundation = Cairn::CairnFoundation::Instance()) {
        foundation->Launch() += Engine::Event<>::DelegateType(this, &AppDelegate::CairnFoundation_Launch);
        foundation->Resume() += Engine::Event<>::DelegateType(this, &AppDelegate::CairnFoundation_Resume);
    }
    CallPluginSet([] { QKActivity::SetDebugEnable(CustomDebug::Enable()); });
    QKPrivacyManager::OnPersonalDataDeletingDetect() += Engine::Event<>::DelegateType(this, &AppDelegate::OnDeletePersonalData);
    std::unique_ptr<Cairn::CairnHostBuilder> host = Cairn::CairnFoundation::CreateHost();
    host->BuildAndRun();
    CheckApplicationVersion();
}

// Compares for inequality, not for order, so going back to an older version counts as an update
// too. The new version is stored before the event is raised, so a listener that reads it gets the
// running one.
void AppDelegate::CheckApplicationVersion() {
    StatisticsManager* statistics = StatisticsManager::Instance();
    if (!statistics) return;
    const std::string running = Engine::Application::Version();
    if (statistics->LastApplicationVersion() == running) return;
    CustomPlayerPrefs::DeleteKey(INITIALIZED_KEY);
    statistics->SetLastApplicationVersion(running);
    Player::Instance().GameIsRated = false;
    OnApplicationUpdated().Invoke();
}

// The order matters: the optional wipe has to be over before consent is asked for, because a
// positive answer leads to services and a start that read the stored data.
void AppDelegate::CairnFoundation_Launch() {
    Engine::Debug::Log(">>>>> CairnFoundation_Launch");
    // Files a former erasure could not remove go now, before anything reads them.
    PersonalDataEraser::RemoveLeftovers();
    CheckClearPrefs();
    SplashScreen_OnSplashAnimationEnded();
}

// Does nothing unless the game's clearPrefs is set. Stored values are deleted together with a
// reset of the objects already in memory, which would otherwise go on holding the old progress.
void AppDelegate::CheckClearPrefs() {
    Game* game = Game::Instance();
    if (!game || !game->clearPrefs) return;
    CustomPlayerPrefs::DeleteAll();
    Player::Instance().ResetToDefault();
    AchievementsStatusWorkspace::Instance().ResetToDefault();
    // The wipe that keeps saving: the fresh objects reach the disk at the next pause.
    Cairn::StorageFilesDataManager::Instance().DeleteAllFilesAndResetData();
    // Without a library the wipe ends here, with the preferences, player, achievements and files
    // already reset. Artwork states are stored by name, so the catalogue is needed to find them.
    ArtworksLibrary* library = ArtworksLibrary::Instance();
    if (!library) return;
    library->CachedArtworksLibraryWorkspace().ResetToDefault();
    for (ArtworkData* artwork : library->GetArtworks())
        if (artwork) ArtworkStateData::Delete(artwork->Name());
}

void AppDelegate::SplashScreen_OnSplashAnimationEnded() {
    QKPrivacyManager* privacy = QKPrivacyManager::Instance();
    if (!privacy) return;
    // The answer may come long after this call, so the callback holds a Ref, which reads null once
    // the delegate is destroyed, instead of a bare pointer.
    Engine::Ref<AppDelegate> self(this);
    privacy->Initialize([self](PrivacyPluginResponse response) {
        if (AppDelegate* delegate = self.Get()) delegate->OnConsentAnswer(response);
    });
}

// Any answer other than AppInitializationAvailable is ignored and changes no flag, so a later
// positive one can still start the application.
void AppDelegate::OnConsentAnswer(PrivacyPluginResponse response) {
    if (response != PrivacyPluginResponse::AppInitializationAvailable) return;
    // A second answer starts nothing twice.
    if (_servicesStarted || _personalDataDeleted) return;
    // Set before the services are started, so an answer that arrives while they initialize is
    // already turned away.
    _servicesStarted = true;
    // Each plugin gets a CallPluginSet of its own: a Java exception ends only that plugin's
    // initialization and the next one still gets its turn.
    CallPluginSet([] { QKAppsflyerManager::Initialize(); });
    Engine::Debug::Log(">>>>>>>>>>QKAppsflyerManager.Initialize");
    CallPluginSet([] { StartAdvertising(); });
    Engine::Debug::Log(">>>>>>>>AdvertisingManager.Instance.Initialize");
    QKVibrationManager::Initialize();
    Engine::Debug::Log(">>>>>>>>QKVibrationManager.Initialize");
    CallPluginSet([] { QKFirebaseManager::Initialize(); });
    Engine::Debug::Log(">>>>>>>>QKFirebaseManager.Initialize");
    CallPluginSet([] { QKApplicationStateRegister::Initialize(); });

    Scheduler* scheduler = Scheduler::Instance();
    if (!scheduler) return;
    scheduler->CallMethodWithDelay(this, Scheduler::Action([this] {
                                       Engine::Debug::Log(">>>>>>>>StartApplication");
                                       StartApplication();
                                   }),
                                   START_APPLICATION_DELAY);
    StatisticsManager* statistics = StatisticsManager::Instance();
    // The count is raised only in StartApplication, so it still reads 0 here during the first
    // session. With that, the attribution id is scheduled in the first session and not in later
    // ones.
    if (statistics && statistics->SessionsCount() == 0)
        scheduler->CallMethodWithDelay(this, Scheduler::Action(this, &AppDelegate::SendAttributionId), ATTRIBUTION_ID_DELAY);
}

// Runs after a delay, so the deletion is tested here, when the call fires, and not when it was
// scheduled. The member flag covers this run, the privacy manager's record an earlier one.
void AppDelegate::SendAttributionId() {
    // Never after the player's data was deleted, in this run or an earlier one.
    if (_personalDataDeleted || QKPrivacyManager::WasPersonalDataDeleted()) return;
    StatisticsManager* statistics = StatisticsManager::Instance();
    if (!statistics) return;
    // Filled by the plugin call through the reference; it stays empty when that call throws, and
    // the event is then sent with an empty id.
    std::string id;
    CallPluginSet([&id] { id = QKAppsflyerManager::QKAppsFlyerGetAppsFlyerUID(); });
    statistics->SendAnalytics(AnalyticsKeys::EngineAnalytics::APPSFLYER_ID_DID_FETCH, AnalyticsParameters{{ParametersKeys::APPSFLYER_ID, id}});
}

// Runs once, and not at all if the data was deleted during the delay. The library and the player
// are initialized first because the sound settings, the unfinished result and the choice of the
// first match below all read from them.
void AppDelegate::StartApplication() {
    if (_started || _personalDataDeleted) return;
    _started = true;

    ArtworksLibrary* library = ArtworksLibrary::Instance();
    if (library) library->Initialize();
    GUIDMapper::RuntimeInitialize();
    Player& player = Player::Instance();
    // A Java exception out of the player's initialization is caught here, so the rest of the start
    // still runs.
    CallPluginSet([&player] { player.Initialize(); });

    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaylistPlayingOrder = SoundManager::PlayingOrder::Random;
        // Mute states and volume are set before PlayMusic, so a player who turned music off does
        // not hear its first moments.
        sound->SetMuteMusic(!player.BgmEnabled());
        sound->SetMuteSfx(!player.SfxEnabled());
        sound->SetSfxVolume(SFX_VOLUME);
        sound->PlayMusic(std::string(MUSIC), {});
    }

    StatisticsManager* statistics = StatisticsManager::Instance();
    Engine::LocalizationManager& localization = Engine::LocalizationManager::Instance();
    // A negative index means no language has been chosen, and missing statistics count as the
    // same: -1 selects DEFAULT_LANGUAGE, while 0 is a real index and is passed on.
    const int language = statistics ? statistics->CurrentLanguageIndex() : -1;
    if (language < 0) localization.SetLanguage(std::string_view(DEFAULT_LANGUAGE));
    else localization.SetLanguage(language);

    SetDefaultSound(Game::DefaultButtonSfxs(), DEFAULT_BUTTON_SFX);
    SetDefaultSound(Game::DefaultDialogOpenSfxs(), DEFAULT_DIALOG_OPEN_SFX);

    Polygon::SetGlobalShadow(false);

    if (library) {
        ArtworksLibraryWorkspace& workspace = library->CachedArtworksLibraryWorkspace();
        // The application was closed while a result was showing, so that artwork is completed now,
        // before FirstMatch chooses what to play. The flag is then cleared and saved, or the next
        // launch would complete it again.
        if (workspace.IsAppClosedOnResult()) {
            ResultScreen::CompleteArtwork();
            workspace.SetIsAppClosedOnResult(false);
            workspace.Save();
        }
    }

    if (library && statistics) gamePlayData = std::shared_ptr<GameplayData>(FirstMatch(*library, *statistics));
    if (gamePlayData) {
        // The scene is only prepared here; OnOfflineRewardDone loads it. The transition carries a
        // shared pointer, so it and the delegate refer to the same record. With no record, no
        // transition is made and no match scene is loaded later.
        transition = std::make_shared<Cairn::SelfAnimatibleInTransition>(FIRST_SCENE, std::any(gamePlayData));
        if (Game* game = Game::Instance(); game && game->LoadingSplash)
            transition->Loaded += Engine::Event<Engine::Scene>::DelegateType([](Engine::Scene) { RemoveLoadingSplash(); });
    } else {
        Engine::Debug::LogError("AppDelegate: the catalogue has no artwork to play");
    }

    if (statistics) {
        // Raised before the retention check and the session event below, so both work with a count
        // that includes this session: a stored 0 is reported as 1.
        statistics->SetSessionsCount(statistics->SessionsCount() + 1);
        statistics->CheckRetentionEvents(false);
    }

    Engine::Ref<AppDelegate> self(this);
    UniversalScreen::Show(Cairn::SceneLoadedHandler([self](Engine::Scene) {
        if (AppDelegate* delegate = self.Get()) delegate->OnTopBarShown();
    }));

    if (statistics) {
        const char* session = Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable
                                  ? AnalyticsKeys::UA::SESSION_START_WITH_INTERNET
                                  : AnalyticsKeys::UA::SESSION_START_WITHOUT_INTERNET;
        statistics->SendAnalytics(session, AnalyticsParameters{{ParametersKeys::SESSIONS_COUNT, statistics->SessionsCount()},
                                                               {ParametersKeys::SECONDS_INGAME, statistics->SecondsInGame()}});
    }
}

// The next screen waits for the offline reward, which calls back when it is done; without
// statistics there is no reward to check and the flow goes straight on.
void AppDelegate::OnTopBarShown() {
    if (StatisticsManager* statistics = StatisticsManager::Instance())
        statistics->CheckOfflineReward([self = Engine::Ref<AppDelegate>(this)] {
            if (AppDelegate* delegate = self.Get()) delegate->OnOfflineRewardDone();
        });
    else
        OnOfflineRewardDone();
    // Scheduled whatever becomes of the reward or the scene, so the splash also goes when no match
    // scene loads, for instance when the photo page opens.
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->CallMethodWithDelay(this, Scheduler::Action([] { RemoveLoadingSplash(); }), LOADING_SPLASH_REMOVE_DELAY);
}

// The reward may take a while, so a deletion is tested again here. A start photo takes precedence,
// and the prepared transition is then left unloaded.
void AppDelegate::OnOfflineRewardDone() {
    if (_personalDataDeleted) return;
    if (const std::string& photo = PhotoOnStart(); !photo.empty()) {
        PhotoImportPage::Open(photo);
        return;
    }
    if (!transition) return;
    if (Cairn::SceneManager* scenes = Cairn::SceneManager::Instance()) scenes->LoadScene(transition);
}

// May be reached twice, from the first scene's Loaded event and from the delayed call in
// OnTopBarShown. Whichever comes second finds the splash gone or already marked and does nothing.
void AppDelegate::RemoveLoadingSplash() {
    Game* game = Game::Registered();
    if (!game) return;
    LoadingSplashBase* splash = game->LoadingSplash.Get();
    if (!splash || splash->IsMarkedForDestroy()) return;
    splash->Destroy(-1.0f);
}

// The flag goes up first, so whatever the calls below set off already sees the data as deleted.
// Cancelling the notifications is guarded, so a Java exception there cannot keep Erase from
// running.
void AppDelegate::OnDeletePersonalData() {
    _personalDataDeleted = true;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetMuteMusic(true);
        sound->SetMuteSfx(true);
    }
    CallPluginSet([] { Cairn::Android::LocalNotificationsJava::CancelAll(); });
    PersonalDataEraser::Erase();
    if (Game* game = Game::Instance()) game->SetActiveTouch(false);
}

// Idle until the data is deleted, then checks every frame, since other code may unmute or enable
// touch again. The state is read first, so the setters run only when something has changed.
void AppDelegate::Update() {
    if (!_personalDataDeleted) return;
    // Nothing brings sound or touch back once the data is gone.
    if (SoundManager* sound = SoundManager::Instance()) {
        if (!sound->MuteMusic()) sound->SetMuteMusic(true);
        if (!sound->MuteSfx()) sound->SetMuteSfx(true);
    }
    if (Game* game = Game::Registered(); game && game->ActiveTouch()) game->SetActiveTouch(false);
}

// The events hold delegates bound to this object, and one left behind would be called on a
// destroyed delegate. Each is rebuilt from the same object and method that OnLaunch used.
void AppDelegate::OnDestroy() {
    if (Cairn::CairnFoundation* foundation = Cairn::CairnFoundation::Instance()) {
        foundation->Launch() -= Engine::Event<>::DelegateType(this, &AppDelegate::CairnFoundation_Launch);
        foundation->Resume() -= Engine::Event<>::DelegateType(this, &AppDelegate::CairnFoundation_Resume);
    }
    QKPrivacyManager::OnPersonalDataDeletingDetect() -= Engine::Event<>::DelegateType(this, &AppDelegate::OnDeletePersonalData);
    AppDelegateBase::OnDestroy();
}

void AppDelegate::StartAdvertising() {
    if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->Initialize();
}

// Runs a call into the native plugins and absorbs a Java exception, so what follows the failing
// statement inside the call is skipped while the caller goes on. Exceptions of other types pass
// through. Only the first failure is logged; later ones are dropped silently, so one warning may
// stand for several failed plugins.
void AppDelegate::CallPluginSet(const std::function<void()>& call) {
    try {
        call();
    } catch (const Engine::AndroidJavaException& error) {
        if (_pluginSetErrorLogged) return;
        _pluginSetErrorLogged = true;
        Engine::Debug::LogWarning(std::string("AppDelegate: the native plugin set did not answer: ") + error.what());
    }
}

void AppDelegate::SetPhotoOnStart(std::string path) { Statics().photoOnStart = std::move(path); }

const std::string& AppDelegate::PhotoOnStart() { return Statics().photoOnStart; }

} // namespace Velmora
