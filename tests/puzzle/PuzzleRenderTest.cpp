// The flat puzzle drawn offscreen with its artwork shader: half of a 10 by 10 quad artwork
// filled while the completion wave runs out from a polygon of the unfilled half. Filled
// polygons show their colour, unfilled ones are not drawn, those behind the wave front show
// fully coloured and those on it flash towards white. The preview shader greys unfilled
// polygons instead of hiding them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "puzzle/Puzzle.h"
#include "render/RenderFixture.h"

namespace {

using namespace RenderTest;

constexpr int kPixels = 256;
constexpr int kCells = 10;
constexpr float kCell = 90.0f;
const Color kPolygon(0.2f, 0.4f, 0.9f, 1.0f);

// A 900 by 900 artwork of 10 by 10 quads in one colour, ids row by row from the bottom.
Mesh* QuadArtwork() {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) {
            const int base = static_cast<int>(vertices.size());
            const float id = static_cast<float>(y * kCells + x + 1);
            const float x0 = x * kCell, y0 = y * kCell;
            for (const Vector2& c : {Vector2(x0, y0), Vector2(x0 + kCell, y0), Vector2(x0, y0 + kCell), Vector2(x0 + kCell, y0 + kCell)}) {
                vertices.emplace_back(c.x, c.y, 0.0f);
                normals.emplace_back(id, 0.0f, 0.0f);
                uvs.emplace_back(c.x / 900.0f, c.y / 900.0f);
            }
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
        }
    Mesh* mesh = Mesh::Create("Artwork");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uvs));
    mesh->SetColors(std::vector<Color>(static_cast<std::size_t>(kCells * kCells * 4), kPolygon));
    return mesh;
}

class PuzzleRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        auto backend = RenderBackend::CreateOffscreen(kPixels, kPixels);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Graphics::SetBackend(std::move(backend));
        Camera* camera = MakeCamera(Color(0, 0, 0, 1), 450.0f);
        camera->GetTransform()->SetPosition(Vector3(450, 450, -10));
    }

    // A half-filled puzzle (rows 0 to 4) drawn with `materialPath`, its wave running from
    // polygon `source` for `frames` frames.
    Puzzle* HalfFilledWithWave(const std::string& materialPath, int source, int frames) {
        GameObject* go = GameObject::Create("Puzzle");
        go->AddComponent<MeshFilter>()->SetSharedMesh(QuadArtwork());
        go->AddComponent<MeshRenderer>();
        Puzzle* puzzle = go->AddComponent<Puzzle>();
        Material* material = Puzzle::InstantiateMaterial(materialPath);
        EXPECT_NE(material, nullptr);
        puzzle->SetMaterial(material);
        puzzle->Postprocess(Vector2(900, 900), {}, true);
        std::vector<float> progress(kCells * kCells, 0.0f);
        for (int k = 0; k < kCells * kCells / 2; ++k) progress[k] = 1.0f;
        puzzle->ApplyProgress(progress);
        harness->Step();
        puzzle->InvokeWave(source, {});
        harness->Step(frames);
        return puzzle;
    }

    // The pixel at the centre of cell (x, y).
    static Color32 CellPixel(int x, int y) {
        const float scale = kPixels / 900.0f;
        return Pixel(static_cast<int>((x + 0.5f) * kCell * scale), static_cast<int>((y + 0.5f) * kCell * scale));
    }

    // Keeps a picture for a person to look at when VELMORA_SHOTS names a folder.
    static void Keep(const std::string& name) {
        if (const char* folder = std::getenv("VELMORA_SHOTS")) WriteScreenshot(Graphics::Backend(), std::string(folder) + "/" + name + ".png");
    }
};

TEST_F(PuzzleRender, HalfFilledArtworkWithTheWaveUnderWay) {
    const int source = 7 * kCells + 5 + 1;  // cell (5, 7), in the unfilled half
    Puzzle* puzzle = HalfFilledWithWave("Materials/Artwork", source, 14);
    Keep("artwork_wave");
    const float radius = puzzle->WaveProgress();
    const Vector2 centre = puzzle->WaveSource();
    ASSERT_NEAR(radius, 14 * 0.85f / 60.0f * Puzzle::WAVE_MAX, 1.0f);
    ASSERT_EQ(centre, Vector2(495, 675));

    const Color32 colour = kPolygon;
    int behind = 0, front = 0, ahead = 0;
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) {
            const Color32 pixel = CellPixel(x, y);
            const bool filled = y < kCells / 2;
            const Vector2 c((x + 0.5f) * kCell, (y + 0.5f) * kCell);
            const float d = Vector2::Distance(c, centre);
            const std::string where = "cell " + std::to_string(x) + "," + std::to_string(y);
            if (d < radius - 80.0f) {
                ++behind;
                EXPECT_TRUE(Near(pixel, colour, 3)) << where << " behind the front shows its colour";
            } else if (d < radius + 60.0f && d > radius - 60.0f) {
                ++front;
                EXPECT_GT(pixel.r, colour.r + 20) << where << " flashes towards white";
                EXPECT_GT(pixel.g, colour.g + 20) << where;
            } else if (d > radius + 80.0f) {
                ++ahead;
                EXPECT_TRUE(Near(pixel, filled ? colour : kBlack, 3)) << where << (filled ? " filled" : " unfilled, not drawn");
            }
        }
    EXPECT_GT(behind, 0);
    EXPECT_GT(front, 4);
    EXPECT_GT(ahead, 40);
}

TEST_F(PuzzleRender, PreviewShaderGreysUnfilledPolygons) {
    Shader::SetGlobalFloat("_LightMode", 1.0f);
    HalfFilledWithWave("Materials/Puzzle", 1, 0);
    Keep("puzzle_light");
    const Color32 filled = CellPixel(8, 1);
    const Color32 unfilled = CellPixel(8, 8);
    EXPECT_TRUE(Near(filled, kPolygon, 3));
    // Grey: channels close together, and light in the light theme.
    EXPECT_LT(std::abs(unfilled.r - unfilled.b), 20);
    EXPECT_GT(unfilled.g, 140);

    Shader::SetGlobalFloat("_LightMode", 0.0f);
    harness->Step();
    Keep("puzzle_night");
    const Color32 night = CellPixel(8, 8);
    EXPECT_LT(night.g, 100) << "darker at night";
    EXPECT_TRUE(Near(CellPixel(8, 1), kPolygon, 3));
}

} // namespace
