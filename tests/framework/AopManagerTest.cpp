// The join-point bus: the start-up queue, delivery order, deferred mode, listeners,
// aspect registration rules and the logged errors, on a bus of the test's own.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/aop/AdsJoinPoints.h"
#include "framework/aop/AopManager.h"
#include "framework/aop/JoinPointDefinition.h"
#include "framework/host/FoundationJoinPoints.h"
#include "framework/host/Validation.h"

namespace {

using Cairn::AdviceArgs;
using Engine::LogType;

using Journal = std::vector<std::string>;

// Builds the exact text the bus logs, markup included, because the tests compare whole messages.
std::string AopError(const std::string& message) { return "<b><color=#A21818>AOP Error!</color></b> " + message; }

// Hears launch, pause and geo, writing what it hears to a shared journal.
class Recorder : public Cairn::IAopAspect,
                 public Cairn::IOnAppLaunchJP,
                 public Cairn::IOnAppPauseJP,
                 public Cairn::IOnDeviceGeoRefreshJP {
public:
    // The journal is held by reference and must outlive the recorder. Several recorders usually
    // share one, which is how a test sees the order between aspects.
    Recorder(std::string id, Journal& journal) : _id(std::move(id)), _journal(journal) {}

    std::string Id() const override { return _id; }
    void OnRegister() override { Write("register"); }
    void OnAppLaunch() override {
        Write("launch");
        // Runs after the entry is written, so whatever the hook causes, such as another advice or
        // an exception, comes behind this aspect's own "launch".
        if (onLaunch) onLaunch();
    }
    void OnAppPause() override { Write("pause"); }
    void OnDeviceGeoRefresh(const std::string& geo, bool changed, bool actual) override {
        // Only flags that are true add a word: ("PT", true, false) becomes "geo PT changed".
        Write("geo " + geo + (changed ? " changed" : "") + (actual ? " actual" : ""));
    }

    std::function<void()> onLaunch;

protected:
    void Write(const std::string& what) { _journal.push_back(_id + ":" + what); }

private:
    std::string _id;
    Journal& _journal;
};

// A recorder that also hears the before and after of every delivery.
class ListeningRecorder : public Recorder, public Cairn::IAopJoinPointListener {
public:
    using Recorder::Recorder;
    // The suffix tells a delivery from the deferred queue from a live one, so the same advice
    // reads differently in the journal by the way it came.
    void OnBeforeProcessAdvice(const std::string& id, const AdviceArgs&, bool deferred) override {
        Write("before " + id + (deferred ? " deferred" : ""));
    }
    void OnAfterProcessAdvice(const std::string& id, const AdviceArgs&, bool deferred) override {
        Write("after " + id + (deferred ? " deferred" : ""));
    }
};

// A listener that is a join point only of the ads kind.
class AdsListener : public Cairn::IAopAspect, public Cairn::IOnAdsShowJP, public Cairn::IAopJoinPointListener {
public:
    explicit AdsListener(Journal& journal) : _journal(journal) {}
    std::string Id() const override { return "ads"; }
    void OnRegister() override {}
    void OnAdsShow(Cairn::AdsKind) override { _journal.push_back("ads:show"); }
    // Writes the id of the join point, as this is called for advices the aspect has no method for
    // as well.
    void OnBeforeProcessAdvice(const std::string& id, const AdviceArgs&, bool) override {
        _journal.push_back("ads:before " + id);
    }
    void OnAfterProcessAdvice(const std::string& id, const AdviceArgs&, bool) override {
        _journal.push_back("ads:after " + id);
    }

private:
    Journal& _journal;
};

// A listener that implements no join point at all.
class NotAJoinPoint : public Cairn::IAopAspect, public Cairn::IAopJoinPointListener {
public:
    explicit NotAJoinPoint(Journal& journal) : _journal(journal) {}
    std::string Id() const override { return "plain"; }
    void OnRegister() override {}
    void OnBeforeProcessAdvice(const std::string&, const AdviceArgs&, bool) override { _journal.push_back("plain"); }
    void OnAfterProcessAdvice(const std::string&, const AdviceArgs&, bool) override { _journal.push_back("plain"); }

private:
    Journal& _journal;
};

// A bus of its own with the foundation's and the ads join points, and a log capture.
class AopManagerTest : public ::testing::Test {
protected:
    // The ids this bus knows. Others, such as IOnAppQuitJP, are left out, and tests use that to
    // provoke the "unsupported join point type" error.
    static Cairn::JoinPointDefinitionList Definitions() {
        return {std::make_shared<Cairn::OnAppLaunchJPD>(), std::make_shared<Cairn::OnAppPauseJPD>(),
                std::make_shared<Cairn::OnDeviceGeoRefreshJPD>(), std::make_shared<Cairn::OnAdsShowJPD>()};
    }

