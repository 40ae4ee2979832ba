// What ends up in images: screenshots as the player sees them, alpha in render textures,
// and the GPU side of render textures (release, depth, anti-aliasing, following the
// screen's size).
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "RenderFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/GLBackend.h"
#include "engine/render/GLResources.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/ScopedDebugBuild.h"

namespace RenderTest {
namespace {

using RenderTarget = OffscreenFixture;

std::unique_ptr<Texture2D> ReadPng(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto image = std::make_unique<Texture2D>(0, 0);
    EXPECT_TRUE(image->LoadImage(bytes)) << path;
    return image;
}

Color32 ReadTarget(RenderTexture* target, int x, int y) {
    RenderTexture::SetActive(target);
    Texture2D texture(target->Width(), target->Height());
    EXPECT_TRUE(Graphics::ReadPixels(texture, Rect(0, 0, static_cast<float>(target->Width()), static_cast<float>(target->Height())), 0, 0));
    RenderTexture::SetActive(nullptr);
    return Color32(texture.GetPixel(x, y));
}

// The camera's default background is transparent and half-transparent sprites lower the
// framebuffer's alpha; the screenshot is what the window shows: opaque.
TEST_F(RenderTarget, Screenshot_IsOpaqueWhateverTheFramebufferAlpha) {
    Camera* camera = MakeCamera(Color(0, 0, 1, 1));
    camera->SetBackgroundColor(Color(0, 0, 1, 0));
    MakeQuad(Color32(255, 0, 0, 128), Vector3(), 1.0f, "Sprites/Default");
    harness->Step();
    const auto path = harness->DataFolder() / "shot.png";
    ASSERT_TRUE(Graphics::CaptureScreenshot(path.string()));
    auto shot = ReadPng(path);
    ASSERT_EQ(shot->Width(), kSize);
    EXPECT_TRUE(Near(Color32(shot->GetPixel(2, 2)), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(Color32(shot->GetPixel(kSize / 2, kSize / 2)), Color32(128, 0, 127, 255), 3));
}

// Blending over a cleared render texture keeps the sprite's own alpha (coverage), not alpha
// times alpha, so showing the texture with blending again gives the sprite's colour once.
TEST_F(RenderTarget, RenderTexture_BlendedSpriteKeepsItsAlpha) {
    Camera* camera = MakeCamera(Color(0, 0, 0, 0));
    RenderTexture* target = RenderTexture::CreateAsset(8, 8, 24);
    camera->SetTargetTexture(target);
    MakeQuad(Color32(255, 0, 0, 128), Vector3(), 4.0f, "Sprites/Default");
    harness->Step();
    const Color32 pixel = ReadTarget(target, 4, 4);
    EXPECT_NEAR(pixel.a, 128, 2);
    EXPECT_NEAR(pixel.r, 128, 2);
}

// Releasing frees the GPU side at once; the next use makes it anew and draws as before.
TEST_F(RenderTarget, RenderTexture_ReleaseFreesTheDeviceObjectsAndUseRemakesThem) {
    auto& device = static_cast<GLBackend&>(Graphics::Backend());
    Camera* camera = MakeCamera(Color(0, 0, 1, 1));
    RenderTexture* target = RenderTexture::CreateAsset(8, 8, 24);
    camera->SetTargetTexture(target);
    harness->Step();
    const int before = device.Resources().TargetCount();
    ASSERT_GE(before, 1);
    target->Release();
    EXPECT_FALSE(target->IsCreated());
    EXPECT_EQ(device.Resources().TargetCount(), before - 1) << "the framebuffer, texture and depth buffer are gone";
    harness->Step();
    EXPECT_EQ(device.Resources().TargetCount(), before);
    EXPECT_TRUE(Near(ReadTarget(target, 4, 4), kBlue));
}

// A texture that follows the screen takes each new screen size, made again on the device,
// and a camera drawing into it draws at that size and aspect: a square stays square. One
// that does not follow keeps its size.
TEST_F(RenderTarget, RenderTexture_FollowingTheScreenIsRemadeAtEachNewSize) {
    Camera* camera = MakeCamera(Color(0, 0, 1, 1));
    RenderTexture* target = RenderTexture::CreateAsset(8, 8, 24);
    RenderTexture* fixed = RenderTexture::CreateAsset(8, 8, 24);
    target->SetFollowsScreen(true);
    EXPECT_EQ(target->Width(), Screen::Width());
    EXPECT_EQ(target->Height(), Screen::Height());
    target->Create();
    camera->SetTargetTexture(target);
    MakeQuad(kRed, Vector3(), 1.0f);
    harness->Step();

    const std::uint32_t generation = target->Generation();
    Screen::SetSize(32, 16);
    EXPECT_EQ(target->Width(), 32);
    EXPECT_EQ(target->Height(), 16);
    EXPECT_TRUE(target->IsCreated()) << "a created texture is made again at once";
    EXPECT_GT(target->Generation(), generation);
    EXPECT_EQ(fixed->Width(), 8);
    EXPECT_EQ(camera->PixelWidth(), 32);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);

    harness->Step();
    // The unit square spans the middle eight pixels both ways of a 32 by 16 view of height 2.
    EXPECT_TRUE(Near(ReadTarget(target, 16, 8), kRed));
    EXPECT_TRUE(Near(ReadTarget(target, 12, 8), kRed));
    EXPECT_TRUE(Near(ReadTarget(target, 10, 8), kBlue));
    EXPECT_TRUE(Near(ReadTarget(target, 16, 3), kBlue));
    EXPECT_TRUE(Near(ReadTarget(target, 16, 12), kBlue));

    // No longer following: the next size change leaves it alone; a destroyed follower is skipped.
    target->SetFollowsScreen(false);
    RenderTexture* gone = RenderTexture::CreateAsset(8, 8, 0);
    gone->SetFollowsScreen(true);
    Object::DestroyImmediate(gone);
    Screen::SetSize(40, 40);
    EXPECT_EQ(target->Width(), 32);
}

// The depth buffer has the bits asked for: 16 alone, 24 with 8 of stencil, 32.
TEST_F(RenderTarget, RenderTexture_DepthBufferHasTheBitsAskedFor) {
    struct Case {
        int depth, depthBits, stencilBits;
    };
    for (const Case& c : {Case{16, 16, 0}, Case{24, 24, 8}, Case{32, 32, 0}}) {
        SCOPED_TRACE(c.depth);
        RenderTexture* target = RenderTexture::CreateAsset(4, 4, c.depth);
        Graphics::Backend().SetRenderTarget(target);
        GLint type = 0, depthBits = 0, stencilBits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        ASSERT_EQ(type, GL_RENDERBUFFER);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
        if (c.stencilBits)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                                  &stencilBits);
        EXPECT_EQ(depthBits, c.depthBits);
        EXPECT_EQ(stencilBits, c.stencilBits);
        Graphics::Backend().SetRenderTarget(nullptr);
    }
}

// A depth-format render texture keeps the camera's depth: sampled, it reads the depth in red
// (a quad halfway between the planes in the middle, the far plane elsewhere).
TEST_F(RenderTarget, RenderTexture_DepthFormatIsSampledAsDepth) {
    Camera* camera = MakeCamera(Color(0, 0, 0, 1));
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(21.0f);
    RenderTexture* depth = RenderTexture::CreateAsset(16, 16, 24, RenderTextureFormat::Depth);
    camera->SetTargetTexture(depth);
    MakeQuad(kRed, Vector3(0, 0, 1), 1.0f);  // 11 from the camera: halfway in an orthographic view
    harness->Step();
    camera->SetEnabled(false);
    RenderTexture* shown = RenderTexture::CreateAsset(16, 16, 0);
    Graphics::Blit(depth, shown);
    EXPECT_NEAR(ReadTarget(shown, 8, 8).r, 128, 3);
    EXPECT_EQ(ReadTarget(shown, 1, 1).r, 255);
}

// Anti-aliased targets draw with several samples a pixel and are resolved before they are
// read or sampled: a slanted edge gets in-between pixels; without anti-aliasing none.
TEST_F(RenderTarget, RenderTexture_AntiAliasingSmoothsEdgesAndResolvesBeforeUse) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (most < 4) GTEST_SKIP() << "the device has no 4x multisampling";
    auto inBetween = [](const std::vector<Color32>& pixels) {
        int count = 0;
        for (const Color32& p : pixels) count += p.r > 20 && p.r < 235;
        return count;
    };
    for (int samples : {1, 4}) {
        SCOPED_TRACE(samples);
        Restart();
        Camera* camera = MakeCamera(Color(0, 0, 0, 1));
        RenderTexture* target = RenderTexture::CreateAsset(32, 32, 24);
        target->SetAntiAliasing(samples);
        camera->SetTargetTexture(target);
        MeshRenderer* quad = MakeQuad(kRed, Vector3(), 1.2f);
        quad->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 30));
        harness->Step();
        // Read back directly, and sampled through a copy into a plain target.
        RenderTexture::SetActive(target);
        Texture2D read(32, 32);
        ASSERT_TRUE(Graphics::ReadPixels(read, Rect(0, 0, 32, 32), 0, 0));
        RenderTexture::SetActive(nullptr);
        RenderTexture* copy = RenderTexture::CreateAsset(32, 32, 0);
        Graphics::Blit(target, copy);
        RenderTexture::SetActive(copy);
        Texture2D sampled(32, 32);
        ASSERT_TRUE(Graphics::ReadPixels(sampled, Rect(0, 0, 32, 32), 0, 0));
        RenderTexture::SetActive(nullptr);
        EXPECT_TRUE(Near(Color32(read.GetPixel(16, 16)), kRed)) << "the middle is drawn";
        EXPECT_EQ(inBetween(read.GetPixels32()) > 0, samples > 1);
        EXPECT_EQ(inBetween(sampled.GetPixels32()), inBetween(read.GetPixels32())) << "sampling sees the resolved image";
    }
}

