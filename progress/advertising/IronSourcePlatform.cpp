/*
 * Connects the shared show logic to QKIronSourceManager. Availability checks and show requests go
 * out as static calls, and the wrapper's events come back through the delegates that Subscribe
 * adds. Each handler passes its event to the base class, which holds the pending callback; the two
 * show handlers update the counters first when an ad opened. The counters live in
 * CustomPlayerPrefs rather than in the object, so a new adapter carries on from the stored values.
 */
#include "progress/advertising/IronSourcePlatform.h"

#include <algorithm>
#include <array>

#include "progress/AnalyticsKeys.h"
#include "progress/StatisticsManager.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "progress/ironsource/QKIronSourceManager.h"
#include "storage/storages/CustomPlayerPrefs.h"

namespace {

using AnalyticsKeys::UA::IRONSOURCE_SHOW_EVENT_NUMBERS;
// Engine, Firebase, AppsFlyer and Tenjin.
constexpr AnalyticsType ENGINE_FIREBASE_APPSFLYER = static_cast<AnalyticsType>(15);

void SendSimple(const std::string& name, AnalyticsType flags) {
    // Without a StatisticsManager the event is dropped, not kept for later.
    if (StatisticsManager* statistics = StatisticsManager::Instance()) statistics->SendSimpleEvent(name, flags);
}

} // namespace

// The delegates hold a pointer to this object, so they must go before it does, even when Shutdown
// was never called.
IronSourcePlatform::~IronSourcePlatform() { Subscribe(false); }

bool IronSourcePlatform::IsVideoAvailable() { return QKIronSourceManager::IsVideoAvailable(); }

bool IronSourcePlatform::IsInterstitialAvailable() { return QKIronSourceManager::IsInterstitialAvailable(); }

std::string IronSourcePlatform::SDKVersion() { return QKIronSourceManager::GetVersion(); }

// ---- counters -----------------------------------------------------------------------------

int IronSourcePlatform::IronSourceShowCount() const { return CustomPlayerPrefs::GetInt(IRONSOURCE_SHOW_COUNT_KEY, 0); }

void IronSourcePlatform::SetIronSourceShowCount(int value) {
    CustomPlayerPrefs::SetInt(IRONSOURCE_SHOW_COUNT_KEY, value);
    // Only an exact match sends: going from 9 to 10 sends "ironsource_show_10", while a jump from
    // 9 to 11 sends nothing. Writing 10 again sends it again.
    if (std::find(IRONSOURCE_SHOW_EVENT_NUMBERS.begin(), IRONSOURCE_SHOW_EVENT_NUMBERS.end(), value) !=
        IRONSOURCE_SHOW_EVENT_NUMBERS.end())
        SendSimple(AnalyticsKeys::UA::IRONSOURCE_SHOW_PREFIX + std::to_string(value), AnalyticsType::AppsFlyer);
}

int IronSourcePlatform::TotalVideoShowCount() const { return CustomPlayerPrefs::GetInt(TOTAL_VIDEO_SHOW_COUNT_KEY, 0); }

void IronSourcePlatform::SetTotalVideoShowCount(int value) {
    CustomPlayerPrefs::SetInt(TOTAL_VIDEO_SHOW_COUNT_KEY, value);
    QKFirebaseManager::SetUserProperty("video_watch_count", std::to_string(value));
    // The time is taken when the count is written, which for a shown video is its opening, not its
    // end.
    if (StatisticsManager* statistics = StatisticsManager::Instance())
        statistics->SetLastVideoWatchTime(statistics->CurrentDateTime());
}

int IronSourcePlatform::TotalInterstitialShowCount() const {
    return CustomPlayerPrefs::GetInt(TOTAL_INTERSTITIAL_SHOW_COUNT_KEY, 0);
}

void IronSourcePlatform::SetTotalInterstitialShowCount(int value) {
    CustomPlayerPrefs::SetInt(TOTAL_INTERSTITIAL_SHOW_COUNT_KEY, value);
    QKFirebaseManager::SetUserProperty("interstitial_watch_count", std::to_string(value));
}

// ---- start and shows ----------------------------------------------------------------------

void IronSourcePlatform::InitializeInternal() {
    QKIronSourceManager::Initialize();
    // Listeners are added after the wrapper has started, so events raised during its start do not
    // reach this adapter.
    Subscribe(true);
}

// A false answer makes the base class finish the show at once with NoVideoAvailable.
bool IronSourcePlatform::ShowVideoInternal() { return QKIronSourceManager::TryShowVideo(); }

bool IronSourcePlatform::ShowInterstitialInternal() { return QKIronSourceManager::TryShowInterstitial(); }

