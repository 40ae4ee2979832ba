/*
 * Runs the part of a show that does not depend on the network and turns the subclass's
 * notifications into one answer. A show passes the started, internet and availability checks in
 * that order, stores its callback and then calls the subclass's internal show method. A decline is
 * answered at once; otherwise a failed opening or the closing answers later. Whichever comes first
 * empties the slot, so a duplicate notification does nothing.
 */
#include "progress/advertising/AdvertisingPlatform.h"

#include <utility>

#include "engine/app/Application.h"
#include "progress/AdvertisingManager.h"
#include "progress/StatisticsManager.h"
#include "progress/advertising/IronSourcePlatform.h"

namespace {

StatisticsManager* Statistics() { return StatisticsManager::Instance(); }

void SendEvent(const std::string& name) {
    if (StatisticsManager* statistics = Statistics()) statistics->SendSimpleEvent(name, AnalyticsType::DefaultGame);
}

bool InternetReachable() {
    return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

// Takes the pending callback out first: the answer may start the next show.
template <class Callback, class... Args>
void Answer(Callback& pending, Args... args) {
    if (!pending) return;
    Callback callback = std::move(pending);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; the
    // pending checks rely on that.
    pending = nullptr;
    callback(args...);
}

} // namespace

std::unique_ptr<AdvertisingPlatform> AdvertisingPlatform::Create(AdType type) {
    switch (type) {
    case AdType::IronSource: return std::make_unique<IronSourcePlatform>();
    }
    // Reached for a value outside the enum's names; the registry skips a type that gets null here.
    return nullptr;
}

void AdvertisingPlatform::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    InitializeInternal();
}

void AdvertisingPlatform::Shutdown() {
    if (!isInitialized) return;
    isInitialized = false;
    ShutdownInternal();
}

// ---- shows --------------------------------------------------------------------------------

void AdvertisingPlatform::ShowVideo(VideoResultCallback resultCallback) {
    if (!isInitialized) {
        if (resultCallback) resultCallback(ShowVideoStatus::InitializeFailed);
        return;
    }
    // The two events show how far a request got: offline sends only "video_time", while online
    // with nothing loaded sends "video_request" as well.
    SendEvent("video_time");
    if (!InternetReachable()) {
        if (resultCallback) resultCallback(ShowVideoStatus::NoInternetAvailable);
        return;
    }
    SendEvent("video_request");
    if (!IsVideoAvailable()) {
        if (resultCallback) resultCallback(ShowVideoStatus::NoVideoAvailable);
        return;
    }
    // Kept before the show: a network may report a failed opening within the call.
    showVideoResultCallback = resultCallback ? std::move(resultCallback) : [](ShowVideoStatus) {};
    // If the network already reported a failure within the call, the slot is empty and this
    // answers nothing a second time.
    if (!ShowVideoInternal()) Answer(showVideoResultCallback, ShowVideoStatus::NoVideoAvailable);
}

void AdvertisingPlatform::ShowInterstitial(InterstitialResultCallback resultCallback) {
    if (isInitialized) {
        SendEvent("interstitial_time");
        if (InternetReachable()) {
            SendEvent("interstitial_request");
            if (IsInterstitialAvailable()) {
                // The no-op stands in for an empty callback so that HasPendingInterstitial still
                // reports the show.
                showInterstitialResultCallback = resultCallback ? std::move(resultCallback) : [](bool) {};
                if (!ShowInterstitialInternal()) Answer(showInterstitialResultCallback, false);
                return;
            }
        }
    }
    // Every failed check above ends here; the callback has not been moved from on these paths.
    if (resultCallback) resultCallback(false);
}

void AdvertisingPlatform::AbandonPendingShows() {
    Answer(showVideoResultCallback, ShowVideoStatus::VideoCancelled);
    Answer(showInterstitialResultCallback, false);
}

// ---- notifications ------------------------------------------------------------------------

void AdvertisingPlatform::VideoShow(bool result) {
    // Only a failed opening answers here. A successful one leaves the callback pending until
    // VideoFinish, even when there are no statistics to send to.
    if (!result) {
        Answer(showVideoResultCallback, ShowVideoStatus::VideoCancelled);
        return;
    }
    StatisticsManager* statistics = Statistics();
    if (!statistics) return;
    const AdvertisingManager* ads = AdvertisingManager::InstanceIfExist();
    statistics->SendAnalytics("video_show", AnalyticsParameters{{"placement", ads ? ads->VideoPlacement() : std::string()},
                                                                {"match_number", statistics->MatchNumber()},
                                                                {"session_number", statistics->SessionsCount()},
                                                                {"sec_in_game", statistics->SecondsInGame()}});
}

void AdvertisingPlatform::VideoFinish(bool result) {
    Answer(showVideoResultCallback, result ? ShowVideoStatus::Success : ShowVideoStatus::VideoCancelled);
}

void AdvertisingPlatform::VideoClick() { SendEvent("video_click"); }

void AdvertisingPlatform::InterstitialClick() { SendEvent("interstitial_click"); }

void AdvertisingPlatform::InterstitialShow(bool result) {
    if (result)
        SendEvent("interstitial_show");
    else
        Answer(showInterstitialResultCallback, false);
}

// True needs no check: a failed opening has already emptied the slot through InterstitialShow.
void AdvertisingPlatform::InterstitialFinish() { Answer(showInterstitialResultCallback, true); }
