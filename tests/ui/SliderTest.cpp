// The slider knob: a value set from code is clamped and places the knob without an event;
// drags move the knob along its track, stop at the ends and report the value only in steps
// of at least a hundredth.
#include <gtest/gtest.h>

#include <vector>

#include "ButtonTestSupport.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/physics/BoxCollider2D.h"
#include "ui/Slider.h"

namespace {

using namespace Engine;
using ButtonTesting::ButtonFixture;

class SliderTest : public ButtonFixture {
protected:
    // A knob on a track at the origin, one world unit per screen pixel, its gesture
    // beginning at once.
    Slider* MakeSlider() {
        GameObject* track = GameObject::Create("SliderRoot");
        GameObject* knob = GameObject::Create("Knob");
        knob->GetTransform()->SetParent(track->GetTransform(), false);
        knob->AddComponent<BoxCollider2D>()->SetSize(Vector2(80, 80));
        auto* gesture = knob->AddComponent<TransformGesture>();
        gesture->SetType(TransformType::Translation);
        gesture->SetScreenTransformThreshold(0.0f);
        Slider* slider = knob->AddComponent<Slider>();
        slider->ValueChanged().Add([this](float value) { reports.push_back(value); });
        harness.Step();
        return slider;
    }

    // A drag from the knob's place through the given x steps, one frame each, then the release.
    void Drag(Slider* slider, const std::vector<float>& steps) {
        float x = slider->GetTransform()->Position().x;
        TouchAndStep(3, TouchPhase::Began, x, 0);
        for (const float step : steps) {
            x += step;
            TouchAndStep(3, TouchPhase::Moved, x, 0);
        }
        TouchAndStep(3, TouchPhase::Ended, x, 0);
    }

    std::vector<float> reports;
};

TEST_F(SliderTest, Value_FromCodeIsClampedPlacesTheKnobAndRaisesNothing) {
    struct Case {
        float set, value, x;
    };
    Slider* slider = MakeSlider();
    for (const Case c : {Case{1.5f, 1.0f, 330.0f}, Case{-1.0f, 0.0f, -330.0f}, Case{0.25f, 0.25f, -165.0f}, Case{0.5f, 0.5f, 0.0f}}) {
        SCOPED_TRACE(c.set);
        slider->GetTransform()->SetLocalPosition(Vector3(7, 9, 11));
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.value);
        EXPECT_EQ(slider->GetTransform()->LocalPosition(), Vector3(c.x, 0.0f, -0.2f));
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(SliderTest, Drag_MovesTheKnobAlongTheTrackAndReportsInHundredths) {
    struct Case {
        const char* what;
        float start;
        std::vector<float> steps;
        float knobX;
        std::vector<float> reports;
    };
    const Case cases[] = {
        {"a move below a hundredth of the track reports nothing", 0.5f, {5}, 5, {}},
        {"moves add up until they pass a hundredth", 0.5f, {5, 5}, 10, {0.5f + 10.0f / 660.0f}},
        {"each report starts the next hundredth", 0.5f, {4, 4, 4, 4}, 16, {0.5f + 8.0f / 660.0f, 0.5f + 16.0f / 660.0f}},
        {"past the right end the knob stops and reports 1", 0.5f, {1000}, 330, {1.0f}},
        {"past the left end the knob stops and reports 0", 0.5f, {-1000}, -330, {0.0f}},
        {"the end within a hundredth of the value reports nothing", 0.995f, {100}, 330, {}},
        {"a drag back and forth can land where it began", 0.0f, {30, -30}, -330, {30.0f / 660.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        Slider* slider = MakeSlider();
        slider->SetValue(c.start);
        Drag(slider, c.steps);
        EXPECT_NEAR(slider->GetTransform()->LocalPosition().x, c.knobX, 1e-3f);
        EXPECT_EQ(slider->GetTransform()->LocalPosition().z, -0.2f);
        ASSERT_EQ(reports.size(), c.reports.size());
        for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_NEAR(reports[i], c.reports[i], 1e-5f) << i;
        EXPECT_NEAR(slider->Value(), c.reports.empty() ? c.start : c.reports.back(), 1e-5f);
        Object::Destroy(slider->GetGameObject()->GetTransform()->Parent()->GetGameObject());
        harness.Step();
    }
}

} // namespace
