// The engine's modal dialog and toasts, with the null drawing device: where the buttons sit,
// which clicks and keys answer or cancel, that the game sees none of the dialog's input,
// that dialogs wait in line and answer after Show has returned, and how long a toast shows.
#include "engine/ui/SystemPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Harness.h"

namespace {

using namespace Engine;

PopupSpec Spec(std::optional<std::string> positive, std::optional<std::string> negative, std::optional<std::string> neutral,
               bool cancelable = false) {
    PopupSpec spec;
    spec.title = "Data and privacy";
    spec.message = "We use your data to show you ads that fit you. You can change this at any time in the settings.";
    spec.Label(PopupButton::Positive) = std::move(positive);
    spec.Label(PopupButton::Negative) = std::move(negative);
    spec.Label(PopupButton::Neutral) = std::move(neutral);
    spec.cancelable = cancelable;
    return spec;
}

class SystemPopupTest : public ::testing::Test {
protected:
    // Shows `spec`, recording its answers in `answers`.
    void ShowRecorded(PopupSpec spec) {
        spec.onClosed = [this](PopupResult result) { answers.push_back(result); };
        SystemPopup::Show(std::move(spec));
    }

    // A finger down at `down` on one frame and up at `up` on the next.
    void Press(Vector2 down, Vector2 up) {
        Input::InjectTouch(kFinger, TouchPhase::Began, down);
        harness->Step();
        Input::InjectTouch(kFinger, TouchPhase::Moved, up);
        Input::InjectTouch(kFinger, TouchPhase::Ended, up);
        harness->Step();
        harness->Step(); // the touch is gone
    }
    void Click(Vector2 at) { Press(at, at); }
    void ClickButton(PopupButton role) {
        std::optional<Rect> rect = SystemPopup::ButtonRect(role);
        ASSERT_TRUE(rect);
        Click(rect->Center());
    }

