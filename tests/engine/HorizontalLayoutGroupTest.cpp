// The row layout group: children side by side by alignment, spacing and padding, expanded
// widths and heights, and children that resize themselves after the layout.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace {

using namespace Engine;

class HorizontalLayoutGroupTest : public ::testing::Test {
protected:
    // A 1000 by 100 row centred on its pivot, with children 100 and 200 wide, 40 high.
    HorizontalLayoutGroupTest() {
        GameObject* rowObject = GameObject::CreateUI("Row");
        // The cast relies on CreateUI giving its objects a RectTransform.
        row = static_cast<RectTransform*>(rowObject->GetTransform());
        row->SetSizeDelta(Vector2(1000, 100));
        group = rowObject->AddComponent<HorizontalLayoutGroup>();
        // With control and expansion off, children keep the sizes set below, and the layout only
        // places them.
        group->SetChildControlWidth(false);
        group->SetChildControlHeight(false);
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        for (float width : {100.0f, 200.0f}) {
            GameObject* child = GameObject::CreateUI("Child");
            auto* rect = static_cast<RectTransform*>(child->GetTransform());
            rect->SetParent(row, false);
            rect->SetSizeDelta(Vector2(width, 40));
            // The unusual depth lets a test notice if the layout overwrites z.
            rect->SetLocalPosition(Vector3(0, 0, -7));
            children.push_back(rect);
        }
    }

    // The local position is that of the child's pivot, which is its centre here. Depth is dropped
    // and checked separately.
    Vector2 Centre(int i) const { return Vector2(children[i]->LocalPosition().x, children[i]->LocalPosition().y); }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the other members.
    Harness harness;
    RectTransform* row = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(HorizontalLayoutGroupTest, Layout_ChildrenSitSideBySideByAlignment) {
    struct Case {
        TextAnchor anchor;
        Vector2 first, second;
    };
    // The row spans x -500..500 and y -50..50; the children with 10 spacing take 310.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {-450, 30}, {-290, 30}},
        {TextAnchor::MiddleCenter, {-105, 0}, {55, 0}},
        {TextAnchor::LowerRight, {240, -30}, {400, -30}},
    };
    group->SetSpacing(10);
    for (const Case& c : cases) {
        group->SetChildAlignment(c.anchor);
        // Arranges directly, so no frame has to run before the positions are read.
        group->Arrange();
        EXPECT_EQ(Centre(0), c.first) << static_cast<int>(c.anchor);
        EXPECT_EQ(Centre(1), c.second) << static_cast<int>(c.anchor);
        EXPECT_EQ(children[0]->LocalPosition().z, -7.0f) << "depth stays";
    }

    // Padding moves the upper left row in.
    group->SetChildAlignment(TextAnchor::UpperLeft);
    // The 20 insets the left edge and the 5 the top: -450 + 20 = -430 and 30 - 5 = 25.
    group->SetPadding(RectPadding{20, 0, 5, 0});
    group->Arrange();
    EXPECT_EQ(Centre(0), Vector2(-430, 25));
}

TEST_F(HorizontalLayoutGroupTest, Layout_ExpandingSharesTheFreeWidthAndHeight) {
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandWidth(true);
    group->SetChildForceExpandHeight(true);
    group->Arrange();
    // 700 free, 350 to each child.
    EXPECT_EQ(children[0]->GetRect().width, 450.0f);
    EXPECT_EQ(children[1]->GetRect().width, 550.0f);
    EXPECT_EQ(children[0]->GetRect().height, 100.0f);
    // No spacing is set here, so the first child covers -500 to -50 and the second -50 to 500,
    // with centres at -275 and 225.
    EXPECT_EQ(Centre(0), Vector2(-275, 0));
    EXPECT_EQ(Centre(1), Vector2(225, 0));
}

TEST_F(HorizontalLayoutGroupTest, Layout_FollowsChildrenThatResizeThemselves) {
    group->SetChildAlignment(TextAnchor::MiddleLeft);
    // Arrange is not called in this test; stepping the harness has to bring the layout about. The
    // second centre is -500 + 100 + 100 = -300.
    harness.Step();
    EXPECT_EQ(Centre(1), Vector2(-300, 0));
    // 200 wider than before, which pushes the second child from -300 to -100.
    children[0]->SetSizeDelta(Vector2(300, 40));
    harness.Step();
    EXPECT_EQ(Centre(1), Vector2(-100, 0)) << "the late update lays the row out again";
    // The second child now starts at the row's left edge: -500 + 100 = -400.
    children[0]->GetGameObject()->SetActive(false);
    harness.Step();
    EXPECT_EQ(Centre(1), Vector2(-400, 0)) << "an inactive child takes no place";
}

} // namespace
