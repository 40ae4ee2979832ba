// Rect transforms as UI layout sees them: behaviours hear when their rect changes size
// (directly or through a stretched parent), children keep their anchored place as their
// parent's rect grows or shrinks, driven properties are recorded and released, and rects
// marked for a layout rebuild are checked once in the frame's layout pass.
#include <gtest/gtest.h>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {

using namespace Engine;

class SizeListener : public MonoBehaviour {
public:
    int calls = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++calls; }
};

class RectTransformDriven : public ::testing::Test {
protected:
    static RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->GetTransform()); }
    Harness harness;
};

TEST_F(RectTransformDriven, DimensionsChange_ReachesActiveBehavioursOnRealSizeChangesOnly) {
    GameObject* parent = GameObject::CreateUI("parent");
    GameObject* child = GameObject::CreateUI("child");
    Rect(child)->SetParent(Rect(parent), false);
    auto* own = parent->AddComponent<SizeListener>();
    auto* stretched = child->AddComponent<SizeListener>();
    Rect(child)->SetAnchorMin(Vector2(0, 0));
    Rect(child)->SetAnchorMax(Vector2(1, 1));
    Rect(child)->SetSizeDelta(Vector2(0, 0));
    stretched->calls = 0;

    Rect(parent)->SetSizeDelta(Vector2(300, 100));
    EXPECT_EQ(own->calls, 1);
    EXPECT_EQ(stretched->calls, 1) << "a stretched child follows its parent's rect";

    Rect(parent)->SetSizeDelta(Vector2(300, 100));
    Rect(parent)->SetAnchoredPosition(Vector2(40, 40));
    EXPECT_EQ(own->calls, 1) << "same size again, or a move, is no size change";

    own->SetEnabled(false);
    Rect(parent)->SetSizeDelta(Vector2(10, 10));
    EXPECT_EQ(own->calls, 1) << "disabled behaviours are not told";
    EXPECT_EQ(stretched->calls, 2);
}

// A child anchored to a corner or an edge stays that far from it when the parent's rect
// changes size (a canvas on a resized window), and so do the children of a stretched child.
TEST_F(RectTransformDriven, ParentResize_ChildrenKeepTheirAnchoredPosition) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, parentPivot;
    };
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"top right corner", {1, 1}, {1, 1}, {0.5f, 0.5f}},
        {"bottom left corner", {0, 0}, {0, 0}, {0.5f, 0.5f}},
        {"top edge, stretched across", {0, 1}, {1, 1}, {0.5f, 0.5f}},
        {"top right corner of a parent pivoted at its lower left", {1, 1}, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::CreateUI("parent");
        Rect(parent)->SetPivot(c.parentPivot);
        Rect(parent)->SetSizeDelta(Vector2(1080, 1920));
        GameObject* child = GameObject::CreateUI("child");
        RectTransform* rect = Rect(child);
        rect->SetParent(Rect(parent), false);
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetSizeDelta(Vector2(200, 100));
        rect->SetAnchoredPosition(Vector2(-160, -80));
        // A corner-anchored grandchild of the child follows the child's own rect.
        GameObject* inner = GameObject::CreateUI("inner");
        Rect(inner)->SetParent(rect, false);
        Rect(inner)->SetAnchorMin(Vector2(1, 1));
        Rect(inner)->SetAnchorMax(Vector2(1, 1));
        Rect(inner)->SetAnchoredPosition(Vector2(-10, -5));

        for (const Vector2& size : {Vector2(3290, 1920), Vector2(1080, 2430), Vector2(1080, 1920)}) {
            Rect(parent)->SetSizeDelta(size);
            EXPECT_NEAR(rect->AnchoredPosition().x, -160.0f, 1e-3f) << size.x << "x" << size.y;
            EXPECT_NEAR(rect->AnchoredPosition().y, -80.0f, 1e-3f) << size.x << "x" << size.y;
            EXPECT_NEAR(Rect(inner)->AnchoredPosition().x, -10.0f, 1e-3f);
            EXPECT_NEAR(Rect(inner)->AnchoredPosition().y, -5.0f, 1e-3f);
        }
        // Where the top right case ends up on the grown parent, in the parent's space.
        if (c.anchorMin == Vector2(1, 1) && c.parentPivot == Vector2(0.5f, 0.5f)) {
            Rect(parent)->SetSizeDelta(Vector2(3290, 1920));
            EXPECT_NEAR(rect->LocalPosition().x, 1645.0f - 160.0f, 1e-3f);
            EXPECT_NEAR(rect->LocalPosition().y, 960.0f - 80.0f, 1e-3f);
        }
        Object::DestroyImmediate(parent);
    }
}

