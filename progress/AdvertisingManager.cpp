/*
 * Decides when ads may show, mutes the game around them and records when the last one ran.
 * Initialize must come first: until then an interstitial request just finishes, a video request
 * fails and banners do nothing. A show mutes the sound, goes to the ad network and comes back
 * through a callback that restores the sound, stores the date and match count, and then tells the
 * caller. Rewarded videos write the same stored date, so watching one also postpones the next
 * interstitial. Update watches over a running show and abandons it when the network stays silent
 * too long.
 */
#include "progress/AdvertisingManager.h"

#include <utility>

#include "common/helpers/CustomDebug.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "framework/core/SoundManager.h"
#include "storage/storages/CustomPlayerPrefs.h"

namespace {

struct StatusName {
    const char* name;
    ShowVideoStatus status;
};
// ParseVideoStatus knows only the statuses listed here, so a new one needs an entry.
constexpr StatusName STATUS_NAMES[] = {
    {"None", ShowVideoStatus::None},
    {"Success", ShowVideoStatus::Success},
    {"NoInternetAvailable", ShowVideoStatus::NoInternetAvailable},
    {"NoVideoAvailable", ShowVideoStatus::NoVideoAvailable},
    {"VideoCancelled", ShowVideoStatus::VideoCancelled},
    {"InitializeFailed", ShowVideoStatus::InitializeFailed},
};

} // namespace

// ---- lifecycle ----------------------------------------------------------------------------

void AdvertisingManager::Awake() {
    SingletonSceneComponent<AdvertisingManager>::Awake();
    // Runs the component's own settings through the same checks as settings passed in later, since
    // IsInterstitialAvailable divides by one of them.
    SetSettings(_settings);
}

void AdvertisingManager::OnDestroy() {
    SingletonSceneComponent<AdvertisingManager>::OnDestroy();
    if (!isInitialized) return;
    // Cleared before the shutdown, so a show requested while it runs is turned away instead of
    // reaching the network.
    isInitialized = false;
    if (advertising) advertising->Shutdown();
}

void AdvertisingManager::Initialize() {
    if (!isInitialized) {
        isInitialized = true;
        advertising = std::make_unique<Advertising>();
        advertising->Initialize({AdType::IronSource});
        adPriorityList.push_back(AdType::IronSource);
    }
    // Outside the check on purpose of repetition: the setup happens once, but each call asks for
    // the advertising id again.
    RequestAdvertisingId();
}

void AdvertisingManager::RequestAdvertisingId() {
    // The answer may come after this component is gone; the reference then yields null and the id
    // is dropped.
    const Engine::Ref<AdvertisingManager> self(this);
    Engine::Application::RequestAdvertisingIdentifierAsync(
        [self](const std::string& id, bool trackingEnabled, const std::string& error) {
            // The id is kept only when the player allows tracking.
            if (AdvertisingManager* manager = self.Get(); manager && !id.empty() && trackingEnabled)
                manager->SetAdvertisingId(id);
            Engine::Debug::Log("advertisingId " + id + " enabled? " + (trackingEnabled ? "True" : "False") + " error " +
                               error);
        });
}

void AdvertisingManager::SetSettings(const Settings& settings) {
    // Works on a copy, so _settings is replaced in one step, also when the argument is _settings
    // itself, as in Awake.
    Settings checked = settings;
    if (checked.matchesBetweenInterstitials < 1) {
        CustomDebug::LogWarning("AdvertisingManager: matchesBetweenInterstitials " +
                                std::to_string(checked.matchesBetweenInterstitials) + " counts as 1");
        // This value is the divisor of the interstitial rhythm; 0 would be a division by zero.
        checked.matchesBetweenInterstitials = 1;
    }
    auto seconds = [](float& value, const char* name) {
        if (value >= 0.0f) return;
        // NaN compares false too: it counts as 0 like a negative value.
        CustomDebug::LogWarning(std::string("AdvertisingManager: ") + name + " " + std::to_string(value) +
                                " counts as 0");
        value = 0.0f;
    };
    seconds(checked.timeBetweenInterstitials, "timeBetweenInterstitials");
    seconds(checked.secondsBetweenIntersitials, "secondsBetweenIntersitials");
    _settings = checked;
}

