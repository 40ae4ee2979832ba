// The platform's alert dialog, rate dialog and toasts through the framework's facades, and the
// message utility's link: what each sends to its Java class, and how answers come back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaObject.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/scene/Transform.h"
#include "framework/android/EngineMessageUtility.h"
#include "framework/nativedialogs/AlertDialog.h"
#include "framework/nativedialogs/RateDialog.h"
#include "framework/toasts/ToastsManager.h"
#include "FoundationTestSupport.h"

namespace {

using namespace Cairn::NativeDialogs;
using Cairn::NativeToasts::ToastsManager;
using Engine::JavaValue;

constexpr const char* ALERT_CLASS = "org.cairn.foundation.dialogs.AlertDialog";
constexpr const char* TOASTS_CLASS = "org.cairn.foundation.toasts.ToastsManager";

// Both fakes are installed for each test, but the foundation is started by the test itself, so
// that use before the start can be tested too.
class NativeDialogsTest : public FoundationTesting::FoundationFixture {
protected:
    void Start() {
        Cairn::CairnFoundation& foundation = StartNative();
        foundation.RunStage2();
    }

    // The alert callback proxy of the last "show".
    std::shared_ptr<Engine::AndroidJavaProxy> LastAlertCallback() {
        // Returns null when no dialog was shown or the call did not have four arguments, so
        // callers assert on the pointer before using it. The callback is the last argument, after
        // title, text and buttons.
        const auto args = alert->LastArgs("show");
        if (!args || args->size() != 4) return nullptr;
        return (*args)[3].AsProxy();
    }

    std::shared_ptr<Engine::FakeJavaClass> alert = Engine::FakeJavaClass::Install(ALERT_CLASS);
    std::shared_ptr<Engine::FakeJavaClass> toasts = Engine::FakeJavaClass::Install(TOASTS_CLASS);
};

TEST_F(NativeDialogsTest, FirstUseBeforeTheFoundationStarted_ThrowsAndTheNextUseAfterStartWorks) {
    // The same uses are run twice, before and after the start. The first failure must not leave a
    // facade broken, so the second round has to work with nothing reset in between.
    const std::vector<std::pair<const char*, std::function<void()>>> uses = {
        {"AlertDialog", [] { AlertDialog::Supported(); }},
        {"RateDialog", [] { RateDialog::Show(); }},
        {"ToastsManager", [] { ToastsManager::ShowText("early"); }},
    };
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        EXPECT_THROW(use(), std::logic_error);
    }
    // The early toast must fail before it reaches Java, or the text checked at the end could have
    // come from the first round.
    EXPECT_EQ(toasts->CallCount("showText"), 0u);

    Start();
    EXPECT_TRUE(AlertDialog::Supported());
    // The rate dialog is unsupported even after the start, but showing it must still do nothing
    // worse than return.
    EXPECT_FALSE(RateDialog::Supported());
    EXPECT_TRUE(ToastsManager::Supported());
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(use());
    }
    EXPECT_EQ(toasts->LastArgs("showText"), std::vector<JavaValue>{"early"});
}

