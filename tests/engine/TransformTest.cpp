// Transforms: world placement through the hierarchy, caching after changes above,
// reparenting with and without keeping the world placement, rotations and conversions.
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Engine;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    Transform* Make(const char* name, Transform* parent = nullptr) {
        Transform* t = GameObject::Create(name)->GetTransform();
        if (parent) t->SetParent(parent, false);
        return t;
    }
    Harness harness;
};

TEST_F(TransformTest, Transform_ChildWorldPlacementFollowsParentChanges) {
    Transform* parent = Make("parent");
    Transform* child = Make("child", parent);
    child->SetLocalPosition(Vector3(0, 0, 1));
    ExpectNear(child->Position(), Vector3(0, 0, 1));

    // Reading caches; a later change above must still reach the child.
    parent->SetLocalEulerAngles(Vector3(0, 90, 0));
    ExpectNear(child->Position(), Vector3(1, 0, 0));
    parent->SetLocalScale(Vector3(2, 2, 2));
    ExpectNear(child->Position(), Vector3(2, 0, 0));
    parent->SetPosition(Vector3(0, 5, 0));
    ExpectNear(child->Position(), Vector3(2, 5, 0));
    ExpectNear(child->LossyScale(), Vector3(2, 2, 2));
    ExpectNear(child->EulerAngles(), Vector3(0, 90, 0));
}

TEST_F(TransformTest, Transform_GrandchildSeesChangeAfterItsParentWasRead) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    c->SetLocalPosition(Vector3(1, 0, 0));
    b->Position();  // b clean, c still dirty
    a->SetLocalPosition(Vector3(0, 3, 0));
    ExpectNear(c->Position(), Vector3(1, 3, 0));
}

TEST_F(TransformTest, Transform_SetParentKeepsWorldOrLocalPlacement) {
    Transform* parent = Make("parent");
    parent->SetPosition(Vector3(10, 0, 0));
    parent->SetEulerAngles(Vector3(0, 0, 90));
    Transform* keeps = Make("keeps");
    keeps->SetPosition(Vector3(1, 2, 3));
    keeps->SetParent(parent, true);
    ExpectNear(keeps->Position(), Vector3(1, 2, 3));
    ExpectNear(keeps->EulerAngles(), Vector3(0, 0, 0));

    Transform* local = Make("local");
    local->SetLocalPosition(Vector3(1, 0, 0));
    local->SetParent(parent, false);
    EXPECT_EQ(local->LocalPosition(), Vector3(1, 0, 0));
    ExpectNear(local->Position(), Vector3(10, 1, 0));

    local->SetParent(nullptr);
    ExpectNear(local->Position(), Vector3(10, 1, 0));
    EXPECT_EQ(parent->ChildCount(), 1);
}

TEST_F(TransformTest, Transform_RefusesToBecomeItsOwnAncestor) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    b->SetParent(b);
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

TEST_F(TransformTest, Transform_RotateInSelfAndWorldSpaceAndAround) {
    Transform* parent = Make("parent");
    parent->SetEulerAngles(Vector3(0, 90, 0));
    Transform* t = Make("t", parent);
    t->Rotate(Vector3(90, 0, 0), Space::Self);
    ExpectNear(t->Forward(), Vector3(0, -1, 0));
    t->SetLocalRotation(Quaternion::Identity());
    t->Rotate(Vector3(90, 0, 0), Space::World);  // about world x
    ExpectNear(t->Forward(), Vector3(1, 0, 0));
    ExpectNear(t->Up(), Vector3(0, 0, 1));

    Transform* orbit = Make("orbit");
    orbit->SetPosition(Vector3(1, 0, 0));
    orbit->RotateAround(Vector3(0, 0, 0), Vector3(0, 1, 0), 90);
    ExpectNear(orbit->Position(), Vector3(0, 0, -1));
}

TEST_F(TransformTest, Transform_PointAndDirectionConversionsInvert) {
    Transform* t = Make("t");
    t->SetPosition(Vector3(1, 2, 3));
    t->SetEulerAngles(Vector3(30, 45, 60));
    t->SetLocalScale(Vector3(2, 3, 4));
    Vector3 p(0.5f, -1, 2);
    ExpectNear(t->InverseTransformPoint(t->TransformPoint(p)), p);
    ExpectNear(t->InverseTransformDirection(t->TransformDirection(p)), p);
    ExpectNear(t->InverseTransformVector(t->TransformVector(p)), p);
    EXPECT_NEAR(t->TransformDirection(Vector3(0, 0, 1)).Magnitude(), 1.0f, 1e-5f);
}

TEST_F(TransformTest, Transform_SiblingOrderAndFind) {
    Transform* root = Make("root");
    Transform* a = Make("a", root);
    Transform* b = Make("b", root);
    Transform* deep = Make("deep", b);
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(root->Find("b/deep"), deep);
    EXPECT_EQ(root->Find("missing"), nullptr);
    EXPECT_TRUE(deep->IsChildOf(root));
    EXPECT_EQ(deep->Root(), root);
}

TEST_F(TransformTest, RectTransform_AnchorsSizeAndAnchoredPosition) {
    auto* parent = static_cast<RectTransform*>(GameObject::CreateUI("canvas")->GetTransform());
    parent->SetSizeDelta(Vector2(1080, 1920));
    auto* child = static_cast<RectTransform*>(GameObject::CreateUI("panel")->GetTransform());
    child->SetParent(parent, false);
    child->SetAnchorMin(Vector2(0, 0));
    child->SetAnchorMax(Vector2(1, 1));
    child->SetSizeDelta(Vector2(-80, -40));
    Rect rect = child->GetRect();
    EXPECT_FLOAT_EQ(rect.width, 1000);
    EXPECT_FLOAT_EQ(rect.height, 1880);

    child->SetAnchoredPosition(Vector2(5, 6));
    EXPECT_NEAR(child->AnchoredPosition().x, 5, 1e-4f);
    EXPECT_NEAR(child->LocalPosition().y, 6, 1e-4f);  // centre anchors and pivot: reference is the parent's centre
    child->SetOffsetMin(Vector2(10, 10));
    EXPECT_NEAR(child->OffsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(child->OffsetMin().y, 10, 1e-3f);
}

}  // namespace
