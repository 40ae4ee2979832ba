// The activity wrapper: popups put each button in the slot of its role and send eight values in
// order, pressed buttons run their own callback at once; toasts, the debug switch and the update
// question reach their Java methods; the visibility changes register with Java for the first
// subscriber only (again after all left) and the application-state relay turns them into
// "entered background" once per change; the web view controller opens only web links.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "platform/activity/QKActivity.h"
#include "platform/activity/QKApplicationStateRegister.h"
#include "platform/activity/QKApplicationWebViewController.h"
#include "support/ScopedDebugBuild.h"

namespace {

using Engine::JavaType;
using Engine::JavaValue;
using Labels = std::vector<std::optional<std::string>>;
using Role = QKAndroidButtonOnPopup::ButtonIndex;

// FakeJavaClass::Install takes this name, and the wrapper's calls reach the fake only while it is
// installed under it. Installing the fake under another name would make calls such as ShowToast
// throw AndroidJavaException, as they do after a bridge reset.
constexpr const char* ACTIVITY_CLASS = "com.trandle.QKActivity.QKActivity";

class QKActivityTest : public ::testing::Test {
protected:
    // A destructor body runs before the members are destroyed, so the bridge is reset while the
    // harness and the fake class still exist. The reset keeps the installed class from answering
    // calls of the next test.
    ~QKActivityTest() override { Engine::JavaBridge::Reset(); }

    // The proxy the last visibility registration handed to Java.
    std::shared_ptr<Engine::AndroidJavaProxy> RegisteredProxy() const {
        // The result is empty when the method has not been called. The registration must carry
        // exactly one argument, the proxy; in other cases the helper returns null so that the
        // caller's check fails instead of the test crashing.
        const auto args = java->LastArgs(QKActivity::METHOD_CALLBACK_CHANGE_VISIBLE_STATE);
        if (!args || args->size() != 1) return nullptr;
        return (*args)[0].AsProxy();
    }
    // The count takes in calls that failed as well as those that succeeded. A registration that
    // throws and a second one that works give 2.
    std::size_t Registrations() const { return java->CallCount(QKActivity::METHOD_CALLBACK_CHANGE_VISIBLE_STATE); }
    // The Java side reporting the activity's visibility.
    void JavaReportsVisible(bool visible) const {
        auto proxy = RegisteredProxy();
        // ASSERT_NE leaves only this helper, not the test that called it. It keeps a missing proxy
        // from being dereferenced, while the test goes on with its own checks and fails at the
        // end. Such assertions need a function returning void.
        ASSERT_NE(proxy, nullptr);
        proxy->Invoke("OnCallback", {visible});
    }

    // Members are built in this order and destroyed in reverse: the harness exists before the fake
    // class is installed and outlives the fixture's reference to it.
    Engine::Harness harness;
    TestSupport::ScopedDebugBuild debug;
    // The pointer is not const because a test that resets the bridge has to install a new fake and
    // store it here. RegisteredProxy and Registrations read through this member, so they would
    // otherwise keep looking at the old fake.
    std::shared_ptr<Engine::FakeJavaClass> java = Engine::FakeJavaClass::Install(ACTIVITY_CLASS);
};

// ---------------------------------------------------------------------------
// Popups
// ---------------------------------------------------------------------------

struct PopupButton {
    const char* label;
    Role role;
};

// Both label lists are indexed by slot, not by the order of the buttons: 0 is Positive, 1
// Negative, 2 Neutral. They must hold three entries, since the test reads pressed[0] to pressed[2]
// without a bounds check.
struct PopupCase {
    const char* name;
    std::vector<PopupButton> buttons;
    bool isCancelable;
    bool isBold;
    // Compared as a whole with the string array in argument 3, so an unused slot must arrive as a
    // null entry rather than be left out. With no buttons the array still has three entries.
    Labels labels;
    // The label of the button whose callback each slot's proxy runs; none for a null proxy.
    std::vector<std::optional<std::string>> pressed;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const PopupCase& param, std::ostream* out) { *out << param.name; }

class QKActivityPopupTest : public QKActivityTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(QKActivityPopupTest, ShowPopup_PutsEachButtonInItsRolesSlot_AndSendsEightValuesInOrder) {
    const PopupCase& param = GetParam();
    std::vector<std::string> ran;
    std::vector<QKAndroidButtonOnPopup> buttons;
    // The label is copied into a string for the lambda, whereas ran is captured by reference. ran
    // therefore has to outlive the proxies' calls, which it does because they are made within this
    // test body.
    for (const PopupButton& button : param.buttons)
        buttons.push_back({button.label, [&ran, label = std::string(button.label)] { ran.push_back(label); }, button.role});
    Engine::LogCapture log;

