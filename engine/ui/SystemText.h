// The engine's own text on a canvas: a UTF-8 string drawn from a dynamic font's glyph atlas,
// broken into lines at spaces to fit its rect's width, for what the engine draws by itself
// (the system popup and toasts) where the game's text labels are out of reach.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/Font.h"
#include "engine/render/Graphic.h"

namespace Engine {

// Where each line sits across the rect.
enum class SystemTextAlignment { Left, Center, Right };

// A text element; lines run down from the top of its rect.
class SystemText : public Graphic {
public:
    Engine::Font* Font() const { return _font.Get(); }
    // Draws with the font's atlas and material; null draws nothing.
    void SetFont(Engine::Font* font);
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    // Pixel size of the glyphs (at least 1).
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle Style() const { return _style; }
    void SetStyle(FontStyle style);
    SystemTextAlignment Alignment() const { return _alignment; }
    void SetAlignment(SystemTextAlignment alignment);

    // Distance between baselines at the current size.
    float LineHeight() const;
    // The size the text takes when its lines may be at most `maxWidth` wide (0: no limit,
    // lines break at line feeds only): the widest line and the lines' total height.
    Vector2 Measure(float maxWidth);

    Object* MainTexture() const override;

protected:
    void PopulateMesh(VertexLists& lists, const Rect& rect) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One laid-out line: code points [begin, end) of _codepoints and its width.
    struct Line {
        std::size_t begin = 0, end = 0;
        float width = 0;
    };

    // Breaks the text into _lines for `maxWidth`; requests the glyphs first.
    void Layout(float maxWidth);
    float Advance(char32_t character) const;
    void OnFontRebuilt(Engine::Font* font);

    Ref<Engine::Font> _font;
    std::string _text;
    std::u32string _codepoints;
    std::vector<Line> _lines;
    int _fontSize = 32;
    FontStyle _style = FontStyle::Normal;
    SystemTextAlignment _alignment = SystemTextAlignment::Left;
};

} // namespace Engine
