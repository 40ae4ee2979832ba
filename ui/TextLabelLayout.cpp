#include "ui/TextLabelLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

using Types = TextLabelTypes;

void TextMeshData::Clear() {
    positions.clear();
    normals.clear();
    triangles.clear();
    uvs.clear();
    colors.clear();
    size = Engine::Vector2(0, 0);
}

namespace TextLabelLayout {

namespace {

constexpr char32_t kSpace = U' ';
constexpr char32_t kLineFeed = U'\n';

// One copy of a glyph: its offset from the pen and its colour.
struct Copy {
    Engine::Vector3 offset;
    Engine::Color color;
};

// The copies of every glyph in block order (the glyph itself last).
int Copies(const TextLayoutSettings& s, Copy (&copies)[10]) {
    int count = 0;
    const bool shadow = s.effect == Types::TextEffect::Shadow || s.effect == Types::TextEffect::OutlineAndShadow;
    const bool outline = s.effect == Types::TextEffect::Outline || s.effect == Types::TextEffect::OutlineAndShadow;
    if (shadow) copies[count++] = {Engine::Vector3(s.shadowOffset.x, s.shadowOffset.y, 2), s.shadowColor};
    if (outline) {
        const float o = s.outlineSize;
        const float offsets[8][2] = {{o, 0}, {0, o}, {-o, 0}, {0, -o}, {o, o}, {o, -o}, {-o, o}, {-o, -o}};
        for (const auto& xy : offsets) copies[count++] = {Engine::Vector3(xy[0], xy[1], 1), s.outlineColor};
    }
    copies[count++] = {Engine::Vector3(0, 0, 0), Engine::Color(s.color.r, s.color.g, s.color.b, 1.0f)};
    return count;
}

// The advance of a character plus the extra spacing, in floating point so that no
// spacing can overflow.
float Advance(const TextGlyphSource& font, char32_t c, float spacingX) {
    Engine::CharacterInfo info;
    if (!font.Glyph(c, info)) return spacingX;
    return static_cast<float>(info.advance) + spacingX;
}

} // namespace

int CopiesPerGlyph(Types::TextEffect effect) {
    switch (effect) {
    case Types::TextEffect::Shadow: return 2;
    case Types::TextEffect::Outline: return 9;
    case Types::TextEffect::OutlineAndShadow: return 10;
    default: return 1;
    }
}

TextLineMetrics LineMetrics(const TextGlyphSource& font, const TextLayoutSettings& settings) {
    // A font always reports a positive own size; a broken one counts as size 1 rather than
    // dividing by zero.
    const int ownSize = std::max(1, font.OwnSize());
    TextLineMetrics metrics;
    metrics.pitch = static_cast<std::int64_t>(font.LineHeight() / ownSize) * settings.fontSize + settings.spacingY;
    metrics.ascentPart = static_cast<float>(font.Ascent()) / static_cast<float>(ownSize) * static_cast<float>(settings.fontSize);
    return metrics;
}

int LineLimit(const TextLineMetrics& metrics, const TextLayoutSettings& settings) {
    if (settings.maxHeight < 1 || metrics.pitch <= 0) return INT_MAX;
    return static_cast<int>(settings.maxHeight / metrics.pitch);
}

std::optional<TextLabelInfo> Wrap(std::u32string_view text, const TextGlyphSource& font, const TextLayoutSettings& settings) {
    if (settings.maxWidth < 0 || settings.maxHeight < 0 || text.empty()) return std::nullopt;
    const int limit = LineLimit(LineMetrics(font, settings), settings);
    const float spacingX = static_cast<float>(settings.spacingX);
    const bool widthBounded = settings.breakOnWidth && settings.maxWidth >= 1;
    const double maxWidth = settings.maxWidth;

    TextLabelInfo info;
    std::u32string builder;
    bool lineEmpty = true;     // no word committed to the current line yet
    std::size_t wordStart = 0;
    float x = 0.0f;            // width of the current line so far
    float committed = 0.0f;    // x at the end of the last committed word
    int appended = 0;
    const auto word = [&](std::size_t end) { return text.substr(wordStart, end - wordStart); };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == kLineFeed) {
            if (!lineEmpty) builder.push_back(kSpace);
            if (i > wordStart) builder.append(word(i));
            info.Append(std::move(builder), x);
            if (++appended > limit) return info;
            builder.clear();
            lineEmpty = true;
            wordStart = i + 1;
            x = committed = 0.0f;
            continue;
        }
        const float advance = Advance(font, c, spacingX);
        if (c == kSpace && i > wordStart && !(settings.breakDigits && IsDecimalDigit(text[i - 1]))) {
            if (!lineEmpty) builder.push_back(kSpace);
            builder.append(word(i));
            lineEmpty = false;
            committed = x;
            wordStart = i + 1;
        }
        x += advance;
        if (!widthBounded || !(std::nearbyint(static_cast<double>(x)) > maxWidth)) continue;
        if (!lineEmpty) {
            // The uncommitted word moves to the next line; the scan resumes at its start,
            // which lies after the start of this line, so every restart makes progress.
            info.Append(std::move(builder), committed);
            if (++appended > limit) return info;
            builder.clear();
            lineEmpty = true;
            x = 0.0f;
            i = wordStart - 1;  // the loop's step lands on wordStart
            continue;
        }
        // One word longer than the line: cut it before the character that overflowed.
        info.Append(std::u32string(word(i)), x - advance);
        if (++appended > limit) return info;
        if (c == kSpace) {
            wordStart = i + 1;
            x = 0.0f;
        } else {
            wordStart = i;
            x = advance;
        }
    }
    if (wordStart < text.size()) {
        if (!lineEmpty) builder.push_back(kSpace);
        builder.append(text.substr(wordStart));
    }
    info.Append(std::move(builder), x);
    return info;
}

