/*
 * Checks how the subscribe links are offered, marked and opened. Marking a link stores a
 * preference for its kind and rebuilds the available list, which then leaves out the links of
 * marked kinds. Opening goes through the application's URL handler, which the fixture replaces
 * with one that records the addresses, and it leaves the preferences alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artworks/catalogue/SubscribeManager.h"
#include "engine/app/Application.h"
#include "engine/runtime/Harness.h"
#include "storage/storages/CustomPlayerPrefs.h"

namespace {

// Order and repeats are kept, so a comparison also notices a link that is listed twice.
std::vector<SubscribeType> KindsOf(const std::vector<SubscribeLink>& links) {
    std::vector<SubscribeType> kinds;
    for (const SubscribeLink& link : links) kinds.push_back(link.subscribeType);
    return kinds;
}

class SubscribeManagerTest : public ::testing::Test {
protected:
    SubscribeManagerTest() {
        Engine::Application::SetOpenUrlHandler([this](const std::string& url) { opened.push_back(url); });
    }
    // The handler holds a pointer to this fixture, so it is removed before the list it writes to
    // is destroyed.
    ~SubscribeManagerTest() override { Engine::Application::SetOpenUrlHandler({}); }

    Engine::Harness harness;
    std::vector<std::string> opened;
};

TEST_F(SubscribeManagerTest, MarkedKindsLeaveTheAvailableLinks) {
    SubscribeManager* manager = SubscribeManager::Instance();
    manager->SetLinks({{SubscribeType::Like, "app://like1", "https://like1"},
                       {SubscribeType::Subscribe, "app://follow", "https://follow"},
                       {SubscribeType::Like, "app://like2", "https://like2"}});
    // Setting the links does not make them available; the list is filled by the first
    // SetInactiveLink.
    EXPECT_FALSE(manager->IsAvailable());

    // One marked link takes out its whole kind: like2 goes together with like1.
    manager->SetInactiveLink(manager->Links()[0]);
    EXPECT_EQ(KindsOf(manager->AvailableLinks()), std::vector<SubscribeType>{SubscribeType::Subscribe});
    EXPECT_TRUE(manager->IsAvailable());
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("prefix_open_link_Like"));

    // Marking a kind again changes nothing stored but still rebuilds the list.
    manager->SetLinks({{SubscribeType::Like, "", ""}, {SubscribeType::Subscribe, "", ""}, {SubscribeType::Subscribe, "", ""}});
    manager->SetInactiveLink(manager->Links()[0]);
    EXPECT_EQ(manager->AvailableLinks().size(), 2u);

    // Both Subscribe entries go at once, which leaves nothing to offer.
    manager->SetInactiveLink(manager->Links()[1]);
    EXPECT_TRUE(manager->AvailableLinks().empty());
    EXPECT_FALSE(manager->IsAvailable());
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("prefix_open_link_Subscribe"));
}

TEST_F(SubscribeManagerTest, SubscribeOpensTheLinkAndReportsWhetherItWentOut) {
    SubscribeManager* manager = SubscribeManager::Instance();
    std::vector<std::pair<bool, SubscribeType>> answers;
    const auto record = [&](bool sent, const SubscribeLink& link) { answers.emplace_back(sent, link.subscribeType); };

    manager->Subscribe(SubscribeType::Like, "https://social.example/velmora", record);
    manager->Subscribe(SubscribeType::Subscribe, "https://social.example/follow", nullptr);
    manager->Subscribe(SubscribeType::Subscribe, "javascript:alert(1)", record);

    // The javascript address never reaches the handler. Three calls give two answers, because the
    // one without a callback opens its link and reports to nobody.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://social.example/velmora", "https://social.example/follow"}));
    EXPECT_EQ(answers, (std::vector<std::pair<bool, SubscribeType>>{{true, SubscribeType::Like},
                                                                    {false, SubscribeType::Subscribe}}));
    // Opening stores nothing: only marking a link does.
    EXPECT_FALSE(CustomPlayerPrefs::GetBool(SubscribeManager::PreferenceKey(SubscribeType::Like)));
}

} // namespace
