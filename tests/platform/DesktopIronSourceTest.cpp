// The desktop's ad mediation class behind the real wrapper: no interstitial and no banner (the
// banner load is answered false after the call), and a stand-in rewarded video that opens on
// the next frame and closes a few frames later as the run's option says.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "progress/ironsource/QKIronSourceManager.h"

namespace {

using QKDesktop::DesktopVideoOutcome;

class DesktopIronSourceTest : public ::testing::Test {
protected:
    ~DesktopIronSourceTest() override { Engine::JavaBridge::Reset(); }

    // Registers the desktop side with `outcome` and starts the wrapper, recording its events.
    void Start(DesktopVideoOutcome outcome) {
        QKDesktop::DesktopJavaOptions options;
        options.videoOutcome = outcome;
        QKDesktop::RegisterDesktopJavaSide(options);
        QKIronSourceManager::OnIronSourceVideoShow().Add([this](bool opened) { shown.push_back(opened); });
        QKIronSourceManager::OnIronSourceVideoFinish().Add([this](bool rewarded) { finished.push_back(rewarded); });
        QKIronSourceManager::OnIronSourceBannerDidLoad().Add([this](bool loaded) { bannerLoads.push_back(loaded); });
        QKIronSourceManager::SetUserConsent(true);
        QKIronSourceManager::Initialize();
    }

    std::vector<bool> shown;
    std::vector<bool> finished;
    std::vector<bool> bannerLoads;
    Engine::Harness harness;
};

TEST_F(DesktopIronSourceTest, HasNoInterstitialOrBanner_AndAnswersTheBannerLoadFalseAfterTheCall) {
    Start(DesktopVideoOutcome::Rewarded);
    EXPECT_TRUE(bannerLoads.empty());
    harness.Step();
    EXPECT_EQ(bannerLoads, (std::vector<bool>{false}));
    EXPECT_FALSE(QKIronSourceManager::IsInterstitialAvailable());
    EXPECT_FALSE(QKIronSourceManager::TryShowInterstitial());
    EXPECT_FALSE(QKIronSourceManager::IsBannerAvailable());
    EXPECT_EQ(QKIronSourceManager::GetVersion(), "desktop");
    // The desktop is an Android device: there is no Amazon class.
    EXPECT_THROW(Engine::JavaBridge::FindClass(QKIronSourceManager::AMAZON_CLASS_NAME_PATH),
                 Engine::AndroidJavaException);
}

struct OutcomeCase {
    const char* name;
    DesktopVideoOutcome outcome;
    bool available;
    std::vector<bool> finished;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class DesktopIronSourceVideoTest : public DesktopIronSourceTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(DesktopIronSourceVideoTest, TheVideo_OpensOnTheNextFrameAndClosesAsChosen) {
    const OutcomeCase& c = GetParam();
    Start(c.outcome);
    EXPECT_EQ(QKIronSourceManager::IsVideoAvailable(), c.available);
    EXPECT_EQ(QKIronSourceManager::TryShowVideo(), c.available);
    EXPECT_TRUE(shown.empty());
    harness.Step();
    EXPECT_EQ(shown, c.available ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_TRUE(finished.empty());
    harness.Step(30);
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(shown.size(), c.available ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, DesktopIronSourceVideoTest,
                         ::testing::Values(OutcomeCase{"Rewarded", DesktopVideoOutcome::Rewarded, true, {true}},
                                           OutcomeCase{"Cancelled", DesktopVideoOutcome::Cancelled, true, {false}},
                                           OutcomeCase{"NotAvailable", DesktopVideoOutcome::NotAvailable, false, {}}),
                         [](const ::testing::TestParamInfo<OutcomeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
