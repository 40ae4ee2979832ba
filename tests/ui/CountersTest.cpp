// The slot-machine counter (columns, roll start, recycling, the finish call), the UI
// dynamics settings it reads, and the linear progress bar's fill and fades.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "animation/tweens/TweenManager.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/ScopedDebugBuild.h"
#include "ui/CounterNumber.h"
#include "ui/ProgressBarLinear.h"
#include "ui/ScrollingCounterElement.h"
#include "ui/ScrollingCounterRoot.h"
#include "ui/TextLabel.h"
#include "ui/UIDynamicsSettings.h"
#include "ui/WidgetTemplates.h"

namespace {

// Widgets run here in a headless engine that is stepped in frames of one sixtieth of a second, so
// roll and fade times can be checked as frame counts. The fixture registers the widget templates
// before a column is instantiated from one, and adds a component that steps the tweens once per
// frame. The settings object is shared: a test writes timings into it, and a counter started
// afterwards reads them. Columns are tested alone through ScrollToTarget, then as a row through
// StartScroll and its finish callback. The progress bar tests extend the same fixture.
constexpr float FRAME = 1.0f / 60.0f;

// Steps the tweens once per frame, as the game root does.
class TweenDriver : public Engine::MonoBehaviour {
protected:
    void Update() override { Tween::TweenManager::Instance().Update(); }
};

class CountersTest : public ::testing::Test {
protected:
    // The harness member is constructed before this body runs, so an engine already exists when
    // templates, objects and settings are requested.
    CountersTest() {
        Ui::RegisterWidgetTemplates();
        Engine::GameObject::Create("Tweens")->AddComponent<TweenDriver>();
        settings = UIDynamicsSettings::Instance();
        // A straight line from (0,0) to (1,1) returns its input, so a column's rolled share equals
        // the share of time elapsed and positions can be predicted from frame counts.
        settings->offlineRewardCounterCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    }

    ScrollingCounterRoot* MakeCounter(int number) {
        Engine::GameObject* go = Engine::GameObject::Create("Counter");
        auto* counter = go->AddComponent<ScrollingCounterRoot>();
        // The counter's own transform serves as the elements root, and it is set before Initialize
        // builds the columns.
        counter->elementsRoot = go->GetTransform();
        counter->Initialize(number);
        return counter;
    }

    // Builds one column from the template that ScrollingCounterRoot names, so that rolling can be
    // tested without a row or its finish call.
    ScrollingCounterElement* MakeColumn(int digit, float size = 180.0f) {
        auto* element = Engine::GameObject::Instantiate(Engine::Template::Find(ScrollingCounterRoot::ELEMENT_TEMPLATE))
                            ->GetComponent<ScrollingCounterElement>();
        element->Initialize(digit, size);
        return element;
    }

    static std::string Text(const CounterNumber* number) { return number->label->Text(); }

    // The label nearest the counter's window (the column's start height), within half a size.
    static const CounterNumber* InWindow(const ScrollingCounterElement* element) {
        const float column = element->numbersRoot->LocalPosition().y;
        // Labels are positioned relative to the moving column, so the sum of both heights is the
        // distance from the window. With the column at -1260, a label at 1260 gives 0 and is in
        // the window. The bound of 90 is half the default size of 180, so it fits columns made
        // with that size.
        for (const auto& number : element->CounterNumbers())
            if (std::abs(number->GetTransform()->LocalPosition().y + column) < 90.0f) return number.Get();
        // No label is near enough, for instance when one is leaving and the next is still exactly
        // half a size away. Callers have to check for null.
        return nullptr;
    }

