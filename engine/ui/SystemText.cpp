/*
 * Lays a string out in lines and turns it into one quad per visible glyph. Setters only store a
 * value and mark the mesh dirty; Layout does the work, called afresh by Measure with the caller's
 * limit and by PopulateMesh with the rect's width. Both share the scratch lists of code points and
 * lines, so these hold just the latest call's result.
 */
#include "engine/ui/SystemText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace Engine {

void SystemText::SetFont(Engine::Font* font) {
    if (font == _font.Get()) return;
    _font.Reset(font);
    // The material belongs to the font's atlas and has to change with it.
    SetMaterial(font ? font->Material() : nullptr);
    SetVerticesDirty();
}

void SystemText::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    SetVerticesDirty();
}

void SystemText::SetFontSize(int size) {
    // Clamped before comparing, so asking for 0 twice marks the mesh dirty at most once.
    size = std::max(1, size);
    if (size == _fontSize) return;
    _fontSize = size;
    SetVerticesDirty();
}

void SystemText::SetStyle(FontStyle style) {
    if (style == _style) return;
    _style = style;
    SetVerticesDirty();
}

void SystemText::SetAlignment(SystemTextAlignment alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    SetVerticesDirty();
}

float SystemText::LineHeight() const {
    const Engine::Font* font = _font.Get();
    if (!font || font->FontSize() <= 0) return 0.0f;
    // Scales the font's own line height to the text size: 40 at font size 32 becomes 60 at text
    // size 48.
    return std::round(static_cast<float>(font->LineHeight()) * static_cast<float>(_fontSize) / static_cast<float>(font->FontSize()));
}

// Without a font or text there are no lines, and the result is zero both ways.
Vector2 SystemText::Measure(float maxWidth) {
    Layout(maxWidth);
    float width = 0.0f;
    for (const Line& line : _lines) width = std::max(width, line.width);
    return Vector2(width, LineHeight() * static_cast<float>(_lines.size()));
}

Object* SystemText::MainTexture() const {
    const Engine::Font* font = _font.Get();
    return font ? font->Texture() : nullptr;
}

void SystemText::OnEnable() {
    Graphic::OnEnable();
    Engine::Font::TextureRebuilt().Add(Delegate<void(Engine::Font*)>(this, &SystemText::OnFontRebuilt));
}

void SystemText::OnDisable() {
    Engine::Font::TextureRebuilt().Remove(Delegate<void(Engine::Font*)>(this, &SystemText::OnFontRebuilt));
}

void SystemText::OnFontRebuilt(Engine::Font* font) {
    // The glyphs moved in the atlas: their corners must be read again.
    if (font == _font.Get()) SetVerticesDirty();
}

// Needs a font and glyphs already requested, which Layout sees to. A missing glyph counts as 0
// wide, matching PopulateMesh, which skips it without moving the pen.
float SystemText::Advance(char32_t character) const {
    CharacterInfo info;
    if (!_font->GetCharacterInfo(character, info, _fontSize, _style)) return 0.0f;
    return static_cast<float>(info.advance);
}

void SystemText::Layout(float maxWidth) {
    _lines.clear();
    Engine::Font* font = _font.Get();
    if (!font || _text.empty()) return;
    font->RequestCharactersInTexture(_text, _fontSize, _style);
    Utf8::Decode(_text, _codepoints);

    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    Line line;
    std::size_t space = kNone; // the last space of the line being filled
    float beforeSpace = 0.0f, throughSpace = 0.0f;
    for (std::size_t i = 0; i < _codepoints.size(); ++i) {
        const char32_t character = _codepoints[i];
        if (character == U'\n') {
            line.end = i;
            _lines.push_back(line);
            line = Line{i + 1, i + 1, 0.0f};
            space = kNone;
            continue;
        }
        const float advance = Advance(character);
        // The last test leaves at least one character on each line; without it, a limit narrower
        // than a glyph would yield empty lines.
        if (maxWidth > 0.0f && line.width + advance > maxWidth && i > line.begin) {
            // With advances of 10 and a limit of 50, "ab cde" overflows at "e": the line "ab"
            // closes with width 20, and "cd" moves down with 50 - 30 = 20.
            if (space != kNone) { // break at the last space; the space itself is dropped
                _lines.push_back(Line{line.begin, space, beforeSpace});
                line = Line{space + 1, space + 1, line.width - throughSpace};
                space = kNone;
            }
            if (line.width + advance > maxWidth && i > line.begin) { // a word longer than the line
                line.end = i;
                _lines.push_back(line);
                line = Line{i, i, 0.0f};
            }
        }
        // Both widths are kept because the closed line ends before the space, and the next one
        // starts after it.
        if (character == U' ') {
            space = i;
            beforeSpace = line.width;
            throughSpace = line.width + advance;
        }
        line.width += advance;
    }
    // The rest always makes a line, so a text ending in a line feed gets an empty last one.
    line.end = _codepoints.size();
    _lines.push_back(line);
}

void SystemText::PopulateMesh(VertexLists& lists, const Rect& rect) {
    // Broken again here, as the lines may be left over from a Measure with another width.
    Layout(rect.width);
    Engine::Font* font = _font.Get();
    if (_lines.empty() || !font) return;
    const Color32 color(GetColor());
    const float scale = static_cast<float>(_fontSize) / static_cast<float>(std::max(1, font->FontSize()));
    const float lineHeight = LineHeight();
    // The first baseline lies one scaled ascent below the top: a rect from 100 to 160 with an
    // ascent of 48 gives 112.
    float baseline = std::round(rect.y + rect.height - static_cast<float>(font->Ascent()) * scale);
    for (const Line& line : _lines) {
        float pen = rect.x;
        // Rounded so that centring doesn't put glyphs on half pixels.
        if (_alignment == SystemTextAlignment::Center) pen += std::round((rect.width - line.width) * 0.5f);
        if (_alignment == SystemTextAlignment::Right) pen += rect.width - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            CharacterInfo info;
            if (!font->GetCharacterInfo(_codepoints[i], info, _fontSize, _style)) continue;
            // Glyphs without an area, such as a space, get no quad but still move the pen.
            if (info.GlyphWidth() > 0 && info.GlyphHeight() > 0) {
                const float x0 = pen + static_cast<float>(info.minX), x1 = pen + static_cast<float>(info.maxX);
                const float y0 = baseline + static_cast<float>(info.minY), y1 = baseline + static_cast<float>(info.maxY);
                const Vector3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
                // In the same order as the corners; changing one without the other would turn or
                // mirror the glyphs.
                const Vector2 uv[4] = {info.uvBottomLeft, info.uvTopLeft, info.uvTopRight, info.uvBottomRight};
                lists.AddQuad(corners, uv, color);
            }
            pen += static_cast<float>(info.advance);
        }
        baseline -= lineHeight;
    }
}

} // namespace Engine
