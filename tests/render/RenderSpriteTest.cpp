// Sprites: collections read from an atlas picture and a JSON index, nine-slice geometry,
// and sprite renderers drawing their part of the atlas.
#include <gtest/gtest.h>

#include <fstream>

#include "RenderFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"

namespace RenderTest {
namespace {

// A 4 x 4 atlas: the top half red, the bottom half blue (rows counted from the bottom).
std::vector<std::uint8_t> AtlasPicture() {
    Texture2D picture(4, 4);
    std::vector<Color32> pixels(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels[y * 4 + x] = y >= 2 ? kRed : kBlue;
    // Row 0 of the pixels is the bottom one, while a PNG stores its top row first. The red half,
    // rows 2 and 3, therefore comes first in the encoded picture.
    picture.SetPixels32(pixels);
    return picture.EncodeToPNG();
}

// Two of the four frames can be used. "turned" is rotated, and "beyond" reaches column and row 5
// of a 4 by 4 picture. "bottom" gives no pivot or border, so it also covers the defaults.
constexpr const char* kIndex = R"({
  "pixelsPerUnit": 4,
  "frames": {
    "top":    {"frame": {"x": 0, "y": 0, "w": 4, "h": 2}, "pivot": {"x": 0, "y": 1}, "border": {"left": 1, "bottom": 0, "right": 1, "top": 0}},
    "bottom": {"frame": {"x": 0, "y": 2, "w": 4, "h": 2}},
    "turned": {"frame": {"x": 0, "y": 0, "w": 2, "h": 2}, "rotated": true},
    "beyond": {"frame": {"x": 3, "y": 3, "w": 2, "h": 2}}
  }
})";

class RenderSprite : public RenderFixture {
protected:
    // Load is given the path of the index alone, so the picture is written beside it under the
    // same base name. Both streams are temporaries that close at the end of their statements,
    // before the load begins.
    SpriteCollection* LoadFromDisk() {
        const auto folder = harness->DataFolder();
        std::ofstream(folder / "ui.json") << kIndex;
        const auto picture = AtlasPicture();
        std::ofstream(folder / "ui.png", std::ios::binary).write(reinterpret_cast<const char*>(picture.data()), picture.size());
        return SpriteCollection::Load((folder / "ui.json").string());
    }
};

TEST_F(RenderSprite, Collection_ReadsFramesCountedFromThePictureTop) {
    LogCapture log;
    SpriteCollection* collection = LoadFromDisk();
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->Count(), 2);
    EXPECT_EQ(log.Count(LogType::Warning), 2u) << "the rotated and the outlying frame are skipped";
    Sprite* top = collection->GetSprite("top");
    Sprite* bottom = collection->GetSprite("bottom");
    ASSERT_TRUE(top && bottom);
    // Frames count y from the top and textures from the bottom, so y becomes 4 - 0 - 2 = 2 here
    // and 4 - 2 - 2 = 0 for the other frame.
    EXPECT_EQ(top->Rect(), Rect(0, 2, 4, 2)) << "the picture's top rows are the texture's upper rows";
    EXPECT_EQ(bottom->Rect(), Rect(0, 0, 4, 2));
    EXPECT_EQ(top->NormalizedPivot(), Vector2(0, 1));
    // The normalized pivot (0, 1) times the frame's size of 4 by 2 gives (0, 2) in pixels from the
    // frame's lower left corner.
    EXPECT_EQ(top->Pivot(), Vector2(0, 2));
    EXPECT_EQ(top->Border(), Vector4(1, 0, 1, 0));
    EXPECT_FLOAT_EQ(top->PixelsPerUnit(), 4.0f);
    EXPECT_EQ(top->UVRect(), Rect(0, 0.5f, 1, 0.5f));
    EXPECT_EQ(top->Texture(), collection->Texture());
    EXPECT_EQ(Color32(top->Texture()->GetPixel(0, 3)), kRed);
    EXPECT_EQ(collection->GetSprite("turned"), nullptr);
}

TEST_F(RenderSprite, Collection_MissingOrBrokenInputIsRefused) {
    LogCapture log;
    EXPECT_EQ(SpriteCollection::Load("Velmora/NoSuchAtlas"), nullptr);
    // Here the picture is good and the index broken; the junk case below is the reverse, so each
    // input is refused on its own account.
    EXPECT_EQ(SpriteCollection::LoadFromMemory("broken", "{ not json", AtlasPicture()), nullptr);
    const std::uint8_t junk[4] = {1, 2, 3, 4};
    EXPECT_EQ(SpriteCollection::LoadFromMemory("junk", kIndex, junk), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 3u + 1u) << "the undecodable picture reports itself too";
}

