// The fitting components: each follows a rect transform's rectangle and scales or sizes a
// box, a sprite, its own object or a sliced sprite to fill it; sizes that would divide by
// zero are skipped with a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "support/ScopedDebugBuild.h"
#include "ui/BoxScaler.h"
#include "ui/RectObjectScaler.h"
#include "ui/SlicedScaler.h"
#include "ui/SpriteScaler.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Resizes one shared rect transform and checks what the fitting components make of the change. The
// tests mostly call no update method: setting the size notifies components on the rect's own
// object, and a stretched child passes the notice on to a component that scales itself. Results
// are compared straight after the resize, without stepping a frame. The harness is held by pointer
// so that a test can replace the whole engine between cases, after which the rect pointers must be
// fetched again through SetUp.
class FittingComponents : public ::testing::Test {
protected:
    // Also called by hand from the warning test, so it must leave nothing pointing into an earlier
    // engine: harness, object and rect are all replaced.
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        rectObject = Engine::GameObject::CreateUI("Rect");
        rect = dynamic_cast<Engine::RectTransform*>(rectObject->GetTransform());
        ASSERT_NE(rect, nullptr);
    }

    // A sprite renderer on a child of the rect, showing a picture of `width` by `height` units.
    Engine::SpriteRenderer* MakeSprite(float width, float height) {
        Engine::GameObject* object = Engine::GameObject::Create("Sprite");
        object->GetTransform()->SetParent(rect, false);
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        // One pixel per unit makes the picture's size in units equal to the given width and
        // height, so the expected scales are plain divisions. No texture is needed for that.
        renderer->SetSprite(Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, width, height), Vector2(0.5f, 0.5f), 1.0f));
        return renderer;
    }

    static void ExpectScale(const Vector3& actual, const Vector3& expected) {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
        EXPECT_FLOAT_EQ(actual.z, expected.z);
    }

    // A child stretched over the rect, so it is told when the rect's size changes.
    Engine::GameObject* StretchedChild() {
        Engine::GameObject* child = Engine::GameObject::CreateUI("Scaled");
        auto* childRect = dynamic_cast<Engine::RectTransform*>(child->GetTransform());
        childRect->SetParent(rect, false);
        childRect->SetAnchorMin(Vector2(0, 0));
        childRect->SetAnchorMax(Vector2(1, 1));
        // With the anchors at opposite corners, a size delta of zero makes the child exactly as
        // large as the rect.
        childRect->SetSizeDelta(Vector2(0, 0));
        return child;
    }

    std::unique_ptr<Engine::Harness> harness;
    Engine::GameObject* rectObject = nullptr;
    Engine::RectTransform* rect = nullptr;
};

// The factors are 100 / 50 = 2 and 120 / 40 = 3. Stretch uses both, while Width and Height apply
// their own factor to both axes, which keeps the picture's proportions.
TEST_F(FittingComponents, SpriteScaler_FillsTheRectangleByItsStretchType) {
    struct Case {
        StretchType type;
        Vector3 scale;
    };
    // A rectangle twice as wide and three times as high as the 50 by 40 picture.
    const Case cases[] = {
        {StretchType::Stretch, {2, 3, 0}},
        {StretchType::Width, {2, 2, 0}},
        {StretchType::Height, {3, 3, 0}},
    };
    Engine::SpriteRenderer* sprite = MakeSprite(50, 40);
    auto* scaler = rectObject->AddComponent<SpriteScaler>();
    scaler->Sprite = sprite;
    scaler->Reset();
    ASSERT_EQ(scaler->Transform.Get(), rect) << "reset takes the object's own rect";
    EXPECT_EQ(scaler->Sprite.Get(), sprite) << "reset keeps a sprite already set";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        scaler->stretchType = c.type;
        // Moves away from the final size first, so that each case brings a real change. Setting
        // 100 by 120 twice in a row might notify nobody.
        rect->SetSizeDelta(Vector2(1, 1));
        rect->SetSizeDelta(Vector2(100, 120));
        ExpectScale(sprite->GetTransform()->LocalScale(), c.scale);
    }
}

