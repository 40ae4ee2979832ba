// The match screen's aids as the player sees them, drawn offscreen: the hint and skip buttons
// show their captions through their fades and the skip's press effect, and the tutorial
// finger stays in sight over whatever lies nearer the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"

namespace {

using namespace GameplayTesting;

class GameplayAidsRenderTest : public GameplayOffscreenFixture<360, 640> {
protected:
    // Steps one frame, keeping a screenshot of it when asked, and answers it.
    std::vector<Engine::Color32> Draw(const char* shot) {
        Shot(shot);
        harness->Step();
        return Frame();
    }
    // The pixels of `frame` inside `bounds` (world space) as the match camera shows them.
    static std::vector<Engine::Color32> Inside(const std::vector<Engine::Color32>& frame, const Engine::Camera& camera,
                                               const Engine::Bounds& bounds) {
        const Vector3 low = camera.WorldToViewportPoint(bounds.Min()), high = camera.WorldToViewportPoint(bounds.Max());
        const int x0 = std::max(0, static_cast<int>(std::ceil(low.x * kWidth)));
        const int x1 = std::min(kWidth, static_cast<int>(high.x * kWidth));
        const int y0 = std::max(0, static_cast<int>(std::ceil(low.y * kHeight)));
        const int y1 = std::min(kHeight, static_cast<int>(high.y * kHeight));
        std::vector<Engine::Color32> inside;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) inside.push_back(frame[static_cast<std::size_t>(y * kWidth + x)]);
        return inside;
    }
    // The middle of a box: its rounded corners and the background around them left out.
    static Engine::Bounds Middle(Engine::Bounds box) {
        box.extents = Vector3(box.extents.x * 0.6f, box.extents.y * 0.6f, box.extents.z);
        return box;
    }
    static int Count(const std::vector<Engine::Color32>& pixels, bool (*test)(const Engine::Color32&)) {
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), test));
    }
    static bool Dark(const Engine::Color32& p) { return p.r + p.g + p.b < 3 * 128; }
    static bool Light(const Engine::Color32& p) { return p.r > 220 && p.g > 220 && p.b > 220; }
};

TEST_F(GameplayAidsRenderTest, HintAndSkipButtons_ShowTheirCaptionsOnTheirBoxes) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntilCollecting(screen));
    screen->TimerForHint()->SetMaxTime(0.5f);
    SphereObject::OnTransformStarted().Invoke();
    ASSERT_TRUE(harness->StepUntil([&] { return screen->IsHelp(); }, 120));
    screen->ShowSkipButton(0.0f);
    harness->Step(75);  // both fades have ended
    const Engine::Camera& camera = *screen->postProcessingCamera.Get();

    struct Case {
        const char* name;
        SpritedButton* button;
    };
    const Case cases[] = {{"hint", &screen->hintButton}, {"skip", &screen->skipButton}};
    const std::vector<Engine::Color32> shown = Draw("gameplay_buttons.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Engine::Color32> box = Inside(shown, camera, Middle(c.button->ButtonSprite()->Bounds()));
        ASSERT_FALSE(box.empty());
        EXPECT_GT(Count(box, Light), static_cast<int>(box.size()) / 3) << "the box shows";
        EXPECT_GT(Count(box, Dark), 60) << "and its caption on it";
    }

    // The skip's press effect resets the button's colours; the caption stays.
    screen->HelpButton_OnPressEffect();
    const std::vector<Engine::Color32> pressed = Draw("gameplay_skip_pressed.png");
    EXPECT_GT(Count(Inside(pressed, camera, Middle(screen->skipButton.ButtonSprite()->Bounds())), Dark), 60);
}

TEST_F(GameplayAidsRenderTest, TutorialFinger_ShowsOverPiecesNearerTheCamera) {
    Gameplay* screen = Open(TutorialRecord());
    ASSERT_NE(screen, nullptr);
    auto fingerShown = [&] {
        TutorialFinger* finger = screen->CurrentTutorialFinger();
        if (!finger || !finger->fingerObject->ActiveSelf()) return false;
        return finger->fingerSprites.front()->GetColor().a > 0.85f;
    };
    ASSERT_TRUE(harness->StepUntil(fingerShown, 300));
    harness->Step(30);  // on its way across the sphere
    Draw("gameplay_finger.png");
    TutorialFinger* finger = screen->CurrentTutorialFinger();
    Engine::SpriteRenderer* picture = finger->fingerSprites.front().Get();

    // An opaque sheet, as a piece would be, between the camera and the finger.
    const Engine::Color32 sheet(40, 160, 60, 255);
    Engine::Mesh* mesh = Engine::Mesh::Create("Sheet");
    const float h = 2000.0f;
    mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
    mesh->SetColors32({sheet, sheet, sheet, sheet});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    Engine::GameObject* cover = Engine::GameObject::Create("Cover");
    cover->GetTransform()->SetParent(screen->SphereObject()->GetTransform()->Parent(), false);
    const Vector3 at = picture->GetTransform()->Position();
    cover->GetTransform()->SetPosition(Vector3(at.x, at.y, at.z - 300.0f));
    cover->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    cover->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Material::Create("Unlit/VertexColor"));

    harness->Step();
    const std::vector<Engine::Color32> frame = Draw("gameplay_finger_covered.png");
    const std::vector<Engine::Color32> over = Inside(frame, *screen->postProcessingCamera.Get(), picture->Bounds());
    ASSERT_FALSE(over.empty());
    const int sheetPixels = Count(over, [](const Engine::Color32& p) {
        return std::abs(p.r - 40) < 8 && std::abs(p.g - 160) < 8 && std::abs(p.b - 60) < 8;
    });
    EXPECT_LT(sheetPixels, static_cast<int>(over.size()) * 3 / 4) << "the finger shows over the sheet";
}

} // namespace
