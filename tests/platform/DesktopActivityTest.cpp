// The desktop's activity class called through the bridge as the game calls it: the popup's
// eight arguments open the engine's dialog whose press calls that button's callback once,
// the headless policy picks a button on the next frame, and the runtime's pause and resume
// (never its focus) reach the one visibility callback.
#include "platform/desktop/DesktopActivity.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/SystemPopup.h"

namespace {

using Engine::JavaValue;
using Engine::PopupButton;
using QKDesktop::DesktopActivity;
using Labels = std::vector<std::optional<std::string>>;

// A callback object of the plugin set's interface that counts and records its calls.
std::shared_ptr<Engine::AndroidJavaProxy> Recorder(std::vector<std::vector<JavaValue>>& calls) {
    auto proxy = std::make_shared<Engine::AndroidJavaProxy>("com.trandle.QKActivity.ITrandleCallback");
    proxy->On("OnCallback", [&calls](const std::vector<JavaValue>& args) { calls.push_back(args); });
    return proxy;
}

class DesktopActivityTest : public ::testing::Test {
protected:
    ~DesktopActivityTest() override { Engine::JavaBridge::Reset(); }

    void Register(DesktopActivity::Options options) {
        activity = std::make_shared<DesktopActivity>(options);
        Engine::JavaBridge::RegisterClass(DesktopActivity::CLASS_NAME, activity);
    }

    // The popup as the game's activity wrapper sends it, one recorder per present button; no
    // labels at all are sent as a null array.
    void ShowPopup(const Labels& labels, bool cancelable = false, bool bold = true) {
        std::shared_ptr<Engine::AndroidJavaProxy> proxies[3];
        for (std::size_t role = 0; role < 3; ++role)
            if (role < labels.size() && labels[role]) proxies[role] = Recorder(pressed[static_cast<int>(role)]);
        Engine::AndroidJavaClass(DesktopActivity::CLASS_NAME)
            .CallStatic("QKActivityShowPopup", "Data and privacy", "May we use your data?", cancelable,
                        labels.empty() ? JavaValue() : JavaValue(labels), proxies[0],
                        proxies[1], proxies[2], bold);
    }

    // How many times each role's callback ran.
    std::vector<std::size_t> Presses() { return {pressed[0].size(), pressed[1].size(), pressed[2].size()}; }

    Engine::Harness harness;
    std::shared_ptr<DesktopActivity> activity;
    std::map<int, std::vector<std::vector<JavaValue>>> pressed;
};

TEST_F(DesktopActivityTest, DesktopActivity_PopupOpensTheEngineDialogAndAPressCallsThatButtonOnce) {
    Register({PopupButton::Positive, true});
    ShowPopup({"ACCEPT", std::nullopt, "Terms of Use"});

    const Engine::PopupSpec* shown = Engine::SystemPopup::Current();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, "Data and privacy");
    EXPECT_EQ(shown->message, "May we use your data?");
    EXPECT_EQ(shown->labels, (std::array<std::optional<std::string>, 3>{"ACCEPT", std::nullopt, "Terms of Use"}));
    EXPECT_FALSE(shown->cancelable);
    EXPECT_TRUE(shown->boldAccept);
    EXPECT_EQ(Presses(), (std::vector<std::size_t>{0, 0, 0})) << "nothing is answered within the Java call";

    const Engine::Vector2 terms = Engine::SystemPopup::ButtonRect(PopupButton::Neutral)->Center();
    Engine::Input::InjectTouch(1, Engine::TouchPhase::Began, terms);
    harness.Step();
    Engine::Input::InjectTouch(1, Engine::TouchPhase::Ended, terms);
    harness.Step(5);
    EXPECT_EQ(Presses(), (std::vector<std::size_t>{0, 0, 1}));
    EXPECT_EQ(pressed[2][0].size(), 0u) << "the button's callback takes no arguments";
    EXPECT_FALSE(Engine::SystemPopup::IsShowing());
}

