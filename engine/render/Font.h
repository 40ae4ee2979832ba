// Dynamic fonts over FreeType: glyphs are rasterised on request, at any size and style, into
// one shared glyph atlas per font (an alpha texture, the font material's main texture, which
// holds the only CPU copy of the glyphs). A new glyph sends only its own block to the GPU.
// When the atlas must grow or be rebuilt, every glyph's atlas coordinates change and
// Font::TextureRebuilt is raised so text can lay itself out again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Material;
class Texture2D;

// Synthesised styles of a face; the numbers are the original engine's.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// One glyph at one size and style, in pixels relative to the pen on the baseline.
struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Corners of the glyph in the atlas; the atlas is not flipped, so top has the larger v.
    Vector2 uvBottomLeft, uvBottomRight, uvTopLeft, uvTopRight;

    int GlyphWidth() const { return maxX - minX; }
    int GlyphHeight() const { return maxY - minY; }
};

// A scalable font with its glyph atlas; an asset object.
class Font : public Object {
public:
    // A font from the bytes of a TrueType or OpenType file; `fontSize` is the size its line
    // height and ascent are measured at. An unreadable file gives a font without glyphs
    // (IsValid() false) and an error line.
    Font(std::string name, std::vector<std::uint8_t> data, int fontSize = 16);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font at a resource path without extension ("Fonts/PT_Sans-Regular"), looked up as
    // .ttf or .otf under the build's generated resources, the source tree's assets/Resources
    // and the added folders. Loaded once per runtime and owned by it; null with an error
    // line when missing.
    static Font* Load(const std::string& path);
    // A font read from a file, owned by the current runtime; null with an error when unreadable.
    static Font* LoadFromFile(const std::string& file, int fontSize = 16);
    static void AddSearchPath(const std::string& folder);

    bool IsValid() const;
    int FontSize() const { return _fontSize; }
    // Distance between baselines and from the baseline to the top, at FontSize().
    int LineHeight() const { return _lineHeight; }
    int Ascent() const { return _ascent; }

    // Makes sure every character of the UTF-8 text has its glyph in the atlas at `size`
    // (0: FontSize()) and `style`. Allocates nothing once the glyphs are there. May grow or
    // rebuild the atlas, which raises TextureRebuilt.
    void RequestCharactersInTexture(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal);
    // The glyph of a requested character; false (info untouched) when it was never requested
    // at that size and style or was dropped by a rebuild.
    bool GetCharacterInfo(char32_t character, CharacterInfo& info, int size = 0, FontStyle style = FontStyle::Normal) const;
    // Grows whenever glyphs are dropped (the atlas started again), so a caller that requested
    // a text at some revision knows its glyphs are still there while the revision holds.
    std::uint64_t GlyphRevision() const { return _glyphRevision; }
    // Whether the face has a glyph of its own for the character.
    bool HasCharacter(char32_t character) const;

    // The atlas and the material that draws with it ("GUI/Text").
    Texture2D* Texture() const { return _atlas.get(); }
    Engine::Material* Material() const { return _material.get(); }

    // Raised with the font whenever a font's atlas grew or was rebuilt.
    static Event<Font*>& TextureRebuilt();

    // Largest atlas side; when full at this size the atlas starts again with only the
    // characters being requested. 4096 unless changed (tests use small atlases).
    static int MaxAtlasSize();
    static void SetMaxAtlasSize(int size);
    // The atlas size a new font starts with (256 unless changed).
    static void SetInitialAtlasSize(int size);

private:
    struct Face;
    struct Glyph {
        CharacterInfo info;
        int x = 0, y = 0, width = 0, height = 0;
    };
    // One row of the shelf packer.
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };

    static std::uint64_t Key(char32_t character, int size, FontStyle style);
    // Rasterises one glyph into the atlas; false when the atlas is full.
    bool AddGlyph(char32_t character, int size, FontStyle style);
    bool Place(int width, int height, int& x, int& y);
    // Doubles the atlas' shorter side, keeping its glyphs; false when it cannot.
    bool Grow();
    void ResetAtlas(int width, int height);
    void ComputeUVs(Glyph& glyph) const;
    void RefreshUVs();

    std::unique_ptr<Face> _face;
    std::vector<std::uint8_t> _data;
    int _fontSize;
    int _lineHeight = 0;
    int _ascent = 0;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::vector<Shelf> _shelves;
    // The atlas' size (the atlas texture's own).
    int _width = 0, _height = 0;
    std::uint64_t _glyphRevision = 0;
    std::unique_ptr<Texture2D> _atlas;
    std::unique_ptr<Engine::Material> _material;
};

} // namespace Engine