    QKActivity::ShowPopup("Privacy", "Please accept", param.isCancelable, buttons, param.isBold);

    EXPECT_TRUE(log.Contains("ShowPopup Privacy: Please accept"));
    // This check must come before the arguments are read: without a recorded call LastArgs is
    // empty and the dereference below would be undefined.
    ASSERT_EQ(java->CallCount(QKActivity::METHOD_SHOW_POPUP), 1u);
    const std::vector<JavaValue> args = *java->LastArgs(QKActivity::METHOD_SHOW_POPUP);
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(args[0], JavaValue("Privacy"));
    EXPECT_EQ(args[1], JavaValue("Please accept"));
    EXPECT_EQ(args[2], JavaValue(param.isCancelable));
    ASSERT_EQ(args[3].Type(), JavaType::StringArray);
    EXPECT_EQ(args[3].AsNullableStringArray(), param.labels);
    EXPECT_EQ(args[7], JavaValue(param.isBold));

    // The proxies follow the label array, so slot 0 is argument 4, slot 1 argument 5 and slot 2
    // argument 6; argument 7 is the bold flag.
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const JavaValue& proxy = args[4 + slot];
        // A slot without a button must carry a Java null and not a proxy that does nothing. The
        // continue also keeps the empty optional from being dereferenced further down.
        if (!param.pressed[slot]) {
            EXPECT_TRUE(proxy.IsNull()) << "slot " << slot;
            continue;
        }
        ASSERT_EQ(proxy.Type(), JavaType::Proxy) << "slot " << slot;
        // Clearing here limits the list to what this one slot runs. Without it the second slot of
        // the third case would compare {"YES", "NO"} with {"NO"}.
        ran.clear();
        // The button runs within the Java side's call, without a frame in between.
        proxy.AsProxy()->Invoke("OnCallback", {});
        EXPECT_EQ(ran, std::vector<std::string>{*param.pressed[slot]}) << "slot " << slot;
    }
}

