// The photo import's preview drawn offscreen: a generated puzzle of a picture covers the
// whole square in the picture's colours (dark where the picture is dark, light where it is
// light), whatever the winding of its triangles, and "_Filled" below 1 leaves out the
// triangles numbered above its share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "artworks/photo/GeometryHelper.h"
#include "artworks/photo/PhotoImportPage.h"
#include "artworks/photo/PuzzleGenerator.h"
#include "engine/render/Screenshot.h"
#include "puzzle/Puzzle.h"
#include "render/RenderFixture.h"

namespace {

using namespace RenderTest;

constexpr int kPixels = 256;
constexpr int kSide = 300;
const Color32 kBackground(255, 0, 255, 255);

// A 300 x 300 picture: a mid-grey field with a black disc in the lower left quarter and a
// white square in the upper right one.
PhotoImport::PictureData Picture() {
    PhotoImport::PictureData picture;
    picture.Width = picture.Height = kSide;
    picture.LOD = 0.5f;
    picture.Colors.assign(static_cast<std::size_t>(kSide * kSide), Color32(128, 128, 128, 255));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x - 75), dy = static_cast<float>(y - 75);
            Color32& c = picture.Colors[static_cast<std::size_t>(y * kSide + x)];
            if (dx * dx + dy * dy < 50.0f * 50.0f) c = Color32(0, 0, 0, 255);
            if (x > 180 && x < 280 && y > 180 && y < 280) c = Color32(255, 255, 255, 255);
        }
    return picture;
}

class PhotoPreviewRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        auto backend = RenderBackend::CreateOffscreen(kPixels, kPixels);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Graphics::SetBackend(std::move(backend));
        MakeCamera(Color(1, 0, 1, 1), PhotoImportPage::PREVIEW_SIZE * 0.5f);
    }

    // The preview of the picture as the page shows it, with "_Filled" at `filled`.
    void Draw(float filled) {
        PhotoImport::PictureData picture = Picture();
        PhotoImport::PuzzleMeshData data;
        ASSERT_TRUE(PhotoImport::PuzzleGenerator::GenerateMeshAsync(picture, data));
        Mesh* mesh = Mesh::Create("Preview");
        PhotoImport::PuzzleGenerator::ApplyMeshData(*mesh, data);
        GeometryHelper::RescaleMesh(*mesh, PhotoImportPage::PREVIEW_SIZE);
        Material* material = Puzzle::InstantiateMaterial(PhotoImportPage::PREVIEW_MATERIAL);
        ASSERT_NE(material, nullptr);
        material->SetFloat(PhotoImportPage::FILLED, filled);
        material->SetFloat(PhotoImportPage::NUMBER_OF_POLYGONS, static_cast<float>(mesh->VertexCount() / 3));
        MakeRenderer(mesh, material, Vector3());
        harness->Step();
    }

    // The pixel over picture pixel (x, y).
    static Color32 Over(int x, int y) {
        const float scale = static_cast<float>(kPixels) / static_cast<float>(kSide);
        return Pixel(static_cast<int>((static_cast<float>(x) + 0.5f) * scale), static_cast<int>((static_cast<float>(y) + 0.5f) * scale));
    }

    static void Keep(const std::string& name) {
        if (const char* folder = std::getenv("VELMORA_SHOTS")) WriteScreenshot(Graphics::Backend(), std::string(folder) + "/" + name + ".png");
    }
};

TEST_F(PhotoPreviewRender, WholePuzzleCoversTheSquareInThePicturesColours) {
    Draw(1.0f);
    Keep("photo_preview");
    int background = 0;
    for (int y = 2; y < kPixels - 2; y += 3)
        for (int x = 2; x < kPixels - 2; x += 3)
            if (Near(Pixel(x, y), kBackground, 0)) ++background;
    EXPECT_EQ(background, 0) << "every triangle is drawn, either winding";

    const Color32 disc = Over(75, 75), square = Over(230, 230), field = Over(150, 40);
    EXPECT_LT(disc.r + disc.g + disc.b, 3 * 60);
    EXPECT_GT(square.r + square.g + square.b, 3 * 200);
    EXPECT_GT(field.g, disc.g + 40);
    EXPECT_LT(field.g, square.g - 40);
}

TEST_F(PhotoPreviewRender, PartlyFilledLeavesOutTheLaterTriangles) {
    Draw(0.5f);
    Keep("photo_preview_half");
    int background = 0, samples = 0;
    for (int y = 2; y < kPixels - 2; y += 3)
        for (int x = 2; x < kPixels - 2; x += 3, ++samples)
            if (Near(Pixel(x, y), kBackground, 0)) ++background;
    EXPECT_GT(background, samples / 5);
    EXPECT_LT(background, samples * 4 / 5);
}

} // namespace
