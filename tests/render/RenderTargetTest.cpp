// What ends up in images: screenshots as the player sees them, alpha in render textures,
// and the GPU side of render textures (release, depth, anti-aliasing).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "RenderFixture.h"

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

} // namespace
} // namespace RenderTest
