// The desktop's ad mediation class of the native plugin set: a phone on which the SDK runs
// without a network. It has no interstitial and no banner to show, and a rewarded video that
// is a short stand-in: opened on the next frame, closed a few frames later with the outcome
// chosen for the run.
#pragma once

#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace QKDesktop {

// How the desktop's rewarded video ends.
enum class DesktopVideoOutcome {
    // Watched to the end: closed with the reward.
    Rewarded,
    // Closed early: without the reward.
    Cancelled,
    // No video to show: the availability check answers false.
    NotAvailable
};

// "com.trandle.QKIronSourceManager.QKIronSourceManager" on the desktop. Main thread only.
//   "QKIronSourceSet...Callbacks": keeps the proxies for the run (the video's presented,
//     clicked and dismissed ones; the banner's loaded and clicked ones; the others unused).
//   "QKIronSourceIsVideoAvailable": false for NotAvailable, else true. Interstitial and
//     banner availability: false.
//   "QKIronSourceShowVideoAd": on the main loop, presented on the next frame (true, or false
//     for NotAvailable) and, when it opened, dismissed DISMISS_FRAMES frames later with the
//     reward flag (true for Rewarded).
//   "QKIronSourceShowInterstitial": presented with false on the next frame.
//   "QKIronSourceLoadBanner": the banner's loaded proxy gets false on the next frame.
//   "QKIronSourceGetVersion": VERSION.
//   Consent, start, integration check, interstitial fetch, banner show and hide, offerwall
//   and credits: accepted, nothing happens. Other methods throw NoSuchMethodError.
// A notification whose proxy was never registered is not sent; without a runtime nothing is.
class DesktopIronSource : public Engine::JavaClassHandler {
public:
    static constexpr const char* JAVA_CLASS_NAME = "com.trandle.QKIronSourceManager.QKIronSourceManager";
    static constexpr const char* VERSION = "desktop";
    // Frames between the video's presented and dismissed notifications.
    static constexpr int DISMISS_FRAMES = 3;

    explicit DesktopIronSource(DesktopVideoOutcome outcome) : _outcome(outcome) {}

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

private:
    DesktopVideoOutcome _outcome;
};

// Registers the class with the bridge under JAVA_CLASS_NAME.
void RegisterDesktopIronSource(DesktopVideoOutcome outcome);

} // namespace QKDesktop