    Engine::Harness harness;
    UIDynamicsSettings* settings = nullptr;
};

TEST_F(CountersTest, UIDynamicsSettings_AssetCarriesACounterTimingForEveryDigit) {
    Engine::LogCapture log;
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
    EXPECT_FLOAT_EQ(settings->OfflineRewardNumberSize(), 180.0f);
    EXPECT_EQ(settings->OfflineRewardShiftNumbersCount(), 7);
    // Offline rewards run up to six digits; every column needs its own timing.
    EXPECT_GE(settings->OfflineRewardDynamicSequenceObjects().size(), 6u);
    for (const DynamicSequenceObject& entry : settings->OfflineRewardDynamicSequenceObjects()) EXPECT_GT(entry.duration, 0.0f);
    EXPECT_GT(settings->GemsParticleSpeed(), 0.0f);
    EXPECT_GT(settings->FramesCountForGemsChange(), 0);
    // The other tests depend on this identity: the timings they write through the settings pointer
    // are the ones a counter reads later.
    EXPECT_EQ(UIDynamicsSettings::Instance(), settings) << "loaded once and kept";
}

// A plain test without the fixture, because the fixture's constructor would already have loaded
// the asset. Here the resource roots must go before the first Instance call.
TEST(UIDynamicsSettingsTest, UIDynamicsSettings_MissingAssetGivesTheDefaults) {
    TestSupport::ScopedDebugBuild debugBuild(true);  // the warning is a development-build line
    Engine::Harness harness;
    // No resource root is left, so the asset is nowhere to be found in this runtime.
    for (const std::string& root : Engine::Resources::Roots()) Engine::Resources::RemoveRoot(root);
    // The capture has to be in place before Instance, which logs the warning during that call.
    Engine::LogCapture log;
    UIDynamicsSettings* settings = UIDynamicsSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(log.Contains("No instance of UIDynamicsSettings found, using default values"));
    EXPECT_FLOAT_EQ(settings->OfflineRewardNumberSize(), 180.0f);
    EXPECT_EQ(settings->OfflineRewardShiftNumbersCount(), 7);
    // An empty timing list is therefore a normal state, and StartScroll has to cope with it.
    EXPECT_TRUE(settings->OfflineRewardDynamicSequenceObjects().empty());
    EXPECT_EQ(settings->GemsParticleMaterial(), nullptr);
    EXPECT_FLOAT_EQ(settings->GemsParticleSpeed(), 0.0f);
}

// Short numbers are padded with leading zeros to three columns: 7 gives 0, 0, 7, and 0 gives 0, 0,
// 0. Longer ones get as many columns as digits, so 12345 gives five.
TEST_F(CountersTest, Initialize_BuildsOneColumnPerDigitMostSignificantFirst) {
    struct Case { int number; std::vector<int> digits; };
    const Case cases[] = {{0, {0, 0, 0}}, {7, {0, 0, 7}}, {120, {1, 2, 0}}, {12345, {1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ScrollingCounterRoot* counter = MakeCounter(c.number);
        // An assertion that ends the test, since the loop below indexes the columns by the
        // expected digits.
        ASSERT_EQ(counter->Elements().size(), c.digits.size());
        for (std::size_t i = 0; i < c.digits.size(); ++i) {
            const ScrollingCounterElement* element = counter->Elements()[i].Get();
            EXPECT_EQ(element->TargetNumber(), c.digits[i]);
            ASSERT_EQ(element->CounterNumbers().size(), 3u);
            // One size below, at and one size above the template's position, each showing "X".
            for (int k = 0; k < 3; ++k) {
                const CounterNumber* number = element->CounterNumbers()[static_cast<std::size_t>(k)].Get();
                // Index 0 gives -180, index 1 gives 0 and index 2 gives 180, so labels are stored
                // from bottom to top. The scroll test relies on this when it takes index 2 as the
                // upper label.
                EXPECT_FLOAT_EQ(number->GetTransform()->LocalPosition().y, (k - 1) * 180.0f);
                EXPECT_EQ(Text(number), "X");
            }
        }
    }
}

// The start digit is the target minus the shift, wrapped into 0 to 9. Target 3 with shift 7 gives
// -4, which wraps to 6; target 4 with shift 13 gives -9, which wraps to 1. A shift of 10 starts on
// the target digit itself and rolls one full round.
TEST_F(CountersTest, ScrollToTarget_StartsShiftDigitsBeforeTheTargetAndStopsOnIt) {
    struct Case { int target; int shift; int start; };
    const Case cases[] = {{3, 7, 6}, {0, 7, 3}, {9, 2, 7}, {5, 10, 5}, {4, 13, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << " shift " << c.shift);
        ScrollingCounterElement* element = MakeColumn(c.target);
        // The pair is duration then delay: a roll of one second that starts at once. No finish
        // callback is passed.
        element->ScrollToTarget({1.0f, 0.0f}, settings->OfflineRewardCounterCurve(), c.shift, nullptr, ScrollType::ToDown);
        EXPECT_EQ(element->CurrentNumber(), c.start);
        EXPECT_EQ(Text(element->CounterNumbers()[2].Get()), std::to_string((c.start + 1) % 10)) << "the upper label rolls in first";
        EXPECT_EQ(Text(element->CounterNumbers()[0].Get()), "X");
        EXPECT_EQ(Text(element->CounterNumbers()[1].Get()), "X");
        // The column moves down, so the end position is negative: a shift of 7 ends at -7 * 180 =
        // -1260.
        EXPECT_FLOAT_EQ(element->EndScrollYPosition(), -c.shift * 180.0f);

        // The digits pass the window one after another and the target stops in it.
        std::vector<std::string> passed;
        // 90 frames are 1.5 s, longer than the one-second roll, so the column has come to rest
        // when the loop ends.
        for (int frame = 0; frame < 90; ++frame) {
            harness.Step(1, FRAME);
            const CounterNumber* shown = InWindow(element);
            // A label stays in the window for several frames, so a text is recorded when it
            // differs from the last one. Comparing with the last entry alone lets a digit that
            // comes round again, as with shift 13, be recorded again.
            if (shown && (passed.empty() || passed.back() != Text(shown))) passed.push_back(Text(shown));
        }
        EXPECT_FALSE(element->IsRolling());
        ASSERT_NE(InWindow(element), nullptr);
        EXPECT_EQ(Text(InWindow(element)), std::to_string(c.target));
        // One recycling per size rolled past the first half size; the last half size may add one.
        EXPECT_GE(element->CurrentBorderIndex(), c.shift - 1);
        EXPECT_LE(element->CurrentBorderIndex(), c.shift);
        // Seven digits follow the initial \"X\" for a shift of 7. The start digit 6 does not
        // appear, because the label in the window still shows \"X\" when the roll begins.
        if (c.target == 3 && c.shift == 7) {
            EXPECT_EQ(passed, (std::vector<std::string>{"X", "7", "8", "9", "0", "1", "2", "3"}));
        }
        Engine::Object::Destroy(element->GetGameObject());
    }
}

TEST_F(CountersTest, ScrollToTarget_RecyclesAtMostOneLabelPerFrameAndNoneAfterTheEnd) {
    ScrollingCounterElement* element = MakeColumn(3);
    // 7 sizes in 6 frames: more than one size a frame.
    element->ScrollToTarget({0.1f, 0.0f}, settings->OfflineRewardCounterCurve(), 7, nullptr, ScrollType::ToDown);
    int previous = element->CurrentBorderIndex();
    bool reachedEnd = false;
    for (int frame = 0; frame < 20; ++frame) {
        harness.Step(1, FRAME);
        const int now = element->CurrentBorderIndex();
        EXPECT_LE(now - previous, 1) << "frame " << frame;
        // The flag still holds the previous frame's result, so the frame in which the column
        // arrives may recycle a label, while later frames may not.
        if (reachedEnd) {
            EXPECT_EQ(now, previous) << "no recycling once the column stopped";
        }
        // The column moves towards a negative end, so arrival means being at or below it. The 0.01
        // absorbs floating-point error.
        reachedEnd = element->numbersRoot->LocalPosition().y <= element->EndScrollYPosition() + 0.01f;
        previous = now;
    }
    EXPECT_TRUE(reachedEnd);
    // A shift of 7 needs at least 6 recyclings to bring the target into the window. With one per
    // frame at most, this roll ends before that many are done.
    EXPECT_LT(element->CurrentBorderIndex(), 6) << "the column outran its labels";
}

TEST_F(CountersTest, StartScroll_CallsOnFinishOnceAfterTheSlowestColumn) {
    // The columns end at 0.3 s, 1.0 s and 0.6 s. The slowest is in the middle, so a finish call
    // tied to the last column or to the longest duration would come too early.
    settings->offlineRewardDynamicSequenceObjects = {{0.3f, 0.0f}, {0.2f, 0.8f}, {0.5f, 0.1f}};
    ScrollingCounterRoot* counter = MakeCounter(482);
    int finished = 0;
    counter->StartScroll([&] { ++finished; });
    harness.Step(57, FRAME);  // 0.95 s: the middle column (0.8 + 0.2) still rolls
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(counter->Elements()[1]->IsRolling());
    // 63 frames in total, or 1.05 s, is just past the middle column's end at 1.0 s.
    harness.Step(6, FRAME);
    EXPECT_EQ(finished, 1);
    // Another second of frames would reveal a callback that is raised again after the row has
    // stopped.
    harness.Step(60, FRAME);
    EXPECT_EQ(finished, 1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Text(InWindow(counter->Elements()[i].Get())), std::to_string("482"[i] - '0'));
}

// A settings list shorter than the row lends its last entry to the remaining columns instead
// of reading past its end; an empty one rolls every column at once.
TEST_F(CountersTest, StartScroll_WithFewerTimingsThanDigitsReusesTheLastOne) {
    struct Case { std::vector<DynamicSequenceObject> sequences; int framesToFinish; };
    // In the first case columns three to five reuse {0.4, 0.1} and end at 0.5 s, which is 30
    // frames, plus one to settle. With no timings, two frames are enough.
    const Case cases[] = {{{{0.2f, 0.0f}, {0.4f, 0.1f}}, 31}, {{}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequences.size());
        settings->offlineRewardDynamicSequenceObjects = c.sequences;
        ScrollingCounterRoot* counter = MakeCounter(12345);
        int finished = 0;
        counter->StartScroll([&] { ++finished; });
        harness.Step(c.framesToFinish, FRAME);
        EXPECT_EQ(finished, 1);
        for (const auto& element : counter->Elements()) EXPECT_FALSE(element->IsRolling());
        Engine::Object::Destroy(counter->GetGameObject());
        harness.Step(1, FRAME);
    }
}

class ProgressBarTest : public CountersTest {
protected:
    // Wires a bar by hand. The references and the minimum are set after AddComponent but before a
    // test steps its first frame, so they are in place when the bar starts.
    ProgressBarLinear* MakeBar(float minFill) {
        Engine::GameObject* go = Engine::GameObject::CreateUI("Bar");
        auto* bar = go->AddComponent<ProgressBarLinear>();
        Engine::GameObject* fill = Engine::GameObject::CreateUI("Fill");
        fill->GetTransform()->SetParent(go->GetTransform(), false);
        image = fill->AddComponent<Engine::Image>();
        image->SetType(Engine::ImageType::Filled);
        // A fill that is neither the minimum nor a limit, so the test can tell that starting the
        // bar overwrote it.
        image->SetFillAmount(0.7f);
        Engine::GameObject* back = Engine::GameObject::Create("Back");
        back->GetTransform()->SetParent(go->GetTransform(), false);
        sprite = back->AddComponent<Engine::SpriteRenderer>();
        bar->fillImage = image;
        bar->backSprite = sprite;
        bar->minFillAmount = minFill;
        return bar;
    }
    Engine::Image* image = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(ProgressBarTest, FillAmount_ClampsToTheMinimumAndFullAndShowsAtOnce) {
    ProgressBarLinear* bar = MakeBar(0.05f);
    harness.Step(1, FRAME);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.05f) << "a started bar shows its minimum";
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f) << "the stored fill is not changed by the start";
    struct Case { float set; float expected; };
    // NaN fails ordinary comparisons and could slip through a clamp, so it has its own case and
    // must give the minimum. -1 also gives 0.05, and 2 is cut to 1.
    const Case cases[] = {{0.01f, 0.05f}, {2.0f, 1.0f}, {0.5f, 0.5f}, {-1.0f, 0.05f}, {std::numeric_limits<float>::quiet_NaN(), 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        bar->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(bar->FillAmount(), c.expected);
        // No frame is stepped between setting and reading, so the image has to be updated within
        // SetFillAmount itself.
        EXPECT_FLOAT_EQ(image->FillAmount(), c.expected);
    }
}

TEST_F(ProgressBarTest, ShowAndHide_FadeTheBackSpriteAndTheFill) {
    ProgressBarLinear* bar = MakeBar(0.0f);
    // The two alphas, 0.8 here and 0.5 on the fill, make the starting rules distinguishable: Show
    // drops the sprite to 0 but leaves the fill at 0.5.
    sprite->SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
    image->SetColor(Engine::Color(1, 0, 0, 0.5f));
    harness.Step(1, FRAME);
    bar->Show(0.5f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f) << "the back sprite starts transparent";
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f) << "the fill starts where it stands";
    // 15 frames are 0.25 s, half of the fade, so the alpha must lie well between its ends.
    harness.Step(15, FRAME);
    EXPECT_GT(sprite->GetColor().a, 0.2f);
    EXPECT_LT(sprite->GetColor().a, 0.8f);
    // 35 frames since Show are about 0.58 s, past the 0.5 s fade. Both alphas end at 1, not at the
    // values they had before.
    harness.Step(20, FRAME);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(sprite->GetColor().b, 0.6f) << "the colour is kept";
    bar->Hide(0.25f);
    harness.Step(20, FRAME);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
}

} // namespace
