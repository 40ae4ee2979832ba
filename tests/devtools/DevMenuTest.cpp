// The developer menu: models become controls in order, each control kind behaves as its
// caption says, number inputs pass on only text that is a whole number, and the panel opens
// from the overlay's "MENU" button and closes from its "X".
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <algorithm>
#include <vector>

#include "devtools/CustomGUI.h"
#include "devtools/DevMenu.h"
#include "devtools/HsvColorPicker.h"
#include "framework/scenes/WaitScreen.h"
#include "tests/devtools/OverlayFixture.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

using namespace DevMenu;

class DevMenuTest : public ::testing::Test {
protected:
    // Declared before the overlay, so the development build is already on when the overlay is set
    // up and stays on until it is gone.
    TestSupport::ScopedDebugBuild development{true};
    TestSupport::OverlayFixture overlay;
};

// The index wraps at both ends: left from 0 gives 2, right from 2 gives 0. The callback gets the
// item's text, not its index.
TEST_F(DevMenuTest, Switch_StepsRoundTheItemsBothWays) {
    struct Case {
        int start;
        std::vector<char> clicks; // 'L' or 'R'
        int current;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {0, {'L'}, 2, {"c"}},
        {2, {'R'}, 0, {"a"}},
        {1, {'R', 'R', 'R'}, 1, {"c", "a", "b"}},
        {0, {'L', 'L', 'R'}, 2, {"c", "b", "c"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> told;
        UISwitchWidget control;
        // Init reports nothing for the starting item: a single click leaves exactly one entry in
        // the list.
        control.Init("Background", {"a", "b", "c"}, c.start, [&](const std::string& item) { told.push_back(item); });
        for (char click : c.clicks) click == 'L' ? control.ClickLeft() : control.ClickRight();
        EXPECT_EQ(control.Current(), c.current);
        // Each row has at least one click, so the list is not empty here.
        EXPECT_EQ(control.SelectedText(), told.back());
        EXPECT_EQ(told, c.told);
    }
}

TEST_F(DevMenuTest, NumberInputs_PassOnOnlyWholeNumbers) {
    struct Case {
        const char* text;
        // An empty optional means that the callback was not called at all, which is different from
        // being called with 0.
        std::optional<int> integer;
        std::optional<float> real;
    };
    // 2147483648 is one more than an int can hold, so only the float input takes it. The leading
    // space and "nan" are refused by both, though common library parsers accept them, while "1e3"
    // is a float but not an int.
    const Case cases[] = {
        {"42", 42, 42.0f},         {"12a", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
        {"-7", -7, -7.0f},         {"2147483648", std::nullopt, 2147483648.0f}, {"1.5", std::nullopt, 1.5f},
        {" 3", std::nullopt, std::nullopt}, {"nan", std::nullopt, std::nullopt}, {"1e3", std::nullopt, 1000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<int> gotInt;
        std::optional<float> gotFloat;
        BaseDevContent content;
        content.AddInputIntWidget("int", [&](int v) { gotInt = v; }).AddInputFloatWidget("float", [&](float v) { gotFloat = v; });
        // Both models get the text through their shared base, so one loop feeds the int and the
        // float input.
        for (const auto& model : content.Widgets()) static_cast<InputWidget&>(*model).SetValue(c.text);
        EXPECT_EQ(gotInt, c.integer);
        EXPECT_EQ(gotFloat, c.real);
        // The int model was added first, so it is at index 0. After a refused text its value is
        // still 0.
        auto* integer = static_cast<InputIntWidget*>(content.Widgets()[0].get());
        EXPECT_EQ(integer->Value(), c.integer.value_or(0));
    }
}

TEST_F(DevMenuTest, Tumbler_StartsOnAndFlipsWithEachClick) {
    std::vector<bool> told;
    UITumblerWidget control;
    // The start state is not reported; the first entry comes from the first click and is false.
    control.Init("UI/UX", true, [&](bool on) { told.push_back(on); });
    EXPECT_EQ(control.Text(), "ON");
    control.Click();
    EXPECT_EQ(control.Text(), "OFF");
    control.Click();
    EXPECT_EQ(control.Text(), "ON");
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(DevMenuTest, Initialize_BuildsInOrderAndStopsAtAModelWithoutControl) {
    int unlocks = 0;
    // The two items with the start index 1 become the background switch, which therefore starts on
    // "Night". The colour gives a second control with the same "Background" label.
    DevContent content([&] { ++unlocks; }, [](bool) {}, {"Light", "Night"}, 1, [](const std::string&) {},
                       Engine::Color(1, 0, 0, 1), [](const Engine::Color&) {});
    DevMenuManager::Initialize(content);
    // A reference to the panel's own list, so the later builds show up in it without asking again.
    const auto& children = DevCanvas::Instance().Menu().Children();
    std::vector<std::string> labels;
    for (const auto& child : children) labels.push_back(child->Label());
    EXPECT_EQ(labels, (std::vector<std::string>{"Unlock all", "UI/UX", "Background", "Background", "Game settings"}));
    // The kind is asserted before the unchecked casts that follow; a wrong control here would make
    // them undefined behaviour.
    ASSERT_NE(dynamic_cast<UIButtonWidget*>(children[0].get()), nullptr);
    EXPECT_EQ(static_cast<UIButtonWidget&>(*children[0]).Text(), "UNLOCK");
    static_cast<UIButtonWidget&>(*children[0]).Click();
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(static_cast<UISwitchWidget&>(*children[2]).SelectedText(), "Night");
    EXPECT_NE(dynamic_cast<UIColorWidget*>(children[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<UISeparatorWidget*>(children[4].get()), nullptr);

    // Built again: every control twice on the same panel.
    DevMenuManager::Initialize(content);
    // Initialize adds to the panel and does not clear it first: 5 controls and 5 more make 10.
    // Code that wants a fresh menu cannot get it by calling this again.
    EXPECT_EQ(children.size(), 10u);

    // A model type of its own, for which the manager has no control to build.
    struct Unknown : Widget {};
    BaseDevContent broken;
    // Controls are built one by one and nothing is undone on a throw: "before" stays, and "after"
    // is never reached.
    broken.AddSeparator("before").AddModel(nullptr).AddSeparator("after");
    EXPECT_THROW(DevMenuManager::Initialize(broken), Cairn::NotImplementedException);
    BaseDevContent strange;
    strange.AddModel(std::make_shared<Unknown>());
    EXPECT_THROW(DevMenuManager::Initialize(strange), Cairn::NotImplementedException);
    // 10 controls and the one named "before" make 11; the unknown model added none.
    ASSERT_EQ(children.size(), 11u);
    EXPECT_EQ(children.back()->Label(), "before");
}

TEST_F(DevMenuTest, Input_SetHandsTheFieldToTheModel) {
    std::vector<int> told;
    BaseDevContent content;
    content.AddInputIntWidget("Gems", [&](int v) { told.push_back(v); });
    DevMenuManager::Initialize(content);
    // New controls go to the end of the panel, so the last child is the one just built.
    auto& field = static_cast<UIInputWidget&>(*DevCanvas::Instance().Menu().Children().back());
    field.SetInputText("12a");
    // Typing alone passes nothing on; the text goes to the model on this click. "12a" is no whole
    // number, so the callback stays silent.
    field.ClickSet();
    field.SetInputText("42");
    field.ClickSet();
    EXPECT_EQ(told, std::vector<int>{42});
}

TEST_F(DevMenuTest, ColorPicker_StepsTheChannelsAndTellsEachChange) {
    struct Case {
        Engine::Color start;
        HsvColorPicker::Channel channel;
        int steps;
        bool told;
        // The channels expected after the step, each on a scale from 0 to 1, where one step is
        // 0.1.
        float h, s, v;
    };
    using C = HsvColorPicker::Channel;
    // Hue wraps round: one step down from 0 gives 0.9, and ten steps up come back to 0, which
    // counts as no change. Saturation and value stop at their ends, so a step beyond an end is not
    // reported either.
    const Case cases[] = {
        {Engine::Color(1, 0, 0, 1), C::Hue, 1, true, 0.1f, 1.0f, 1.0f},
        {Engine::Color(1, 0, 0, 1), C::Hue, -1, true, 0.9f, 1.0f, 1.0f},
        {Engine::Color(1, 0, 0, 1), C::Hue, 10, false, 0.0f, 1.0f, 1.0f},
        {Engine::Color(1, 0, 0, 1), C::Value, 1, false, 0.0f, 1.0f, 1.0f},
        {Engine::Color(1, 0, 0, 1), C::Saturation, -3, true, 0.0f, 0.7f, 1.0f},
        {Engine::Color(0, 0, 0, 1), C::Value, -1, false, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        HsvColorPicker picker;
        // The colour is set before anyone listens, so only the step itself can fill the optional.
        picker.SetCurrentColor(c.start);
        std::optional<Engine::Color> told;
        picker.OnValueChanged.Add([&](const Engine::Color& color) { told = color; });
        picker.Step(c.channel, c.steps);
        EXPECT_EQ(told.has_value(), c.told);
        EXPECT_NEAR(picker.Hue(), c.h, 1e-4f);
        EXPECT_NEAR(picker.Saturation(), c.s, 1e-4f);
        EXPECT_NEAR(picker.Value(), c.v, 1e-4f);
    }
    // A third of the way round from red is green; the alpha stays.
    HsvColorPicker picker;
    picker.SetCurrentColor(Engine::Color(1, 0, 0, 0.5f));
    // Three steps up, then one up and one down, leave the hue at 0.3, which is 1.8 sixths of the
    // circle. Green is already full there while red is still 0.2, so only the green channel is
    // compared.
    picker.Step(C::Hue, 3);
    picker.Step(C::Hue, 1);
    picker.Step(C::Hue, -1);
    EXPECT_NEAR(picker.CurrentColor().g, 1.0f, 1e-4f);
    EXPECT_NEAR(picker.CurrentColor().a, 0.5f, 1e-4f);
}

TEST_F(DevMenuTest, Canvas_MenuButtonOpensThePanelAndTheCloseButtonHidesIt) {
    BaseDevContent content;
    content.AddSeparator("Game settings");
    DevMenuManager::Initialize(content);
    CustomGUI::SetNeedShowDebugGUI(true);
    // The texts are collected while a pass draws, so frames have to run before they can be read.
    overlay.harness.Step(2);
    auto texts = CustomGUI::Instance()->ShownTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "MENU"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Game settings"), 0);

    // Opened by a direct call and not by a tap. The button and the panel exclude each other:
    // "MENU" goes when the panel's entries and its "X" appear.
    DevCanvas::Instance().ShowMenu();
    overlay.harness.Step(2);
    texts = CustomGUI::Instance()->ShownTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "MENU"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Game settings"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "X"), 1);

    // The close handler takes effect at once, so no frame is needed before the check.
    DevCanvas::Instance().Menu().OnCloseButtonClick();
    EXPECT_FALSE(DevCanvas::Instance().MenuShown());
}

} // namespace
