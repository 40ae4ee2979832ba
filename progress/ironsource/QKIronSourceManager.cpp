/*
 * Carries the game's ad calls to static Java methods and brings the Java notifications back as
 * events. Initialize registers callback proxies whose lambdas call the class's own entry points,
 * and these raise the events that game code subscribes to. The run's data sits in two
 * service-state records: the events, and a wrapper state filled from the settings on first use.
 * SetUserConsent has to come before Initialize, which otherwise quits the application. Once
 * started, only the interstitial calls branch on the platform.
 */
#include "progress/ironsource/QKIronSourceManager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/java/AndroidJavaClass.h"
#include "engine/java/JavaValue.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/ServiceState.h"
#include "platform/bridge/QKAndroidJavaCallback.h"
#include "progress/StatisticsManager.h"
#include "progress/ironsource/QKIronSourceSettings.h"

namespace {

// The events of the run; reaching them does not count as the wrapper's first use.
struct IronSourceEvents {
    Engine::Event<bool> videoShow;
    // Carries the rewarded flag of the dismissal, so one event covers both the rewarded and the
    // unrewarded end of a video.
    Engine::Event<bool> videoFinish;
    Engine::Event<> videoClicked;
    Engine::Event<bool> interstitialShow;
    Engine::Event<> interstitialFinish;
    Engine::Event<> interstitialClicked;
    Engine::Event<> interstitialLoaded;
    Engine::Event<bool> bannerDidLoad;
    Engine::Event<> bannerClick;
    Engine::Event<bool> offerwallShow;
    Engine::Event<int> offerwallCreditsReceived;
    Engine::Event<bool> offerwallInitialized;
};

// What the wrapper keeps for the run once first used.
struct IronSourceState {
    bool firstUseDone = false;
    // Records that an answer was given, not which one: a refusal sets it to true as well.
    bool isConsentSpecified = false;
    QKAndroidPlatforms currentAndroidPlatform = QKAndroidPlatforms::Android;
    // Made on first use on the Amazon platform only.
    std::unique_ptr<Engine::AndroidJavaClass> classAmazonAdsManager;
};

IronSourceEvents& Events() { return Engine::ServiceState<IronSourceEvents>(); }

// The state after the first-use step: the platform is copied from the settings and, on
// Amazon, the Amazon class handle is made. A missing Amazon class throws and leaves the step
// to the next use.
IronSourceState& UsedState() {
    IronSourceState& state = Engine::ServiceState<IronSourceState>();
    if (!state.firstUseDone) {
        // The setting is read once; changing it later in the run has no effect on the platform
        // already chosen.
        const QKAndroidPlatforms platform = QKIronSourceSettings::AndroidPlatform();
        if (platform == QKAndroidPlatforms::Amazon)
            state.classAmazonAdsManager =
                std::make_unique<Engine::AndroidJavaClass>(QKIronSourceManager::AMAZON_CLASS_NAME_PATH);
        state.currentAndroidPlatform = platform;
        state.isConsentSpecified = false;
        // Set last, so that an exception while the Amazon handle is made leaves it false and the
        // whole step runs again.
        state.firstUseDone = true;
    }
    return state;
}

// Asking this also runs the first-use step, so callers that start with it need no separate
// UsedState call before going to Java.
bool IsAmazon() { return UsedState().currentAndroidPlatform == QKAndroidPlatforms::Amazon; }

// Valid only on the Amazon platform; on Android the handle stays null and must not be
// dereferenced, so check the platform first.
Engine::AndroidJavaClass& Amazon() { return *UsedState().classAmazonAdsManager; }

// The float truncated toward zero, kept within the int range (NaN gives 0).
int TruncateToInt(float value) {
    // NaN is tested first because both range comparisons below are false for it, and it would
    // reach the cast, which is undefined for NaN.
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(static_cast<double>(value));
    // The limits are compared as double, which holds both exactly, and before the cast, which is
    // undefined outside the int range. So 320.9 gives 320, -1.5 gives -1 and 3e9 gives 2147483647.
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}

// The four interstitial callbacks, new proxies each time (IronSource and Amazon get their own).
std::vector<Engine::JavaValue> InterstitialCallbacks() {
    // Java receives the proxies by position: presented, dismissed, clicked, loaded. Both SDK
    // classes are given this same order. The lambdas capture nothing, so the proxies depend on no
    // object's lifetime.
    return {QKAndroidJavaCallback::ProxyCallback(
                [](bool opened) { QKIronSourceManager::InterstitialDidPresent(opened); }, -1.0f),
            QKAndroidJavaCallback::ProxyCallback([] { QKIronSourceManager::InterstitialDidDismiss(); }, -1.0f),
            QKAndroidJavaCallback::ProxyCallback([] { QKIronSourceManager::InterstitialClicked(); }, -1.0f),
            QKAndroidJavaCallback::ProxyCallback([] { QKIronSourceManager::InterstitialLoaded(); }, -1.0f)};
}

} // namespace