void IronSourcePlatform::ShutdownInternal() { Subscribe(false); }

void IronSourcePlatform::Subscribe(bool on) {
    // Lets ShutdownInternal and the destructor both unsubscribe: after a shutdown, the
    // destructor's call ends here. It also keeps a repeated start from adding listeners twice,
    // which would count each ad twice.
    if (_subscribed == on) return;
    _subscribed = on;
    const Engine::Delegate<void(bool)> videoShow(this, &IronSourcePlatform::QKIronSourceManager_OnIronSourceVideoShow);
    const Engine::Delegate<void(bool)> videoFinish(this, &IronSourcePlatform::QKIronSourceManager_OnIronSourceVideoFinish);
    const Engine::Delegate<void()> videoClicked(this, &IronSourcePlatform::QKIronSourceManager_OnIronSourceVideoClicked);
    const Engine::Delegate<void(bool)> interstitialShow(
        this, &IronSourcePlatform::QKIronSourceManager_OnIronSourceInterstitialShow);
    const Engine::Delegate<void()> interstitialFinish(
        this, &IronSourcePlatform::QKIronSourceManager_OnIronSourceInterstitialFinish);
    const Engine::Delegate<void()> interstitialClicked(
        this, &IronSourcePlatform::QKIronSourceManager_OnIronSourceInterstitialClicked);
    // The two branches must list the same events. One that is added but not removed would go on
    // calling the adapter after its destruction.
    if (on) {
        QKIronSourceManager::OnIronSourceVideoShow().Add(videoShow);
        QKIronSourceManager::OnIronSourceVideoFinish().Add(videoFinish);
        QKIronSourceManager::OnIronSourceVideoClicked().Add(videoClicked);
        QKIronSourceManager::OnIronSourceInterstitialShow().Add(interstitialShow);
        QKIronSourceManager::OnIronSourceInterstitialFinish().Add(interstitialFinish);
        QKIronSourceManager::OnIronSourceInterstitialClicked().Add(interstitialClicked);
    } else {
        QKIronSourceManager::OnIronSourceVideoShow().Remove(videoShow);
        QKIronSourceManager::OnIronSourceVideoFinish().Remove(videoFinish);
        QKIronSourceManager::OnIronSourceVideoClicked().Remove(videoClicked);
        QKIronSourceManager::OnIronSourceInterstitialShow().Remove(interstitialShow);
        QKIronSourceManager::OnIronSourceInterstitialFinish().Remove(interstitialFinish);
        QKIronSourceManager::OnIronSourceInterstitialClicked().Remove(interstitialClicked);
    }
}

// ---- the wrapper's events -----------------------------------------------------------------

void IronSourcePlatform::CountOpenedAd(const char* showEvent) {
    // With a stored count of 9, an opened video sends "af_ironsource_show", then
    // "ironsource_video_show", and the write of 10 then sends "ironsource_show_10". The count is
    // shared, so 6 videos and 4 interstitials also reach 10.
    SendSimple("af_ironsource_show", AnalyticsType::AppsFlyer);
    SendSimple(showEvent, ENGINE_FIREBASE_APPSFLYER);
    SetIronSourceShowCount(IronSourceShowCount() + 1);
}

void IronSourcePlatform::QKIronSourceManager_OnIronSourceVideoShow(bool result) {
    // Failed openings are not counted.
    if (result) {
        CountOpenedAd("ironsource_video_show");
        SetTotalVideoShowCount(TotalVideoShowCount() + 1);
    }
    // Called for a failure as well, since that is what answers the pending callback with
    // VideoCancelled. On success the counters are already up to date when "video_show" is sent.
    VideoShow(result);
}

// The result tells whether the reward was earned; the counters are not touched, so a video closed
// early still counts as opened.
void IronSourcePlatform::QKIronSourceManager_OnIronSourceVideoFinish(bool result) { VideoFinish(result); }

void IronSourcePlatform::QKIronSourceManager_OnIronSourceVideoClicked() { VideoClick(); }

void IronSourcePlatform::QKIronSourceManager_OnIronSourceInterstitialShow(bool result) {
    if (result) {
        CountOpenedAd("ironsource_interstitial_show");
        SetTotalInterstitialShowCount(TotalInterstitialShowCount() + 1);
    }
    // As with videos, a failure must reach the base class, or the pending interstitial would stay
    // unanswered.
    InterstitialShow(result);
}

void IronSourcePlatform::QKIronSourceManager_OnIronSourceInterstitialFinish() { InterstitialFinish(); }

void IronSourcePlatform::QKIronSourceManager_OnIronSourceInterstitialClicked() { InterstitialClick(); }
