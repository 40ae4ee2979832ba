// Texture layouts on the device: RGB565 and ARGB32 textures draw the colours their pixels
// hold, after a whole upload, a block upload and an upload scaled down to the device's limit.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/GLResources.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"

namespace RenderTest {
namespace {

using RenderTextureFormat = OffscreenFixture;

// Four columns across the screen, the last half transparent (which RGB565 cannot hold).
const Color32 COLUMNS[] = {Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255), Color32(200, 100, 50, 128)};

// A 4 x 1 texture of the columns in `format`, drawn over the whole screen with point sampling.
Texture2D* DrawColumns(TextureFormat format) {
    auto* texture = CreateAsset<Texture2D>(4, 1, format);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixels32(COLUMNS);
    texture->Apply();
    return texture;
}

// The screen colour in the middle of column `i` of 4.
Color32 Column(int i, int size) {
    Color32 pixel;
    Graphics::Backend().SetRenderTarget(nullptr);
    Graphics::Backend().ReadPixels(size * (2 * i + 1) / 8, size / 2, 1, 1, &pixel);
    return pixel;
}

TEST_F(RenderTextureFormat, Rgb565AndArgb32DrawTheirColours) {
    for (TextureFormat format : {TextureFormat::RGB565, TextureFormat::ARGB32}) {
        SCOPED_TRACE(static_cast<int>(format));
        Restart();
        MakeCamera(Color(0.5f, 0.5f, 0.5f, 1));
        Texture2D* texture = DrawColumns(format);
        Material* material = MakeQuad(Color32(255, 255, 255, 255), Vector3(), 2.0f, "Unlit/Texture")->SharedMaterial();
        material->SetMainTexture(texture);
        harness->Step();
        const std::vector<Color32> held = texture->GetPixels32();
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(Column(i, kSize), held[static_cast<std::size_t>(i)])) << "column " << i;
        if (format == TextureFormat::RGB565) {
            EXPECT_TRUE(Near(held[3], Color32(197, 101, 49, 255), 0)) << "565 keeps 5, 6 and 5 bits";
            WriteScreenshot(Graphics::Backend(), "/tmp/velmora-rgb565-columns.png");
        }

        // One pixel changed and sent up as a block.
        texture->SetPixel(1, 0, Color(1, 1, 1, 1));
        texture->ApplyBlock(1, 0, 1, 1);
        harness->Step();
        EXPECT_TRUE(Near(Column(1, kSize), Color32(255, 255, 255, 255)));
        EXPECT_TRUE(Near(Column(2, kSize), COLUMNS[2]));

        // Above the device's largest size the texture goes up scaled down, in its colours.
        GLResources::SetTextureSizeLimit(2);
        Texture2D* wide = CreateAsset<Texture2D>(8, 2, format);
        wide->SetFilterMode(FilterMode::Point);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x) wide->SetPixel(x, y, x < 4 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
        wide->Apply();
        material->SetMainTexture(wide);
        harness->Step();
        GLResources::SetTextureSizeLimit(0);
        EXPECT_TRUE(Near(Column(0, kSize), kRed));
        EXPECT_TRUE(Near(Column(3, kSize), kBlue));
    }
}

} // namespace
} // namespace RenderTest