    template <class T = Recorder>
    std::shared_ptr<T> MakeRecorder(const std::string& id) {
        return std::make_shared<T>(id, journal);
    }

    // The empty second list means no join point is locked.
    void Initialize(const Cairn::AopAspectList& aspects = {}) { manager.Initialize(Definitions(), {}, aspects); }

    // Keeps the order of logging, so tests can compare the complete list and notice an extra error
    // as well as a lacking one.
    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        for (const auto& entry : capture.Entries()) {
            if (entry.type == LogType::Error) texts.push_back(entry.message);
        }
        return texts;
    }

    Engine::LogCapture capture;
    Journal journal;
    // Must stay declared before the manager, which is constructed from it. Tests also read it
    // directly to see what is waiting for an aspect.
    Cairn::DeferredAspectsStorage deferred;
    Cairn::AopManager manager{deferred};
};

// The waiting launch is delivered inside Initialize(), but not until both aspects are registered,
// so "b" hears it too, and in registration order.
TEST_F(AopManagerTest, AdvicePostedBeforeInitializeArrivesAfterTheGivenAspectsRegister) {
    manager.Advice("IOnAppLaunchJP", {});
    EXPECT_FALSE(manager.IsInitialized());
    Initialize({MakeRecorder("a"), MakeRecorder("b")});
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(journal, (Journal{"a:register", "b:register", "a:launch", "b:launch"}));
}

TEST_F(AopManagerTest, AdvicePostedWhileTheStartUpQueueDrainsIsDeliveredInTheSameDrain) {
    auto recorder = MakeRecorder("a");
    recorder->onLaunch = [this, r = recorder.get()] {
        r->onLaunch = nullptr;
        manager.Advice("IOnAppPauseJP", {});
    };
    // Two launches are waiting when the drain starts. The pause posted during the first one goes
    // behind the second, which gives launch, launch, pause, all before Initialize() returns.
    manager.Advice("IOnAppLaunchJP", {});
    manager.Advice("IOnAppLaunchJP", {});
    Initialize({recorder});
    EXPECT_EQ(journal, (Journal{"a:register", "a:launch", "a:launch", "a:pause"}));
}

TEST_F(AopManagerTest, UnknownJoinPointIsLoggedEvenWithoutAspects) {
    Initialize();
    manager.Advice("IOnNothingJP", {});
    // A known join point that no aspect hears is not an error, so the list below holds only the
    // unknown one.
    manager.Advice("IOnAppLaunchJP", {});
    EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{AopError("<b>IOnNothingJP</b> - unsupported join point type")}));
}

// A definition whose handler is null counts as unsupported even though its id is known. The aspect
// is a listener as well, and the journal shows it gets neither the before nor the after call.
TEST_F(AopManagerTest, DefinitionWithoutHandlerCannotBeDelivered) {
    auto recorder = MakeRecorder<ListeningRecorder>("a");
    manager.Initialize({std::make_shared<Cairn::JoinPointDefinition<>>("IOnAppLaunchJP", nullptr)}, {}, {recorder});
    manager.Advice("IOnAppLaunchJP", {});
    EXPECT_EQ(journal, (Journal{"a:register"}));
    EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{AopError("<b>IOnAppLaunchJP</b> - unsupported join point type")}));
}