// GL errors in development builds are logged with the asset they concern: a render
// texture larger than the device's largest names itself.
TEST_F(RenderTarget, GLErrors_AreLoggedWithTheAssetsName) {
    TestSupport::ScopedDebugBuild debugBuild(true);  // the device is checked in development builds
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    Camera* camera = MakeCamera(Color(0, 0, 1, 1));
    RenderTexture* huge = RenderTexture::CreateAsset(largest + 1, 4, 24);
    huge->SetName("Huge Target");
    camera->SetTargetTexture(huge);
    LogCapture log;
    harness->Step();
    EXPECT_TRUE(log.Contains("GL error GL_INVALID_VALUE after setting up render texture \"Huge Target\""));
}

// A texture beyond the device's largest size is uploaded scaled down, with a warning once,
// instead of drawing black.
TEST_F(RenderTarget, Texture_LargerThanTheDeviceAllowsIsDrawnScaledDown) {
    GLResources::SetTextureSizeLimit(16);
    auto* texture = CreateAsset<Texture2D>(64, 8);
    texture->SetName("Wide Picture");
    texture->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, x < 32 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
    texture->Apply();
    MakeCamera(Color(0, 0, 0, 1));
    MeshRenderer* quad = MakeQuad(Color32(255, 255, 255, 255), Vector3(), 2.0f, "Unlit/Texture");
    quad->SharedMaterial()->SetMainTexture(texture);
    LogCapture log;
    harness->Step();
    harness->Step();
    GLResources::SetTextureSizeLimit(0);
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << "warned once";
    EXPECT_TRUE(log.Contains("\"Wide Picture\" is 64x8, more than this device's largest texture (16); it is drawn scaled down to 16x2"));
    EXPECT_TRUE(Near(Pixel(8, 32), kRed));
    EXPECT_TRUE(Near(Pixel(56, 32), kBlue));
}

