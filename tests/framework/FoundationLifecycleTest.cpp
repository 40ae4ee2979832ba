// The foundation's start stages and its translation of the engine's pause, resume and quit
// into lifecycle events, sessions and join points, on the desktop (dummy) foundation.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "FoundationTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "framework/host/CairnFoundation_Dummy.h"
#include "framework/time/Scheduler.h"
#include "framework/time/SchedulerTask.h"

namespace {

using namespace FoundationTesting;
using Cairn::CairnFoundation;

// No platform is chosen here, so CairnFoundation::Instance() makes the dummy foundation.
class FoundationLifecycle : public FoundationFixture {};

TEST_F(FoundationLifecycle, Instance_IsMadeOnceOnAKeptObjectNamedCairnFoundation) {
    // The base class's Instance() only looks, while CairnFoundation::Instance() makes the object
    // when there is none. The order matters: after the next line this could no longer be null.
    EXPECT_EQ(Cairn::FoundationBase::Instance(), nullptr);
    CairnFoundation* first = CairnFoundation::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CairnFoundation::Instance(), first);
    EXPECT_EQ(Cairn::FoundationBase::Instance(), first);
    EXPECT_NE(dynamic_cast<Cairn::CairnFoundation_Dummy*>(first), nullptr);
    EXPECT_EQ(first->GetGameObject()->Name(), "CairnFoundation");
    // Objects in the persistent scene survive a change of scene, which the foundation needs to
    // live as long as the app.
    EXPECT_EQ(first->GetGameObject()->GetScene().Handle(), harness->GetRuntime().PersistentSceneHandle());
}

TEST_F(FoundationLifecycle, Instance_RegistersAFoundationAlreadyInTheScene) {
    Engine::GameObject* placed = Engine::GameObject::Create("Placed");
    auto* foundation = placed->AddComponent<Cairn::CairnFoundation_Dummy>();
    // The component was added by hand, so Instance() has to find it in the scene instead of making
    // a second foundation.
    EXPECT_EQ(CairnFoundation::Instance(), foundation);
}

TEST_F(FoundationLifecycle, Stage3_RaisesLaunchThenTheFirstResumeWhichStartsASession) {
    CairnFoundation& foundation = LaunchListening();
    EXPECT_EQ(TakeCalls(), LAUNCH_CALLS);
    EXPECT_TRUE(foundation.Started());
    EXPECT_FALSE(foundation.Paused());
}

TEST_F(FoundationLifecycle, Stage3_NeedsStage2AndRunsOnce) {
    CairnFoundation& foundation = StartNative();
    Listen(foundation);
    // Too early, stage 3 does nothing, and the attempt is not counted as its one run: after stage
    // 2 it still raises the whole launch.
    foundation.RunStage3();
    EXPECT_TRUE(TakeCalls().empty());

    foundation.RunStage2();
    foundation.RunStage3();
    // The whole list is compared, so a second launch would show up as seven extra entries.
    foundation.RunStage3();
    EXPECT_EQ(TakeCalls(), LAUNCH_CALLS);
}

TEST_F(FoundationLifecycle, EngineCallsBeforeStage3_AreIgnored) {
    CairnFoundation& foundation = StartNative();
    Listen(foundation);
    foundation.RunStage2();
    // The sequence ends on a pause, so that a foundation which had noted it would enter stage 3
    // already paused.
    harness->Pause();
    harness->Resume();
    harness->Pause();
    EXPECT_TRUE(TakeCalls().empty());

    // The first resume after stage 3 is stage 3's own; the earlier pause left no trace.
    foundation.RunStage3();
    EXPECT_EQ(TakeCalls(), LAUNCH_CALLS);
}

TEST_F(FoundationLifecycle, Pause_RaisesTheSessionPauseThenPauseAndLatePause) {
    LaunchListening();
    // LaunchListening() leaves the launch in the list. Taking the calls empties it, so the next
    // read holds just what the pause raised.
    TakeCalls();
    harness->Pause();
    EXPECT_EQ(TakeCalls(), PAUSE_CALLS);
}

struct AwayCase {
    const char* name;
    Engine::TimeSpan away;
    bool newSession;
};

