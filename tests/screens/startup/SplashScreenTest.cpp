// The title page: the background movers' fly-in, drifts and fly-away, their fades that touch
// only the opacity, the logo frames' turns, and the screen's in and out timings and its wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "animation/actions/ColorActions.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "screens/startup/BackMovers.h"
#include "screens/startup/LogoRotate.h"
#include "screens/startup/SplashScreen.h"
#include "ui/TextLabel.h"

namespace {

// The time of one harness step, added up by the timing tests to date their callbacks.
constexpr float FRAME = 1.0f / 60.0f;

// Supplies the Game component that moves the tweens on, and builders for small movers. The logo
// tests derive from it because their turns need the same stepping.
class BackMoversTest : public ::testing::Test {
protected:
    // The game's root steps the tweens.
    BackMoversTest() {
        Engine::GameObject::Create("Core")->AddComponent<Game>();
        harness.Step();
    }

    // A mover of `count` sprites; sprite i is at home (30 (i + 1), -20 (i + 1), 4).
    BackSprites* MakeMover(int count) {
        Engine::GameObject* root = Engine::GameObject::Create("Cloud");
        auto* mover = root->AddComponent<BackSprites>();
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* object = Engine::GameObject::Create("Shard");
            object->GetTransform()->SetParent(root->GetTransform(), false);
            object->GetTransform()->SetLocalPosition(Home(i));
            auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
            // The colours differ from sprite to sprite, so a fade that copied one sprite's colour
            // to the others would be noticed.
            sprite->SetColor(Engine::Color(0.1f * static_cast<float>(i % 10), 0.5f, 1.0f - 0.05f * static_cast<float>(i), 1.0f));
            // The list is filled by hand in index order. No frame runs in here, so a caller can
            // still set MoveTime before the mover starts.
            mover->_sprites.emplace_back(sprite);
        }
        return mover;
    }

    // Home(0) is (30, -20, 4) and Home(10) is (330, -220, 4). No component is zero, so a scaled
    // home differs from home on all three axes.
    static Engine::Vector3 Home(int i) {
        return Engine::Vector3(30.0f * static_cast<float>(i + 1), -20.0f * static_cast<float>(i + 1), 4.0f);
    }
    static Engine::Vector3 At(BackSprites* mover, int i) { return mover->_sprites[static_cast<std::size_t>(i)]->GetTransform()->LocalPosition(); }

    static void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
        EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    }

    Engine::Harness harness;
};

TEST_F(BackMoversTest, ElementsFlyInFromFartherOutThenDriftNearHomeThenFlyAway) {
    BackSprites* mover = MakeMover(11);
    mover->MoveTime = 1.0f;
    harness.Step();
    harness.Step();
    // The starting factor grows with the index by 0.05: 1.5 for element 0, 2.0 for element 10. Two
    // frames have run, so the mover has placed its elements but they have hardly moved.
    ExpectNear(At(mover, 0), Home(0) * 1.5f, 0.01f, "element 0 starts at 1.5 times home");
    ExpectNear(At(mover, 10), Home(10) * 2.0f, 0.01f, "element 10 starts at 2 times home");
    harness.Step(89);
    ExpectNear(At(mover, 0), Home(0), 0.05f, "home after the fly-in");
    ExpectNear(At(mover, 10), Home(10), 0.05f, "home after the fly-in");

    // Drifts: every position on the way lies within -10..9 of home in x and y, never off in z.
    float largest = 0.0f;
    // Twenty seconds cover many drifts, and the range is checked in every frame, not just where a
    // drift ends.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        harness.Step();
        for (int i = 0; i < 11; ++i) {
            const Engine::Vector3 offset = At(mover, i) - Home(i);
            ASSERT_GE(offset.x, -10.0f - 1e-3f);
            ASSERT_LE(offset.x, 9.0f + 1e-3f);
            ASSERT_GE(offset.y, -10.0f - 1e-3f);
            ASSERT_LE(offset.y, 9.0f + 1e-3f);
            ASSERT_NEAR(offset.z, 0.0f, 1e-4f);
            largest = std::max({largest, std::fabs(offset.x), std::fabs(offset.y)});
        }
    }
    EXPECT_GT(largest, 5.0f) << "the elements drift";

    // Called while the elements are drifting, so the flight must replace the drift. Its goal is
    // measured from home and not from the place an element happens to be.
    mover->FlyAway();
    harness.Step(150);
    ExpectNear(At(mover, 0), Home(0) * 5.0f, 0.5f, "element 0 flies to 5 times home");
    ExpectNear(At(mover, 10), Home(10) * 8.0f, 2.0f, "element 10 flies to 8 times home");
    const Engine::Vector3 stopped = At(mover, 10);
    // Five more seconds without movement show that no new drift starts after the flight.
    harness.Step(300);
    ExpectNear(At(mover, 10), stopped, 0.01f, "after the fly-away they stand still");
}

