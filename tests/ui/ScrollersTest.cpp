// The paged and free scrollers: the page-turn rule with its flick and inertia and its
// limits on degenerate drags, the page under the content, drags, snaps and glides of the
// pager; the free scroller's borders, its elastic drag, its glide into a border with the
// bounce back, and its jumps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ButtonTestSupport.h"
#include "animation/tweens/TweenManager.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/RectTransform.h"
#include "ui/PageSelector.h"
#include "ui/Scroll.h"

namespace {

using namespace Engine;
using ButtonTesting::ButtonFixture;

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(PageSelectorRuleTest, PagesTurnedByDistanceSpeedFlickAndInertia) {
    struct Case {
        const char* name;
        float pages;     // the drag's offset in pages of 100
        float duration;  // seconds
        bool inertion, swipes;
        int expected;
    };
    const Case cases[] = {
        // The worked values of the rule, from slow drags.
        {"0.3", 0.3f, 2, false, false, 0},
        {"0.5", 0.5f, 2, false, false, 1},
        {"1.5", 1.5f, 2, false, false, 1},
        {"1.7", 1.7f, 2, false, false, 2},
        {"2.5", 2.5f, 2, false, false, 2},
        {"2.7", 2.7f, 2, false, false, 3},
        {"-1.7 turns back", -1.7f, 2, false, false, -2},
        // A short flick faster than 1080 units per second turns one page, with swipes only.
        {"flick", 0.3f, 0.02f, false, true, 1},
        {"flick left", -0.3f, 0.02f, false, true, -1},
        {"flick without swipes", 0.3f, 0.02f, false, false, 0},
        {"slow short drag with swipes", 0.3f, 2, false, true, 0},
        // Inertia adds a tenth of the speed in pages: 0.3 + 0.3 / 0.1 * 0.1 = 0.6.
        {"inertia", 0.3f, 0.1f, true, false, 1},
        // A release in the same frame as the start has no speed to flick with.
        {"zero duration", 0.3f, 0, false, true, 0},
        {"zero duration, far", 1.7f, 0, true, true, 2},
        // An endless drag turns no more pages than there are (5).
        {"infinite", kInf, 1, true, true, 5},
        {"infinite back", -kInf, 0, false, false, -5},
        {"not a number", NAN, 1, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageSelector::PagesToTurn(c.pages * 100.0f, c.duration, 100.0f, 5, c.inertion, c.swipes), c.expected);
    }
    EXPECT_EQ(PageSelector::PagesToTurn(170.0f, 1.0f, 0.0f, 5, false, false), 0) << "no page width";
}

class ScrollersTest : public ButtonFixture {
protected:
    // A 400 by 400 pager at the origin with a gesture and collider; its content is a child.
    PageSelector* MakePager(float pageWidth, int pages, bool init = true) {
        GameObject* object = GameObject::CreateUI("Pager");
        static_cast<RectTransform*>(object->GetTransform())->SetSizeDelta(Vector2(400, 400));
        object->AddComponent<BoxCollider2D>()->SetSize(Vector2(400, 400));
        object->AddComponent<TransformGesture>()->SetType(TransformType::Translation);
        auto* pager = object->AddComponent<PageSelector>();
        GameObject* contentObject = GameObject::CreateUI("Content");
        contentObject->GetTransform()->SetParent(object->GetTransform(), false);
        pager->content = static_cast<RectTransform*>(contentObject->GetTransform());
        pager->sfx = "Audio/SFX/page";
        if (init) pager->Init(pageWidth, pages);
        pager->PageSwitched.Add([this] { ++switched; });
        return pager;
    }
    // A free scroller stretched over a 400 by 400 parent, over content 400 wide and 1200
    // high: y stays within -400..400, x at 0.
    Scroll* MakeScroll(float elasticZone, Scroll::Axis axis = Scroll::Axis::Y) {
        GameObject* parent = GameObject::CreateUI("Viewport");
        static_cast<RectTransform*>(parent->GetTransform())->SetSizeDelta(Vector2(400, 400));
        GameObject* object = GameObject::CreateUI("Scroll");
        object->GetTransform()->SetParent(parent->GetTransform(), false);
        object->AddComponent<BoxCollider2D>()->SetSize(Vector2(4000, 4000));
        object->AddComponent<TransformGesture>();
        auto* scroll = object->AddComponent<Scroll>();
        scroll->ActiveAxis = axis;
        scroll->ElasticZone = elasticZone;
        scroll->Borders = Rect(0, 0, 400, 1200);
        scroll->OnBorderReached.Add([this](Scroll*, Scroll::Border border) { borders.push_back(border); });
        harness.Step();
        return scroll;
    }
    // Touches down at (x, y), moves by the steps one frame each, and lifts unless told not to.
    void Drag(float x, float y, const std::vector<Vector2>& steps, bool release = true) {
        TouchAndStep(7, TouchPhase::Began, x, y);
        for (const Vector2& step : steps) {
            x += step.x;
            y += step.y;
            TouchAndStep(7, TouchPhase::Moved, x, y);
        }
        if (release) TouchAndStep(7, TouchPhase::Ended, x, y);
    }
    static std::vector<Vector2> Steps(int count, Vector2 each) { return std::vector<Vector2>(static_cast<std::size_t>(count), each); }
    static float X(PageSelector* pager) { return pager->content->AnchoredPosition().x; }
    static float Y(Scroll* scroll) { return scroll->GetTransform()->LocalPosition().y; }