TEST_F(NativeDialogsTest, AlertShow_SendsTheTitleOrNullTheTextAndTheButtonNumber) {
    Start();
    struct Case {
        std::function<void()> show;
        JavaValue title;
        const char* text;
        int buttons;
    };
    // The form without a title and the form with an empty optional both send a null title. The
    // rows cover the four button numbers, 0 to 3.
    const std::vector<Case> cases = {
        {[] { AlertDialog::Show("Sure?", AlertDialogButtons::YesNo, nullptr); }, JavaValue(), "Sure?", 2},
        {[] { AlertDialog::Show("Quit", "Leave now?", AlertDialogButtons::OkCancal, nullptr); }, "Quit", "Leave now?", 1},
        {[] { AlertDialog::Show(std::nullopt, "Done", AlertDialogButtons::Ok, nullptr); }, JavaValue(), "Done", 0},
        {[] { AlertDialog::Show("Save", "Keep it?", AlertDialogButtons::YesNoCancel, nullptr); }, "Save", "Keep it?", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.show();
        const auto args = alert->LastArgs("show");
        ASSERT_TRUE(args.has_value());
        ASSERT_EQ(args->size(), 4u);
        EXPECT_EQ((*args)[0], c.title) << (*args)[0].Describe();
        // Null is compared separately, so that a missing title is told apart from other values by
        // its own check.
        EXPECT_EQ((*args)[0].IsNull(), c.title.IsNull());
        EXPECT_EQ((*args)[1], JavaValue(c.text));
        EXPECT_EQ((*args)[2], JavaValue(c.buttons));
        // The number must cross as a Java int; an equal value of another type would not be enough.
        EXPECT_EQ((*args)[2].Type(), Engine::JavaType::Int);
        ASSERT_NE((*args)[3].AsProxy(), nullptr);
        EXPECT_EQ((*args)[3].AsProxy()->InterfaceName(), "org.cairn.foundation.dialogs.AlertDialogCallback");
    }
}

TEST_F(NativeDialogsTest, AlertResultNumbers_ReachTheCallbackAsResults) {
    Start();
    const std::vector<std::pair<int, AlertDialogResult>> cases = {
        {0, AlertDialogResult::None}, {1, AlertDialogResult::Ok}, {2, AlertDialogResult::No}, {3, AlertDialogResult::Cancel}};
    for (const auto& [number, expected] : cases) {
        SCOPED_TRACE(number);
        std::vector<AlertDialogResult> results;
        AlertDialog::Show("Sure?", AlertDialogButtons::YesNoCancel, [&](AlertDialogResult r) { results.push_back(r); });
        auto callback = LastAlertCallback();
        ASSERT_NE(callback, nullptr);
        EXPECT_TRUE(results.empty()) << "no answer before the Java side gives one";
        // The answer is given on the test's own thread, which is the main one, so the callback has
        // run by the next line with no frame in between. Exactly one result is expected.
        callback->Invoke("onResult", {JavaValue(number)});
        EXPECT_EQ(results, std::vector<AlertDialogResult>{expected});
    }
    // Yes is Ok's number: a 1 reads as both.
    EXPECT_EQ(AlertDialogResult::Yes, AlertDialogResult::Ok);
}

TEST_F(NativeDialogsTest, AlertResultFromAJavaThread_ArrivesOnTheMainLoop) {
    Start();
    std::vector<AlertDialogResult> results;
    std::thread::id ranOn;
    AlertDialog::Show("Sure?", AlertDialogButtons::YesNo, [&](AlertDialogResult r) {
        results.push_back(r);
        ranOn = std::this_thread::get_id();
    });
    auto callback = LastAlertCallback();
    ASSERT_NE(callback, nullptr);
    // The thread is joined before the check, so the Java side has certainly answered by then. The
    // empty list therefore means that the result is waiting for the main loop, and the step
    // delivers it.
    std::thread java([callback] { callback->Invoke("onResult", {JavaValue(2)}); });
    java.join();
    EXPECT_TRUE(results.empty());
    harness->Step();
    EXPECT_EQ(results, std::vector<AlertDialogResult>{AlertDialogResult::No});
    // The callback ran on the test's thread, so game code can touch its objects there without
    // locking.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(NativeDialogsTest, AlertCallback_RefusesOtherMethodsAndArgumentCounts) {
    // Made directly, without a foundation or a dialog. The callback fails the test if it is
    // reached, so a wrong call that both throws and delivers would be noticed.
    auto proxy = std::make_shared<AlertDialogCallback>([](AlertDialogResult) { ADD_FAILURE() << "must not be called"; });
    EXPECT_THROW(proxy->Invoke("onComplete", {JavaValue(1)}), Engine::AndroidJavaException);
    EXPECT_THROW(proxy->Invoke("onResult", {}), Engine::AndroidJavaException);
    // The method name and the argument count are right here, but a string is refused where a
    // number is expected.
    EXPECT_THROW(proxy->Invoke("onResult", {JavaValue("1")}), Engine::AndroidJavaException);
    // Without a callback a result goes nowhere.
    auto empty = std::make_shared<AlertDialogCallback>(nullptr);
    EXPECT_NO_THROW(empty->Invoke("onResult", {JavaValue(1)}));
}

TEST_F(NativeDialogsTest, Dummies_AreUnsupportedAndTheAlertAnswersNoneAtOnce) {
    AlertDialog_Dummy alertDummy;
    EXPECT_FALSE(alertDummy.SupportedImpl());
    std::vector<AlertDialogResult> results;
    // The dummy answers during the call itself, without a frame, so callers waiting for a result
    // are not left hanging. The call after it shows that a null callback is accepted.
    alertDummy.ShowImpl("t", "x", AlertDialogButtons::YesNo, [&](AlertDialogResult r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<AlertDialogResult>{AlertDialogResult::None});
    EXPECT_NO_THROW(alertDummy.ShowImpl(std::nullopt, "x", AlertDialogButtons::Ok, nullptr));

    Cairn::NativeToasts::ToastsManager_Dummy toastDummy;
    EXPECT_FALSE(toastDummy.SupportedImpl());
    toastDummy.ShowTextImpl("nothing");
    RateDialog_Dummy rateDummy;
    EXPECT_FALSE(rateDummy.SupportedImpl());
    rateDummy.ShowImpl();
    // Both fakes are installed, so a dummy that called Java would show up in this sum.
    EXPECT_EQ(alert->Calls().size() + toasts->Calls().size(), 0u);
}

TEST_F(NativeDialogsTest, MessageUtility_LinksTheComponentsSceneObjectByNameAndUnlinksWithNull) {
    auto factory = Engine::FakeJavaClass::Install("org.cairn.foundation.Sample");
    auto instance = std::make_shared<Engine::FakeJavaObject>();
    // Set before the Java object is constructed, so that construction hands out this instance and
    // the test can read the calls made on it.
    factory->SetInstanceFactory([instance](const std::vector<JavaValue>&) { return instance; });
    Engine::AndroidJavaObject object("org.cairn.foundation.Sample");
    Engine::GameObject* popups = Engine::GameObject::Create("NativePopups");

    // The link is given a component and sends the name of the object it sits on.
    Cairn::EngineMessageUtility::Link(object, *popups->GetTransform());
    EXPECT_EQ(instance->LastArgs("setSceneObjectName"), std::vector<JavaValue>{"NativePopups"});
    // Unlinking uses the same Java method with a single null argument, so the test checks that one
    // argument was sent and that it is null.
    Cairn::EngineMessageUtility::Unlink(object);
    const auto unlink = instance->LastArgs("setSceneObjectName");
    ASSERT_TRUE(unlink.has_value());
    ASSERT_EQ(unlink->size(), 1u);
    EXPECT_TRUE((*unlink)[0].IsNull());
}

} // namespace