// In the third case OK and YES are both Positive, so YES overwrites slot 0 and OK's label and
// callback both disappear. The last case uses -1 and 3, the values next to the range 0 to 2 on
// either side, and expects LATER alone to arrive. GoogleTest needs the generated names to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Buttons, QKActivityPopupTest,
    ::testing::Values(
        PopupCase{"TermsThenAccept",
                  {{"Terms of Use", Role::Neutral}, {"ACCEPT", Role::Positive}},
                  false, true,
                  {"ACCEPT", std::nullopt, "Terms of Use"},
                  {"ACCEPT", std::nullopt, "Terms of Use"}},
        PopupCase{"NoButtons", {}, true, false, {std::nullopt, std::nullopt, std::nullopt}, {std::nullopt, std::nullopt, std::nullopt}},
        PopupCase{"LaterButtonOfARoleReplacesTheEarlier",
                  {{"OK", Role::Positive}, {"NO", Role::Negative}, {"YES", Role::Positive}},
                  true, true,
                  {"YES", "NO", std::nullopt},
                  {"YES", "NO", std::nullopt}},
        PopupCase{"RolesOutsideTheThreeAreIgnored",
                  {{"LOW", static_cast<Role>(-1)}, {"LATER", Role::Negative}, {"HIGH", static_cast<Role>(3)}},
                  false, false,
                  {std::nullopt, "LATER", std::nullopt},
                  {std::nullopt, "LATER", std::nullopt}}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

// The counters are captured by reference and the proxies are called by hand, one slot at a time. A
// proxy is reusable: two calls to the Negative one must give declined == 2 and leave accepted at
// 1.
TEST_F(QKActivityTest, APressedButton_RunsOnlyItsOwnCallback_OncePerPress) {
    int accepted = 0;
    int declined = 0;
    QKActivity::ShowPopup("T", "M", true,
                          {{"ACCEPT", [&] { ++accepted; }, Role::Positive}, {"DECLINE", [&] { ++declined; }, Role::Negative},
                           {"LATER", nullptr, Role::Neutral}},
                          false);
    const std::vector<JavaValue> args = *java->LastArgs(QKActivity::METHOD_SHOW_POPUP);
    args[4].AsProxy()->Invoke("OnCallback", {});
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(declined, 0);
    args[5].AsProxy()->Invoke("OnCallback", {});
    args[5].AsProxy()->Invoke("OnCallback", {});
    // A button without a callback still has its proxy, which does nothing.
    ASSERT_EQ(args[6].Type(), JavaType::Proxy);
    args[6].AsProxy()->Invoke("OnCallback", {});
    // Two more frames give a wrongly deferred second delivery the chance to run, so the counts
    // below also rule out late repeats.
    harness.Step(2);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(declined, 2);
}

// ---------------------------------------------------------------------------
// Toasts, the debug switch and the update question
// ---------------------------------------------------------------------------

TEST_F(QKActivityTest, ToastDebugSwitchAndUpdateQuestion_ReachTheirJavaMethods) {
    QKActivity::ShowToast("Saved to the album");
    QKActivity::SetDebugEnable(true);
    QKActivity::SetDebugEnable(false);
    EXPECT_EQ(java->LastArgs(QKActivity::METHOD_SHOW_TOAST), (std::vector<JavaValue>{"Saved to the album"}));
    // The count proves that both switches reached Java, since LastArgs keeps just the later one.
    // The expected value false therefore belongs to the second call.
    EXPECT_EQ(java->CallCount(QKActivity::METHOD_DEBUG_ENABLE), 2u);
    EXPECT_EQ(java->LastArgs(QKActivity::METHOD_DEBUG_ENABLE), (std::vector<JavaValue>{false}));

    for (bool answer : {true, false}) {
        // A new answer replaces the earlier one for the same method. Trying both values shows that
        // the result is read from Java and is not a constant.
        java->Answer(QKActivity::METHOD_IS_NEED_TO_UPDATE, answer);
        EXPECT_EQ(QKActivity::IsNeedUpdate(), answer);
    }
    // The expected value is an empty argument list, which differs from an empty optional: the
    // method was called, and without arguments.
    EXPECT_EQ(java->LastArgs(QKActivity::METHOD_IS_NEED_TO_UPDATE), std::vector<JavaValue>{});
}

TEST_F(QKActivityTest, WithoutTheJavaClass_CallsFailWithTheBridgeError) {
    // This takes away the class the fixture installed. The fixture's destructor resets the bridge
    // a second time, so a repeated reset has to be harmless.
    Engine::JavaBridge::Reset();
    EXPECT_THROW(QKActivity::ShowToast("x"), Engine::AndroidJavaException);
    EXPECT_THROW(QKActivity::ShowPopup("T", "M", true, {}, false), Engine::AndroidJavaException);
}

// ---------------------------------------------------------------------------
// Visibility changes
// ---------------------------------------------------------------------------

TEST_F(QKActivityTest, VisibilityChanges_RegisterWithJavaForTheFirstSubscriber_AndAgainAfterAllLeft) {
    std::vector<std::string> got;
    // The handlers are kept in named variables because removal needs the same handler that was
    // added. Each one writes its own name and the flag, so the list shows who was called, in which
    // order and with what value.
    const QKActivity::VisibleStateHandler first([&](bool visible) { got.push_back(std::string("first:") + (visible ? "1" : "0")); });
    const QKActivity::VisibleStateHandler second([&](bool visible) { got.push_back(std::string("second:") + (visible ? "1" : "0")); });
    const QKActivity::VisibleStateHandler third([&](bool visible) { got.push_back(std::string("third:") + (visible ? "1" : "0")); });

    QKActivity::AddOnChangeVisibleState(first);
    QKActivity::AddOnChangeVisibleState(second);
    EXPECT_EQ(Registrations(), 1u);
    JavaReportsVisible(false);
    // Subscribers are called in the order they were added, and the one proxy serves them both.
    EXPECT_EQ(got, (std::vector<std::string>{"first:0", "second:0"}));

    QKActivity::RemoveOnChangeVisibleState(first);
    EXPECT_EQ(Registrations(), 1u);
    got.clear();
    JavaReportsVisible(true);
    EXPECT_EQ(got, (std::vector<std::string>{"second:1"}));

    // Removing the last subscriber makes no call to Java, so the count stays at 1. Java still
    // holds the earlier proxy, and a report through it must find nobody to call.
    QKActivity::RemoveOnChangeVisibleState(second);
    got.clear();
    JavaReportsVisible(true);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(Registrations(), 1u);

    QKActivity::AddOnChangeVisibleState(third);
    // The subscriber list was empty again, so this add counts as a first one and registers anew,
    // taking the count from 1 to 2.
    EXPECT_EQ(Registrations(), 2u);
    // This raises the change directly and bypasses the Java proxy.
    QKActivity::InvokeOnChangeVisibleState(false);
    EXPECT_EQ(got, (std::vector<std::string>{"third:0"}));
    // An empty handler neither registers nor subscribes.
    QKActivity::RemoveOnChangeVisibleState(third);
    // The list has to be empty at this point: with a subscriber left, even a valid handler would
    // leave the count at 2 and the check would prove nothing.
    QKActivity::AddOnChangeVisibleState(QKActivity::VisibleStateHandler());
    EXPECT_EQ(Registrations(), 2u);
}

TEST_F(QKActivityTest, AFailedRegistration_AddsNoSubscriber_AndTheNextAddRegisters) {
    java->Fail(QKActivity::METHOD_CALLBACK_CHANGE_VISIBLE_STATE, "java.lang.IllegalStateException: no activity");
    int calls = 0;
    const QKActivity::VisibleStateHandler handler([&](bool) { ++calls; });
    EXPECT_THROW(QKActivity::AddOnChangeVisibleState(handler), Engine::AndroidJavaException);
    // Raising the change by hand shows whether the handler was kept despite the exception. Going
    // through Java would not do, as the registration failed.
    QKActivity::InvokeOnChangeVisibleState(true);
    EXPECT_EQ(calls, 0);

    // Setting an answer replaces the scripted failure, so the next registration succeeds. The
    // count of 2 below is the failed attempt plus this one.
    java->Answer(QKActivity::METHOD_CALLBACK_CHANGE_VISIBLE_STATE, nullptr);
    QKActivity::AddOnChangeVisibleState(handler);
    EXPECT_EQ(Registrations(), 2u);
    JavaReportsVisible(true);
    EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------------------
// The application-state relay
// ---------------------------------------------------------------------------

TEST_F(QKActivityTest, StateRegister_RelaysBackgroundAsTheNegationOfVisible_OnceEvenWhenInitializedTwice) {
    std::vector<bool> background;
    QKApplicationStateRegister::OnApplicationEnteredBackground().Add([&](bool entered) { background.push_back(entered); });
    // The second call must not subscribe again. A double subscription would leave the registration
    // count at 1, because Java is asked for the first subscriber alone, but it would show below as
    // {true, true, false, false}.
    QKApplicationStateRegister::Initialize();
    QKApplicationStateRegister::Initialize();
    EXPECT_EQ(Registrations(), 1u);

    JavaReportsVisible(false);
    JavaReportsVisible(true);
    EXPECT_EQ(background, (std::vector<bool>{true, false}));
}

TEST_F(QKActivityTest, StateRegister_InitializeFailingWithoutTheJavaClass_IsTriedAgainByTheNextCall) {
    Engine::JavaBridge::Reset();
    EXPECT_THROW(QKApplicationStateRegister::Initialize(), Engine::AndroidJavaException);
    // The new fake starts with its own call count, so the single registration expected below comes
    // from the retry. The failed attempt must not have marked the register as initialized, or that
    // count would be 0.
    java = Engine::FakeJavaClass::Install(ACTIVITY_CLASS);
    std::vector<bool> background;
    QKApplicationStateRegister::OnApplicationEnteredBackground().Add([&](bool entered) { background.push_back(entered); });
    QKApplicationStateRegister::Initialize();
    EXPECT_EQ(Registrations(), 1u);
    JavaReportsVisible(false);
    EXPECT_EQ(background, std::vector<bool>{true});
}

// ---------------------------------------------------------------------------
// The web view controller
// ---------------------------------------------------------------------------

struct UrlCase {
    const char* name;
    const char* url;
    // False also means that exactly one error is logged, not merely that nothing is opened.
    bool opened;
};
void PrintTo(const UrlCase& param, std::ostream* out) { *out << param.name; }

class QKWebViewControllerTest : public ::testing::TestWithParam<UrlCase> {
protected:
    // The handler installed by the test captures a local vector by reference. It is removed here
    // so that no later call can write to a vector that is gone.
    ~QKWebViewControllerTest() override { Engine::Application::SetOpenUrlHandler(nullptr); }
    Engine::Harness harness;
};

TEST_P(QKWebViewControllerTest, ShowUrlInApplication_OpensOnlyWebLinks_AsTheyAre) {
    std::vector<std::string> opened;
    Engine::Application::SetOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
    auto* controller = Engine::GameObject::Create("WebView")->AddComponent<QKApplicationWebViewController>();
    // The capture starts after the component has been created, so the errors counted below come
    // from the call under test.
    Engine::LogCapture log;

    controller->ShowUrlInApplication(GetParam().url, "Terms of Use");

    if (GetParam().opened) {
        EXPECT_EQ(opened, std::vector<std::string>{GetParam().url});
    } else {
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    }
}

// The upper-case scheme in Http must be accepted and the address handed on unchanged. OptionLike
// contains a web link but does not begin with one, and ShellLine begins like one but holds a line
// break; both must be refused.
INSTANTIATE_TEST_SUITE_P(
    Links, QKWebViewControllerTest,
    ::testing::Values(UrlCase{"Https", "https://example.com/terms?lang=en&x=1", true},
                      UrlCase{"Http", "HTTP://example.com/privacy", true},
                      UrlCase{"File", "file:///etc/passwd", false},
                      UrlCase{"Script", "javascript:alert(1)", false},
                      UrlCase{"OptionLike", "--help https://example.com", false},
                      UrlCase{"ShellLine", "https://example.com\n; rm -rf ~", false},
                      UrlCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

} // namespace