TEST_F(AopManagerTest, DeferredAspectGetsItsQueueInOrderWhenSwitchedOffBeforeLaterAdvices) {
    auto deferredOne = MakeRecorder<ListeningRecorder>("d");
    auto live = MakeRecorder("l");
    Initialize({deferredOne, live});
    // Drops the registration entries so that the comparisons below hold deliveries only.
    journal.clear();

    manager.SetDeferredModeState(deferredOne.get(), true);
    EXPECT_TRUE(manager.IsDeferredMode(deferredOne.get()));
    manager.Advice("IOnAppLaunchJP", {});
    manager.Advice("IOnAppPauseJP", {});
    // Only the live aspect hears the two advices; deferring one aspect does not hold up the
    // others.
    EXPECT_EQ(journal, (Journal{"l:launch", "l:pause"}));
    // The storage files waiting advices under the aspect's id, here one launch and one pause.
    EXPECT_EQ(deferred.GetUnprocessedAdvices("d").size(), 2u);

    journal.clear();
    manager.SetDeferredModeState(deferredOne.get(), false);
    manager.Advice("IOnAppLaunchJP", {});
    EXPECT_FALSE(manager.IsDeferredMode(deferredOne.get()));
    // The queue comes first and in posting order, each advice wrapped in its own before and after
    // marked as deferred. The new launch follows unmarked and reaches "d" before "l", as they were
    // registered.
    EXPECT_EQ(journal, (Journal{"d:before IOnAppLaunchJP deferred", "d:launch", "d:after IOnAppLaunchJP deferred",
                                "d:before IOnAppPauseJP deferred", "d:pause", "d:after IOnAppPauseJP deferred",
                                "d:before IOnAppLaunchJP", "d:launch", "d:after IOnAppLaunchJP", "l:launch"}));
}

TEST_F(AopManagerTest, RemovingUnprocessedAdvicesDropsThemAndEndsDeferredMode) {
    auto recorder = MakeRecorder("d");
    Initialize({recorder});
    journal.clear();
    manager.SetDeferredModeState(recorder.get(), true);
    manager.Advice("IOnAppLaunchJP", {});
    manager.RemoveUnprocessedAdvices(recorder.get());
    EXPECT_FALSE(manager.IsDeferredMode(recorder.get()));
    // Switching the mode off would normally release the queue. Nothing is written, which shows
    // that the launch was dropped and not merely hidden.
    manager.SetDeferredModeState(recorder.get(), false);
    EXPECT_TRUE(journal.empty());
    // Asking about a null aspect is allowed and answers false.
    EXPECT_FALSE(manager.IsDeferredMode(nullptr));
}

// Being a listener is enough to get the before and after of a launch, which this aspect does not
// implement, but the aspect must be a join point of some kind. For the ads advice its own method
// runs between the two calls.
TEST_F(AopManagerTest, ListenerGetsBeforeAndAfterOfJoinPointsItDoesNotImplement) {
    auto ads = std::make_shared<AdsListener>(journal);
    auto plain = std::make_shared<NotAJoinPoint>(journal);
    Initialize({ads, plain});
    manager.Advice("IOnAppLaunchJP", {});
    manager.Advice("IOnAdsShowJP", {std::any(Cairn::AdsKind::Banner)});
    // The aspect that is no join point at all hears nothing, not even as a listener.
    EXPECT_EQ(journal, (Journal{"ads:before IOnAppLaunchJP", "ads:after IOnAppLaunchJP", "ads:before IOnAdsShowJP",
                                "ads:show", "ads:after IOnAdsShowJP"}));
}

// The last argument of RegisterAspect() is the force flag. Without it the aspect already
// registered stays and an error is logged; with it the newcomer takes over the id and is told that
// it was registered.
TEST_F(AopManagerTest, DuplicateIdIsRefusedWithoutForceAndReplacedInPlaceWithForce) {
    Initialize({MakeRecorder("a"), MakeRecorder("b")});
    manager.RegisterAspect(std::make_shared<Recorder>("a", journal), false);
    EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{AopError("dublicate aspect with id = <b>a</b>")}));
    journal.clear();
    manager.Advice("IOnAppPauseJP", {});
    // One "a:pause" shows that the refused aspect did not join beside the first one.
    EXPECT_EQ(journal, (Journal{"a:pause", "b:pause"}));

    // Both aspects are called "a", so a separate journal is what shows which of them heard the
    // pause.
    Journal replacementJournal;
    manager.RegisterAspect(std::make_shared<Recorder>("a", replacementJournal), true);
    journal.clear();
    manager.Advice("IOnAppPauseJP", {});
    EXPECT_EQ(replacementJournal, (Journal{"a:register", "a:pause"}));
    EXPECT_EQ(journal, (Journal{"b:pause"}));
}