TEST_F(BackMoversTest, AFadeChangesOnlyTheElementsOpacity) {
    BackSprites* mover = MakeMover(4);
    std::vector<Engine::Color> before;
    for (const auto& sprite : mover->_sprites) before.push_back(sprite->GetColor());
    // The mover reports a single colour although its sprites differ. A fade that wrote this colour
    // back in full would turn all of them into the first one's colour.
    EXPECT_EQ(mover->Color(), before[0]) << "the first element's colour";
    // Fades to 0.25 in 0.2 seconds, which is 12 frames; the 20 below leave some to spare.
    mover->RunTween(std::make_shared<Tween::OpacityTo>(0.25f, 0.2f));
    harness.Step(20);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Engine::Color after = mover->_sprites[i]->GetColor();
        EXPECT_FLOAT_EQ(after.r, before[i].r);
        EXPECT_FLOAT_EQ(after.g, before[i].g);
        EXPECT_FLOAT_EQ(after.b, before[i].b);
        EXPECT_NEAR(after.a, 0.25f, 1e-4f);
    }
}

TEST_F(BackMoversTest, MeshesMoveAndFadeAsSpritesDo) {
    Engine::GameObject* root = Engine::GameObject::Create("Meshes");
    auto* mover = root->AddComponent<BackMeshes>();
    const std::vector<Engine::Color> colours = {{1.0f, 0.2f, 0.1f, 1.0f}, {0.1f, 0.3f, 0.9f, 1.0f}};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("Mesh");
        object->GetTransform()->SetParent(root->GetTransform(), false);
        object->GetTransform()->SetLocalPosition(Home(static_cast<int>(i)));
        Engine::Mesh* mesh = Engine::Mesh::Create("tri");
        mesh->SetVertices(std::vector<Engine::Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        // A mesh carries its colour in its vertices, so all three get the same one and the target
        // can report it as the mesh's colour.
        mesh->SetColors(std::vector<Engine::Color>(3, colours[i]));
        // The filter and its mesh are in place before the tween target is added to the same
        // object.
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        mover->_meshes.emplace_back(object->AddComponent<MeshTweenTarget>());
    }
    harness.Step(2);
    // Element 1 has the factor 1.5 + 0.05 = 1.55, the same rule as for sprites.
    ExpectNear(mover->_meshes[1]->GetTransform()->LocalPosition(), Home(1) * 1.55f, 0.01f, "element 1 starts at 1.55 times home");
    EXPECT_EQ(mover->Color(), colours[0]);
    mover->RunTween(std::make_shared<Tween::OpacityTo>(0.5f, 0.2f));
    harness.Step(20);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        Engine::Color expected = colours[i];
        expected.a = 0.5f;
        const Engine::Color after = mover->_meshes[i]->Color();
        EXPECT_NEAR(after.r, expected.r, 1e-5f);
        EXPECT_NEAR(after.g, expected.g, 1e-5f);
        EXPECT_NEAR(after.b, expected.b, 1e-5f);
        EXPECT_NEAR(after.a, expected.a, 1e-4f);
    }
}

