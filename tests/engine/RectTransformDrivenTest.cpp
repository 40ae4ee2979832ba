// Rect transforms as UI layout sees them: behaviours hear when their rect changes size
// (directly or through a stretched parent), driven properties are recorded and released,
// and rects marked for a layout rebuild are checked once in the frame's layout pass.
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