    static constexpr int kFinger = 4;
    std::unique_ptr<Harness> harness = std::make_unique<Harness>();
    std::vector<PopupResult> answers;
};

TEST_F(SystemPopupTest, SystemPopup_ButtonsSitNeutralNegativePositiveLeftToRightOnThePanel) {
    struct Case {
        const char* name;
        bool positive, negative, neutral;
    };
    const Case cases[] = {
        {"all three", true, true, true},
        {"accept and terms", true, false, true},
        {"yes and no", true, true, false},
        {"negative alone", false, true, false},
        {"no button", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = [](bool present, const char* text) { return present ? std::optional<std::string>(text) : std::nullopt; };
        ShowRecorded(Spec(label(c.positive, "ACCEPT"), label(c.negative, "DECLINE"), label(c.neutral, "Terms of Use")));
        const std::optional<Rect> panel = SystemPopup::PanelRect();
        ASSERT_TRUE(panel);
        const std::optional<Rect> positive = SystemPopup::ButtonRect(PopupButton::Positive);
        const std::optional<Rect> negative = SystemPopup::ButtonRect(PopupButton::Negative);
        const std::optional<Rect> neutral = SystemPopup::ButtonRect(PopupButton::Neutral);
        EXPECT_EQ(positive.has_value(), c.positive);
        EXPECT_EQ(negative.has_value(), c.negative);
        EXPECT_EQ(neutral.has_value(), c.neutral);
        for (const std::optional<Rect>& button : {positive, negative, neutral}) {
            if (!button) continue;
            EXPECT_TRUE(panel->Contains(Vector2(button->x, button->y)) && panel->Contains(Vector2(button->XMax() - 1, button->YMax() - 1)))
                << "a button lies inside the panel";
        }
        if (positive && negative) {
            EXPECT_LT(negative->XMax(), positive->x);
        }
        if (negative && neutral) {
            EXPECT_LT(neutral->XMax(), negative->x);
        }
        if (positive && neutral) {
            EXPECT_LT(neutral->XMax(), positive->x);
        }
        if (positive) {
            EXPECT_GT(positive->x, panel->Center().x) << "Positive keeps to the right";
        }
        if (neutral) {
            EXPECT_LT(neutral->XMax(), panel->Center().x) << "Neutral keeps to the left";
        }

        // A fresh runtime for the next case: the buttonless dialog cannot be closed.
        harness.reset();
        harness = std::make_unique<Harness>();
    }
}

TEST_F(SystemPopupTest, SystemPopup_ClicksAndTheBackKeyAnswerByTargetAndCancelable) {
    enum class Gesture { ClickPositive, ClickNegative, ClickNeutral, PressPositiveReleaseOnPanel, ClickPanel, ClickOutside, BackKey };
    struct Case {
        const char* name;
        Gesture gesture;
        bool cancelable;
        std::optional<PopupResult> expected; // none: the dialog stays open
    };
    const Case cases[] = {
        {"positive", Gesture::ClickPositive, false, PopupResult::Positive},
        {"negative", Gesture::ClickNegative, false, PopupResult::Negative},
        {"neutral", Gesture::ClickNeutral, true, PopupResult::Neutral},
        {"a press slid off its button", Gesture::PressPositiveReleaseOnPanel, true, std::nullopt},
        {"the panel's body", Gesture::ClickPanel, true, std::nullopt},
        {"outside, cancelable", Gesture::ClickOutside, true, PopupResult::Cancelled},
        {"outside, not cancelable", Gesture::ClickOutside, false, std::nullopt},
        {"back key, cancelable", Gesture::BackKey, true, PopupResult::Cancelled},
        {"back key, not cancelable", Gesture::BackKey, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        ShowRecorded(Spec("OK", "Cancel", "Later", c.cancelable));
        const Rect panel = *SystemPopup::PanelRect();
        const Vector2 body(panel.Center().x, panel.YMax() - 4);
        const Vector2 outside(panel.x * 0.5f, panel.y * 0.5f);
        switch (c.gesture) {
        case Gesture::ClickPositive: ClickButton(PopupButton::Positive); break;
        case Gesture::ClickNegative: ClickButton(PopupButton::Negative); break;
        case Gesture::ClickNeutral: ClickButton(PopupButton::Neutral); break;
        case Gesture::PressPositiveReleaseOnPanel: Press(SystemPopup::ButtonRect(PopupButton::Positive)->Center(), body); break;
        case Gesture::ClickPanel: Click(body); break;
        case Gesture::ClickOutside: Click(outside); break;
        case Gesture::BackKey:
            Input::InjectKey(KeyCode::Escape, true);
            harness->Step();
            Input::InjectKey(KeyCode::Escape, false);
            harness->Step();
            break;
        }
        if (c.expected) {
            EXPECT_EQ(answers, std::vector<PopupResult>{*c.expected});
            EXPECT_FALSE(SystemPopup::IsShowing());
            EXPECT_FALSE(Input::IsCaptured()) << "the input goes back to the game";
        } else {
            EXPECT_TRUE(answers.empty());
            EXPECT_TRUE(SystemPopup::IsShowing());
            ClickButton(PopupButton::Positive); // closes it for the next case
            EXPECT_EQ(answers, std::vector<PopupResult>{PopupResult::Positive});
        }
    }
}

TEST_F(SystemPopupTest, SystemPopup_MouseThatDrivesNoTouchClicksForItself) {
    Input::SetSimulateTouchWithMouse(false);
    ShowRecorded(Spec("OK", "Cancel", std::nullopt));
    const Vector2 cancel = SystemPopup::ButtonRect(PopupButton::Negative)->Center();
    Input::InjectMousePosition(cancel);
    Input::InjectMouseButton(0, true);
    harness->Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::InjectMouseButton(0, false);
    harness->Step();
    EXPECT_EQ(answers, std::vector<PopupResult>{PopupResult::Negative});
}

TEST_F(SystemPopupTest, SystemPopup_GameSeesNoTouchMouseOrKeyMeantForTheDialog) {
    // A finger already down when the dialog opens stays the game's.
    Input::InjectTouch(1, TouchPhase::Began, {10, 10});
    harness->Step();
    ShowRecorded(Spec("OK", std::nullopt, std::nullopt));
    const Vector2 ok = SystemPopup::ButtonRect(PopupButton::Positive)->Center();

    Input::InjectTouch(kFinger, TouchPhase::Began, ok);
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectMousePosition({20, 20});
    Input::InjectMouseButton(1, true);
    harness->Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));

    Input::InjectTouch(1, TouchPhase::Ended, {10, 10});
    Input::InjectTouch(kFinger, TouchPhase::Ended, ok);
    harness->Step();
    EXPECT_EQ(answers, std::vector<PopupResult>{PopupResult::Positive});
    ASSERT_EQ(Input::TouchCount(), 1) << "the game's finger ends for the game; the click's release stays the dialog's";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Input::InjectKey(KeyCode::Space, false);
    Input::InjectMouseButton(1, false);
    harness->Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));

    // With the dialog closed, new input is the game's again.
    Input::InjectTouch(kFinger, TouchPhase::Began, ok);
    Input::InjectKey(KeyCode::Space, true);
    harness->Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(SystemPopupTest, SystemPopup_DialogsWaitInLineAndAnswerAfterShowReturned) {
    bool inShow = true;
    std::vector<std::string> answered;
    PopupSpec first = Spec("OK", "No", std::nullopt);
    first.onClosed = [&](PopupResult result) {
        EXPECT_FALSE(inShow) << "never answered within Show";
        answered.push_back("first " + std::to_string(static_cast<int>(result)));
        // A dialog shown from an answer waits behind the one already waiting.
        PopupSpec third = Spec("Again", std::nullopt, std::nullopt);
        third.onClosed = [&](PopupResult r) { answered.push_back("third " + std::to_string(static_cast<int>(r))); };
        SystemPopup::Show(std::move(third));
    };
    SystemPopup::Show(std::move(first));
    PopupSpec second = Spec("Yes", std::nullopt, std::nullopt);
    second.title = "second";
    second.onClosed = [&](PopupResult result) { answered.push_back("second " + std::to_string(static_cast<int>(result))); };
    SystemPopup::Show(std::move(second));
    inShow = false;
    EXPECT_EQ(SystemPopup::WaitingCount(), 1);
    harness->Step(3);
    EXPECT_TRUE(answered.empty());

    ClickButton(PopupButton::Negative);
    EXPECT_EQ(answered, (std::vector<std::string>{"first 1"}));
    ASSERT_TRUE(SystemPopup::Current());
    EXPECT_EQ(SystemPopup::Current()->title, "second") << "the click that closed the first does not answer the next";
    EXPECT_EQ(SystemPopup::WaitingCount(), 1);

    ClickButton(PopupButton::Positive);
    ClickButton(PopupButton::Positive);
    EXPECT_EQ(answered, (std::vector<std::string>{"first 1", "second 0", "third 0"}));
    EXPECT_FALSE(SystemPopup::IsShowing());
}

TEST_F(SystemPopupTest, SystemPopup_ToastShowsTwoSecondsWithoutTakingInputAndANewOneReplacesIt) {
    SystemPopup::ShowToast("Saved");
    EXPECT_EQ(SystemPopup::ToastText(), "Saved");
    EXPECT_FALSE(Input::IsCaptured());
    harness->Step(60);
    SystemPopup::ShowToast("Copied");
    harness->Step(115);
    EXPECT_EQ(SystemPopup::ToastText(), "Copied") << "the new toast has its own two seconds";

    Input::InjectTouch(2, TouchPhase::Began, {500, 150});
    harness->Step();
    EXPECT_EQ(Input::TouchCount(), 1) << "a toast takes no input";

    harness->Step(9);
    EXPECT_EQ(SystemPopup::ToastText(), std::nullopt);
}

} // namespace
