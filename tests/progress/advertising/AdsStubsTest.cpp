// The ads layer's stand-ins: the banner layout component's inset (notch, no notch, hidden)
// and its once-a-second refresh, and the stub facade whose shows succeed at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/math/Rect.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/LogCapture.h"
#include "framework/host/CairnFoundation.h"
#include "progress/advertising/AdMobBanner.h"
#include "progress/advertising/AdsHelper.h"

namespace {

using Engine::Vector2;
using Korrimond::AdMobBanner;
using Korrimond::AdsHelper;

// Each test gets a fresh view whose four edges are inset by different amounts, so a check can tell
// an untouched edge from a stretched one. The banner starts without a view; a test that wants one
// calls SetScreenView itself.
class AdMobBannerTest : public ::testing::Test {
protected:
    AdMobBannerTest() {
        Engine::GameObject* object = Engine::GameObject::CreateUI("Screen view");
        view = dynamic_cast<Engine::RectTransform*>(object->GetTransform());
        view->SetOffsetMin(Vector2(12.0f, 30.0f));
        view->SetOffsetMax(Vector2(-8.0f, -90.0f));
        banner = Engine::GameObject::Create("Banner")->AddComponent<AdMobBanner>();
    }

    // Built before the constructor body runs, so the runtime exists when the body creates its
    // objects.
    Engine::Harness harness;
    Engine::RectTransform* view = nullptr;
    AdMobBanner* banner = nullptr;
};

TEST_F(AdMobBannerTest, TheInsetMakesRoomForTheBanner_DeeperUnderANotch_AndNoneWhenHidden) {
    banner->SetScreenView(view);
    struct Case {
        const char* name;
        bool notch;
        bool visible;
        float top;
    };
    // Without a notch the top goes to -160; with one it goes to -250, so a notch costs 90 more,
    // not the 80 taken off the safe area below. A hidden banner gives 0 in both layouts.
    const std::vector<Case> cases = {
        {"notch, visible", true, true, -250.0f},
        {"no notch, visible", false, true, -160.0f},
        {"notch, hidden", true, false, 0.0f},
        {"no notch, hidden", false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int height = Engine::Screen::Height();
        const int width = Engine::Screen::Width();
        Engine::Screen::SetSafeArea(c.notch ? Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height - 80))
                                            : Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
        // Each pass has to start from the inset view again: the case before it left the
        // bottom-left offset at zero, and the check on that offset would then pass by itself.
        view->SetOffsetMin(Vector2(12.0f, 30.0f));
        view->SetOffsetMax(Vector2(-8.0f, -90.0f));
        banner->OnBannerVisibilityChanged(c.visible);
        EXPECT_EQ(view->OffsetMax(), Vector2(-8.0f, c.top)) << "the right edge stays";
        EXPECT_EQ(view->OffsetMin(), Vector2(0.0f, 0.0f));
    }
}

TEST_F(AdMobBannerTest, WithoutAView_NothingHappens) {
    banner->OnBannerVisibilityChanged(true);
    banner->ForceUpdate();
    // Three steps of 0.5 s make 1.5 s, which is past the one-second refresh, so the timed path
    // runs without a view too.
    harness.Step(3, 0.5f);
    EXPECT_EQ(view->OffsetMax(), Vector2(-8.0f, -90.0f));
    EXPECT_EQ(view->OffsetMin(), Vector2(12.0f, 30.0f));
}

TEST_F(AdMobBannerTest, TheStartAndEverySecondAfterIt_StretchTheViewAgain) {
    banner->SetScreenView(view);
    harness.Step();
    EXPECT_EQ(view->OffsetMax(), Vector2(-8.0f, 0.0f)) << "the start refreshes";
    EXPECT_EQ(view->OffsetMin(), Vector2(0.0f, 0.0f));

    // Something insets the view; the refresh undoes it once a second has passed.
    banner->OnBannerVisibilityChanged(true);
    harness.Step(2, 0.4f);
    EXPECT_EQ(view->OffsetMax().y, -160.0f) << "0.8 s: not yet";
    harness.Step(1, 0.4f);
    EXPECT_EQ(view->OffsetMax().y, 0.0f) << "1.2 s: refreshed";
    banner->OnBannerVisibilityChanged(true);
    // Only 0.8 s have passed since the refresh. Had the 0.2 s beyond the first second been carried
    // over, the count would stand at 1.0 s by now.
    harness.Step(2, 0.4f);
    EXPECT_EQ(view->OffsetMax().y, -160.0f) << "the count began again at the refresh";
}

TEST(AdsHelperTest, EveryShowSucceedsAtOnce_AndANullCallbackIsFine) {
    Engine::Harness harness;
    EXPECT_TRUE(AdsHelper::HasInterstitial());
    EXPECT_TRUE(AdsHelper::HasRewardedVideo());
    EXPECT_FALSE(AdsHelper::BannerShown());
    std::vector<bool> results;
    const AdsHelper::Callback record = [&](bool shown) { results.push_back(shown); };
    AdsHelper::ShowInterstitial("key", record);
    AdsHelper::ShowRewaredVideo("", record);
    AdsHelper::ShowRewaredVideoOrMessage("key", record);
    // Nothing is stepped between the calls and this check, so the three answers must have arrived
    // inside the calls themselves.
    EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
    EXPECT_NO_THROW(AdsHelper::ShowRewaredVideo("key", nullptr));
    EXPECT_NO_THROW(AdsHelper::ShowInterstitial("key", {}));
    EXPECT_NO_THROW(AdsHelper::ShowRewaredVideoOrMessage("key", nullptr));
}

TEST(AdsHelperTest, TheBannerCallsOnlyWriteTheirLines) {
    Engine::Harness harness;
    Cairn::CairnFoundation::Instance()->RunStage1();
    // Created after stage 1 has run and before the two banner calls, so that their lines fall into
    // the capture.
    Engine::LogCapture log;
    AdsHelper::ShowBanner();
    AdsHelper::HideBanner();
    EXPECT_TRUE(log.Contains("AdsHelper: Show banner"));
    EXPECT_TRUE(log.Contains("AdsHelper: Hide banner"));
}

} // namespace
