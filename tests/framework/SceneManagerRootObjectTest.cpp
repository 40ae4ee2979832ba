// Root objects' canvas set-up: the defaults every root is made with, and the camera and
// depth each kind of root puts its canvas on when it starts (screens and waiters on the
// world camera, dialogs on the dialog camera in front of them).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "framework/scenes/WaitScreen.h"
#include "tests/framework/SceneTestSupport.h"

namespace {

using namespace SceneTesting;

class RootObjectTest : public SceneFixture {
protected:
    RootObjectTest() {
        game->WorldCamera = Engine::GameObject::Create("WorldCamera")->AddComponent<Engine::Camera>();
        game->DialogCamera = Engine::GameObject::Create("DialogCamera")->AddComponent<Engine::Camera>();
    }

    // A UI object with a canvas, a scaler and a root of type T.
    template <class T>
    T* MakeRoot(Engine::Canvas*& canvas) {
        Engine::GameObject* object = Engine::GameObject::CreateUI("Root");
        canvas = object->AddComponent<Engine::Canvas>();
        object->AddComponent<Engine::CanvasScaler>();
        return object->AddComponent<T>();
    }
};

TEST_F(RootObjectTest, RootObject_ResetGivesTheCanvasDefaultsOfEveryScreen) {
    Engine::Canvas* canvas = nullptr;
    TestScreen* root = MakeRoot<TestScreen>(canvas);
    root->Reset();

    ASSERT_EQ(root->Canvas.Get(), canvas);
    EXPECT_EQ(canvas->RenderMode(), Engine::RenderMode::ScreenSpaceCamera);
    Engine::CanvasScaler* scaler = root->CanvasScaler.Get();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->UiScaleMode(), Engine::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->ScreenMatchMode(), Engine::ScreenMatchMode::Expand);
    EXPECT_FLOAT_EQ(scaler->ReferencePixelsPerUnit(), 1.0f);
    EXPECT_FLOAT_EQ(scaler->ReferenceResolution().x, 1080.0f);
    EXPECT_FLOAT_EQ(scaler->ReferenceResolution().y, 1920.0f);
}

TEST_F(RootObjectTest, RootObject_ResetWithoutCanvasOrScalerSkipsThem) {
    TestScreen* root = Engine::GameObject::Create("Bare")->AddComponent<TestScreen>();
    root->Reset();
    EXPECT_EQ(root->Canvas.Get(), nullptr);
    EXPECT_EQ(root->CanvasScaler.Get(), nullptr);
}

// Where each kind of root puts its canvas once it starts.
struct PlacementCase {
    const char* kind;
    bool dialogCamera;
    float planeDistance;
};

class RootPlacementTest : public RootObjectTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RootPlacementTest, RootObject_StartPutsTheCanvasOnItsCamera) {
    Engine::Canvas* canvas = nullptr;
    const std::string kind = GetParam().kind;
    if (kind == "screen") MakeRoot<TestScreen>(canvas);
    else if (kind == "dialog") MakeRoot<TestDialog>(canvas);
    else MakeRoot<Cairn::WaitScreen>(canvas);
    harness.Step();

    Engine::Camera* expected = GetParam().dialogCamera ? game->DialogCamera.Get() : game->WorldCamera.Get();
    EXPECT_EQ(canvas->WorldCamera(), expected);
    EXPECT_FLOAT_EQ(canvas->PlaneDistance(), GetParam().planeDistance);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RootPlacementTest,
                         ::testing::Values(PlacementCase{"screen", false, 0.0f}, PlacementCase{"dialog", true, -50.0f},
                                           PlacementCase{"waiter", false, -30.0f}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.kind); });

} // namespace