// ---- interstitial -------------------------------------------------------------------------

bool AdvertisingManager::IsInterstitialAvailable() const {
    StatisticsManager* statistics = CachedStatisticsManager();
    if (!statistics) return false;
    const int completed = statistics->ArtworksCompleteCount();
    // The minimum itself doesn't count yet. With a minimum of 3 and 2 matches between,
    // interstitials are allowed at 5, 7, 9 completed artworks and so on: 4 leaves a remainder of
    // 1.
    if (completed <= _settings.minArtworksBeforeInterstitialShowing) return false;
    const double sinceLast = (statistics->CurrentDateTime() - LastInterstitialDate()).TotalSeconds();
    // With no stored date the last show counts as DateTime's minimum, so the first interstitial
    // isn't held back by time. A date in the future gives a negative span and refuses.
    if (sinceLast < static_cast<double>(_settings.secondsBetweenIntersitials)) return false;
    return (completed - _settings.minArtworksBeforeInterstitialShowing) % _settings.matchesBetweenInterstitials == 0;
}

void AdvertisingManager::ShowInterstitial(std::function<void()> onFinish) {
    if (!isInitialized || !IsInterstitialAvailable()) {
        // The caller is told even when nothing shows, so a flow that waits for the ad goes on.
        if (onFinish) onFinish();
        return;
    }
    MuteSounds();
    _watchdogElapsed = 0.0f;
    const Engine::Ref<AdvertisingManager> self(this);
    advertising->ShowInterstitial(adPriorityList, [self, onFinish = std::move(onFinish)](bool shown) {
        if (AdvertisingManager* manager = self.Get()) {
            // A show that failed leaves the date and count alone, so it doesn't use up the waiting
            // time.
            if (shown) {
                if (StatisticsManager* statistics = manager->CachedStatisticsManager()) {
                    manager->SetLastInterstitialDate(statistics->CurrentDateTime());
                    manager->SetLastMatchCount(statistics->MatchCount());
                }
            }
            manager->UnmutSounds();
        }
        // Outside the manager check: the caller hears back even if the manager was destroyed
        // during the show.
        if (onFinish) onFinish();
    });
}

// ---- rewarded video -----------------------------------------------------------------------

void AdvertisingManager::ShowVideo(std::function<void(ShowVideoStatus)> callback, VideoRewardType rewardType) {
    // Set before the network is asked, so VideoPlacement already answers for this video.
    lastVideoType = rewardType;
    if (!isInitialized) {
        if (callback) callback(ShowVideoStatus::InitializeFailed);
        return;
    }
    MuteSounds();
    _watchdogElapsed = 0.0f;
    const Engine::Ref<AdvertisingManager> self(this);
    advertising->ShowVideo(adPriorityList, [self, callback = std::move(callback)](ShowVideoStatus status) {
        if (AdvertisingManager* manager = self.Get()) {
            manager->UnmutSounds();
            if (status == ShowVideoStatus::Success) {
                if (StatisticsManager* statistics = manager->CachedStatisticsManager()) {
                    // The date is put into the future. With timeBetweenInterstitials at 60 and
                    // secondsBetweenIntersitials at 30, the next interstitial is possible 90
                    // seconds after the video.
                    manager->SetLastInterstitialDate(
                        statistics->CurrentDateTime().AddSeconds(manager->_settings.timeBetweenInterstitials));
                    manager->SetLastMatchCount(statistics->MatchCount());
                }
            }
        }
        if (callback) callback(status);
    });
}

std::string AdvertisingManager::VideoPlacement() const {
    switch (lastVideoType) {
    case VideoRewardType::Help: return "for_help";
    case VideoRewardType::Skip: return "for_skip";
    case VideoRewardType::DailyOffline: return "daily_bonus_reward";
    default: return "";
    }
}

// ---- banner -------------------------------------------------------------------------------

void AdvertisingManager::ShowBanner() {
    if (!isInitialized) return;
    StatisticsManager* statistics = CachedStatisticsManager();
    // No banner before the tutorial is complete, nor while the statistics can't be reached.
    if (!statistics || !statistics->IsTutorialComplete()) return;
    advertising->ShowBanner([](bool) {});
}