TEST_F(AopManagerTest, NullAspectAndSecondInitializeAreLoggedAndChangeNothing) {
    Initialize();
    manager.RegisterAspect(nullptr);
    // This call brings both a new definition and a new aspect, and both must be ignored: "late"
    // writes nothing to the journal, and the quit advice below is still unsupported.
    manager.Initialize({std::make_shared<Cairn::OnAppQuitJPD>()}, {}, {MakeRecorder("late")});
    manager.Advice("IOnAppQuitJP", {});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{AopError("AOPManager.RegisterAspect() - invalid aspect"),
                                                      AopError("dublicate manager initialization"),
                                                      AopError("<b>IOnAppQuitJP</b> - unsupported join point type")}));
}

// The launch id is defined in both lists. The ordinary definition is taken, so the id does not
// count as locked, while quit, defined only in the locked list, does.
TEST_F(AopManagerTest, FirstDefinitionOfAnIdWinsOrdinaryBeforeLocked) {
    auto recorder = MakeRecorder("a");
    auto custom = Cairn::JoinPointDefinition<>::CreateJoinPointDefenition<Cairn::IOnAppLaunchJP>(
        [this](Cairn::IAopJoinPoint&, const AdviceArgs&) { journal.push_back("custom"); });
    manager.Initialize({custom}, {std::make_shared<Cairn::OnAppLaunchJPD>(), std::make_shared<Cairn::OnAppQuitJPD>()},
                       {recorder});
    manager.Advice("IOnAppLaunchJP", {});
    // The custom handler only writes "custom" and does not call OnAppLaunch(), so "a:launch" is
    // absent.
    EXPECT_EQ(journal, (Journal{"a:register", "custom"}));
    EXPECT_FALSE(manager.IsLockedJoinPoint("IOnAppLaunchJP"));
    EXPECT_TRUE(manager.IsLockedJoinPoint("IOnAppQuitJP"));
}

// The bus does not catch an aspect's exception. It leaves through Advice(), and aspects later in
// the order do not hear that advice.
TEST_F(AopManagerTest, ThrowingAspectEndsTheDeliveryAndReachesTheCaller) {
    auto thrower = MakeRecorder("t");
    thrower->onLaunch = [] { throw std::runtime_error("aspect failed"); };
    Initialize({thrower, MakeRecorder("after")});
    journal.clear();
    EXPECT_THROW(manager.Advice("IOnAppLaunchJP", {}), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"t:launch"}));
}

TEST_F(AopManagerTest, AspectRegisteredDuringDeliveryHearsOnlyLaterAdvices) {
    auto first = MakeRecorder("a");
    Initialize({first});
    first->onLaunch = [this, f = first.get()] {
        f->onLaunch = nullptr;
        for (int i = 0; i < 8; ++i) manager.RegisterAspect(MakeRecorder("n" + std::to_string(i)));
    };
    journal.clear();
    manager.Advice("IOnAppLaunchJP", {});
    // If the new aspects also heard the launch being delivered, the count would exceed 9.
    EXPECT_EQ(journal.size(), 9u);  // a:launch and eight registrations
    journal.clear();
    manager.Advice("IOnAppPauseJP", {});
    // The pause reaches "a" and the eight newcomers, n0 to n7, once each.
    EXPECT_EQ(journal.size(), 9u);
}

