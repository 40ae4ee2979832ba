// Label text layout over a font of fixed metrics: line pitch and ascent, word wrapping with
// its break rules and line limit, the glyph mesh's blocks of copies, and pitches of 0 or less.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "ui/TextLabelLayout.h"

namespace {

using Types = TextLabelTypes;

// Every character advances `advance` pixels and has an 8 x 10 box on the baseline; its atlas
// corners encode the character so tests can tell glyphs apart.
class FixedFont final : public TextGlyphSource {
public:
    FixedFont(int lineHeight = 40, int ascent = 30, int ownSize = 32) : _lineHeight(lineHeight), _ascent(ascent), _ownSize(ownSize) {}
    bool Glyph(char32_t c, Engine::CharacterInfo& info) const override {
        info = Engine::CharacterInfo{};
        info.index = c;
        info.advance = advance;
        info.minX = 0, info.maxX = 8, info.minY = 0, info.maxY = 10;
        const float u = static_cast<float>(c);
        info.uvBottomLeft = {u, 0}, info.uvBottomRight = {u + 0.5f, 0}, info.uvTopLeft = {u, 1}, info.uvTopRight = {u + 0.5f, 1};
        return true;
    }
    int LineHeight() const override { return _lineHeight; }
    int Ascent() const override { return _ascent; }
    int OwnSize() const override { return _ownSize; }
    int advance = 10;

private:
    int _lineHeight, _ascent, _ownSize;
};

std::vector<std::string> Lines(const std::optional<TextLabelInfo>& info) { return info ? info->String() : std::vector<std::string>{}; }

TEST(TextLabelLayout, Metrics_PitchAscentStartAndSizeOfTheWorkedExample) {
    FixedFont font(40, 30, 32);
    TextLayoutSettings settings;
    settings.fontSize = 24;
    settings.spacingY = 4;
    const TextLineMetrics metrics = TextLabelLayout::LineMetrics(font, settings);
    EXPECT_EQ(metrics.pitch, 28);
    EXPECT_FLOAT_EQ(metrics.ascentPart, 22.5f);

    // Three centred lines: the first baseline at 16.75, then one pitch lower each.
    auto info = TextLabelLayout::Wrap(U"a\nb\nc", font, settings);
    ASSERT_TRUE(info);
    TextMeshData mesh;
    ASSERT_TRUE(TextLabelLayout::BuildMesh(&*info, font, settings, mesh));
    for (int line = 0; line < 3; ++line) {
        // Quad `line` is the glyph of that line; its bottom corner lies at the baseline - 0.5.
        EXPECT_FLOAT_EQ(mesh.positions[static_cast<std::size_t>(line) * 4 + 3].y, 16.75f - 28.0f * static_cast<float>(line) - 0.5f);
    }
    EXPECT_FLOAT_EQ(mesh.size.y, 78.5f);
    EXPECT_FLOAT_EQ(mesh.size.x, 10.0f);
}

TEST(TextLabelLayout, Wrap_BreakRules) {
    struct Case {
        const char* what;
        std::string text;
        int maxWidth;
        bool breakDigits;
        std::vector<std::string> lines;
        std::vector<float> widths;
    };
    const Case cases[] = {
        {"words at 45", "aaa bbb cc", 45, true, {"aaa", "bbb", "cc"}, {30, 30, 20}},
        {"the space after bbb overflows 75", "aaa bbb cc", 75, true, {"aaa bbb", "cc"}, {70, 20}},
        {"unbounded splits at line feeds only", "aaa bbb\ncc dd", 0, true, {"aaa bbb", "cc dd"}, {70, 50}},
        {"a digit group moves whole", "ab 1 000", 75, true, {"ab", "1 000"}, {20, 50}},
        {"digit groups break when allowed", "ab 1 000", 75, false, {"ab 1", "000"}, {40, 30}},
        {"over-long word is cut where it overflows", "abcdefgh", 35, true, {"abc", "def", "gh"}, {30, 30, 20}},
        {"glyph wider than the line gives an empty line first", "ab", 5, true, {"", "a", "b"}, {0, 10, 10}},
        {"trailing line feed gives an empty last line", "ab\n", 0, true, {"ab", ""}, {20, 0}},
        {"a second space starts the next word", "a  b", 0, true, {"a  b"}, {40}},
        {"line ended by a line feed keeps its trailing space", "ab \ncd", 0, true, {"ab ", "cd"}, {30, 20}},
        {"a carriage return is an ordinary character", "a\rb", 0, true, {"a\rb"}, {30}},
        {"code points, not bytes, are counted", "\xC3\xA9\xC3\xA9\xC3\xA9 \xF0\x9F\x98\x80", 45, true,
         {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xF0\x9F\x98\x80"}, {30, 10}},
    };
    FixedFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayoutSettings settings;
        settings.maxWidth = c.maxWidth;
        settings.breakDigits = c.breakDigits;
        const auto info = TextLabelLayout::Wrap(Engine::Utf8::Decode(c.text), font, settings);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->String(), c.lines);
        EXPECT_EQ(info->Length(), c.widths);
    }
}

TEST(TextLabelLayout, Wrap_LineLimitShrinkModeAndRefusals) {
    FixedFont font(40, 30, 32);  // pitch = font size 24
    TextLayoutSettings settings;
    settings.maxWidth = 25;
    settings.maxHeight = 10;  // below one pitch: L = 0, one line
    EXPECT_EQ(Lines(TextLabelLayout::Wrap(U"aa bb cc dd", font, settings)), (std::vector<std::string>{"aa"}));
    settings.maxHeight = 50;  // L = 2: at most three lines, the rest dropped
    EXPECT_EQ(Lines(TextLabelLayout::Wrap(U"aa bb cc dd", font, settings)), (std::vector<std::string>{"aa", "bb", "cc"}));
    settings.maxHeight = 0;
    settings.breakOnWidth = false;  // shrinking labels break at line feeds only
    EXPECT_EQ(Lines(TextLabelLayout::Wrap(U"aa bb\ncc dd", font, settings)), (std::vector<std::string>{"aa bb", "cc dd"}));

    EXPECT_FALSE(TextLabelLayout::Wrap(U"", font, settings));
    settings.maxWidth = -1;
    EXPECT_FALSE(TextLabelLayout::Wrap(U"a", font, settings));
    settings.maxWidth = 0;
    settings.maxHeight = -1;
    EXPECT_FALSE(TextLabelLayout::Wrap(U"a", font, settings));
}

// A pitch of 0 or less bounds no lines (no division by zero), and the layout still ends.
TEST(TextLabelLayout, Wrap_PitchOfZeroOrLessMeansNoLineLimit) {
    struct Case {
        const char* what;
        int lineHeight, ownSize, spacingY;
    };
    const Case cases[] = {
        {"line height below the font's size", 20, 32, 0},
        {"spacing cancelling the size", 40, 32, -24},
        {"negative pitch", 40, 32, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedFont font(c.lineHeight, 30, c.ownSize);
        TextLayoutSettings settings;
        settings.spacingY = c.spacingY;
        settings.maxWidth = 25;
        settings.maxHeight = 100;
        EXPECT_EQ(TextLabelLayout::LineLimit(TextLabelLayout::LineMetrics(font, settings), settings), INT_MAX);
        const auto info = TextLabelLayout::Wrap(U"aa bb cc dd ee", font, settings);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->LineCount(), 5);
        TextMeshData mesh;
        ASSERT_TRUE(TextLabelLayout::BuildMesh(&*info, font, settings, mesh));
        for (const auto& p : mesh.positions) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // A broken font reporting own size 0 is measured as size 1 instead of dividing by zero.
    EXPECT_EQ(TextLabelLayout::LineMetrics(FixedFont(40, 30, 0), TextLayoutSettings{}).pitch, 40 * 24);
}

TEST(TextLabelLayout, Mesh_QuadCountsAndBlockOrderPerEffect) {
    struct Case {
        Types::TextEffect effect;
        int copies;
    };
    const Case cases[] = {{Types::TextEffect::None, 1}, {Types::TextEffect::Shadow, 2}, {Types::TextEffect::Outline, 9},
                          {Types::TextEffect::OutlineAndShadow, 10}};
    FixedFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        TextLayoutSettings settings;
        settings.effect = c.effect;
        settings.outlineSize = 2;
        settings.horizontal = Types::HorizontalAlignment::Left;
        settings.color = Engine::Color(0.2f, 0.4f, 0.6f, 0.5f);
        const auto info = TextLabelLayout::Wrap(U"a b", font, settings);
        ASSERT_TRUE(info);
        ASSERT_EQ(info->TotalCount(), 3u);
        TextMeshData mesh;
        ASSERT_TRUE(TextLabelLayout::BuildMesh(&*info, font, settings, mesh));
        ASSERT_EQ(mesh.QuadCount(), c.copies * 3);
        ASSERT_EQ(mesh.triangles.size(), static_cast<std::size_t>(c.copies) * 18);
        for (int block = 0; block < c.copies; ++block) {
            // The last slot of every block (the space's) stays zero.
            const std::size_t spare = static_cast<std::size_t>(block * 3 + 2) * 4;
            for (std::size_t v = spare; v < spare + 4; ++v) EXPECT_EQ(mesh.positions[v], Engine::Vector3(0, 0, 0));
        }
        // The glyph of b is the second slot of the last block, drawn over its copies: z 0,
        // full-alpha text colour, b's atlas corners, index 2 in its line.
        const std::size_t b = static_cast<std::size_t>((c.copies - 1) * 3 + 1) * 4;
        EXPECT_FLOAT_EQ(mesh.positions[b].x, 20.0f - 0.5f);
        EXPECT_FLOAT_EQ(mesh.positions[b].z, 0.0f);
        EXPECT_EQ(mesh.colors[b], Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
        EXPECT_EQ(mesh.uvs[b], Engine::Vector2(static_cast<float>(U'b'), 1));
        EXPECT_FLOAT_EQ(mesh.normals[b].z, 2.0f);
        // The top-left corner points up and to the left, as a unit direction.
        EXPECT_LT(mesh.normals[b].x, 0.0f);
        EXPECT_GT(mesh.normals[b].y, 0.0f);
        EXPECT_NEAR(std::hypot(mesh.normals[b].x, mesh.normals[b].y), 1.0f, 1e-5f);
        for (int index : mesh.triangles) ASSERT_LT(index, static_cast<int>(mesh.positions.size()));
    }
}

TEST(TextLabelLayout, Mesh_CopyOffsetsDepthsAndColours) {
    FixedFont font;
    TextLayoutSettings settings;
    settings.effect = Types::TextEffect::OutlineAndShadow;
    settings.horizontal = Types::HorizontalAlignment::Left;
    settings.vertical = Types::VerticalAlignment::Top;  // one line: baseline on the origin
    settings.outlineSize = 2;
    settings.shadowOffset = {3, -3};
    const auto info = TextLabelLayout::Wrap(U"a", font, settings);
    TextMeshData mesh;
    ASSERT_TRUE(TextLabelLayout::BuildMesh(&*info, font, settings, mesh));
    // Bottom-left corner of each copy: (minX - 0.5, minY - 0.5) plus the copy's offset.
    const Engine::Vector3 expected[10] = {{3, -3, 2},  {2, 0, 1},  {0, 2, 1},  {-2, 0, 1},  {0, -2, 1},
                                          {2, 2, 1},   {2, -2, 1}, {-2, 2, 1}, {-2, -2, 1}, {0, 0, 0}};
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const Engine::Vector3 corner = mesh.positions[static_cast<std::size_t>(k) * 4 + 3];
        EXPECT_FLOAT_EQ(corner.x, expected[k].x - 0.5f);
        EXPECT_FLOAT_EQ(corner.y, expected[k].y - 0.5f);
        EXPECT_FLOAT_EQ(corner.z, expected[k].z);
        const Engine::Color colour = mesh.colors[static_cast<std::size_t>(k) * 4];
        EXPECT_EQ(colour, k == 0 ? settings.shadowColor : k < 9 ? settings.outlineColor : Engine::Color(0, 0, 0, 1));
    }

    settings.vertical = Types::VerticalAlignment::Bottom;  // the top of the ascent on the origin
    ASSERT_TRUE(TextLabelLayout::BuildMesh(&*info, font, settings, mesh));
    EXPECT_FLOAT_EQ(mesh.positions[9 * 4 + 3].y, -22.5f - 0.5f);
    settings.horizontal = Types::HorizontalAlignment::Right;  // the line ends on the origin
    ASSERT_TRUE(TextLabelLayout::BuildMesh(&*info, font, settings, mesh));
    EXPECT_FLOAT_EQ(mesh.positions[9 * 4 + 3].x, -10.0f - 0.5f);

    ASSERT_TRUE(TextLabelLayout::BuildMesh(nullptr, font, settings, mesh));
    EXPECT_TRUE(mesh.positions.empty());
    EXPECT_EQ(mesh.size, Engine::Vector2(0, 0));
}

TEST(TextLabelLayout, IsDecimalDigit_CountsBasicPlaneDigitsOnly) {
    for (char32_t c : {U'0', U'9', char32_t(0x0660), char32_t(0x0669), char32_t(0x0966), char32_t(0xFF19)}) EXPECT_TRUE(TextLabelLayout::IsDecimalDigit(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'a', U'/', U':', char32_t(0x066A), char32_t(0xFF1A), char32_t(0x1D7CE), char32_t(0x00B2)})
        EXPECT_FALSE(TextLabelLayout::IsDecimalDigit(c)) << static_cast<unsigned>(c);
}

} // namespace