// ---- start ------------------------------------------------------------------------------

void QKIronSourceManager::SetUserConsent(bool consent) {
    // The first-use step must run before the mark is set, since it resets isConsentSpecified to
    // false and would wipe out an answer recorded earlier.
    IronSourceState& state = UsedState();
    CallStatic(METHOD_SET_USER_CONSENT, {consent});
    // Marked only after the Java call has returned; if that call throws, consent stays unrecorded
    // and Initialize still refuses to start.
    state.isConsentSpecified = true;
}

void QKIronSourceManager::Initialize() {
    IronSourceState& state = UsedState();
    if (!state.isConsentSpecified) {
        Engine::Debug::LogError(CONSENT_MISSING_ERROR);
        Engine::Application::Quit();
        // Keeps the SDK from being started without an answer even when Quit returns to this
        // method.
        return;
    }
    // All callbacks are registered before METHOD_INIT, so a notification sent while the SDK starts
    // already has a proxy to go to.
    CallStatic(METHOD_SET_INTERSTITIAL_CALLBACKS, InterstitialCallbacks());
    // The positions differ from the interstitial list: clicked comes second here and dismissed
    // third. Only the dismissal is given VIDEO_DISMISS_DELAY.
    CallStatic(
        METHOD_SET_VIDEO_CALLBACKS,
        {QKAndroidJavaCallback::ProxyCallback([](bool opened) { VideoDidPresent(opened); }, -1.0f),
         QKAndroidJavaCallback::ProxyCallback([] { VideoClicked(); }, -1.0f),
         QKAndroidJavaCallback::ProxyCallback([](bool rewarded) { VideoDidDismiss(rewarded); }, VIDEO_DISMISS_DELAY)});
    CallStatic(
        METHOD_SET_OFFERWALL_CALLBACKS,
        {QKAndroidJavaCallback::ProxyCallback([](bool initialized) { OfferwallIsInitialized(initialized); }, -1.0f),
         QKAndroidJavaCallback::ProxyCallback(
             [](int totalCredits, bool isFirstCreditsCheck) {
                 OfferwallCreditsReceived(totalCredits, isFirstCreditsCheck);
             },
             -1.0f),
         QKAndroidJavaCallback::ProxyCallback([](bool opened) { OfferwallDidPresent(opened); }, -1.0f)});
    CallStatic(METHOD_SET_BANNER_CALLBACKS,
               {QKAndroidJavaCallback::ProxyCallback([](bool loaded) { BannerDidLoad(loaded); }, -1.0f),
                QKAndroidJavaCallback::ProxyCallback([] { OnBannerClickCallback(); }, -1.0f)});
    // Wrapped in Secret because the app key is a credential. The Amazon key below gets the same
    // treatment, while the Amazon slot and unit go as plain strings.
    CallStatic(METHOD_INIT, {Engine::JavaValue::Secret(QKIronSourceSettings::AppKey())});

    // The default set is 1 | 2 | 4 = 7, and 7 & 4 = 4, so the banner is loaded; a set of 9 (video
    // and offerwall) gives 9 & 4 = 0 and skips it.
    if (HasModule(QKIronSourceSettings::Modules(), IronSourceModule::Banner)) {
        const IronSourceBannerSettings& banner = QKIronSourceSettings::BannerSettings();
        // The enums travel as their numbers, so their values must keep matching what Java expects.
        // Width and height are sent for every size type, not just Custom: the defaults give 0,
        // 100, 100, 0.
        CallStatic(METHOD_LOAD_BANNER, {static_cast<int>(banner.sizeType), TruncateToInt(banner.customBannerSize.x),
                                        TruncateToInt(banner.customBannerSize.y), static_cast<int>(banner.position)});
    }
    // One setting serves both SDKs: IronSource gets a separate call when it is true, Amazon gets
    // the flag as an argument of its init.
    const bool validate = QKIronSourceSettings::ValidateIntegration();
    if (validate) CallStatic(METHOD_VALIDATE_INTEGRATION);

    if (state.currentAndroidPlatform == QKAndroidPlatforms::Amazon) {
        Engine::AndroidJavaClass& amazon = Amazon();
        // The Amazon proxies lead to the same entry points as the IronSource ones, so subscribers
        // see one set of interstitial events whichever class sent them.
        amazon.InvokeStatic(AMAZON_METHOD_SET_INTERSTITIAL_CALLBACKS, InterstitialCallbacks());
        amazon.InvokeStatic(AMAZON_METHOD_SET_INTERSTITIAL_DATA,
                            {QKIronSourceSettings::AmazonInterstitialUuid(), QKIronSourceSettings::UnitId()});
        amazon.InvokeStatic(AMAZON_METHOD_INIT,
                            {Engine::JavaValue::Secret(QKIronSourceSettings::AmazonAppKey()), validate});
    }
}

