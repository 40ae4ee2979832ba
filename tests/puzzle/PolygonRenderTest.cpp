// The pieces as the screen shows them: drawn offscreen through "Unlit/Texture" in their
// polygons' colours, darker with the global shadow keyword.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SphereTestSupport.h"
#include "engine/app/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

namespace {

using namespace SphereTesting;

class PolygonRenderTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        auto backend = Engine::RenderBackend::CreateOffscreen(kSize, kSize);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed";
        Engine::Graphics::SetBackend(std::move(backend));
    }
    // The device and the render state go with the runtime.
    void TearDown() override { harness.reset(); }
    static Engine::Color32 Pixel(int x, int y) {
        Engine::Color32 pixel;
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        Engine::Graphics::Backend().ReadPixels(x, y, 1, 1, &pixel);
        return pixel;
    }
    std::unique_ptr<Engine::Harness> harness;
};

bool Near(const Engine::Color32& a, const Engine::Color32& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(PolygonRenderTest, Pieces_DrawInTheirPolygonColours) {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition(Vector3(100, 100, -1000));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(100.0f);
    camera->SetFarClipPlane(3000.0f);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color(0, 0, 0, 1));

    // Four pieces of a 2 by 2 artwork, each in its own colour, on a sphere seen face on.
    SphereObject* sphere = Engine::GameObject::Create("Sphere")->AddComponent<SphereObject>();
    sphere->sphereTransform = Engine::GameObject::Create("SphereTransform")->GetTransform();
    const Engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        PolygonData record = Square(i + 1, Vector2(50.0f + 100.0f * (i % 2), 50.0f + 100.0f * (i / 2)), 96.0f);
        record.Color = colours[i];
        sphere->AddPolygon(record, 2.0f, nullptr, 1.0f, nullptr, true, -1);
    }
    harness->Step();
    if (const char* shot = std::getenv("VELMORA_SHOT_DIR"))
        Engine::Graphics::CaptureScreenshot(std::string(shot) + "/sphere_pieces.png");

    // Quadrant centres: red bottom left, green bottom right, blue top left, yellow top right.
    EXPECT_TRUE(Near(Pixel(16, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(48, 16), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(Pixel(16, 48), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(Pixel(48, 48), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 0, 255})) << "the gap between the pieces";

    Polygon::SetGlobalShadow(true);
    harness->Step();
    Engine::Color32 shadowed = Pixel(16, 16);
    EXPECT_LT(shadowed.r, 200);
    EXPECT_GT(shadowed.r, 60);
    Polygon::SetGlobalShadow(false);
}

} // namespace