void AdvertisingManager::HideBanner() {
    if (isInitialized) advertising->HideBanner();
}

// ---- sound --------------------------------------------------------------------------------

void AdvertisingManager::MuteSounds() {
    // Only the outermost call saves and mutes. A nested one would read the already muted state and
    // save that as the player's choice.
    if (_muteDepth++ > 0) return;
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    isSoundMuted = sound->MuteSfx();
    isMusicMuted = sound->MuteMusic();
    sound->SetMuteSfx(true);
    sound->SetMuteMusic(true);
}

void AdvertisingManager::UnmutSounds() {
    // The sound returns with the last matching call: after two mutes the first unmute leaves depth
    // 1 and changes nothing. A call without a mute is ignored, so the depth never goes negative.
    if (_muteDepth == 0 || --_muteDepth > 0) return;
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // Puts back what was saved, so a player who had music off doesn't get it switched on by an ad.
    sound->SetMuteSfx(isSoundMuted);
    sound->SetMuteMusic(isMusicMuted);
}

// ---- the watchdog -------------------------------------------------------------------------

void AdvertisingManager::OnApplicationPause(bool paused) {
    _paused = paused;
    // The first frame after a resume may report the whole pause as its length, which could trip
    // the watchdog at once; Update leaves that frame out.
    if (!paused) _skipWatchdogFrame = true;
}

void AdvertisingManager::Update() {
    if (!advertising || !(advertising->IsVideoActive() || advertising->IsInterstitialShowing())) {
        // Without a running show the time starts over, so separate shows don't add up.
        _watchdogElapsed = 0.0f;
        return;
    }
    if (_paused) return;
    if (_skipWatchdogFrame) {
        _skipWatchdogFrame = false;
        return;
    }
    // Unscaled time keeps counting when the game's time scale is 0.
    _watchdogElapsed += Engine::Time::UnscaledDeltaTime();
    if (_watchdogElapsed < SHOW_WATCHDOG_SECONDS) return;
    // Reset before the shows are abandoned, so a show still active afterwards gets the full time
    // again.
    _watchdogElapsed = 0.0f;
    Engine::Debug::LogWarning("AdvertisingManager: the ad network never reported the show back; it ends unwatched");
    advertising->AbandonPendingShows();
}

// ---- stored values ------------------------------------------------------------------------

void AdvertisingManager::SetAdvertisingId(const std::string& value) {
    // An empty value never erases an id already known.
    if (!value.empty()) advertisingId = value;
}

Engine::DateTime AdvertisingManager::LastInterstitialDate() const {
    return CustomPlayerPrefs::GetDateTime(LAST_INTERSTITIAL_SHOW_DATE, Engine::DateTime::MinValue());
}

void AdvertisingManager::SetLastInterstitialDate(Engine::DateTime value) {
    CustomPlayerPrefs::SetDateTime(LAST_INTERSTITIAL_SHOW_DATE, value);
}

int AdvertisingManager::LastMatchCount() const { return CustomPlayerPrefs::GetInt(LAST_MATCH_COUNT, 0); }

void AdvertisingManager::SetLastMatchCount(int value) { CustomPlayerPrefs::SetInt(LAST_MATCH_COUNT, value); }

bool AdvertisingManager::IsInternetAvailable() {
    return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

// True as long as the ad object hasn't been created; from then on it decides.
bool AdvertisingManager::IsCanShowCrossPromo() const { return !advertising || advertising->IsCanShowCrossPromo(); }

StatisticsManager* AdvertisingManager::CachedStatisticsManager() const {
    // Looked up again whenever the cached reference is empty, for example after the manager was
    // destroyed. The result can still be null, so callers check it.
    if (!cachedStatisticsManager.Get()) cachedStatisticsManager.Reset(StatisticsManager::Instance());
    return cachedStatisticsManager.Get();
}

bool AdvertisingManager::ParseVideoStatus(const std::string& text, ShowVideoStatus& out) {
    for (const StatusName& entry : STATUS_NAMES) {
        // Accepts the exact name or the status number as text; "success" in lower case matches
        // neither. On failure `out` keeps its value.
        if (text == entry.name || text == std::to_string(static_cast<int>(entry.status))) {
            out = entry.status;
            return true;
        }
    }
    return false;
}
