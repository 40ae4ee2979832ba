// The reachability watch: it takes the engine's value when it is made, polls every three
// seconds of unscaled time starting again from 0 after each poll, raises its event only on
// a change, and the core object carries one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "platform/location/QKInternetReachabilityManager.h"

namespace {

using Engine::Application;
using Engine::NetworkReachability;

class QKInternetReachabilityManagerTest : public ::testing::Test {
protected:
    QKInternetReachabilityManagerTest() {
        Engine::Time::SetTimeScale(0.0f);
        Application::SetInternetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        QKInternetReachabilityManager::OnInternetReachabilityChanged().Add(
            Engine::Delegate<void(NetworkReachability)>::Keyed(this, [this](NetworkReachability value) { raised.push_back(value); }));
    }

    QKInternetReachabilityManager* MakeManager() {
        return Engine::GameObject::Create("Reachability")->AddComponent<QKInternetReachabilityManager>();
    }

    Engine::Harness harness;
    std::vector<NetworkReachability> raised;
};

TEST_F(QKInternetReachabilityManagerTest, Creation_StoresTheEnginesValue_AndRaisesItToTheSubscribers) {
    QKInternetReachabilityManager* manager = MakeManager();
    EXPECT_EQ(manager->InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(raised, (std::vector<NetworkReachability>{NetworkReachability::ReachableViaLocalAreaNetwork}));
}

TEST_F(QKInternetReachabilityManagerTest, APollSeeingTheCarrierNetwork_RaisesOne_AndTheSameValueAgainRaisesNothing) {
    MakeManager();
    raised.clear();
    Application::SetInternetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    harness.Step(5, 0.5f);
    EXPECT_TRUE(raised.empty());
    harness.Step(1, 0.5f);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(static_cast<int>(raised[0]), 1);
    harness.Step(12, 0.5f);
    EXPECT_EQ(raised.size(), 1u);
    Application::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
    harness.Step(6, 0.5f);
    EXPECT_EQ(raised.back(), NetworkReachability::NotReachable);
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(QKInternetReachabilityManagerTest, AFourSecondFrame_StartsThePollTimerAgainFromZero) {
    MakeManager();
    raised.clear();
    harness.Step(1, 4.0f);
    Application::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
    // A timer left at 1 s would poll within these 2.5 s.
    harness.Step(5, 0.5f);
    EXPECT_TRUE(raised.empty());
    harness.Step(1, 0.5f);
    EXPECT_EQ(raised, (std::vector<NetworkReachability>{NetworkReachability::NotReachable}));
}

TEST_F(QKInternetReachabilityManagerTest, SettingTheValue_RaisesOnlyOnAChange) {
    QKInternetReachabilityManager* manager = MakeManager();
    raised.clear();
    manager->SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    manager->SetInternetReachability(NetworkReachability::NotReachable);
    manager->SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(raised, (std::vector<NetworkReachability>{NetworkReachability::NotReachable}));
}

} // namespace
