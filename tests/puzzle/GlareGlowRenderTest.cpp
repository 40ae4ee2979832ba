// The glare and glow shaders as the screen shows them, drawn offscreen over a red triangle:
// invisible at rest, a white band where the sweep stands, a lifted colour as the glow shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/BaseGlow.h"
#include "puzzle/Utils.h"
#include "render/RenderFixture.h"
#include "ui/BaseGlare.h"

namespace {

using Engine::Vector3;

// Draws the effects into a 64 by 64 offscreen screen and judges them by single pixels read back. A
// test builds a red triangle with MakeEffect, writes the effect's material directly or through
// SetGlow, steps the harness so that a frame is drawn with the new values, and only then reads.
// The camera clears to a dark blue without red or green, so those two channels come from the
// triangle alone.
class GlareGlowRender : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        auto backend = Engine::RenderBackend::CreateOffscreen(kSize, kSize);
        // A fatal failure here returns before the null backend is installed, and the test body is
        // then skipped.
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed";
        Engine::Graphics::SetBackend(std::move(backend));
        RenderTest::MakeOrthographicCamera(Engine::Color(0, 0, 0.25f, 1));
    }
    void TearDown() override { harness.reset(); }

    // An effect of type T over a red right triangle filling the lower left half of the view.
    template <class T>
    T* MakeEffect(Engine::Mesh* (*build)(const Engine::Mesh&)) {
        Engine::Mesh* source = Engine::Mesh::Create("Piece");
        source->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}});
        source->SetColors({Engine::Color(1, 0, 0, 1), Engine::Color(1, 0, 0, 1), Engine::Color(1, 0, 0, 1)});
        // These UVs equal what CreateMeshWithUV derives from the corners' bounding box, (-1, 1)
        // becoming (0, 1), so both builders give the effect the same layout.
        source->SetUv({{0, 0}, {0, 1}, {1, 0}});
        source->SetTriangles({0, 1, 2});
        Engine::GameObject* object = Engine::GameObject::Create("Effect");
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(build(*source));
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        T* effect = object->AddComponent<T>();
        // The renderer must draw the very material the effect writes to, or later changes to
        // "_Offset", "_Shine" and "_Alpha" would not reach the frame.
        renderer->SetSharedMaterial(effect->Material());
        return effect;
    }

    static Engine::Color32 Pixel(int x, int y) {
        Engine::Color32 pixel;
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        Engine::Graphics::Backend().ReadPixels(x, y, 1, 1, &pixel);
        return pixel;
    }

    static void Shot(const std::string& name) {
        if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) Engine::Graphics::CaptureScreenshot(std::string(folder) + "/" + name);
    }

    std::unique_ptr<Engine::Harness> harness;
};

TEST_F(GlareGlowRender, Glare_ShowsOnlyWhilePlayedAndTheBandFollowsTheOffset) {
    BaseGlare* glare = MakeEffect<BaseGlare>(&Utils::CreateMeshWithUV);
    harness->Step();
    const Engine::Color32 rest = Pixel(16, 16);
    EXPECT_LE(rest.r, 2) << "hidden until played: the background shows";
    EXPECT_NEAR(rest.b, 64, 2);
    // The band at the triangle's middle diagonal: near-white there, the piece's red away from
    // it only faintly (no shine).
    glare->Material()->SetFloat("_Offset", -0.5f);
    harness->Step();
    Shot("glare-band.png");
    // The centre of pixel (16, 16) has UV of about (0.26, 0.26), a sum near 0.5 and so on the
    // middle diagonal. Pixel (44, 8) sums to about 0.83: still inside the triangle, but clear of
    // the band.
    const Engine::Color32 onBand = Pixel(16, 16);
    EXPECT_GT(onBand.g, 180) << "white on the band";
    const Engine::Color32 offBand = Pixel(44, 8);
    EXPECT_LE(offBand.g, 2) << "nothing off the band";
    // The offset goes back to its resting value, so what shows next is due to the shine and not to
    // the band.
    glare->Material()->SetFloat("_Offset", -1.0f);
    glare->Material()->SetFloat("_Shine", 1.0f);
    harness->Step();
    const Engine::Color32 shining = Pixel(8, 40);
    EXPECT_NEAR(shining.r, 153, 3) << "the whole triangle shows, brightened, with the shine";
    EXPECT_NEAR(shining.g, 92, 3);
}

TEST_F(GlareGlowRender, Glow_LiftsThePieceColourByItsAlpha) {
    BaseGlow* glow = MakeEffect<BaseGlow>(&Utils::CreateMeshClone);
    // Red is alpha times 255 over a background with no red, so 0.5 gives 128. Alphas outside 0 to
    // 1 draw like the nearest end, which matters because the pulse curve dips below zero.
    const struct {
        float alpha;
        int red;
    } cases[] = {{0.0f, 0}, {0.5f, 128}, {1.0f, 255}, {1.7f, 255}, {-0.8f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        glow->SetGlow(c.alpha);
        harness->Step();
        EXPECT_NEAR(Pixel(16, 16).r, c.red, 3);
    }
    glow->SetGlow(1.0f);
    harness->Step();
    Shot("glow.png");
    EXPECT_NEAR(Pixel(16, 16).g, 128, 3) << "lifted halfway to white";
}

} // namespace