TEST_F(FoundationLifecycle, Resume_StartsANewSessionOnlyAfterStrictlyMoreThanFiveMinutesAway) {
    // The limit itself still belongs to the old session: exactly 5:00 resumes it, while 5:00 plus
    // one tick starts a new one. The third row spells the limit as 300 seconds and adds a
    // millisecond.
    const AwayCase cases[] = {
        {"one second", Engine::TimeSpan(0, 0, 1), false},
        {"exactly five minutes", Engine::TimeSpan(0, 5, 0), false},
        {"five minutes and a millisecond", Engine::TimeSpan(0, 0, 0, 5 * 60, 1), true},
        {"five minutes and one tick", Engine::TimeSpan(0, 5, 0) + Engine::TimeSpan(1), true},
        {"an hour", Engine::TimeSpan(1, 0, 0), true},
    };
    CairnFoundation& foundation = LaunchListening();
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness->Pause();
        // The clock stands still unless moved, so the absence is exactly this span and the rows at
        // the limit cannot be upset by the test's own running time.
        clock.Advance(c.away);
        TakeCalls();
        harness->Resume();
        // The first three calls are the same either way; the length of the absence decides just
        // the last two.
        const Calls expected = c.newSession
                                   ? Calls{"EarlyResume", "Resume", "IOnAppResumeJP", "SeanceStart", "IOnSeanceStartJP"}
                                   : Calls{"EarlyResume", "Resume", "IOnAppResumeJP", "SeanceResume", "IOnSeanceResumeJP"};
        EXPECT_EQ(TakeCalls(), expected);
        // The next row relies on this, since a pause while still paused would be ignored and would
        // not restart the timing.
        EXPECT_FALSE(foundation.Paused());
    }
}

TEST_F(FoundationLifecycle, Resume_TimesTheAbsenceFromTheLatestPause) {
    LaunchListening();
    // With the first pause at minute 0, the resume comes at 4, the second pause at 8 and the last
    // resume at 12. Measured from the latest pause that is 4 minutes and the session goes on; from
    // the first it would be 12 and a new one would start.
    harness->Pause();
    clock.Advance(Engine::TimeSpan(0, 4, 0));
    harness->Resume();
    clock.Advance(Engine::TimeSpan(0, 4, 0));
    harness->Pause();
    clock.Advance(Engine::TimeSpan(0, 4, 0));
    TakeCalls();
    harness->Resume();
    EXPECT_EQ(TakeCalls().back(), "IOnSeanceResumeJP");
}

