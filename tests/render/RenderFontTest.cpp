// Dynamic fonts: glyph metrics and atlas coordinates, atlas growth and rebuilds with their
// event, styles and UTF-8, and drawing glyphs from the atlas.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/AssetLocator.h"

namespace RenderTest {
namespace {

// Fonts with small atlases so growth is cheap to reach; the sizes are put back afterwards.
class RenderFont : public RenderFixture {
protected:
    // The base fixture is set up first, then the counter is zeroed and a handler is added to the
    // static rebuild event. The handler captures this, so it has to be gone before the fixture
    // object is.
    void SetUp() override {
        RenderFixture::SetUp();
        rebuilds = 0;
        // Keyed with the fixture's own pointer, which lets TearDown name this handler again
        // without having kept the delegate.
        Font::TextureRebuilt() += Event<Font*>::DelegateType::Keyed(this, [this](Font* font) {
            ++rebuilds;
            lastRebuilt = font;
        });
    }
    void TearDown() override {
        // Removal goes by the key: the lambda here is empty and differs from the one added in
        // SetUp, while the pointer is the same.
        Font::TextureRebuilt() -= Event<Font*>::DelegateType::Keyed(this, [](Font*) {});
        // Both sizes are static and outlive the test, so a test that shrank them to 64 would
        // otherwise pass its small atlas on to the next one.
        Font::SetInitialAtlasSize(256);
        Font::SetMaxAtlasSize(4096);
        RenderFixture::TearDown();
    }
    // The size is set before loading so that the new font's atlas starts with it. Loading goes by
    // file instead of Font::Load, which answers one shared font per path.
    static Font* Fresh(int initialAtlas) {
        Font::SetInitialAtlasSize(initialAtlas);
        return Font::LoadFromFile(RegularFontFile());
    }
    // PT Sans Regular, as the build places it among the generated assets.
    static std::string RegularFontFile() {
        // The first resource folder that holds the file wins. If none does, the result is an empty
        // string, which Fresh hands to the loader as it is.
        for (const std::string& folder : AssetLocator::Folders("Resources")) {
            const std::string file = folder + "/Fonts/PT_Sans-Regular.ttf";
            if (std::filesystem::is_regular_file(file)) return file;
        }
        return {};
    }
    // The atlas alpha under a point given in texture coordinates.
    static int AlphaAt(const Font& font, const Vector2& uv) {
        // A coordinate is scaled by the atlas size and cut down to a whole texel: 0.5 in an atlas
        // 256 wide is column 128. A coordinate of exactly 1 would give the column past the last,
        // so callers stay inside the glyph's box.
        const Texture2D& atlas = *font.Texture();
        return Color32(atlas.GetPixel(static_cast<int>(uv.x * atlas.Width()), static_cast<int>(uv.y * atlas.Height()))).a;
    }
    // The summed atlas alpha over a glyph's box.
    static int Coverage(const Font& font, const CharacterInfo& info) {
        const Texture2D& atlas = *font.Texture();
        int sum = 0;
        // The box is half open, from the bottom left texel up to but without the top and right
        // edges. A glyph without an area sums to 0, and so would one whose corners were stored
        // flipped, as the loops would not run.
        for (int y = static_cast<int>(info.uvBottomLeft.y * atlas.Height()); y < static_cast<int>(info.uvTopLeft.y * atlas.Height()); ++y)
            for (int x = static_cast<int>(info.uvBottomLeft.x * atlas.Width()); x < static_cast<int>(info.uvBottomRight.x * atlas.Width()); ++x)
                sum += Color32(atlas.GetPixel(x, y)).a;
        return sum;
    }

