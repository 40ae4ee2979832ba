// The scroll view: drags move the content along its axes, the release glides by the averaged
// movement ring, elastic borders pull back, snapping picks the glide's end, cross drags pass
// to the parent view, and the programmatic glides.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ButtonTestSupport.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/RectTransform.h"
#include "ui/ScrollView.h"

namespace {

using namespace Engine;
using ButtonTesting::ButtonFixture;

class ScrollViewTest : public ButtonFixture {
protected:
    // A view with a 400 by 400 working area (its own rect) at (x, 0) and a content of the
    // given size; the gesture and a 400 by 400 collider sit on the view's object.
    ScrollView* MakeView(Vector3 axis, Vector2 contentSize, float x = 0.0f, float elasticity = 0.0f,
                         float inertia = 1.0f) {
        GameObject* object = GameObject::CreateUI("View");
        auto* area = static_cast<RectTransform*>(object->GetTransform());
        area->SetSizeDelta(Vector2(400, 400));
        area->SetPosition(Vector3(x, 0, 0));
        object->AddComponent<BoxCollider2D>()->SetSize(Vector2(400, 400));
        auto* gesture = object->AddComponent<TransformGesture>();
        gesture->SetType(TransformType::Translation);
        GameObject* contentObject = GameObject::CreateUI("Content");
        auto* content = static_cast<RectTransform*>(contentObject->GetTransform());
        content->SetParent(area, false);
        content->SetSizeDelta(contentSize);
        object->SetActive(false);
        auto* view = object->AddComponent<ScrollView>();
        view->_content = content;
        view->_workingArea = area;
        view->_axis = axis;
        view->_elasticity = elasticity;
        view->_inertia = inertia;
        object->SetActive(true);
        gesture->Transformed.Add([this, gesture](Gesture*) { deltas.push_back(gesture->DeltaPosition()); });
        return view;
    }

    // A drag from (x, y) through the given steps, one frame each, then the release.
    void Drag(float x, float y, const std::vector<Vector2>& steps, bool release = true) {
        TouchAndStep(9, TouchPhase::Began, x, y);
        for (const Vector2& step : steps) {
            x += step.x;
            y += step.y;
            TouchAndStep(9, TouchPhase::Moved, x, y);
        }
        if (release) TouchAndStep(9, TouchPhase::Ended, x, y);
    }

    static Vector3 At(ScrollView* view) { return view->Content()->LocalPosition(); }