Engine::Vector2 SizeOf(const TextLabelInfo* info, const TextLineMetrics& metrics) {
    if (!info) return Engine::Vector2(0, 0);
    const float height = metrics.ascentPart + static_cast<float>(info->LineCount() - 1) * static_cast<float>(metrics.pitch);
    return Engine::Vector2(info->MaxLength(), height);
}

void CreateRect(TextMeshData& mesh, const Engine::CharacterInfo& glyph, int quad, const Engine::Vector3& pen, float lineOffset,
                const Engine::Color& color, int indexInLine) {
    const std::size_t v = static_cast<std::size_t>(quad) * 4;
    const float left = static_cast<float>(glyph.minX) + lineOffset - 0.5f + pen.x;
    const float right = static_cast<float>(glyph.maxX) + lineOffset + 0.5f + pen.x;
    const float top = static_cast<float>(glyph.maxY) + 0.5f + pen.y;
    const float bottom = static_cast<float>(glyph.minY) - 0.5f + pen.y;
    mesh.positions[v] = Engine::Vector3(left, top, pen.z);
    mesh.positions[v + 1] = Engine::Vector3(right, top, pen.z);
    mesh.positions[v + 2] = Engine::Vector3(right, bottom, pen.z);
    mesh.positions[v + 3] = Engine::Vector3(left, bottom, pen.z);

    // Each corner lies half the widened box away from the centre in x and y, so its unit
    // direction follows from the box alone, exactly, wherever the pen stands.
    const float width = static_cast<float>(glyph.maxX) - static_cast<float>(glyph.minX) + 1.0f;
    const float height = static_cast<float>(glyph.maxY) - static_cast<float>(glyph.minY) + 1.0f;
    const float length = std::sqrt(width * width + height * height);
    const float dx = length > 0.0f ? width / length : 0.0f, dy = length > 0.0f ? height / length : 0.0f;
    const float z = static_cast<float>(indexInLine);
    mesh.normals[v] = Engine::Vector3(-dx, dy, z);
    mesh.normals[v + 1] = Engine::Vector3(dx, dy, z);
    mesh.normals[v + 2] = Engine::Vector3(dx, -dy, z);
    mesh.normals[v + 3] = Engine::Vector3(-dx, -dy, z);
    mesh.colors[v] = mesh.colors[v + 1] = mesh.colors[v + 2] = mesh.colors[v + 3] = color;
    mesh.uvs[v] = glyph.uvTopLeft;
    mesh.uvs[v + 1] = glyph.uvTopRight;
    mesh.uvs[v + 2] = glyph.uvBottomRight;
    mesh.uvs[v + 3] = glyph.uvBottomLeft;

    const int first = quad * 4;
    int* t = mesh.triangles.data() + static_cast<std::size_t>(quad) * 6;
    t[0] = first;
    t[1] = first + 1;
    t[2] = first + 2;
    t[3] = first;
    t[4] = first + 2;
    t[5] = first + 3;
}

