// A headless world for the advertising tests: a runtime, recording stand-ins for the
// mediation's and the analytics' Java classes, a consent answer given, the internet
// reachable, a fixed clock, and a record of every analytics event sent.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/time/Clock.h"
#include "engine/app/Application.h"
#include "progress/StatisticsManager.h"
#include "progress/ironsource/QKIronSourceManager.h"

namespace AdTests {

constexpr const char* IRONSOURCE_CLASS = "com.trandle.QKIronSourceManager.QKIronSourceManager";
constexpr const char* FIREBASE_CLASS = "com.trandle.QKFirebaseManager.QKFirebaseManager";

class AdWorld {
public:
    AdWorld() : clock(Engine::DateTime(2024, 3, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc)), scopedClock(clock) {
        Engine::JavaBridge::Reset();
        ironSource = Engine::FakeJavaClass::Install(IRONSOURCE_CLASS);
        firebase = Engine::FakeJavaClass::Install(FIREBASE_CLASS);
        ironSource->Answer("QKIronSourceIsVideoAvailable", true);
        ironSource->Answer("QKIronSourceIsInterstitialAvailable", true);
        ironSource->Answer("QKIronSourceIsBannerAvailable", true);
        SetInternet(true);
        StatisticsManager::OnAnalyticsSent().Add(
            Engine::Delegate<void(const AnalyticsEvent&)>::Keyed(this, [this](const AnalyticsEvent& e) { sent.push_back(e); }));
        QKIronSourceManager::SetUserConsent(true);
    }
    ~AdWorld() { Engine::JavaBridge::Reset(); }
    AdWorld(const AdWorld&) = delete;
    AdWorld& operator=(const AdWorld&) = delete;

    void SetInternet(bool reachable) {
        Engine::Application::SetInternetReachabilityOverride(
            reachable ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork : Engine::NetworkReachability::NotReachable);
    }

    // How many events of `name` were sent (to any back-end).
    std::size_t Count(const std::string& name) const {
        return static_cast<std::size_t>(
            std::count_if(sent.begin(), sent.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& e : sent) names.push_back(e.name);
        return names;
    }
    StatisticsManager& Statistics() { return *StatisticsManager::Instance(); }

    Engine::ManualClock clock;
    Engine::ScopedClock scopedClock;
    Engine::Harness harness;
    std::shared_ptr<Engine::FakeJavaClass> ironSource;
    std::shared_ptr<Engine::FakeJavaClass> firebase;
    std::vector<AnalyticsEvent> sent;
};

} // namespace AdTests
