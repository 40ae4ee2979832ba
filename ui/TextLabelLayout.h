// How a text label turns its text into lines and its lines into glyph quads: line metrics
// from the font, word wrapping with its break rules and line limit, and the glyph mesh with
// outline and shadow copies. Pure functions over a glyph source, so they run without a
// scene (tests, benchmarks and fuzzing drive them directly); TextLabel calls them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Font.h"
#include "ui/TextLabelInfo.h"

// The enumerations of a text label; the values are the stored numbers.
struct TextLabelTypes {
    enum class ShaderVariant { Alpha = 0, AlphaScaleFX = 1, AlphaAriseScaleFX = 2, AlphaWaveFX = 3 };
    enum class HorizontalAlignment { Center = 0, Left = 1, Right = 2 };
    enum class VerticalAlignment { Center = 0, Top = 1, Bottom = 2 };
    enum class TextEffect { None = 0, Outline = 1, Shadow = 2, OutlineAndShadow = 3 };
    enum class RectBindMode { None = 0, FitIn = 1, DriveSize = 2, DownScale = 3 };
    // Work pending for the next view update; a bit set.
    enum DirtyFlags : std::uint8_t { None = 0, Mesh = 1, Material = 2, All = 3 };
};

// What the layout needs of a font at one size: its metrics and each character's glyph.
class TextGlyphSource {
public:
    virtual ~TextGlyphSource() = default;
    // The glyph of a character; false when the font has none for it (it then lays out as an
    // empty glyph with no advance).
    virtual bool Glyph(char32_t character, Engine::CharacterInfo& info) const = 0;
    // Distance between baselines and baseline to top, at the font's own size.
    virtual int LineHeight() const = 0;
    virtual int Ascent() const = 0;
    // The size at which LineHeight and Ascent are measured.
    virtual int OwnSize() const = 0;
};

// An engine font at a label's size, as a glyph source. The characters must have been
// requested from the font at that size.
class FontGlyphSource final : public TextGlyphSource {
public:
    FontGlyphSource(const Engine::Font& font, int size) : _font(font), _size(size) {}
    bool Glyph(char32_t character, Engine::CharacterInfo& info) const override {
        return _font.GetCharacterInfo(character, info, _size);
    }
    int LineHeight() const override { return _font.LineHeight(); }
    int Ascent() const override { return _font.Ascent(); }
    int OwnSize() const override { return _font.FontSize(); }

private:
    const Engine::Font& _font;
    int _size;
};

// The label values that shape its layout.
struct TextLayoutSettings {
    int fontSize = 24;
    int spacingX = 0;
    int spacingY = 0;
    int maxWidth = 0;   // 0: unbounded
    int maxHeight = 0;  // 0: no line limit
    bool breakDigits = true;
    // False for labels that shrink instead of wrapping: they break only at line feeds.
    bool breakOnWidth = true;
    TextLabelTypes::HorizontalAlignment horizontal = TextLabelTypes::HorizontalAlignment::Center;
    TextLabelTypes::VerticalAlignment vertical = TextLabelTypes::VerticalAlignment::Center;
    TextLabelTypes::TextEffect effect = TextLabelTypes::TextEffect::None;
    float outlineSize = 0.0f;
    Engine::Color outlineColor{1, 0, 0, 1};
    Engine::Vector2 shadowOffset{3, -3};
    Engine::Color shadowColor{0, 0, 0, 0.3f};
    Engine::Color color{0, 0, 0, 1};
};

// Vertical spacing of lines in font pixels.
struct TextLineMetrics {
    // Baseline to baseline: (line height / own size, truncated) x font size + spacing. Kept
    // wide so extreme sizes and spacings cannot overflow; may be 0 or negative.
    std::int64_t pitch = 0;
    // Ascent scaled from the font's own size to the label's.
    float ascentPart = 0.0f;
};

// The glyph mesh of one layout, in the mesh's stream order. Reused between rebuilds.
struct TextMeshData {
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Vector3> normals;
    std::vector<int> triangles;
    std::vector<Engine::Vector2> uvs;
    std::vector<Engine::Color> colors;
    // Width of the widest line and height of the block.
    Engine::Vector2 size;

    void Clear();
    int QuadCount() const { return static_cast<int>(positions.size() / 4); }
};

namespace TextLabelLayout {

// Copies per glyph for an effect (glyph included): None 1, Shadow 2, Outline 9, both 10.
int CopiesPerGlyph(TextLabelTypes::TextEffect effect);

TextLineMetrics LineMetrics(const TextGlyphSource& font, const TextLayoutSettings& settings);

// The most lines a wrapping may count against MaxHeight before it stops; the largest int
// when there is no limit (MaxHeight 0, or a pitch of 0 or less, which bounds nothing).
int LineLimit(const TextLineMetrics& metrics, const TextLayoutSettings& settings);

// Wraps the text into lines. None for an empty text or a negative MaxWidth or MaxHeight.
// Words break at spaces (not after a digit when breakDigits is set), over-long words are
// cut, line feeds always break, and at most LineLimit + 1 lines come back.
std::optional<TextLabelInfo> Wrap(std::u32string_view text, const TextGlyphSource& font, const TextLayoutSettings& settings);

// Width and height of a wrapping: the widest line, and the ascent plus a pitch per
// further line. (0, 0) without a wrapping.
Engine::Vector2 SizeOf(const TextLabelInfo* info, const TextLineMetrics& metrics);

// Lays the wrapped lines out as glyph quads: CopiesPerGlyph blocks of TotalCount quads
// each (shadow, eight outlines, glyph), every space leaving its slot at the end of each
// block zero. Without a wrapping the mesh is empty. Refuses (empty mesh, false) a text so
// long that its indices would not fit an int.
bool BuildMesh(const TextLabelInfo* info, const TextGlyphSource& font, const TextLayoutSettings& settings, TextMeshData& out);

// Writes quad `quad` of a glyph at pen `pen` (whose z is kept), shifted by the line
// offset: the glyph box widened by half a pixel on each side, its atlas corners, one
// colour, and normals holding the corner's direction from the quad centre in x, y and the
// character's index within its line in z.
void CreateRect(TextMeshData& mesh, const Engine::CharacterInfo& glyph, int quad, const Engine::Vector3& pen, float lineOffset,
                const Engine::Color& color, int indexInLine);

// Whether a code point is a decimal digit of the Basic Multilingual Plane, the digits that
// keep a following space from breaking a line.
bool IsDecimalDigit(char32_t c);

} // namespace TextLabelLayout
