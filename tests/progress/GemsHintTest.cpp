// The gems bubble through its life: half a second opening while it slides in, its stay, half
// a second closing while it leaves to the right, then its callback; and a new show in the
// middle of it starting over from where it is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "framework/core/Game.h"
#include "progress/GemsHint.h"
#include "ui/Localized.h"
#include "ui/TextLabel.h"

namespace {

using Korrimond::GemsHint;

constexpr float DT = 1.0f / 60.0f;

class GemsHintTest : public ::testing::Test {
protected:
    GemsHintTest() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        game = core->AddComponent<Game>();
        game->WorldCamera = core->AddComponent<Engine::Camera>();
        // The template has to be registered before Find can return it on the next line.
        GemsHint::RegisterTemplate();
        Engine::GameObject* object = Engine::GameObject::Instantiate(Engine::Template::Find(GemsHint::TEMPLATE));
        hint = object->GetComponent<GemsHint>();
        rect = dynamic_cast<Engine::RectTransform*>(object->GetTransform());
        // A start away from zero makes the relative slide visible: -900 + 880 ends at -20, and y
        // should stay at 300.
        rect->SetAnchoredPosition(Engine::Vector2(-900.0f, 300.0f));
        // These frames are not added to stepped, so the clock of StepTo still starts at zero when
        // a test calls Show.
        harness.Step(2);
    }

    // Steps whole frames up to `seconds` since the show.
    void StepTo(float seconds) {
        // The frame total is worked out from the start each time and rounded to the nearest, so
        // rounding does not add up over calls: 0.25 s is frame 15 and 0.40 s is frame 24, which
        // leaves 9 to step. Times must not go backwards, or the count turns negative.
        const int frames = static_cast<int>(seconds / DT + 0.5f) - stepped;
        harness.Step(frames, DT);
        stepped += frames;
    }

    float Width() const { return hint->_back->Size().x; }
    float TextAlpha() const { return hint->_textLabel->Color().a; }
    float TextScaleX() const { return hint->_textLabel->GetTransform()->LocalScale().x; }

    Engine::Harness harness;
    Game* game = nullptr;
    GemsHint* hint = nullptr;
    Engine::RectTransform* rect = nullptr;
    int stepped = 0;
};

TEST_F(GemsHintTest, GemsHint_OpensStaysClosesAndCallsBack) {
    int calls = 0;
    hint->Show("Hint.EarnGems", 4.0f, [&calls] { ++calls; });
    EXPECT_EQ(hint->_localiser->LocalizationKey(), "Hint.EarnGems");
    EXPECT_EQ(hint->_textLabel->Text(), "Earn gems by finishing pictures");
    // No frame has been stepped since Show, so the state and the closed look below are set by the
    // call itself.
    EXPECT_EQ(hint->State(), GemsHint::STATE_SHOWING);
    EXPECT_FLOAT_EQ(Width(), GemsHint::W_MIN);
    EXPECT_FLOAT_EQ(TextAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(TextScaleX(), 0.1f);

    const float right = game->ScreenCoords().XMax();
    struct Moment {
        float at;
        int state;
        float width;       // < 0: strictly between the two widths
        float alpha;       // < 0: strictly between 0 and 1
        float x;           // NAN: not checked
    };
    // With 0.5 s to open and a stay of 4 s, closing starts at 4.5 s and ends at 5.0 s. The rows at
    // 4.40 and 4.60 lie on either side of that change.
    const Moment moments[] = {
        {0.25f, GemsHint::STATE_SHOWING, GemsHint::W_MIN, 0.0f, NAN},  // slides first, opens later
        {0.40f, GemsHint::STATE_SHOWING, -1.0f, -1.0f, NAN},
        {0.50f, GemsHint::STATE_STAYING, GemsHint::W_MAX, 1.0f, -900.0f + 880.0f},
        {4.40f, GemsHint::STATE_STAYING, GemsHint::W_MAX, 1.0f, -20.0f},
        {4.60f, GemsHint::STATE_HIDING, -1.0f, -1.0f, NAN},  // closes first
        {4.80f, GemsHint::STATE_HIDING, GemsHint::W_MIN, 0.0f, NAN},
    };
    for (const Moment& m : moments) {
        StepTo(m.at);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(hint->State(), m.state);
        if (m.width < 0.0f) {
            // The margin of 1 is wider than the 0.5 tolerance used for a resting width, so a
            // bubble that is fully open or closed cannot pass as one in motion.
            EXPECT_GT(Width(), GemsHint::W_MIN + 1.0f);
            EXPECT_LT(Width(), GemsHint::W_MAX - 1.0f);
        } else {
            EXPECT_NEAR(Width(), m.width, 0.5f);
        }
        if (m.alpha < 0.0f) {
            EXPECT_GT(TextAlpha(), 0.0f);
            EXPECT_LT(TextAlpha(), 1.0f);
        } else {
            EXPECT_NEAR(TextAlpha(), m.alpha, 1e-3f);
        }
        // NAN compares unequal even to itself, so the marker has to be tested with isnan.
        if (!std::isnan(m.x)) {
            EXPECT_NEAR(rect->AnchoredPosition().x, m.x, 0.5f);
        }
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 300.0f);
        EXPECT_EQ(calls, 0);
    }
    // Frame 297, three before the expected end at frame 300. The next stop is frame 303, so the
    // callback is pinned to a narrow window without depending on the exact frame.
    StepTo(4.95f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(hint->State(), GemsHint::STATE_HIDING);
    StepTo(5.05f);
    EXPECT_EQ(calls, 1) << "0.5 s in, 4 s stay, 0.5 s out";
    EXPECT_EQ(hint->State(), GemsHint::STATE_IDLE);
    EXPECT_NEAR(rect->AnchoredPosition().x, -20.0f + right, 0.5f) << "off to the right by the viewport's right edge";
    // Almost a second more at rest shows that the callback is not repeated.
    StepTo(6.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GemsHintTest, GemsHint_ShowAgainStartsOverFromWhereItIs) {
    int first = 0, second = 0;
    hint->Show("Hint.EarnGems", 4.0f, [&first] { ++first; });
    StepTo(2.0f);
    ASSERT_EQ(hint->State(), GemsHint::STATE_STAYING);
    // The clock of StepTo is not restarted, so later times still count from the first show:
    // opening ends at 2.5 s, the stay at 3.5 s and closing at 4.0 s.
    hint->Show("Hint.NotEnoughGems", 1.0f, [&second] { ++second; });
    EXPECT_EQ(hint->State(), GemsHint::STATE_SHOWING);
    EXPECT_FLOAT_EQ(Width(), GemsHint::W_MIN);
    EXPECT_EQ(hint->_textLabel->Text(), "Not enough gems");
    StepTo(2.5f);
    EXPECT_EQ(hint->State(), GemsHint::STATE_STAYING);
    // The slide is relative, so a second show moves the bubble another 880 from -20, to 860,
    // instead of returning it to the first resting place.
    EXPECT_NEAR(rect->AnchoredPosition().x, -20.0f + 880.0f, 0.5f) << "slid on from where the first show had put it";
    StepTo(4.1f);
    // The first show would have stayed until 4.5 s, so being idle at 4.1 s means its timetable was
    // dropped along with its callback.
    EXPECT_EQ(hint->State(), GemsHint::STATE_IDLE);
    EXPECT_EQ(first, 0) << "the replaced callback is not called";
    EXPECT_EQ(second, 1);
}

} // namespace