TEST_F(DesktopActivityTest, DesktopActivity_HeadlessPolicyPressesOneButtonOnTheNextFrame) {
    struct Case {
        const char* name;
        PopupButton asked;
        Labels labels;
        std::vector<std::size_t> expected; // presses per role: Positive, Negative, Neutral
    };
    const Labels all = {"Yes", "No", "Later"};
    const Case cases[] = {
        {"positive", PopupButton::Positive, all, {1, 0, 0}},
        {"negative", PopupButton::Negative, all, {0, 1, 0}},
        {"neutral", PopupButton::Neutral, all, {0, 0, 1}},
        {"asked role missing: positive", PopupButton::Negative, {"ACCEPT", std::nullopt, "Terms of Use"}, {1, 0, 0}},
        {"asked and positive missing: first present", PopupButton::Neutral, {std::nullopt, "No", std::nullopt}, {0, 1, 0}},
        {"only a neutral button", PopupButton::Positive, {std::nullopt, std::nullopt, "OK"}, {0, 0, 1}},
        {"no button: stays open", PopupButton::Positive, {std::nullopt, std::nullopt, std::nullopt}, {0, 0, 0}},
        {"a null label array: no button", PopupButton::Positive, {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressed.clear();
        Register({c.asked, false});
        ShowPopup(c.labels);
        EXPECT_EQ(Presses(), (std::vector<std::size_t>{0, 0, 0})) << "not within the Java call";
        harness.Step();
        EXPECT_EQ(Presses(), c.expected);
        harness.Step(10);
        EXPECT_EQ(Presses(), c.expected) << "once";
        EXPECT_FALSE(Engine::SystemPopup::IsShowing()) << "no dialog holds the input without a window";
    }
}

TEST_F(DesktopActivityTest, DesktopActivity_VisibilityFollowsPauseAndResumeButNotFocus) {
    Register({});
    std::vector<std::vector<JavaValue>> first, second;
    Engine::AndroidJavaClass activityClass(DesktopActivity::CLASS_NAME);
    activityClass.CallStatic("QKActivitySetCallbackChangeVisibleState", Recorder(first));

    harness.Pause();
    harness.Focus(false);
    harness.Focus(true);
    harness.Resume();
    EXPECT_EQ(first, (std::vector<std::vector<JavaValue>>{{JavaValue(false)}, {JavaValue(true)}}));

    // One Java-side slot: a later registration replaces the earlier callback.
    activityClass.CallStatic("QKActivitySetCallbackChangeVisibleState", Recorder(second));
    harness.Pause();
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second, (std::vector<std::vector<JavaValue>>{{JavaValue(false)}}));
}

// Closing the window or ending the run is the player leaving the app: the activity goes out of
// view once, before the runtime ends, so what the game saves on leaving is saved.
TEST_F(DesktopActivityTest, DesktopActivity_QuittingHidesTheActivityOnce) {
    Register({});
    std::vector<std::vector<JavaValue>> calls;
    Engine::AndroidJavaClass(DesktopActivity::CLASS_NAME).CallStatic("QKActivitySetCallbackChangeVisibleState", Recorder(calls));
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    ASSERT_NE(runtime, nullptr);
    runtime->Quit();
    runtime->Quit();
    EXPECT_EQ(calls, (std::vector<std::vector<JavaValue>>{{JavaValue(false)}}));
}

TEST_F(DesktopActivityTest, DesktopActivity_ToastUpdateAndDebugCallsAndUnknownMethods) {
    Register({});
    Engine::AndroidJavaClass activityClass(DesktopActivity::CLASS_NAME);
    activityClass.CallStatic("QKActivityShowToast", "Copied");
    EXPECT_EQ(Engine::SystemPopup::ToastText(), "Copied");
    EXPECT_FALSE(activityClass.CallStatic<bool>("QKActivityIsNeedToUpdate"));
    activityClass.CallStatic("QKActivitySetDebugEnable", true);
    EXPECT_TRUE(activity->DebugEnabled());

    try {
        activityClass.CallStatic("QKActivityShowRateDialog");
        FAIL() << "an unknown method throws";
    } catch (const Engine::AndroidJavaException& error) {
        EXPECT_STREQ(error.what(), "java.lang.NoSuchMethodError: QKActivityShowRateDialog");
    }
    EXPECT_THROW(activityClass.CallStatic("QKActivityShowPopup", "title", "message"), Engine::AndroidJavaException)
        << "the popup takes eight arguments";
}

} // namespace
