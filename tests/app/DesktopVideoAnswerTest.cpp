// The desktop's --video-answer through the whole ad layer: the game started headless as the
// executable starts it, the advertising started as the consent flow will start it, and a
// rewarded video asked for: the desktop's stand-in video answers each status, and while it
// plays the game's music and effects are silent, the player's own switches back afterwards.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CoreObject.h"
#include "app/DesktopVideoAnswer.h"
#include "app/AppDelegate.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "framework/core/SoundManager.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "progress/AdvertisingManager.h"
#include "progress/ironsource/QKIronSourceManager.h"
#include "puzzle/Gameplay.h"

namespace {

struct AnswerCase {
    const char* answer;
    ShowVideoStatus expected;
    // The stand-in video opens (and the sound is muted while it plays).
    bool plays;
};

class DesktopVideoAnswerTest : public ::testing::TestWithParam<AnswerCase> {
protected:
    ~DesktopVideoAnswerTest() override { Engine::JavaBridge::Reset(); }

    Engine::Harness harness;
};

TEST_P(DesktopVideoAnswerTest, TheRunsAnswer_ReachesTheGameThroughTheAdLayer) {
    const AnswerCase& c = GetParam();
    QKDesktop::DesktopJavaOptions javaSide;
    Velmora::ApplyVideoAnswer(c.answer, javaSide);
    QKDesktop::RegisterDesktopJavaSide(javaSide);
    Velmora::RegisterFrameworkLayer();
    Velmora::RegisterGameLayer();
    Velmora::RegisterCoreTemplate();
    Velmora::InstantiateCore();
    ASSERT_TRUE(harness.StepUntil([] { return Gameplay::Current() != nullptr; }, 300));

    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    sound->SetMuteMusic(false);
    sound->SetMuteSfx(true);
    QKIronSourceManager::SetUserConsent(true);
    Velmora::AppDelegate::StartAdvertising();

    std::vector<ShowVideoStatus> answers;
    AdvertisingManager::Instance()->ShowVideo([&answers](ShowVideoStatus s) { answers.push_back(s); },
                                              AdvertisingManager::VideoRewardType::Skip);
    harness.Step(2);
    if (c.plays) {
        EXPECT_TRUE(answers.empty()) << "the stand-in video is still on";
        EXPECT_TRUE(sound->MuteMusic());
        EXPECT_EQ(sound->GetVolume(SoundManager::BGM_VOLUME), 0.0f);
        EXPECT_EQ(sound->GetVolume(SoundManager::SFX_VOLUME), 0.0f);
    }
    ASSERT_TRUE(harness.StepUntil([&answers] { return !answers.empty(); }, 30));
    harness.Step(30);
    EXPECT_EQ(answers, std::vector<ShowVideoStatus>{c.expected});
    EXPECT_FALSE(sound->MuteMusic());
    EXPECT_GT(sound->GetVolume(SoundManager::BGM_VOLUME), 0.0f);
    EXPECT_TRUE(sound->MuteSfx());
    EXPECT_FALSE(AdvertisingManager::Instance()->Registry()->IsAdsActive());
}

INSTANTIATE_TEST_SUITE_P(Answers, DesktopVideoAnswerTest,
                         ::testing::Values(AnswerCase{"", ShowVideoStatus::Success, true},
                                           AnswerCase{"Success", ShowVideoStatus::Success, true},
                                           AnswerCase{"VideoCancelled", ShowVideoStatus::VideoCancelled, true},
                                           AnswerCase{"NoVideoAvailable", ShowVideoStatus::NoVideoAvailable, false},
                                           AnswerCase{"NoInternetAvailable", ShowVideoStatus::NoInternetAvailable, false}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) {
                             return std::string(*info.param.answer ? info.param.answer : "Empty");
                         });

} // namespace