TEST_F(FoundationLifecycle, RepeatedCalls_APauseWhilePausedAndAResumeWhileRunningRaiseNothing) {
    LaunchListening();
    TakeCalls();
    harness->Resume();
    EXPECT_TRUE(TakeCalls().empty());
    harness->Pause();
    TakeCalls();
    harness->Pause();
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(FoundationLifecycle, Quit_WhileRunningCompletesTheSessionOnceAndRaisesQuitTwice) {
    LaunchListening();
    TakeCalls();
    harness->Quit();
    // A quit while running completes the session instead of pausing it, so SeanceComplete stands
    // where SeancePause would be; the ordinary pause steps follow, then the quit pair twice.
    EXPECT_EQ(TakeCalls(), (Calls{"SeanceComplete", "IOnSeanceCompleteJP", "Pause", "IOnAppPauseJP", "LatePause",
                                  "Quit", "IOnAppQuitJP", "Quit", "IOnAppQuitJP"}));
}

TEST_F(FoundationLifecycle, Quit_WhilePausedOnlyRaisesQuitTwice) {
    LaunchListening();
    harness->Pause();
    TakeCalls();
    // The pause steps already ran and are not repeated. The session is not completed either: it
    // was paused, and quitting from there leaves it so.
    harness->Quit();
    EXPECT_EQ(TakeCalls(), (Calls{"Quit", "IOnAppQuitJP", "Quit", "IOnAppQuitJP"}));
}

TEST_F(FoundationLifecycle, Quit_BeforeStage3RaisesNothing) {
    CairnFoundation& foundation = StartNative();
    Listen(foundation);
    foundation.RunStage2();
    harness->Quit();
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(FoundationLifecycle, FailingSubscriber_IsLoggedAndTheLaterStepsStillRun) {
    CairnFoundation& foundation = LaunchListening();
    // This handler uses the same key as the recorder's, yet both stay subscribed: "Pause" is still
    // expected in the list. The join point and LatePause that come after the failing event must be
    // raised too.
    foundation.Pause().Add(Engine::Event<>::DelegateType::Keyed(this, [] { throw std::runtime_error("listener broke"); }));
    TakeCalls();
    Engine::LogCapture log;
    harness->Pause();
    EXPECT_EQ(TakeCalls(), PAUSE_CALLS);
    EXPECT_TRUE(log.Contains("listener broke"));
    EXPECT_TRUE(foundation.Paused());
}

// Counts how often the scheduler asks it; never done.
class CountingTask final : public Cairn::SchedulerTask {
public:
    bool Invoke() override {
        ++count;
        // False keeps the task in the scheduler, so it is asked again on the next frame.
        return false;
    }
    int count = 0;
};

TEST_F(FoundationLifecycle, Scheduler_IsSteppedOncePerFrame) {
    CairnFoundation& foundation = LaunchListening();
    auto task = std::make_shared<CountingTask>();
    foundation.Scheduler().AddTask(task);
    // Three frames give a count of exactly 3, so adding the task does not invoke it by itself.
    harness->Step(3);
    EXPECT_EQ(task->count, 3);
}

TEST_F(FoundationLifecycle, Stage2_AsksForTheAdvertisingIdentifierAndKeepsANonEmptyAnswer) {
    Engine::Application::SetAdvertisingIdentifierForTests(Engine::AdvertisingIdentifierAnswer{"ad-1", true, ""});
    CairnFoundation& foundation = StartNative();
    foundation.RunStage2();
    // Stage 2 only sends the request. The answer arrives with a later frame, and until then the
    // identifier reads as empty.
    EXPECT_EQ(foundation.AdvertisingIdentifier(), "");
    harness->Step();
    EXPECT_EQ(foundation.AdvertisingIdentifier(), "ad-1");

    // Not forced: a known identifier is not asked again.
    Engine::Application::SetAdvertisingIdentifierForTests(Engine::AdvertisingIdentifierAnswer{"ad-2", true, ""});
    foundation.UpdateAdvertisingIdentifier();
    // The frame is stepped although no request is expected, so that one sent by mistake would have
    // delivered "ad-2" before the check.
    harness->Step();
    EXPECT_EQ(foundation.AdvertisingIdentifier(), "ad-1");

    // An empty answer keeps what is known.
    Engine::Application::SetAdvertisingIdentifierForTests(Engine::AdvertisingIdentifierAnswer{"", false, "none"});
    // Forced, so the question is really asked again; what protects "ad-1" this time is that the
    // answer is empty.
    foundation.UpdateAdvertisingIdentifier(true);
    harness->Step();
    EXPECT_EQ(foundation.AdvertisingIdentifier(), "ad-1");

    Engine::Application::SetAdvertisingIdentifierForTests(Engine::AdvertisingIdentifierAnswer{"ad-3", true, ""});
    foundation.UpdateAdvertisingIdentifier(true);
    harness->Step();
    EXPECT_EQ(foundation.AdvertisingIdentifier(), "ad-3");
}

TEST_F(FoundationLifecycle, AssertStarted_ThrowsUntilStage2) {
    try {
        CairnFoundation::AssertStarted();
        FAIL() << "no foundation is not a started one";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Operation failed due Foundation is not started yet");
    }
    // Uses the base class's lookup, because CairnFoundation::Instance() would itself make the
    // foundation whose absence is being checked.
    EXPECT_EQ(Cairn::FoundationBase::Instance(), nullptr) << "asserting must not make a foundation";

    CairnFoundation& foundation = StartNative();
    // The native start alone is not enough here; stage 2 is what lifts this refusal.
    EXPECT_THROW(CairnFoundation::AssertStarted(), std::logic_error);
    foundation.RunStage2();
    EXPECT_NO_THROW(CairnFoundation::AssertStarted());
}

TEST_F(FoundationLifecycle, DesktopFoundation_NativeStartSucceedsPermissionsAreGrantedLogIsDisabled) {
    CairnFoundation& foundation = StartNative();
    EXPECT_TRUE(foundation.NativeStarted());
    EXPECT_NO_THROW(CairnFoundation::AssertNativeStarted());
    EXPECT_NO_THROW(foundation.ShowApplicationSettings());

    int answers = 0;
    foundation.RequestPermission(Cairn::NativePermission::Gallery, [&](Cairn::NativePermissionStatus status) {
        EXPECT_EQ(status, Cairn::NativePermissionStatus::Granted);
        ++answers;
    });
    // No frame has been stepped, so the dummy answers inside the request, and just once.
    EXPECT_EQ(answers, 1);
    EXPECT_NO_THROW(foundation.RequestPermission(Cairn::NativePermission::Gallery, nullptr));

    foundation.SetLogLevel(Cairn::LogLevel::Info);
    // The dummy does not keep the level it is given: after setting Info it still reads Disabled.
    EXPECT_EQ(foundation.LogLevel(), Cairn::LogLevel::Disabled);
}

TEST_F(FoundationLifecycle, NativeOperations_ThrowBeforeTheNativeStart) {
    // Instance() makes the foundation but does not run stage 1, which StartNative() does through
    // the host.
    CairnFoundation& foundation = *CairnFoundation::Instance();
    try {
        // Even a request for None without a callback is refused, so the check for the native start
        // comes before the permission is looked at.
        foundation.RequestPermission(Cairn::NativePermission::None, nullptr);
        FAIL() << "the native part has not started";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Operation failed due Foundation native plugin is not started yet");
    }
    EXPECT_THROW(foundation.ShowApplicationSettings(), std::logic_error);
}

} // namespace