// ---- availability and version -------------------------------------------------------------

bool QKIronSourceManager::IsVideoAvailable() {
    // Called for its side effect: this question may be the wrapper's first use. The other methods
    // that ignore the result do so for the same reason.
    UsedState();
    return CallStatic<bool>(METHOD_IS_VIDEO_AVAILABLE);
}

bool QKIronSourceManager::IsInterstitialAvailable() {
    if (IsAmazon()) return Amazon().CallStaticWithArgs<bool>(AMAZON_METHOD_IS_INTERSTITIAL_AVAILABLE, {});
    return CallStatic<bool>(METHOD_IS_INTERSTITIAL_AVAILABLE);
}

bool QKIronSourceManager::IsBannerAvailable() {
    UsedState();
    return CallStatic<bool>(METHOD_IS_BANNER_AVAILABLE);
}

std::string QKIronSourceManager::GetVersion() {
    UsedState();
    return CallStatic<std::string>(METHOD_GET_VERSION);
}

// ---- shows --------------------------------------------------------------------------------

void QKIronSourceManager::ShowVideo() { TryShowVideo(); }

bool QKIronSourceManager::TryShowVideo() {
    if (!IsVideoAvailable()) return false;
    CallStatic(METHOD_SHOW_VIDEO_AD);
    // True means that the show was requested. Whether the video opened arrives later through
    // OnIronSourceVideoShow.
    return true;
}

void QKIronSourceManager::ShowInterstitial() { TryShowInterstitial(); }

bool QKIronSourceManager::TryShowInterstitial() {
    if (!IsInterstitialAvailable()) return false;
    // The platform is fixed after first use, so the class asked to show is the same one that has
    // just reported an interstitial available.
    if (IsAmazon())
        Amazon().InvokeStatic(AMAZON_METHOD_SHOW_INTERSTITIAL, {});
    else
        CallStatic(METHOD_SHOW_INTERSTITIAL);
    return true;
}

void QKIronSourceManager::RequestInterstitial() {
    if (IsAmazon()) return;
    CallStatic(METHOD_FETCH_INTERSTITIAL);
}

void QKIronSourceManager::ShowBanner() {
    if (IsBannerAvailable()) CallStatic(METHOD_SHOW_BANNER);
}

void QKIronSourceManager::HideBanner() {
    UsedState();
    CallStatic(METHOD_HIDE_BANNER);
}

void QKIronSourceManager::ShowOfferwall() {
    UsedState();
    CallStatic(METHOD_SHOW_OFFERWALL);
}

void QKIronSourceManager::ReceiveCredits() {
    UsedState();
    CallStatic(METHOD_RECEIVE_CREDITS);
}

// ---- offerwall credits --------------------------------------------------------------------

int QKIronSourceManager::CurrentReceivedCredits() { return Engine::PlayerPrefs::GetInt(CURRENT_RECEIVED_CREDITS, 0); }

void QKIronSourceManager::SetCurrentReceivedCredits(int credits) {
    Engine::PlayerPrefs::SetInt(CURRENT_RECEIVED_CREDITS, credits);
}

// Replaces the base instead of adding to it. With a base of 100 and a total of 150 the event
// carries 50; saving 150 makes the next check at 150 raise 0, while saving 50 would make it raise
// 100.
void QKIronSourceManager::SaveCredits(int amount) { SetCurrentReceivedCredits(amount); }

// ---- events -------------------------------------------------------------------------------

