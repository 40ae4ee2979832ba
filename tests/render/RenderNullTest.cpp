// The null device of logic tests: frames run the whole draw-list logic (culling, sorting,
// counting) without drawing, and every data call works.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"

namespace RenderTest {
namespace {

using RenderNull = RenderFixture;

TEST_F(RenderNull, IsTheDefaultDeviceAndDrawsNoPixels) {
    // Tests that read pixels have to set an offscreen backend themselves.
    EXPECT_FALSE(Graphics::Backend().DrawsPixels());
    EXPECT_STREQ(Graphics::Backend().Name(), "null");
    EXPECT_EQ(Graphics::GetWindow(), nullptr);
}

TEST_F(RenderNull, FramesCountDrawsAndCulledRenderers) {
    Camera* camera = MakeCamera(Color::Black());
    MakeQuad(kRed, Vector3());
    MakeQuad(kRed, Vector3(0.2f, 0, 0));
    MeshRenderer* hidden = MakeQuad(kRed, Vector3());
    hidden->GetGameObject()->SetLayer(5);
    // The mask has every bit set but 5, so only the quad on layer 5 is culled.
    camera->SetCullingMask(~(1 << 5));
    MakeQuad(kRed, Vector3(), 1.0f, "Velmora/NoSuchShaderEither");
    LogCapture log;
    harness->Step();
    const FrameStats& stats = Graphics::Stats();
    EXPECT_EQ(stats.cameras, 1);
    // Of the four quads two are drawn, each with its own call, one is culled by its layer and one
    // is skipped because its shader does not exist. The three counts do not overlap.
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.drawn, 2);
    EXPECT_EQ(stats.culled, 1);
    EXPECT_EQ(stats.skipped, 1);
}

TEST_F(RenderNull, AcceptsEveryCallAndReadsTransparentBlack) {
    MakeCamera(Color::Red());
    harness->Step();
    RenderTexture* target = RenderTexture::GetTemporary(8, 8);
    Graphics::Blit(nullptr, target);
    EXPECT_EQ(RenderTexture::Active(), target);
    Texture2D texture(4, 4);
    // Filled with red first, so the zeros found afterwards prove that the read wrote into the
    // texture and did not just report success.
    texture.SetPixels32(std::vector<Color32>(16, kRed));
    EXPECT_TRUE(Graphics::ReadPixels(texture, Rect(0, 0, 4, 4), 0, 0));
    EXPECT_EQ(texture.GetPixels32()[5], Color32(0, 0, 0, 0));
    // The blit left the temporary active, so it is unset before it goes back to the pool.
    RenderTexture::SetActive(nullptr);
    RenderTexture::ReleaseTemporary(target);

    const std::filesystem::path shot = harness->DataFolder() / "shot.png";
    EXPECT_TRUE(Graphics::CaptureScreenshot(shot.string()));
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(RenderNull, TemporaryTexturesAreReusedAndFreedWhenIdle) {
    RenderTexture* first = RenderTexture::GetTemporary(32, 16, 0);
    RenderTexture::ReleaseTemporary(first);
    RenderTexture* again = RenderTexture::GetTemporary(32, 16, 0);
    EXPECT_EQ(again, first) << "a free texture of the same shape is lent again";
    RenderTexture* other = RenderTexture::GetTemporary(32, 16, 0);
    EXPECT_NE(other, first) << "a lent texture is not lent twice";
    RenderTexture::ReleaseTemporary(again);
    RenderTexture::ReleaseTemporary(other);
    // The handle is taken while the texture still exists and turns false once it is destroyed. The
    // raw pointers must not be used after the frames below.
    Ref<RenderTexture> handle(first);
    MakeCamera(Color::Black());
    // Idle temporaries are dropped as frames pass, not on release, so the test has to run some.
    harness->Step(20);
    EXPECT_FALSE(handle) << "idle temporaries are destroyed after some frames";
}

TEST_F(RenderNull, RenderTexture_RefusesResizingWhileCreated) {
    RenderTexture* texture = RenderTexture::CreateAsset(16, 16, 24);
    texture->Create();
    LogCapture log;
    texture->SetWidth(32);
    EXPECT_EQ(texture->Width(), 16);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    // The size is fixed from Create until Release; the same call that was refused above works
    // afterwards.
    texture->Release();
    texture->SetWidth(32);
    EXPECT_EQ(texture->Width(), 32);
}

} // namespace
} // namespace RenderTest