TEST_F(BackMoversTest, AnEmptyMoverReadsWhiteAndMovesNothing) {
    BackSprites* mover = MakeMover(0);
    EXPECT_EQ(mover->Color(), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // With no element to hold it the colour has nowhere to go. This call, the frames and FlyAway()
    // only have to pass without touching a first element.
    mover->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    harness.Step(120);
    mover->FlyAway();
    harness.Step(200);
    EXPECT_TRUE(mover->Started());
}

class LogoRotateTest : public BackMoversTest {
protected:
    // With false, _frame1 stays empty. The times and angles are set before a frame runs, so the
    // component starts with them.
    LogoRotate* MakeLogo(bool withBothFrames) {
        Engine::GameObject* root = Engine::GameObject::Create("Logo");
        auto* rotate = root->AddComponent<LogoRotate>();
        rotate->_frame0 = Engine::GameObject::Create("Frame0")->AddComponent<Engine::SpriteRenderer>();
        if (withBothFrames) rotate->_frame1 = Engine::GameObject::Create("Frame1")->AddComponent<Engine::SpriteRenderer>();
        rotate->appearTime = 0.5f;
        rotate->afterAppearTime = 1.0f;
        rotate->rotateAngle = 30.0f;
        rotate->beginScale = 0.25f;
        rotate->targetScale = 1.2f;
        return rotate;
    }

    // The turn about z in degrees. The tests stay at 120 or below, so the angle does not wrap
    // round at 360.
    static float Turn(Engine::SpriteRenderer* frame) { return frame->GetTransform()->LocalEulerAngles().z; }
    static float Scale(Engine::SpriteRenderer* frame) { return frame->GetTransform()->LocalScale().x; }
};

TEST_F(LogoRotateTest, TurningInThenOutTurnsFourTimesTheAngleAndScalesBack) {
    LogoRotate* rotate = MakeLogo(true);
    harness.Step();
    // Starting the component already puts both frames at beginScale, before a turn is asked for.
    for (Engine::SpriteRenderer* frame : {rotate->_frame0.Get(), rotate->_frame1.Get()}) EXPECT_FLOAT_EQ(Scale(frame), 0.25f);
    rotate->RotateIn();
    // 31 frames are appearTime, 0.5 seconds, and one frame more. The first turn and the growth to
    // targetScale end together.
    harness.Step(31);
    EXPECT_NEAR(Turn(rotate->_frame0.Get()), 30.0f, 0.5f) << "the first turn takes appearTime";
    EXPECT_NEAR(Scale(rotate->_frame0.Get()), 1.2f, 1e-3f);
    // The second turn adds another 30 degrees over afterAppearTime, 1 second, again with one frame
    // to spare.
    harness.Step(61);
    EXPECT_NEAR(Turn(rotate->_frame0.Get()), 60.0f, 0.5f);
    // Turning out goes on in the same direction: 60 degrees more make 120, four times the angle,
    // while the scale returns to 0.25.
    rotate->RotateOut();
    harness.Step(100);
    for (Engine::SpriteRenderer* frame : {rotate->_frame0.Get(), rotate->_frame1.Get()}) {
        EXPECT_NEAR(Turn(frame), 120.0f, 0.5f);
        EXPECT_NEAR(Scale(frame), 0.25f, 1e-3f);
    }
}

// Both frames are required. With one of them empty even the frame that is present must not turn,
// though it still gets its starting scale.
TEST_F(LogoRotateTest, AMissingFrameTurnsNothing) {
    LogoRotate* rotate = MakeLogo(false);
    harness.Step();
    rotate->RotateIn();
    harness.Step(120);
    EXPECT_NEAR(Turn(rotate->_frame0.Get()), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Scale(rotate->_frame0.Get()), 0.25f);
}

// Sets up what the title page finds in the running game: a core object with input, the world and
// dialog cameras, and Game to step the tweens. The page itself is opened by each test.
class SplashScreenTest : public ::testing::Test {
protected:
    SplashScreenTest() {
        Engine::Screen::SetSize(1080, 1920);
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        Engine::Camera* world = core->AddComponent<Engine::Camera>();
        world->SetOrthographic(true);
        // A near plane behind the camera keeps sprites in view whatever side of the camera's z
        // they stand on.
        world->SetNearClipPlane(-1000.0f);
        game = core->AddComponent<Game>();
        game->WorldCamera = world;
        game->DialogCamera = Engine::GameObject::Create("DialogCamera")->AddComponent<Engine::Camera>();
        SplashScreen::RegisterScene();
        harness.Step(2);
    }
    // The handler is static and outlives the test, while the one set below refers to that test's
    // local variables. It has to be cleared before another page could call it.
    ~SplashScreenTest() override { SplashScreen::OnSplashAnimationEnded() = nullptr; }

    // Null until the scene has loaded, which takes some frames after the request.
    static SplashScreen* Screen() { return Engine::GameObject::FindObjectOfType<SplashScreen>(); }

    Engine::Harness harness;
    Game* game = nullptr;
};

TEST_F(SplashScreenTest, ComesInIn2Point75SecondsAndRaisesTheEndOnceTheWaveHasRun) {
    int ended = 0;
    float endedAt = -1.0f;
    float completedAt = -1.0f;
    float elapsed = 0.0f;
    // Set before the scene is loaded, so that the end cannot be raised unheard.
    SplashScreen::OnSplashAnimationEnded() = [&] {
        ++ended;
        endedAt = elapsed;
    };
    Cairn::SceneManager::Instance()->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(
        SplashScreen::SCENE_NAME, std::any(), Cairn::SceneLoadedHandler([&](Engine::Scene) { completedAt = elapsed; })));
    // Another label of the same font keeps its material untouched.
    auto* other = Engine::GameObject::CreateUI("Other")->AddComponent<TextLabel>();
    other->SetFont(Engine::Font::Load("Fonts/PT_Sans-Bold"));
    other->SetText("Other");
    std::vector<float> progress;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        harness.Step();
        // The time is added after the step, so a callback raised within a step is dated one frame
        // early. The tolerances below cover that.
        elapsed += FRAME;
        SplashScreen* screen = Screen();
        if (!screen) continue;
        Engine::Material* material = screen->_label->Renderer()->SharedMaterial();
        // The wave has begun once its sizes are set.
        if (material && material->GetFloat("_Size") == 20.0f) {
            const float value = material->GetFloat("_Progress");
            // Only changes are kept, so the count below is of different values and not of frames
            // in which the wave stood still.
            if (progress.empty() || value != progress.back()) progress.push_back(value);
        }
    }
    ASSERT_NE(Screen(), nullptr);
    EXPECT_NEAR(completedAt, 2.75f, 0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(endedAt, 4.0f, 0.15f);
    // The wave runs from 5 characters before the title to 5 after it.
    Engine::Material* material = Screen()->_label->Renderer()->SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetFloat("_Size"), 20.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_WaveSize"), 5.0f);
    // More than 100 different values in rising order show a smooth run, without jumps back or a
    // restart.
    ASSERT_GT(progress.size(), 100u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The end is the title's length plus 5, so a title of 10 characters would end at 15. The first
    // value kept may already be a frame past the start at -5, hence the looser check on it.
    EXPECT_FLOAT_EQ(progress.back(), static_cast<float>(std::string(SplashScreen::TITLE_TEXT).size()) + 5.0f);
    EXPECT_LT(progress.front(), -4.8f);
    // The wave has to run on a material of the title's own. Values set on the font's shared one
    // would show up in the other label.
    EXPECT_NE(other->Renderer()->SharedMaterial(), material);
    EXPECT_NE(other->Renderer()->SharedMaterial()->GetFloat("_Size"), 20.0f);
}

TEST_F(SplashScreenTest, TheFadeClearsAndTheShardsComeInTransparentFirst) {
    SplashScreen::Show();
    // The scene does not appear within the call to Show(), so frames are run until it does, ten at
    // most.
    ASSERT_TRUE(harness.StepUntil([] { return Screen() != nullptr; }, 10));
    harness.Step(2);
    SplashScreen* screen = Screen();
    EXPECT_GT(screen->_fade->GetColor().a, 0.9f);
    // The shards start nearly transparent while the fade still covers the page, so they are not
    // seen popping up. Shard 3 stands for the rest.
    EXPECT_LT(screen->_sprites->_sprites[3]->GetColor().a, 0.2f);
    // 62 frames are just over a second, after which the fade is gone and the shards are opaque.
    harness.Step(62);
    EXPECT_LT(screen->_fade->GetColor().a, 0.01f);
    EXPECT_NEAR(screen->_sprites->_sprites[3]->GetColor().a, 1.0f, 1e-3f);
    EXPECT_NEAR(screen->_quibbet->GetColor().a, 1.0f, 1e-3f);
}

TEST_F(SplashScreenTest, GoesOutIn2Point5SecondsWithTheShardsFlyingAway) {
    SplashScreen::Show();
    ASSERT_TRUE(harness.StepUntil([] { return Screen() != nullptr; }, 10));
    // 200 frames are 3.3 seconds, more than the 2.75 the page takes to come in, so going out
    // starts from the finished page.
    harness.Step(200);
    SplashScreen* screen = Screen();
    Engine::SpriteRenderer* shard = screen->_sprites->_sprites[5].Get();
    const float homeDistance = shard->GetTransform()->LocalPosition().Magnitude();
    // -1 stands for not called, and it would fail the check on the time.
    float completedAt = -1.0f;
    float elapsed = 0.0f;
    screen->AnimateOut([&] { completedAt = elapsed; });
    for (int frame = 0; frame < 200; ++frame) {
        harness.Step();
        elapsed += FRAME;
    }
    EXPECT_NEAR(completedAt, 2.5f, 0.1f);
    EXPECT_LT(screen->_frame->GetColor().a, 0.01f);
    EXPECT_LT(screen->_logo->GetColor().a, 0.01f);
    EXPECT_LT(shard->GetColor().a, 0.01f);
    // The nearest elements fly to 5 times home. The measured distance includes some drift, so 4
    // times is asked for.
    EXPECT_GT(shard->GetTransform()->LocalPosition().Magnitude(), homeDistance * 4.0f);
}

} // namespace