    // Counts the rebuild events of every font since SetUp; lastRebuilt tells which font raised the
    // latest.
    int rebuilds = 0;
    Font* lastRebuilt = nullptr;
};

TEST_F(RenderFont, Load_FindsTheGameFontsWithSensibleMetrics) {
    for (const char* path : {"Fonts/PT_Sans-Regular", "Fonts/PT_Sans-Bold"}) {
        SCOPED_TRACE(path);
        Font* font = Font::Load(path);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->IsValid());
        EXPECT_EQ(Font::Load(path), font) << "loaded once per runtime";
        // Loose limits that hold for any ordinary text font: at size 32, for example, a line would
        // have to be between 33 and 63 high, with the ascent a part of it.
        EXPECT_GT(font->LineHeight(), font->FontSize());
        EXPECT_LT(font->LineHeight(), 2 * font->FontSize());
        EXPECT_GT(font->Ascent(), 0);
        EXPECT_LT(font->Ascent(), font->LineHeight());
        // The material must hold the very texture the font fills, or text drawn with it would show
        // another atlas.
        EXPECT_EQ(font->Material()->MainTexture(), font->Texture());
    }
}

TEST_F(RenderFont, Glyphs_HaveMetricsAndCoverTheirAtlasArea) {
    // The stem check further down divides by 256, so it relies on this atlas size and on the
    // request not making the atlas grow.
    Font* font = Fresh(256);
    CharacterInfo info;
    EXPECT_FALSE(font->GetCharacterInfo('H', info, 32)) << "not requested yet";
    font->RequestCharactersInTexture("Hello, world", 32);
    ASSERT_TRUE(font->GetCharacterInfo('H', info, 32));
    EXPECT_GT(info.advance, 10);
    EXPECT_GT(info.maxY, 15);
    EXPECT_GE(info.minY, -1);
    EXPECT_GT(info.GlyphWidth(), 10);
    EXPECT_GT(info.uvTopLeft.y, info.uvBottomLeft.y) << "the atlas is not stored flipped";
    EXPECT_GT(info.uvBottomRight.x, info.uvBottomLeft.x);
    // The sample lies one and a half texels right of the box's left edge and halfway up. For a box
    // starting at column 10 that is 11.5, cut to column 11, which skips the softened edge column.
    EXPECT_GT(AlphaAt(*font, info.uvBottomLeft + Vector2(1.5f / 256, (info.uvTopLeft.y - info.uvBottomLeft.y) * 0.5f)), 128)
        << "the left stem of H lies at the left of its box";
    CharacterInfo comma;
    ASSERT_TRUE(font->GetCharacterInfo(',', comma, 32));
    EXPECT_LT(comma.minY, 0) << "a comma reaches below the baseline";
    CharacterInfo space;
    // A space still needs an entry, as its advance moves the text on, but it has no box to draw.
    ASSERT_TRUE(font->GetCharacterInfo(' ', space, 32));
    EXPECT_GT(space.advance, 0);
    EXPECT_EQ(space.GlyphWidth(), 0);
    EXPECT_FALSE(font->GetCharacterInfo('H', info, 20)) << "another size is another glyph";
}

TEST_F(RenderFont, Styles_AndUtf8_AreGlyphsOfTheirOwn) {
    Font* font = Fresh(256);
    font->RequestCharactersInTexture("W", 40);
    font->RequestCharactersInTexture("W", 40, FontStyle::Bold);
    // The request takes UTF-8 bytes while lookups take a code point: the first letter is the two
    // bytes D0 96 in the string and U+0416 in the lookup below.
    font->RequestCharactersInTexture("Жизнь", 40);
    CharacterInfo normal, bold, cyrillic;
    // Looked up only after all three requests, so the plain W must have survived the bold one of
    // the same size.
    ASSERT_TRUE(font->GetCharacterInfo('W', normal, 40));
    ASSERT_TRUE(font->GetCharacterInfo('W', bold, 40, FontStyle::Bold));
    EXPECT_GT(bold.GlyphWidth(), normal.GlyphWidth());
    EXPECT_TRUE(font->HasCharacter(U'Ж'));
    ASSERT_TRUE(font->GetCharacterInfo(U'Ж', cyrillic, 40));
    EXPECT_GT(cyrillic.GlyphWidth(), 0);
}

TEST_F(RenderFont, Atlas_GrowsKeepingGlyphsAndRaisesTheEvent) {
    // An atlas of 64 by 64 has 4096 texels. The 62 characters requested later would get about 66
    // each, roughly 8 by 8, far too little at size 24, so growth is certain.
    Font* font = Fresh(64);
    font->RequestCharactersInTexture("A", 24);
    CharacterInfo before;
    ASSERT_TRUE(font->GetCharacterInfo('A', before, 24));
    EXPECT_EQ(rebuilds, 0);
    font->RequestCharactersInTexture("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 24);
    EXPECT_GE(rebuilds, 1);
    EXPECT_EQ(lastRebuilt, font);
    // The area is compared, not one side, so the test does not care in which direction the atlas
    // grows.
    EXPECT_GT(font->Texture()->Width() * font->Texture()->Height(), 64 * 64);
    CharacterInfo after;
    ASSERT_TRUE(font->GetCharacterInfo('A', after, 24));
    // Coordinates are fractions of the atlas: texel 32 is 0.5 at a width of 64 but 0.25 at 128.
    // Anyone who keeps them across a rebuild has to ask again.
    EXPECT_NE(after.uvTopRight, before.uvTopRight) << "coordinates move with the atlas size";
    // The threshold equals twenty fully opaque texels, so an entry pointing at an empty area after
    // the move would fail.
    EXPECT_GT(Coverage(*font, after), 255 * 20) << "the glyph's pixels moved along with the atlas";

    const int count = rebuilds;
    font->RequestCharactersInTexture("ABC", 24);
    EXPECT_EQ(rebuilds, count) << "glyphs already there cost no rebuild";
}

TEST_F(RenderFont, Atlas_FullAtTheLargestSizeStartsAgainWithTheCurrentRequest) {
    // The largest size equals the initial one, so a full atlas cannot grow and has to be started
    // again.
    Font::SetMaxAtlasSize(64);
    Font* font = Fresh(64);
    // The capital Q is missing from the string below, so nothing requests it a second time and it
    // can show whether old glyphs are dropped.
    font->RequestCharactersInTexture("Q", 16);
    // One character per request until the small atlas overflows.
    char last = 0;
    for (char c : std::string("ABCDEFGHIJKLMNOPRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")) {
        font->RequestCharactersInTexture(std::string(1, c), 16);
        // Stopping at the first rebuild matters: the character in hand is then the whole current
        // request, the one that must be present afterwards.
        if (rebuilds > 0) {
            last = c;
            break;
        }
    }
    ASSERT_NE(last, 0) << "the atlas never filled up";
    EXPECT_EQ(font->Texture()->Width(), 64);
    CharacterInfo info;
    EXPECT_TRUE(font->GetCharacterInfo(last, info, 16));
    EXPECT_GT(Coverage(*font, info), 0);
    EXPECT_FALSE(font->GetCharacterInfo('Q', info, 16)) << "glyphs of earlier requests were dropped";
}

TEST_F(RenderFont, Glyph_DrawsFromTheAtlasThroughTheFontMaterial) {
    auto backend = RenderBackend::CreateOffscreen(64, 64);
    ASSERT_NE(backend, nullptr);
    // The fixture's usual null device draws nothing, so a drawing backend has to be in place
    // before the font, the mesh and the frame.
    Graphics::SetBackend(std::move(backend));
    Font* font = Fresh(256);
    font->RequestCharactersInTexture("T", 60);
    CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo('T', info, 60));
    MakeCamera(Color::Black());
    // One quad over the whole view showing the glyph: its stem runs down the middle, the
    // lower corners stay empty.
    Mesh* mesh = Mesh::Create("Glyph");
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    // The coordinates follow the order of the vertices: bottom left, top left, top right, bottom
    // right. Another order would turn or mirror the letter and move its stem.
    mesh->SetUv({info.uvBottomLeft, info.uvTopLeft, info.uvTopRight, info.uvBottomRight});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    MakeRenderer(mesh, font->Material(), Vector3());
    harness->Step();
    Color32 stem, corner;
    // A null target selects the offscreen screen itself, so the reads see the finished frame.
    Graphics::Backend().SetRenderTarget(nullptr);
    // Rows count from the bottom, so row 20 of 64 lies below the crossbar of the T, where only the
    // stem is lit.
    Graphics::Backend().ReadPixels(32, 20, 1, 1, &stem);
    Graphics::Backend().ReadPixels(2, 2, 1, 1, &corner);
    EXPECT_GT(stem.r, 200);
    EXPECT_EQ(corner.r, 0);
}

// The atlas has one CPU copy, the texture's; a new glyph sends only its own block to the
// GPU, and after single glyphs, a growth and more glyphs the GPU's atlas matches it.
TEST_F(RenderFont, Atlas_NewGlyphsGoUpAsTheirOwnBlocks) {
    auto backend = RenderBackend::CreateOffscreen(64, 64);
    ASSERT_NE(backend, nullptr);
    Graphics::SetBackend(std::move(backend));
    Font* font = Fresh(64);
    // This pointer is kept through the growth below, so the font must resize this texture and not
    // replace it.
    Texture2D* atlas = font->Texture();
    // The GPU's atlas, drawn texel for texel into a target of its size and read back.
    auto matchesTheGpu = [atlas] {
        const int width = atlas->Width(), height = atlas->Height();
        RenderTexture* shown = RenderTexture::CreateAsset(width, height, 0);
        // Drawing the atlas is also what sends pending changes to the GPU. The blit leaves its
        // target active, and the read below takes its pixels from there.
        Graphics::Blit(atlas, shown);
        Texture2D read(width, height);
        EXPECT_TRUE(Graphics::ReadPixels(read, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0));
        RenderTexture::SetActive(nullptr);
        int different = 0;
        // Only alpha is compared, as that is where the glyph coverage lies; each differing texel
        // adds one.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) different += Color32(read.GetPixel(x, y)).a != Color32(atlas->GetPixel(x, y)).a;
        return different == 0;
    };

    font->RequestCharactersInTexture("A", 16);
    EXPECT_TRUE(matchesTheGpu());
    // Holds only because the comparison above has drawn the atlas. It also gives the next request
    // a clean state, so the block found there belongs to B alone.
    EXPECT_FALSE(atlas->WholeChanged()) << "the upload is acknowledged";

    font->RequestCharactersInTexture("B", 16);
    CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo('B', info, 16));
    EXPECT_FALSE(atlas->WholeChanged());
    ASSERT_EQ(atlas->ChangedBlocks().size(), 1u);
    EXPECT_EQ(atlas->ChangedBlocks()[0].width, info.GlyphWidth());
    EXPECT_EQ(atlas->ChangedBlocks()[0].height, info.GlyphHeight());
    // Half a texel is added before cutting because the coordinate went through a division: 16.9999
    // has to count as column 17.
    EXPECT_EQ(atlas->ChangedBlocks()[0].x, static_cast<int>(info.uvBottomLeft.x * atlas->Width() + 0.5f));
    EXPECT_TRUE(matchesTheGpu());

    const int before = atlas->Width() * atlas->Height();
    font->RequestCharactersInTexture("CDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 16);
    ASSERT_GT(atlas->Width() * atlas->Height(), before) << "the atlas grew";
    EXPECT_TRUE(matchesTheGpu());
    font->RequestCharactersInTexture("0123456789", 16);
    // The digits come after the growth, so this covers blocks written into the enlarged atlas.
    EXPECT_TRUE(matchesTheGpu());
}

} // namespace
} // namespace RenderTest