// For 300 by 100 the box takes the size itself, the object gets 300 / 200 = 1.5 and 100 / 100 = 1,
// and the sliced sprite gets 300 / 2 = 150 and 100 / 2 = 50. The sliced size is divided by the
// object's scale so that both together fill the rect. A rect of size 0 is valid, since it is the
// dividend, and the following case shows that the scalers recover from it.
TEST_F(FittingComponents, Scalers_FollowEveryChangeOfTheRectangle) {
    struct Case {
        const char* name;
        Vector2 size;
        Vector3 box, object;
        Vector2 sliced;
    };
    // Box depth 4; reference size 200 by 100; the sliced sprite's object has scale (2, 2).
    const Case cases[] = {
        {"the reference size", {200, 100}, {200, 100, 4}, {1, 1, 0}, {100, 50}},
        {"300 by 100", {300, 100}, {300, 100, 4}, {1.5f, 1, 0}, {150, 50}},
        {"no size at all", {0, 0}, {0, 0, 4}, {0, 0, 0}, {0, 0}},
        {"the reference size again", {200, 100}, {200, 100, 4}, {1, 1, 0}, {100, 50}},
    };
    Engine::GameObject* boxObject = Engine::GameObject::Create("Box");
    auto* box = rectObject->AddComponent<BoxScaler>();
    box->Reset();
    box->Box = boxObject->GetTransform();
    box->Depth = 4;
    Engine::GameObject* child = StretchedChild();
    auto* follower = child->AddComponent<RectObjectScaler>();
    // The follower measures the parent rect while scaling its own object, so its result does not
    // feed back into the size it reads.
    follower->Transform = rect;
    follower->referenceSize = Vector2(200, 100);
    Engine::SpriteRenderer* sliced = MakeSprite(10, 10);
    sliced->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    sliced->GetTransform()->SetLocalScale(Vector3(2, 2, 1));
    auto* slicer = rectObject->AddComponent<SlicedScaler>();
    slicer->Sprite = sliced;
    slicer->Reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rect->SetSizeDelta(c.size);
        ExpectScale(boxObject->GetTransform()->LocalScale(), c.box);
        ExpectScale(child->GetTransform()->LocalScale(), c.object);
        EXPECT_FLOAT_EQ(sliced->Size().x, c.sliced.x);
        EXPECT_FLOAT_EQ(sliced->Size().y, c.sliced.y);
    }
}

// The zero is in a divisor in each case: picture width, reference height or object scale. The
// scaler must then leave the old scale in place instead of writing infinity or NaN.
TEST_F(FittingComponents, Scalers_SkipSizesThatWouldDivideByZeroWithAWarning) {
    TestSupport::ScopedDebugBuild debug;
    struct Case {
        const char* name;
        // Building is deferred to a function because each case needs objects in its own fresh
        // engine. The lambdas capture the fixture, so they read the rect pointers as they are when
        // called. The returned transform is the one whose scale must stay unchanged.
        std::function<Engine::Transform*()> make;
    };
    const Case cases[] = {
        {"a picture without width",
         [this] {
             auto* scaler = rectObject->AddComponent<SpriteScaler>();
             scaler->Transform = rect;
             scaler->Sprite = MakeSprite(0, 40);
             return scaler->Sprite->GetTransform();
         }},
        {"a reference size without height",
         [this] {
             auto* scaler = StretchedChild()->AddComponent<RectObjectScaler>();
             scaler->Transform = rect;
             scaler->referenceSize = Vector2(200, 0);
             return scaler->GetTransform();
         }},
        {"a sliced sprite of scale 0",
         [this] {
             auto* scaler = rectObject->AddComponent<SlicedScaler>();
             scaler->Transform = rect;
             scaler->Sprite = MakeSprite(10, 10);
             scaler->Sprite->GetTransform()->SetLocalScale(Vector3(0, 1, 1));
             return scaler->Sprite->GetTransform();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine is destroyed before SetUp makes the next. The assignment in SetUp alone
        // would construct the new harness while the old one still lived.
        harness.reset();
        SetUp();
        Engine::Transform* scaled = c.make();
        const Vector3 before = scaled->LocalScale();
        // Capturing starts after the objects are built, so the count of one belongs to the single
        // resize below.
        Engine::LogCapture log;
        rect->SetSizeDelta(Vector2(300, 100));
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
        const Vector3 after = scaled->LocalScale();
        EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y)) << "no infinite or undefined scale";
        ExpectScale(after, before);
    }
}

TEST_F(FittingComponents, Scalers_WithoutTheirReferencesDoNothing) {
    auto* box = rectObject->AddComponent<BoxScaler>();
    auto* sprite = rectObject->AddComponent<SpriteScaler>();
    auto* sliced = rectObject->AddComponent<SlicedScaler>();
    // This object has a plain transform and is not under the rect, so the resize does not reach
    // it. Refit is called by hand to test the missing reference.
    auto* follower = Engine::GameObject::Create("Plain")->AddComponent<RectObjectScaler>();
    // A valid reference size, so the missing rect is the reason for doing nothing and not a zero
    // divisor.
    follower->referenceSize = Vector2(1, 1);
    rect->SetSizeDelta(Vector2(300, 100));
    follower->Refit();
    EXPECT_EQ(box->Box.Get(), nullptr);
    EXPECT_EQ(sprite->Sprite.Get(), nullptr);
    EXPECT_EQ(sliced->Sprite.Get(), nullptr);
    ExpectScale(follower->GetTransform()->LocalScale(), Vector3(1, 1, 1));
}

} // namespace