    std::vector<Vector3> deltas;
};

TEST_F(ScrollViewTest, ScrollView_ReleaseGlidesByTheLastFiveMovesOverSeven) {
    struct Case {
        const char* what;
        std::vector<Vector2> steps;
    };
    const Case cases[] = {
        {"two steps", {{3, 10}, {4, 20}}},
        {"eight steps", {{1, 10}, {1, 12}, {1, 14}, {1, 16}, {1, 18}, {1, 20}, {1, 22}, {1, 24}}},
    };
    for (const Case& c : cases) {
        ScrollView* view = MakeView(Vector3(0, 1, 0), Vector2(400, 4000));
        deltas.clear();
        Drag(0, 0, c.steps);
        ASSERT_GE(deltas.size(), 2u) << c.what;
        // The ring holds the last five movements and the average divides by its length, 7.
        float sum = 0.0f;
        const std::size_t from = deltas.size() > 5 ? deltas.size() - 5 : 0;
        for (std::size_t i = from; i < deltas.size(); ++i) sum += deltas[i].y;
        float moved = 0.0f;
        for (const Vector3& d : deltas) moved += d.y;
        EXPECT_NEAR(view->InertiaDelta().y, sum / 7.0f, 1e-3f) << c.what;
        EXPECT_EQ(view->InertiaDelta().x, 0.0f) << c.what;
        EXPECT_EQ(At(view).x, 0.0f) << c.what << ": the x of the drag is masked out";

        harness.Step(125); // two seconds of glide
        EXPECT_GE(view->InertiaProgress(), 1.0f);
        // The ease-out's last step passes 1 slightly and stops a hair short of the end.
        EXPECT_NEAR(At(view).y, moved + sum / 7.0f, 0.01f + std::fabs(sum) * 0.002f) << c.what;
        Object::DestroyImmediate(view->GetGameObject());
    }
}

TEST_F(ScrollViewTest, ScrollView_ElasticBorderAllowsAPullAndSpringsBack) {
    // Content narrower and lower than the area: no range on either axis, 50 of allowance.
    ScrollView* view = MakeView(Vector3(1, 1, 0), Vector2(200, 400), 0, 50, 0);
    view->_elasticityFactor = 2.0f;
    EXPECT_EQ(view->MaxOffset(), Vector2(0, 0));
    Drag(0, 0, {{40, 0}, {40, 0}, {40, 0}, {0, -90}}, false);
    EXPECT_EQ(At(view), Vector3(50, -50, 0)) << "held at the allowance while dragging";
    TouchAndStep(9, TouchPhase::Ended, 120, -90);

    float last = At(view).x;
    for (int second = 0; second < 4; ++second) {
        harness.Step(60);
        EXPECT_LT(At(view).x, last) << "the allowance shrinks every second";
        last = At(view).x;
    }
    EXPECT_LT(At(view).x, 0.05f);
    EXPECT_GT(At(view).y, -0.05f);
    harness.Step(600);
    EXPECT_EQ(view->ElasticityValue(), 0.0f);
    EXPECT_EQ(At(view), Vector3(0, 0, 0));
}

TEST_F(ScrollViewTest, ScrollView_SnappingPicksTheEndAndIsNotClampedAfterTheDrag) {
    ScrollView* view = MakeView(Vector3(1, 0, 0), Vector2(1000, 400), 0, 0, 3);
    std::vector<Vector3> asked;
    float startX = 0.0f;
    view->Snapping = [&](const Vector3& end) {
        asked.push_back(end);
        startX = view->Content()->LocalPosition().x;
        return Vector3(-1000, 0, 0); // beyond the range of +-300
    };
    deltas.clear();
    Drag(0, 0, {{-30, 0}, {-30, 0}});
    ASSERT_EQ(asked.size(), 1u);
    float sum = 0.0f;
    for (const Vector3& d : deltas) sum += d.x;
    EXPECT_NEAR(asked[0].x, startX + 3.0f * sum / 7.0f, 1e-3f) << "asked with the free glide's end";
    EXPECT_NEAR(view->InertiaDelta().x, -1000.0f - startX, 1e-3f);
    harness.Step(125);
    EXPECT_NEAR(At(view).x, -1000.0f, 1.5f) << "the glide is not clamped with snapping";
    harness.Step(60);
    EXPECT_NEAR(At(view).x, -1000.0f, 1.5f);
}

TEST_F(ScrollViewTest, ScrollView_CrossDragsScrollTheParent) {
    ScrollView* outer = MakeView(Vector3(0, 1, 0), Vector2(400, 4000), 1000);
    ScrollView* inner = MakeView(Vector3(1, 0, 0), Vector2(2000, 400));
    inner->parent = outer;
    bool snapped = false;
    inner->Snapping = [&](const Vector3&) {
        snapped = true;
        return Vector3(-200, 0, 0);
    };
    // Mostly vertical from its first movement: the outer view takes the whole drag.
    Drag(0, 0, {{2, 30}, {30, 0}, {0, 30}}, false);
    EXPECT_EQ(At(inner).x, 0.0f);
    TouchAndStep(9, TouchPhase::Ended, 32, 60);
    EXPECT_GT(At(outer).y, 30.0f);
    EXPECT_TRUE(snapped) << "the inner view still completes";
    harness.Step(125);
    EXPECT_NEAR(At(inner).x, -200.0f, 1.0f);

    // Mostly horizontal: the inner view scrolls, the outer stays.
    const float outerY = At(outer).y;
    inner->Snapping = nullptr;
    Drag(0, 0, {{-40, 5}, {-40, 0}});
    EXPECT_LT(At(inner).x, -200.0f);
    EXPECT_NEAR(At(outer).y, outerY, 1e-3f);
}

TEST_F(ScrollViewTest, ScrollView_GlidesToPositionsAndStops) {
    ScrollView* view = MakeView(Vector3(1, 0, 0), Vector2(1000, 400), 0, 40, 1);
    struct Case {
        float position, x;
    };
    for (const Case& c : {Case{120, -120}, Case{900, -300}, Case{-900, 300}}) {
        view->ScrollTo(c.position);
        harness.Step(65);
        EXPECT_NEAR(At(view).x, c.x, 0.5f) << c.position;
    }
    view->ResetContentPosition();
    harness.Step(65);
    EXPECT_NEAR(At(view).x, 300.0f, 0.5f);

    // Stop ends a release glide where it is; the pull back into range still runs.
    Drag(0, 0, {{40, 0}, {40, 0}, {40, 0}});
    EXPECT_GT(At(view).x, 330.0f) << "pulled past the range";
    EXPECT_LE(At(view).x, 340.0f) << "by no more than the allowance";
    harness.Step(3);
    view->Stop();
    EXPECT_EQ(view->InertiaProgress(), 1.0f);
    harness.Step(600);
    EXPECT_NEAR(At(view).x, 300.0f, 0.01f);
}

} // namespace