bool BuildMesh(const TextLabelInfo* info, const TextGlyphSource& font, const TextLayoutSettings& settings, TextMeshData& out) {
    if (!info) {
        out.Clear();
        return true;
    }
    const TextLineMetrics metrics = LineMetrics(font, settings);
    Copy copies[10];
    const int copyCount = Copies(settings, copies);
    const std::size_t total = info->TotalCount();
    const std::size_t quads = total * static_cast<std::size_t>(copyCount);
    if (total > static_cast<std::size_t>(INT_MAX) / 6 / static_cast<std::size_t>(copyCount)) {
        out.Clear();
        return false;
    }

    // Every glyph slot is written whole below and the spare slots are zeroed after, so the
    // storage of the last rebuild is reused without clearing it first.
    out.positions.resize(quads * 4);
    out.normals.resize(quads * 4);
    out.colors.resize(quads * 4);
    out.uvs.resize(quads * 4);
    out.triangles.resize(quads * 6);

    const float pitch = static_cast<float>(metrics.pitch);
    const float lines = static_cast<float>(info->LineCount());
    float y = 0.0f;
    switch (settings.vertical) {
    case Types::VerticalAlignment::Top: y = (lines - 1) * pitch; break;
    case Types::VerticalAlignment::Bottom: y = -metrics.ascentPart; break;
    default: y = (lines - 1) * pitch * 0.5f - metrics.ascentPart * 0.5f; break;
    }

    const float spacingX = static_cast<float>(settings.spacingX);
    int glyphNumber = 0;
    Engine::CharacterInfo glyph;
    for (int line = 0; line < info->LineCount(); ++line) {
        const std::u32string& text = info->Lines()[static_cast<std::size_t>(line)];
        const float width = info->Length()[static_cast<std::size_t>(line)];
        const float offset = settings.horizontal == Types::HorizontalAlignment::Center  ? -0.5f * width
                             : settings.horizontal == Types::HorizontalAlignment::Right ? -width
                                                                                         : 0.0f;
        float penX = 0.0f;
        for (std::size_t index = 0; index < text.size(); ++index) {
            const char32_t c = text[index];
            if (!font.Glyph(c, glyph)) glyph = Engine::CharacterInfo{};
            if (c != kSpace) {
                for (int k = 0; k < copyCount; ++k) {
                    const Engine::Vector3 pen(penX + copies[k].offset.x, y + copies[k].offset.y, copies[k].offset.z);
                    const int quad = static_cast<int>(static_cast<std::size_t>(k) * total) + glyphNumber;
                    CreateRect(out, glyph, quad, pen, offset, copies[k].color, static_cast<int>(index));
                }
                ++glyphNumber;
            }
            penX += static_cast<float>(glyph.advance) + spacingX;
        }
        y -= pitch;
    }
    // The slots of the spaces, at the end of each block, draw nothing.
    for (int k = 0; k < copyCount; ++k) {
        const std::size_t first = static_cast<std::size_t>(k) * total + static_cast<std::size_t>(glyphNumber);
        const std::size_t last = static_cast<std::size_t>(k + 1) * total;
        std::fill(out.positions.begin() + static_cast<std::ptrdiff_t>(first * 4), out.positions.begin() + static_cast<std::ptrdiff_t>(last * 4),
                  Engine::Vector3(0, 0, 0));
        std::fill(out.normals.begin() + static_cast<std::ptrdiff_t>(first * 4), out.normals.begin() + static_cast<std::ptrdiff_t>(last * 4),
                  Engine::Vector3(0, 0, 0));
        std::fill(out.colors.begin() + static_cast<std::ptrdiff_t>(first * 4), out.colors.begin() + static_cast<std::ptrdiff_t>(last * 4),
                  Engine::Color(0, 0, 0, 0));
        std::fill(out.uvs.begin() + static_cast<std::ptrdiff_t>(first * 4), out.uvs.begin() + static_cast<std::ptrdiff_t>(last * 4),
                  Engine::Vector2(0, 0));
        std::fill(out.triangles.begin() + static_cast<std::ptrdiff_t>(first * 6), out.triangles.begin() + static_cast<std::ptrdiff_t>(last * 6), 0);
    }
    out.size = SizeOf(info, metrics);
    return true;
}

bool IsDecimalDigit(char32_t c) {
    if (c < 0x80) return c >= U'0' && c <= U'9';
    // The first digit (zero) of every run of ten decimal digits in the Basic Multilingual
    // Plane. Digits beyond it are pairs of UTF-16 units and never counted as digits.
    static constexpr char32_t kZeros[] = {0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66,
                                          0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810,
                                          0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0,
                                          0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};
    const auto* it = std::upper_bound(std::begin(kZeros), std::end(kZeros), c);
    return it != std::begin(kZeros) && c - *(it - 1) < 10;
}

} // namespace TextLabelLayout