TEST_F(AopManagerTest, GeoArgumentsAreUnpackedAndAMisfitListIsTheCallersError) {
    Initialize({MakeRecorder("a")});
    journal.clear();
    // The arguments go by position: geo, changed, actual. The text is wrapped as a std::string on
    // purpose, because std::any keeps the exact type it is given and a plain literal would be
    // stored as a character pointer.
    manager.Advice("IOnDeviceGeoRefreshJP", {std::any(std::string("PT")), std::any(true), std::any(false)});
    EXPECT_EQ(journal, (Journal{"a:geo PT changed"}));
    // The two misfits fail differently: a list that is too short gives out_of_range, and a full
    // list whose first value is an int gives bad_any_cast.
    EXPECT_THROW(manager.Advice("IOnDeviceGeoRefreshJP", {std::any(std::string("PT"))}), std::out_of_range);
    EXPECT_THROW(manager.Advice("IOnDeviceGeoRefreshJP", {std::any(1), std::any(true), std::any(true)}),
                 std::bad_any_cast);
}

// An aspect whose set-up check reports one fatal message.
class ValidatingAspect : public Cairn::IAopAspect, public Cairn::IValidatable {
public:
    class Fatal : public Cairn::IValidationMessage {
    public:
        Cairn::ValidationResult ValidationResult() const override { return Cairn::ValidationResult::FatalError; }
        // Returns a reference, so the text has to be a member and not a temporary.
        const std::string& Text() const override { return _text; }

    private:
        std::string _text = "no key";
    };

    std::string Id() const override { return "validating"; }
    void OnRegister() override {}
    void Validate(Cairn::IValidationContext& context) override { context.AddMessage(std::make_shared<Fatal>()); }
};

// Registering the aspect is enough to run its Validate(). A fatal message ends up as an error in
// the log, and registration returns normally instead of throwing.
TEST_F(AopManagerTest, ValidatableAspectIsValidatedAndOnlyPrintedEvenWhenFatal) {
    Initialize();
    EXPECT_NO_THROW(manager.RegisterAspect(std::make_shared<ValidatingAspect>()));
    EXPECT_EQ(ErrorTexts(),
              (std::vector<std::string>{"<b><color=#A21818>Validation Fatal Error!</color></b> no key"}));
}

TEST(JoinPointDefinition_GetJoinPointId, IsTheInterfaceSimpleName) {
    EXPECT_EQ(Cairn::JoinPointDefinition<>::GetJoinPointId<Cairn::IOnAppLaunchJP>(), "IOnAppLaunchJP");
    // The second form takes a runtime type. Recorder sits in an unnamed namespace, so this also
    // shows that such a qualifier is stripped, as Cairn:: is above.
    EXPECT_EQ(Cairn::JoinPointDefinition<>::GetJoinPointId(typeid(Recorder)), "Recorder");
    // Pairs each definition with the id that advices are posted under. If the two differed, the
    // advice would be logged as unsupported.
    const struct {
        std::shared_ptr<Cairn::IAopJoinPointDefinition> definition;
        const char* id;
    } cases[] = {
        {std::make_shared<Cairn::OnAppLaunchJPD>(), "IOnAppLaunchJP"},
        {std::make_shared<Cairn::OnAppPauseJPD>(), "IOnAppPauseJP"},
        {std::make_shared<Cairn::OnAppResumeJPD>(), "IOnAppResumeJP"},
        {std::make_shared<Cairn::OnAppQuitJPD>(), "IOnAppQuitJP"},
        {std::make_shared<Cairn::OnSeanceStartJPD>(), "IOnSeanceStartJP"},
        {std::make_shared<Cairn::OnSeancePauseJPD>(), "IOnSeancePauseJP"},
        {std::make_shared<Cairn::OnSeanceResumeJPD>(), "IOnSeanceResumeJP"},
        {std::make_shared<Cairn::OnSeanceCompleteJPD>(), "IOnSeanceCompleteJP"},
        {std::make_shared<Cairn::OnDeviceGeoRefreshJPD>(), "IOnDeviceGeoRefreshJP"},
        {std::make_shared<Cairn::OnAdsClickJPD>(), "IOnAdsClickJP"},
        {std::make_shared<Cairn::OnAdsShowJPD>(), "IOnAdsShowJP"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.definition->JoinPointId(), c.id);
        // A definition with an empty handler is treated as unsupported when an advice arrives, so
        // each of these must carry one.
        EXPECT_TRUE(static_cast<bool>(c.definition->JoinPointHandler())) << c.id;
    }
}

} // namespace
