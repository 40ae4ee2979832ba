// The facade over the process-wide bus: advices posted through the join points' advice
// operations before the bus starts reach aspects registered through the facade. Runs in
// a fresh process, since the process-wide bus can be initialised only once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/aop/AOP.h"
#include "framework/aop/AdsJoinPoints.h"
#include "framework/host/FoundationJoinPoints.h"

namespace {

// The static is created on first use and shared by the aspect, which appends to it, and the
// scenario, which compares it at the end.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Hears every foundation and ads join point.
class EverythingAspect : public Cairn::IAopAspect,
                         public Cairn::IOnAppLaunchJP,
                         public Cairn::IOnAppPauseJP,
                         public Cairn::IOnAppResumeJP,
                         public Cairn::IOnAppQuitJP,
                         public Cairn::IOnSeanceStartJP,
                         public Cairn::IOnSeancePauseJP,
                         public Cairn::IOnSeanceResumeJP,
                         public Cairn::IOnSeanceCompleteJP,
                         public Cairn::IOnDeviceGeoRefreshJP,
                         public Cairn::IOnAdsClickJP,
                         public Cairn::IOnAdsShowJP {
public:
    std::string Id() const override { return "everything"; }
    void OnRegister() override {}
    void OnAppLaunch() override { Heard().push_back("launch"); }
    void OnAppPause() override { Heard().push_back("pause"); }
    void OnAppResume() override { Heard().push_back("resume"); }
    void OnAppQuit() override { Heard().push_back("quit"); }
    void OnSeanceStart() override { Heard().push_back("seance start"); }
    void OnSeancePause() override { Heard().push_back("seance pause"); }
    void OnSeanceResume() override { Heard().push_back("seance resume"); }
    void OnSeanceComplete() override { Heard().push_back("seance complete"); }
    void OnDeviceGeoRefresh(const std::string& geo, bool changed, bool actual) override {
        // The two signs stand for changed and actual in that order, so ("DE", true, false) is
        // written as "geo DE+-".
        Heard().push_back("geo " + geo + (changed ? "+" : "-") + (actual ? "+" : "-"));
    }
    // The kind is written as its number: RewardedVideo comes out as "show 2" and Banner as "click
    // 3" in the expected list.
    void OnAdsClick(Cairn::AdsKind kind) override { Heard().push_back("click " + std::to_string(static_cast<int>(kind))); }
    void OnAdsShow(Cairn::AdsKind kind) override { Heard().push_back("show " + std::to_string(static_cast<int>(kind))); }
};

// Runs in the child process of the death test and ends it through std::exit(), with 0 for success
// and 1 for a mismatch, so it does not return. The order of the steps is the subject: post,
// register, initialise, defer, release, post again.
void RunFacadeScenario() {
    using namespace Cairn;
    const auto& foundation = AOP::AdviceFoundation();
    const auto& ads = AOP::AdviceAds();
    // These four advices are posted with no aspect registered and the bus not started, so they
    // have to wait for Initialize().
    OnAppLaunchJPA::OnAppLaunch(foundation);
    OnSeanceStartJPA::OnSeanceStart(foundation);
    OnDeviceGeoRefreshJPA::OnDeviceGeoRefresh(foundation, "DE", true, false);
    OnAdsShowJPA::OnAdsShow(ads, AdsKind::RewardedVideo);

    auto aspect = std::make_shared<EverythingAspect>();
    AOP::RegisterAspect(aspect);
    // Starting the bus delivers the waiting advices to the aspect registered just above, giving
    // the first four expected entries.
    AopManager::Instance().Initialize(
        {std::make_shared<OnAppLaunchJPD>(), std::make_shared<OnAppPauseJPD>(), std::make_shared<OnAppResumeJPD>(),
         std::make_shared<OnAppQuitJPD>(), std::make_shared<OnSeanceStartJPD>(), std::make_shared<OnSeancePauseJPD>(),
         std::make_shared<OnSeanceResumeJPD>(), std::make_shared<OnSeanceCompleteJPD>(),
         std::make_shared<OnDeviceGeoRefreshJPD>(), std::make_shared<OnAdsClickJPD>(), std::make_shared<OnAdsShowJPD>()},
        {});

    AOP::SetDeferredModeState(aspect.get(), true);
    OnAppPauseJPA::OnAppPause(foundation);
    OnSeancePauseJPA::OnSeancePause(foundation);
    // Read while the mode is still on, because the next line ends it.
    const bool deferredWhileOn = AOP::IsDeferredMode(aspect.get());
    // The held pause and seance pause must come out ahead of the resume posted next.
    AOP::SetDeferredModeState(aspect.get(), false);
    OnAppResumeJPA::OnAppResume(foundation);
    OnSeanceResumeJPA::OnSeanceResume(foundation);
    OnSeanceCompleteJPA::OnSeanceComplete(foundation);
    OnAppQuitJPA::OnAppQuit(foundation);
    OnAdsClickJPA::OnAdsClick(ads, AdsKind::Banner);

    const std::vector<std::string> expected = {"launch",         "seance start",  "geo DE+-",        "show 2",
                                               "pause",          "seance pause",  "resume",          "seance resume",
                                               "seance complete", "quit",         "click 3"};
    // The flag is checked besides the list, since the list would read the same if the aspect had
    // not been deferred at all.
    if (!deferredWhileOn || Heard() != expected) {
        for (const auto& line : Heard()) std::fprintf(stderr, "heard: %s\n", line.c_str());
        std::exit(1);
    }
    std::fprintf(stderr, "facade scenario passed\n");
    std::exit(0);
}

TEST(AOPDeathTest, AdvicesPostedThroughTheFacadeBeforeStartReachAspectsInOrder) {
    // In this style the child runs the test binary anew instead of continuing from a fork, so it
    // starts with a bus nobody has initialised.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both conditions must hold: exit code 0 and the success line on the child's stderr.
    EXPECT_EXIT(RunFacadeScenario(), ::testing::ExitedWithCode(0), "facade scenario passed");
}

} // namespace