// Losing the device loses every GPU object, but the assets keep what is needed to make them
// again: the scene draws the same after the device is dropped and a new one is made, and
// after the device forgets its objects as on a context reset.
TEST_F(RenderTarget, Device_RemadeDrawsTheSameScene) {
    MakeCamera(Color(0, 0, 0, 1));
    // A camera before it fills a render texture with green; it draws no objects.
    Camera* filler = MakeCamera(Color(0, 1, 0, 1), 1.0f, "Filler");
    filler->SetDepth(-1);
    filler->SetCullingMask(0);
    RenderTexture* filled = RenderTexture::CreateAsset(8, 8, 0);
    filler->SetTargetTexture(filled);
    // Left half: a red | blue texture; right half: the render texture.
    auto* picture = CreateAsset<Texture2D>(2, 1);
    picture->SetFilterMode(FilterMode::Point);
    picture->SetPixel(0, 0, Color(1, 0, 0, 1));
    picture->SetPixel(1, 0, Color(0, 0, 1, 1));
    picture->Apply();
    MakeQuad(Color32(255, 255, 255, 255), Vector3(-0.5f, 0, 0), 1.0f, "Unlit/Texture")->SharedMaterial()->SetMainTexture(picture);
    MakeQuad(Color32(255, 255, 255, 255), Vector3(0.5f, 0, 0), 1.0f, "Unlit/Texture")->SharedMaterial()->SetMainTexture(filled);
    auto expectScene = [] {
        EXPECT_TRUE(Near(Pixel(8, 32), kRed));
        EXPECT_TRUE(Near(Pixel(24, 32), kBlue));
        EXPECT_TRUE(Near(Pixel(48, 32), kGreen));
        EXPECT_TRUE(Near(Pixel(48, 60), kBlack));
    };
    harness->Step();
    {
        SCOPED_TRACE("first device");
        expectScene();
    }
    Graphics::SetBackend(RenderBackend::CreateOffscreen(kSize, kSize));
    harness->Step();
    {
        SCOPED_TRACE("a new device");
        expectScene();
    }
    auto& device = static_cast<GLBackend&>(Graphics::Backend());
    device.RecreateDeviceObjects();
    EXPECT_EQ(device.Resources().MeshCount(), 0);
    EXPECT_EQ(device.Programs().Count(), 0);
    harness->Step();
    {
        SCOPED_TRACE("device objects made again");
        expectScene();
    }
}

} // namespace
} // namespace RenderTest