TEST_F(RectTransformDriven, Tracker_RecordsTheDriverAndReleasesOnClearOrDestroy) {
    GameObject* object = GameObject::CreateUI("label");
    auto* driver = object->AddComponent<SizeListener>();
    RectTransform* rect = Rect(object);
    EXPECT_EQ(rect->DrivenProperties(), DrivenTransformProperties::None);
    {
        DrivenRectTransformTracker tracker;
        tracker.Add(driver, rect, DrivenTransformProperties::SizeDeltaX);
        tracker.Add(driver, rect, DrivenTransformProperties::SizeDeltaY);
        EXPECT_EQ(rect->DrivenProperties(), DrivenTransformProperties::SizeDelta);
        EXPECT_EQ(rect->DrivenBy(), driver);
        tracker.Clear();
        EXPECT_TRUE(tracker.Empty());
        EXPECT_EQ(rect->DrivenProperties(), DrivenTransformProperties::None);
        EXPECT_EQ(rect->DrivenBy(), nullptr);

        tracker.Add(driver, rect, DrivenTransformProperties::SizeDelta);
        tracker.Add(nullptr, rect, DrivenTransformProperties::PivotX);  // ignored
        EXPECT_EQ(rect->DrivenProperties(), DrivenTransformProperties::SizeDelta);
    }  // the tracker going away releases the rect
    EXPECT_EQ(rect->DrivenProperties(), DrivenTransformProperties::None);

    DrivenRectTransformTracker tracker;
    tracker.Add(driver, rect, DrivenTransformProperties::SizeDelta);
    Object::DestroyImmediate(driver);
    EXPECT_EQ(rect->DrivenProperties(), DrivenTransformProperties::None) << "a destroyed driver drives nothing";
    tracker.Clear();
}

TEST_F(RectTransformDriven, LayoutRebuild_ChecksMarkedRectsOnceInTheFramePass) {
    GameObject* parent = GameObject::CreateUI("parent");
    Rect(parent)->SetSizeDelta(Vector2(300, 100));
    GameObject* object = GameObject::CreateUI("panel");
    RectTransform* rect = Rect(object);
    rect->SetAnchorMin(Vector2(0, 0));
    rect->SetAnchorMax(Vector2(1, 1));
    rect->SetSizeDelta(Vector2(0, 0));
    auto* listener = object->AddComponent<SizeListener>();
    // Moving under a sized parent changes the stretched rect without a setter of its own.
    rect->SetParent(Rect(parent), false);
    EXPECT_EQ(listener->calls, 0);

    LayoutRebuilder::MarkLayoutForRebuild(rect);
    LayoutRebuilder::MarkLayoutForRebuild(rect);
    LayoutRebuilder::MarkLayoutForRebuild(nullptr);
    EXPECT_TRUE(LayoutRebuilder::IsMarkedForRebuild(rect));
    harness.Step();
    EXPECT_FALSE(LayoutRebuilder::IsMarkedForRebuild(rect));
    EXPECT_EQ(listener->calls, 1) << "the pass found the new size, once";
    harness.Step();
    EXPECT_EQ(listener->calls, 1);

    // A rect destroyed while marked is skipped by the pass.
    LayoutRebuilder::MarkLayoutForRebuild(rect);
    Object::DestroyImmediate(object);
    harness.Step();
}

} // namespace
