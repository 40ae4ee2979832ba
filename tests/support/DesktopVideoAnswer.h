// For tests of the screens that ask for rewarded videos: the desktop's ad network answers
// them as a run's --video-answer makes it answer, through the advertising manager, its
// registry and the mediation wrapper.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "platform/desktop/DesktopFirebase.h"
#include "platform/desktop/DesktopIronSource.h"
#include "progress/AdvertisingManager.h"
#include "progress/ironsource/QKIronSourceManager.h"

namespace TestSupport {

// The desktop's ad network class with an outcome that can change during a run.
class SwitchableDesktopIronSource : public Engine::JavaClassHandler {
public:
    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override {
        return current->CallStatic(method, args);
    }
    std::shared_ptr<QKDesktop::DesktopIronSource> current;
};

// The coming rewarded videos end with `status`: Success, VideoCancelled and NoVideoAvailable
// through the desktop's stand-in video, NoInternetAvailable through the engine's reachability.
// These start the manager (after a consent answer) when it is not started. InitializeFailed
// is the answer of a manager not started yet, so it can only be had before the first other
// answer. The stand-in's video takes a few frames (see QKDesktop::DesktopIronSource).
// Call with a runtime; the test resets the Java bridge when it ends.
inline void SetDesktopVideoAnswer(ShowVideoStatus status) {
    AdvertisingManager* ads = AdvertisingManager::Instance();
    ASSERT_NE(ads, nullptr);
    if (status == ShowVideoStatus::InitializeFailed) {
        ASSERT_FALSE(ads->IsInitialized()) << "a started manager never answers InitializeFailed";
        return;
    }
    QKDesktop::DesktopVideoOutcome outcome = QKDesktop::DesktopVideoOutcome::Rewarded;
    if (status == ShowVideoStatus::VideoCancelled) outcome = QKDesktop::DesktopVideoOutcome::Cancelled;
    if (status == ShowVideoStatus::NoVideoAvailable) outcome = QKDesktop::DesktopVideoOutcome::NotAvailable;
    // The wrapper keeps the class it found for the run: the answer changes behind it.
    std::shared_ptr<SwitchableDesktopIronSource> found;
    try {
        found = std::dynamic_pointer_cast<SwitchableDesktopIronSource>(
            Engine::JavaBridge::FindClass(QKDesktop::DesktopIronSource::JAVA_CLASS_NAME));
    } catch (const Engine::AndroidJavaException&) {
    }
    if (!found) {
        found = std::make_shared<SwitchableDesktopIronSource>();
        Engine::JavaBridge::RegisterClass(QKDesktop::DesktopIronSource::JAVA_CLASS_NAME, found);
    }
    found->current = std::make_shared<QKDesktop::DesktopIronSource>(outcome);
    Engine::JavaBridge::RegisterClass(QKDesktop::DesktopFirebase::JAVA_CLASS, std::make_shared<QKDesktop::DesktopFirebase>());
    Engine::Application::SetInternetReachabilityOverride(status == ShowVideoStatus::NoInternetAvailable
                                                             ? Engine::NetworkReachability::NotReachable
                                                             : Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    if (!ads->IsInitialized()) {
        QKIronSourceManager::SetUserConsent(true);
        ads->Initialize();
    }
}

} // namespace TestSupport