TEST_F(RenderSprite, Sliced_KeepsBordersAndShrinksThemWhenTooWide) {
    VertexLists lists;
    SpriteGeometry::Sliced(lists, Rect(0, 0, 10, 6), Vector4(2, 1, 3, 1), Rect(0, 0, 1, 1), Vector4(0.2f, 0.1f, 0.3f, 0.1f),
                           kRed);
    // The list has four vertices for each quad. In a quad, index 2 is the corner opposite index 0,
    // so those two give its extent.
    ASSERT_EQ(lists.positions.size(), 36u) << "nine quads";
    // The bottom-left corner quad keeps the border size.
    EXPECT_EQ(lists.positions[0], Vector3(0, 0, 0));
    EXPECT_EQ(lists.positions[2], Vector3(2, 1, 0));
    EXPECT_EQ(lists.uvs[2], Vector2(0.2f, 0.1f));
    // The top-right corner quad ends at the rect's corner.
    EXPECT_EQ(lists.positions[35 - 3], Vector3(7, 5, 0));
    // The last quad starts at index 32. Its near corner is (10 - 3, 6 - 1) = (7, 5), and index 34
    // is its far corner.
    EXPECT_EQ(lists.positions[35 - 1], Vector3(10, 6, 0));

    // The lists are emptied first, so the counts and indices below belong to the second call
    // alone.
    lists.Clear();
    SpriteGeometry::Sliced(lists, Rect(0, 0, 2, 6), Vector4(2, 1, 2, 1), Rect(0, 0, 1, 1), Vector4(), kRed, false);
    // Borders of 4 in a width of 2 shrink to 1 each; the centre column vanishes.
    EXPECT_EQ(lists.positions.size(), 6u * 4u);
    // The side borders are scaled by 2 / 4, from 2 to 1. The bottom and top borders add up to 2 in
    // a height of 6, so they fit and stay at 1.
    EXPECT_EQ(lists.positions[2], Vector3(1, 1, 0));
}

TEST_F(RenderSprite, Renderer_DrawsItsPartOfTheAtlas) {
    // This fixture's other tests need no pixels, so the test makes its own device and sets it
    // before anything is drawn.
    auto backend = RenderBackend::CreateOffscreen(64, 64);
    ASSERT_NE(backend, nullptr);
    Graphics::SetBackend(std::move(backend));
    SpriteCollection* collection = LoadFromDisk();
    ASSERT_NE(collection, nullptr);
    // Point filtering keeps texels from mixing where the red and blue halves meet, so the colours
    // read back are exact.
    collection->Texture()->SetFilterMode(FilterMode::Point);
    MakeCamera(Color::Black());
    // "bottom" is 4 x 2 pixels at 4 per unit: one unit wide, half a unit high, centred.
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(collection->GetSprite("bottom"));
    harness->Step();
    EXPECT_TRUE(Near(Center(), kBlue));
    // Half a unit is 16 pixels, so the sprite fills rows 24 to 39 and row 44 is background.
    EXPECT_TRUE(Near(Pixel(32, 32 + 12), kBlack)) << "half a unit high: a quarter of the view from the middle";
    sprite->SetSprite(collection->GetSprite("top"));
    sprite->SetColor(Color(0.5f, 1, 1, 1));
    // Unflipped, the sprite would hang below its pivot, in rows 16 to 31. The flip mirrors it
    // about the pivot into rows 32 to 47, so row 36 is now covered and row 28 is not.
    sprite->SetFlipY(true);
    harness->Step();
    // Pivot at the top left, flipped in y: the sprite hangs from the centre upwards.
    EXPECT_TRUE(Near(Pixel(40, 36), Color32(128, 0, 0, 255))) << "red at half strength through the tint";
    EXPECT_TRUE(Near(Pixel(40, 28), kBlack));
    EXPECT_EQ(Graphics::Stats().drawn, 1);
}

TEST_F(RenderSprite, Renderer_SlicedSizeSetsTheBounds) {
    // 8 pixels at 8 per unit make the sprite 1 by 1 unit, which is the size the bounds have before
    // slicing.
    Texture2D texture(8, 8);
    Sprite* sprite = Sprite::Create(&texture, Rect(0, 0, 8, 8), Vector2(0.5f, 0.5f), 8, Vector4(2, 2, 2, 2));
    auto* renderer = GameObject::Create("Panel")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    EXPECT_EQ(renderer->Bounds().Size(), Vector3(1, 1, 0));
    // The draw mode makes the set size count: the bounds then follow the 3 by 2 units asked for
    // instead of the sprite's own pixels.
    renderer->SetDrawMode(SpriteDrawMode::Sliced);
    renderer->SetSize(Vector2(3, 2));
    EXPECT_EQ(renderer->Bounds().Size(), Vector3(3, 2, 0));
    EXPECT_EQ(renderer->SharedMaterial(), SpriteRenderer::DefaultMaterial());
}

} // namespace
} // namespace RenderTest