Engine::Event<bool>& QKIronSourceManager::OnIronSourceVideoShow() { return Events().videoShow; }
Engine::Event<bool>& QKIronSourceManager::OnIronSourceVideoFinish() { return Events().videoFinish; }
Engine::Event<>& QKIronSourceManager::OnIronSourceVideoClicked() { return Events().videoClicked; }
Engine::Event<bool>& QKIronSourceManager::OnIronSourceInterstitialShow() { return Events().interstitialShow; }
Engine::Event<>& QKIronSourceManager::OnIronSourceInterstitialFinish() { return Events().interstitialFinish; }
Engine::Event<>& QKIronSourceManager::OnIronSourceInterstitialClicked() { return Events().interstitialClicked; }
Engine::Event<>& QKIronSourceManager::OnIronSourceInterstitialLoaded() { return Events().interstitialLoaded; }
Engine::Event<bool>& QKIronSourceManager::OnIronSourceBannerDidLoad() { return Events().bannerDidLoad; }
Engine::Event<>& QKIronSourceManager::OnIronSourceBannerClick() { return Events().bannerClick; }
Engine::Event<bool>& QKIronSourceManager::OnIronSourceOfferwallShow() { return Events().offerwallShow; }
Engine::Event<int>& QKIronSourceManager::OnIronSourceOfferwallCreditsReceived() {
    return Events().offerwallCreditsReceived;
}
Engine::Event<bool>& QKIronSourceManager::OnIronSourceOfferwallInitialized() { return Events().offerwallInitialized; }

// ---- the Java side's entry points ---------------------------------------------------------

void QKIronSourceManager::InterstitialDidPresent(bool opened) { Events().interstitialShow.Invoke(opened); }
void QKIronSourceManager::InterstitialDidDismiss() { Events().interstitialFinish.Invoke(); }
void QKIronSourceManager::InterstitialClicked() { Events().interstitialClicked.Invoke(); }
void QKIronSourceManager::InterstitialLoaded() { Events().interstitialLoaded.Invoke(); }
void QKIronSourceManager::VideoDidPresent(bool opened) { Events().videoShow.Invoke(opened); }
void QKIronSourceManager::VideoClicked() { Events().videoClicked.Invoke(); }
void QKIronSourceManager::VideoDidDismiss(bool rewarded) { Events().videoFinish.Invoke(rewarded); }
void QKIronSourceManager::BannerDidLoad(bool loaded) { Events().bannerDidLoad.Invoke(loaded); }
void QKIronSourceManager::OnBannerClickCallback() { Events().bannerClick.Invoke(); }
void QKIronSourceManager::OfferwallIsInitialized(bool initialized) {
    Events().offerwallInitialized.Invoke(initialized);
}
void QKIronSourceManager::OfferwallDidPresent(bool opened) { Events().offerwallShow.Invoke(opened); }

void QKIronSourceManager::OfferwallCreditsReceived(int totalCredits, bool isFirstCreditsCheck) {
    // Credits that already exist at the first check become the base silently, so they are not
    // announced as newly received.
    if (isFirstCreditsCheck) {
        SetCurrentReceivedCredits(totalCredits);
        return;
    }
    Engine::Event<int>& event = Events().offerwallCreditsReceived;
    // Without subscribers the base is left alone, so the credits are not lost: a later check still
    // measures from the same base.
    if (!event.HasSubscribers()) return;
    // Subtracted in 64 bits because the result can leave the int range: 2147483647 less a base of
    // -1 is 2147483648, raised as 2147483647. Zero and negative differences are raised too: a
    // total of 80 over a base of 100 gives -20.
    const std::int64_t difference = static_cast<std::int64_t>(totalCredits) - CurrentReceivedCredits();
    const std::int64_t low = std::numeric_limits<int>::min();
    const std::int64_t high = std::numeric_limits<int>::max();
    event.Invoke(static_cast<int>(difference < low ? low : (difference > high ? high : difference)));
}

// When there is no StatisticsManager instance, the event is dropped.
void QKIronSourceManager::VideoCallbacksWrongOrder() {
    // The engine's analytics only, not the whole game door.
    if (StatisticsManager* statistics = StatisticsManager::Instance())
        statistics->SendSimpleEvent(VIDEO_CALLBACKS_WRONG_ORDER, AnalyticsType::Engine);
}

// Counts as a use of the wrapper, so on Amazon even this read may create the Java class handle and
// throw.
QKAndroidPlatforms QKIronSourceManager::CurrentAndroidPlatform() { return UsedState().currentAndroidPlatform; }
