// Backgrounds: fitting the 1080 by 1920 reference to screens, the screen quad, the animated
// "_LightMode" switch (also interrupted midway), the in-game fade-out, the background
// records and the shine that follows the sphere's progress.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"
#include "puzzle/SphereObject.h"
#include "storage/StorageEngineFixture.h"
#include "ui/Background.h"
#include "ui/BackgroundsLibrary.h"
#include "ui/DynamicShine.h"

namespace {

using Engine::Color;
using Engine::Vector3;

constexpr float FRAME = 1.0f / 60.0f;

float LightMode() { return Engine::Shader::GetGlobalFloat(Background::LIGHT_MODE); }

class BackgroundsTest : public StorageTesting::StorageEngineFixture {
protected:
    // The shader globals live in the fixture's runtime, so each test starts without them.
    BackgroundsTest() { Player::Instance().SetLightMode(true); }

    Background* MakeBackground() {
        Engine::GameObject* go = Engine::GameObject::Create("Background");
        auto* background = go->AddComponent<Background>();
        background->normalColor = Color(1, 1, 1, 1);
        background->nightColor = Color(0, 0, 0, 1);
        return background;
    }
};

TEST_F(BackgroundsTest, CalculateSize_FitsTheShorterReferenceSide) {
    struct Case { float width, height; float expectedWidth, expectedHeight; };
    const Case cases[] = {
        {1080, 1920, 1080, 1920},  // exactly 16:9
        {1080, 2340, 1080, 2340},  // taller: the height grows
        {1536, 2048, 1440, 1920},  // wider: the width grows
        {720, 1280, 1080, 1920},
        {2000, 1000, 3840, 1920},  // landscape
    };
    Background* background = MakeBackground();
    for (const Case& c : cases) {
        background->CalculateSize(c.width, c.height);
        EXPECT_NEAR(background->Width(), c.expectedWidth, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(background->Height(), c.expectedHeight, 1e-2f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(background->Aspect(), c.height / c.width);
    }
    // A screen without size keeps the reference: nothing infinite or NaN reaches the layout.
    Engine::LogCapture log;
    for (const auto& size : {std::pair{0.0f, 0.0f}, std::pair{1080.0f, 0.0f}, std::pair{0.0f, 1920.0f}}) {
        background->CalculateSize(size.first, size.second);
        EXPECT_EQ(background->Width(), 1080.0f);
        EXPECT_EQ(background->Height(), 1920.0f);
        EXPECT_TRUE(std::isfinite(background->Aspect()));
    }
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 3u);
}

TEST_F(BackgroundsTest, CreateQuad_CoversTheLayoutCentredOnTheOrigin) {
    Background* background = MakeBackground();
    background->CalculateSize(1536, 2048);
    Engine::Mesh* quad = background->CreateQuad();
    EXPECT_EQ(quad->Vertices(), (std::vector<Vector3>{{-720, -960, 0}, {720, 960, 0}, {720, -960, 0}, {-720, 960, 0}}));
    EXPECT_EQ(quad->Uv(), (std::vector<Engine::Vector2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
    EXPECT_EQ(quad->Triangles(), (std::vector<int>{0, 1, 2, 0, 3, 1}));
    EXPECT_EQ(quad->Colors(), std::vector<Color>(4, Color(1, 1, 1, 1)));
    EXPECT_EQ(quad->Bounds().Size(), Vector3(1440, 1920, 0));

    // ColorBackground recolours the shared mesh of the coloured filter.
    auto* filter = background->GetGameObject()->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(quad);
    background->meshFilterColored = filter;
    background->ColorBackground(Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(quad->Colors(), std::vector<Color>(4, Color(0.2f, 0.4f, 0.6f, 1)));
}

TEST_F(BackgroundsTest, Launch_SizesTheQuadAndPutsTheCanvasOnTheWorldCamera) {
    auto* camera = Engine::GameObject::Create("WorldCamera")->AddComponent<Engine::Camera>();
    Game* game = Engine::GameObject::Create("Core")->AddComponent<Game>();
    game->WorldCamera = camera;
    Background* background = MakeBackground();
    background->meshFilterDefault = background->GetGameObject()->AddComponent<Engine::MeshFilter>();
    background->canvas = Engine::GameObject::CreateUI("Canvas")->AddComponent<Engine::Canvas>();
    EXPECT_EQ(Background::Instance(), background);
    harness->Step(2);  // the root launches one frame after waking
    ASSERT_NE(background->meshFilterDefault->SharedMesh(), nullptr);
    EXPECT_EQ(background->meshFilterDefault->SharedMesh()->Bounds().Size(), Vector3(background->Width(), background->Height(), 0));
    EXPECT_EQ(background->canvas->WorldCamera(), camera);
    EXPECT_EQ(background->canvas->PlaneDistance(), 1.0f);
}

TEST_F(BackgroundsTest, Switch_MovesLightModeOverAboutASecond) {
    Background* background = MakeBackground();
    harness->Step();
    // The first theme event in the light theme: 0 to 1 in about 60 frames.
    background->Switch();
    EXPECT_FALSE(background->ThemeIsStable());
    std::vector<float> shown;
    for (int frame = 0; frame < 70 && !background->ThemeIsStable(); ++frame) {
        shown.push_back(LightMode());
        harness->Step(1, FRAME);
    }
    EXPECT_TRUE(background->ThemeIsStable());
    EXPECT_EQ(LightMode(), 1.0f);
    EXPECT_NEAR(static_cast<float>(shown.size()), 61.0f, 1.0f);
    // The shaders see the square root of the routine's linear time: fastest at the start.
    EXPECT_NEAR(shown[1], std::sqrt(2 * FRAME), 1e-3f);
    EXPECT_NEAR(shown[15], std::sqrt(16 * FRAME), 1e-3f);
    EXPECT_EQ(background->currentColor, background->normalColor);

    // Back to night through the player's flag.
    Player::Instance().SetLightMode(false);
    harness->Step(70, FRAME);
    EXPECT_EQ(LightMode(), 0.0f);
    EXPECT_EQ(background->currentColor, background->nightColor);
    // Already at night, a night switch ends at once.
    background->Switch();
    harness->Step(1, FRAME);
    EXPECT_TRUE(background->ThemeIsStable());
    EXPECT_EQ(LightMode(), 0.0f);
}

TEST_F(BackgroundsTest, Switch_InterruptedMidwayStartsFromTheShownValue) {
    Player::Instance().SetLightMode(false);
    Background* background = MakeBackground();
    harness->Step();
    Player::Instance().SetLightMode(true);
    while (LightMode() < 0.25f) harness->Step(1, FRAME);
    const float reached = LightMode();
    ASSERT_LT(reached, 0.3f);

    Player::Instance().SetLightMode(false);
    // The night routine takes the shown value as its time: about sqrt(0.25) on its first step.
    EXPECT_NEAR(LightMode(), std::sqrt(reached - FRAME), 1e-3f);
    EXPECT_NEAR(LightMode(), 0.5f, 0.03f);
    int frames = 0;
    while (!background->ThemeIsStable() && frames < 60) {
        harness->Step(1, FRAME);
        ++frames;
    }
    EXPECT_EQ(LightMode(), 0.0f);
    EXPECT_NEAR(frames, reached * 60.0f, 2.0f);  // about a quarter of a second
}

TEST_F(BackgroundsTest, InGameBackgroundFadesOutInFixedSteps) {
    Engine::Time::SetFixedDeltaTime(0.02f);
    Engine::GameObject* go = Engine::GameObject::Create("InGame");
    auto* inGame = go->AddComponent<AdditionalBackgroundInGame>();
    inGame->meshFilterDefault = go->AddComponent<Engine::MeshFilter>();
    inGame->InitializeInGame();
    Engine::Mesh* quad = inGame->meshFilterDefault->SharedMesh();
    ASSERT_NE(quad, nullptr);
    std::vector<float> alphas{quad->Colors()[0].a};
    for (int k = 0; k < 30; ++k) {
        harness->Step(1, 0.02f);
        alphas.push_back(quad->Colors()[0].a);
    }
    EXPECT_NEAR(alphas[0], 0.96f, 1e-4f);
    EXPECT_NEAR(alphas[1], 0.92f, 1e-4f);
    EXPECT_NEAR(alphas[24], 0.0f, 1e-4f);  // 25 steps of 0.04 from opaque to clear
    EXPECT_GT(alphas[23], 0.03f);
    EXPECT_EQ(alphas.back(), 0.0f);
}

TEST_F(BackgroundsTest, BackgroundByTypeAndTheShine) {
    BackgroundsLibrary* library = BackgroundsLibrary::Instance();
    library->backgrounds = {{ArtworkBackgroundType::Purple, Color(0.5f, 0, 0.5f, 1), 0.2f}};
    EXPECT_EQ(library->BackgroundByType(ArtworkBackgroundType::Purple).minOpacity, 0.2f);
    const ArtworkBackground missing = library->BackgroundByType(ArtworkBackgroundType::Yellow);
    EXPECT_EQ(missing.type, ArtworkBackgroundType::Blue);
    EXPECT_EQ(missing.color, Color(0, 0, 0, 0));
    EXPECT_EQ(missing.minOpacity, 0.0f);

    auto* sprite = Engine::GameObject::Create("Bg")->AddComponent<Engine::SpriteRenderer>();
    sprite->SetColor(Color(0.3f, 0.4f, 0.5f, 0.8f));
    auto* shine = Engine::GameObject::Create("Match")->AddComponent<DynamicShine>();
    shine->Initialize(sprite, library->BackgroundByType(ArtworkBackgroundType::Purple));

    struct Case { float border; Engine::Vector2 progress; float expected; };
    const float sqrt2 = std::sqrt(2.0f);
    const float half = 0.2f + 0.6f * ((std::sqrt(0.5f) - 0.5f) / (sqrt2 - 0.5f));
    const Case cases[] = {
        {0.5f, {1, 1}, 0.8f},                  // the solution: the sprite's own opacity
        {0.5f, {0, 0}, 0.2f},                  // nothing: the minimum
        {0.5f, {0.5f, 0}, 0.2f},               // up to the border: the minimum
        {0.5f, {0.5f, 0.5f}, half},            // linear in between
        {sqrt2, {1, 1}, 0.2f},                 // a border of sqrt(2) or more leaves no range
        {2.0f, {1, 1}, 0.2f},
        {sqrt2 - 1e-7f, {1, 1}, 0.8f},
        {sqrt2, {1.01f, 1}, 0.8f},             // beyond the range: full opacity, never NaN
    };
    Engine::LogCapture log;
    for (const Case& c : cases) {
        library->borderDistance = c.border;
        SphereObject::OnProgressChanged().Invoke(0.0f, Vector3(c.progress.x, c.progress.y, 0.0f));
        const Color shown = sprite->GetColor();
        EXPECT_TRUE(std::isfinite(shown.a)) << c.border;
        EXPECT_NEAR(shown.a, c.expected, 1e-4f) << c.border << " at " << c.progress.x << "," << c.progress.y;
        EXPECT_EQ(shown.r, 0.3f);
    }
    EXPECT_GE(log.Count(Engine::LogType::Warning), 1u);

    // Disabled, it no longer follows the sphere.
    shine->SetEnabled(false);
    SphereObject::OnProgressChanged().Invoke(0.0f, Vector3(0, 0, 0));
    EXPECT_NEAR(sprite->GetColor().a, 0.8f, 1e-4f);
}

} // namespace
