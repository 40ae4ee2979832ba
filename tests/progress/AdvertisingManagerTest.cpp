// Rewarded videos on the desktop: the answer comes through the callback on the main loop,
// never inside the request, and is the answer the run picked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Harness.h"
#include "progress/AdvertisingManager.h"

namespace {

class AdvertisingManagerTest : public ::testing::Test {
protected:
    Engine::Harness harness;
    AdvertisingManager* ads = AdvertisingManager::Instance();
};

TEST_F(AdvertisingManagerTest, AdvertisingManager_VideoAnswersOnTheNextFrameWithTheRunsAnswer) {
    for (ShowVideoStatus status : {ShowVideoStatus::Success, ShowVideoStatus::NoInternetAvailable,
                                   ShowVideoStatus::NoVideoAvailable, ShowVideoStatus::VideoCancelled,
                                   ShowVideoStatus::InitializeFailed}) {
        AdvertisingManager::SetDesktopVideoAnswer(status);
        std::vector<ShowVideoStatus> answers;
        ads->ShowVideo([&](ShowVideoStatus s) { answers.push_back(s); }, AdvertisingManager::VideoRewardType::Skip);
        EXPECT_TRUE(answers.empty()) << "answered inside the request";
        harness.Step();
        harness.Step();
        EXPECT_EQ(answers, std::vector<ShowVideoStatus>{status});
    }
    EXPECT_EQ(ads->LastVideoType(), AdvertisingManager::VideoRewardType::Skip);
}

TEST_F(AdvertisingManagerTest, AdvertisingManager_InterstitialCallbackRunsOnceAtOnce) {
    int finished = 0;
    ads->ShowInterstitial([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    ads->ShowInterstitial({});
}

TEST_F(AdvertisingManagerTest, AdvertisingManager_VideoStatusesReadByNameOrNumber) {
    struct Case {
        const char* text;
        bool known;
        ShowVideoStatus status;
    };
    const std::vector<Case> cases{{"Success", true, ShowVideoStatus::Success},
                                  {"VideoCancelled", true, ShowVideoStatus::VideoCancelled},
                                  {"2", true, ShowVideoStatus::NoInternetAvailable},
                                  {"NoVideoAvailable", true, ShowVideoStatus::NoVideoAvailable},
                                  {"success", false, ShowVideoStatus::None},
                                  {"9", false, ShowVideoStatus::None},
                                  {"", false, ShowVideoStatus::None}};
    for (const Case& c : cases) {
        ShowVideoStatus out = ShowVideoStatus::None;
        EXPECT_EQ(AdvertisingManager::ParseVideoStatus(c.text, out), c.known) << c.text;
        if (c.known) {
            EXPECT_EQ(out, c.status) << c.text;
        }
    }
}

} // namespace