    int switched = 0;
    std::vector<Scroll::Border> borders;
};

TEST_F(ScrollersTest, PageSelector_PageNumberOfTheContentPosition) {
    PageSelector* pager = MakePager(1080, 3);
    EXPECT_FLOAT_EQ(pager->maxRightOffset, -2160.0f);
    struct Case { float x; int page; };
    const Case cases[] = {{0, 1}, {300, 1}, {-1080, 2}, {-1500, 2}, {-2160, 3}, {-5000, 3}};
    for (const Case& c : cases) {
        pager->content->SetAnchoredPosition(Vector2(c.x, 0));
        EXPECT_EQ(pager->currentPageNumber(), c.page) << c.x;
    }
    // Before Init there is no page width to divide by.
    PageSelector* early = MakePager(0, 0, false);
    early->content->SetAnchoredPosition(Vector2(-500, 0));
    EXPECT_EQ(early->currentPageNumber(), 1);
    early->SoftSwitchToPage(3);
    harness.Step(3);
    EXPECT_FLOAT_EQ(X(early), -500.0f) << "no glide without a page width";
}

TEST_F(ScrollersTest, PageSelector_ReleasesSnapToThePageTheRuleChooses) {
    Clip("Audio/SFX/page");
    struct Case {
        const char* name;
        std::vector<Vector2> steps;
        float target;
    };
    const Case cases[] = {
        {"slow 0.35 page snaps back", Steps(35, {-2, 0}), 0},
        {"quick 0.35 page flicks one page", Steps(2, {-35, 0}), -200},
        {"1.7 pages turn two", Steps(34, {-10, 0}), -400},
        {"beyond the last page stays on it", Steps(40, {-30, 0}), -400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageSelector* pager = MakePager(200, 3);
        pager->swipesEnabled = true;
        switched = 0;
        Drag(100, 0, c.steps);
        EXPECT_TRUE(pager->moveToNearestAnchorStarted);
        ASSERT_TRUE(harness.StepUntil([&] { return !pager->moveToNearestAnchorStarted; }, 60));
        EXPECT_FLOAT_EQ(X(pager), c.target);
        EXPECT_GE(switched, 1);
        EXPECT_EQ(Playing(), std::vector<std::string>{"Audio/SFX/page"});
        // The next case's pager takes the touches alone.
        Object::Destroy(pager->GetGameObject());
        harness.Step(30);
    }
}

TEST_F(ScrollersTest, PageSelector_DragBeyondTheFirstPageMovesAtAnEighth) {
    PageSelector* pager = MakePager(200, 3);
    Drag(0, 0, Steps(3, {20, 0}), false);
    const float first = X(pager);
    TouchAndStep(7, TouchPhase::Moved, 100, 0);
    EXPECT_GT(first, 0.0f);
    EXPECT_NEAR(X(pager) - first, 40.0f * 0.125f, 1e-3f);
    TouchAndStep(7, TouchPhase::Ended, 100, 0);
    ASSERT_TRUE(harness.StepUntil([&] { return !pager->moveToNearestAnchorStarted; }, 60));
    EXPECT_FLOAT_EQ(X(pager), 0.0f);
}

TEST_F(ScrollersTest, PageSelector_InitTwiceDoesNotDoubleTheDrag) {
    PageSelector* once = MakePager(200, 3);
    Drag(0, 0, Steps(3, {-20, 0}), false);
    const float single = X(once);
    TouchAndStep(7, TouchPhase::Canceled, 0, 0);
    once->content->SetAnchoredPosition(Vector2(0, 0));
    once->Init(200, 3);
    once->Init(200, 3);
    Drag(0, 0, Steps(3, {-20, 0}), false);
    EXPECT_FLOAT_EQ(X(once), single);
}

TEST_F(ScrollersTest, PageSelector_SwitchesAndGlidesStayWithinThePages) {
    PageSelector* pager = MakePager(200, 3);
    struct Case { int page; float x; };
    const Case cases[] = {{2, -200}, {1000, -400}, {-5, 0}, {std::numeric_limits<int>::max(), -400}};
    for (const Case& c : cases) {
        switched = 0;
        pager->SwitchToPage(c.page);
        EXPECT_FLOAT_EQ(X(pager), c.x) << c.page;
        EXPECT_EQ(switched, 1);
    }

    pager->SwitchToPage(1);
    switched = 0;
    pager->SoftSwitchToPage(1);
    harness.Step(5);
    EXPECT_EQ(switched, 0) << "the page shown already";

    // Two pages at 0.1 s each, PageSwitched every frame, landing exactly on the page.
    pager->SoftSwitchToPage(3);
    harness.Step(6);
    EXPECT_GT(X(pager), -400.0f);
    harness.Step(8);
    EXPECT_FLOAT_EQ(X(pager), -400.0f);
    const int frames = switched;
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
    harness.Step(3);
    EXPECT_EQ(switched, frames) << "the glide has ended";
}

TEST_F(ScrollersTest, Scroll_BordersAndElasticDragLimit) {
    Scroll* scroll = MakeScroll(0);
    EXPECT_FLOAT_EQ(scroll->BorderTop(), -400.0f);
    EXPECT_FLOAT_EQ(scroll->BorderBottom(), 400.0f);
    EXPECT_FLOAT_EQ(scroll->BorderLeft(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->BorderRight(), 0.0f);
    struct Case { float set, read; };
    for (const Case& c : {Case{0.5f, 1.0f}, Case{20.0f, 10.0f}, Case{4.0f, 4.0f}}) {
        scroll->SetElasticDrag(c.set);
        EXPECT_FLOAT_EQ(scroll->ElasticDrag(), c.read) << c.set;
    }
}

TEST_F(ScrollersTest, Scroll_DragBeyondABorderShowsAnEasedOvershoot) {
    struct Case {
        const char* name;
        float zone;
        float beyond;  // how far the finger goes past the bottom border
        float shown;   // how far the content shows past it
    };
    const Case cases[] = {
        {"no elastic zone", 0, 150, 0},
        {"half way", 50, 75, 50 * std::sin(0.25f * 3.14159265f)},
        {"zone times drag", 50, 150, 50},
        {"farther", 50, 300, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scroll* scroll = MakeScroll(c.zone);
        // Up by 400 to the border, then on by `beyond`, in steps of 25; the first step only
        // starts the gesture.
        const int steps = static_cast<int>((400 + c.beyond) / 25) + 1;
        Drag(0, 0, Steps(steps, {0, 25}), false);
        EXPECT_NEAR(Y(scroll), 400.0f + c.shown, 0.05f);
        // Back inwards: with no zone the content leaves the border at once.
        TouchAndStep(7, TouchPhase::Moved, 0, 25.0f * static_cast<float>(steps) - 100);
        if (c.zone == 0) EXPECT_NEAR(Y(scroll), 300.0f, 0.05f);
        else EXPECT_LT(Y(scroll), 400.0f + c.shown);
        TouchAndStep(7, TouchPhase::Canceled, 0, 0);
        Object::Destroy(scroll->GetTransform()->Parent()->GetGameObject());
        harness.Step(60);
    }
}

TEST_F(ScrollersTest, Scroll_GlideIntoTheBottomBorderBouncesBack) {
    Scroll* scroll = MakeScroll(50);
    // A quick upward throw from 300: the glide carries it past the bottom border at 400.
    scroll->JumpTo(Vector2(0, 300), false);
    Drag(0, 0, Steps(4, {0, 20}));
    ASSERT_TRUE(scroll->UnderInertia());
    ASSERT_TRUE(harness.StepUntil([&] { return !borders.empty(); }, 60));
    EXPECT_EQ(borders.front(), Scroll::Border::Bottom);
    const float peak = Y(scroll);
    EXPECT_LE(peak, 450.0f) << "never farther out than the elastic zone";
    ASSERT_TRUE(harness.StepUntil([&] { return !scroll->UnderInertia(); }, 120));
    EXPECT_LE(Y(scroll), 400.0f) << "back within the border";
    EXPECT_GT(Y(scroll), 300.0f);
    EXPECT_EQ(borders.size(), 1u);
}

TEST_F(ScrollersTest, Scroll_JumpToClampsAndAGlideOverridesIt) {
    Scroll* scroll = MakeScroll(0);
    scroll->JumpTo(Vector2(100, 900), false);
    EXPECT_EQ(scroll->GetTransform()->LocalPosition(), Vector3(0, 400, 0));
    scroll->JumpTo(Vector2(0, -100), true);
    for (int frame = 0; frame < 120; ++frame) {
        Tween::TweenManager::Instance().Update();
        harness.Step();
    }
    EXPECT_NEAR(Y(scroll), -100.0f, 0.5f) << "eased there over a second";

    Drag(0, 0, Steps(4, {0, -10}));
    ASSERT_TRUE(scroll->UnderInertia());
    scroll->JumpTo(Vector2(0, 200), false);
    harness.Step();
    EXPECT_LT(Y(scroll), 0.0f) << "the glide writes its own position on the next frame";
}

} // namespace
