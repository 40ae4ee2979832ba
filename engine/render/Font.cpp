/*
 * Rasterises glyphs with FreeType on demand and packs them into an Alpha8 atlas owned by each
 * font. Text must first go through RequestCharactersInTexture; GetCharacterInfo only looks up what
 * is already there. AddGlyph renders a glyph and asks Place for a spot on a shelf; when none is
 * left the atlas grows, and at its size limit it is emptied and refilled from the current request.
 * Both change UVs handed out earlier, so TextureRebuilt is raised afterwards.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/AssetLocator.h"
#include "engine/runtime/ServiceState.h"

namespace Engine {

namespace {

// Empty texels to the right of and above each glyph, so bilinear sampling at its edge does not
// pick up a neighbour.
constexpr int kPadding = 1;
int g_maxAtlasSize = 4096;
int g_initialAtlasSize = 256;

// One FreeType library for all faces; each face keeps it alive.
std::shared_ptr<FT_LibraryRec_> Library() {
    // Held weakly, so the library closes with its last face and a later font opens a new one.
    static std::weak_ptr<FT_LibraryRec_> shared;
    if (auto library = shared.lock()) return library;
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) return nullptr;
    std::shared_ptr<FT_LibraryRec_> library(raw, [](FT_Library l) { FT_Done_FreeType(l); });
    shared = library;
    return library;
}

// Fonts loaded by path, for as long as their runtime keeps them.
struct LoadedFont {
    // Tells whether the font still exists; the raw pointer below may be used only after this
    // check.
    std::weak_ptr<detail::LifeToken> life;
    Font* font = nullptr;
};

struct FontCache {
    std::unordered_map<std::string, LoadedFont> fonts;
};

std::unordered_map<std::string, LoadedFont>& LoadedFonts() { return ServiceState<FontCache>().fonts; }

std::vector<std::string>& SearchPaths() {
    static std::vector<std::string> paths = AssetLocator::Folders("Resources");
    return paths;
}

// The whole file, read in blocks until its end or a failed read (a font is a few hundred KB).
bool ReadFile(const std::string& file, std::vector<std::uint8_t>& out) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return false;
    constexpr std::size_t BLOCK = 64 * 1024;
    out.clear();
    for (;;) {
        const std::size_t size = out.size();
        out.resize(size + BLOCK);
        stream.read(reinterpret_cast<char*>(out.data() + size), static_cast<std::streamsize>(BLOCK));
        const auto got = static_cast<std::size_t>(stream.gcount());
        out.resize(size + got);
        // A short read ends the loop: 150 KB arrives as 64, 64 and 22 KB. An empty file still
        // returns true with no bytes, which the Font constructor reports as unreadable.
        if (got < BLOCK) break;
    }
    return true;
}

} // namespace

// The FreeType face and the pixel size it is set to.
struct Font::Face {
    std::shared_ptr<FT_LibraryRec_> library;
    FT_Face face = nullptr;
    int pixelSize = 0;

    ~Face() {
        // Runs before the library member is released, so the face is closed while its library is
        // still open.
        if (face) FT_Done_Face(face);
    }
    bool SetSize(int size) {
        if (pixelSize == size) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return false;
        pixelSize = size;
        return true;
    }
};

Font::Font(std::string name, std::vector<std::uint8_t> data, int fontSize)
    : Object(std::move(name)), _data(std::move(data)), _fontSize(fontSize > 0 ? fontSize : 16) {
    auto face = std::make_unique<Face>();
    face->library = Library();
    // FreeType reads from _data without copying it, so the bytes must stay in place while the face
    // is open.
    if (!face->library || _data.empty() ||
        FT_New_Memory_Face(face->library.get(), _data.data(), static_cast<FT_Long>(_data.size()), 0, &face->face) != 0) {
        // An unreadable font still gets its atlas and material; IsValid is then false and requests
        // for characters do nothing.
        Debug::LogError("Font \"" + Name() + "\" cannot be read");
        face->face = nullptr;
    } else if (face->SetSize(_fontSize)) {
        // FreeType gives these in 1/64 pixel; adding 32 before the shift rounds to the nearest
        // pixel, so 1180 (18.44) becomes 18 and 1190 (18.59) becomes 19.
        _lineHeight = static_cast<int>((face->face->size->metrics.height + 32) >> 6);
        _ascent = static_cast<int>((face->face->size->metrics.ascender + 32) >> 6);
    }
    _face = std::move(face);
    _atlas = std::make_unique<Texture2D>(0, 0, TextureFormat::Alpha8);
    _atlas->SetName(Name() + " Atlas");
    _atlas->SetWrapMode(TextureWrapMode::Clamp);
    _atlas->SetFilterMode(FilterMode::Bilinear);
    _material = std::make_unique<Engine::Material>(Shader::Find("GUI/Text"));
    _material->SetName(Name());
    _material->SetMainTexture(_atlas.get());
    ResetAtlas(g_initialAtlasSize, g_initialAtlasSize);
}

Font::~Font() = default;

Font* Font::Load(const std::string& path) {
    auto& loaded = LoadedFonts();
    if (auto it = loaded.find(path); it != loaded.end()) {
        // A font destroyed since it was cached fails this check, is loaded again, and has its
        // entry overwritten below.
        auto life = it->second.life.lock();
        if (life && life->object) return it->second.font;
    }
    for (const std::string& folder : SearchPaths())
        for (const char* extension : {".ttf", ".otf"}) {
            std::vector<std::uint8_t> data;
            if (!ReadFile(folder + "/" + path + extension, data)) continue;
            // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the
            // whole path as the name.
            std::string name = path.substr(path.find_last_of('/') + 1);
            Font* font = CreateAsset<Font>(std::move(name), std::move(data));
            loaded[path] = {font->LifeToken(), font};
            return font;
        }
    Debug::LogError("Font not found: \"" + path + "\"");
    return nullptr;
}

// Not cached: each successful call makes a new font.
Font* Font::LoadFromFile(const std::string& file, int fontSize) {
    std::vector<std::uint8_t> data;
    if (!ReadFile(file, data)) {
        Debug::LogError("Font file cannot be read: \"" + file + "\"");
        return nullptr;
    }
    std::string name = file.substr(file.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return CreateAsset<Font>(std::move(name), std::move(data), fontSize);
}

void Font::AddSearchPath(const std::string& folder) {
    auto& paths = SearchPaths();
    if (std::find(paths.begin(), paths.end(), folder) == paths.end()) paths.push_back(folder);
}

bool Font::IsValid() const { return _face && _face->face; }

namespace {
// The current runtime's atlas-rebuild event.
struct RebuiltEvent {
    Event<Font*> event;
};
} // namespace

Event<Font*>& Font::TextureRebuilt() { return ServiceState<RebuiltEvent>().event; }

int Font::MaxAtlasSize() { return g_maxAtlasSize; }
void Font::SetMaxAtlasSize(int size) { g_maxAtlasSize = std::max(16, size); }
void Font::SetInitialAtlasSize(int size) { g_initialAtlasSize = std::max(16, size); }

std::uint64_t Font::Key(char32_t character, int size, FontStyle style) {
    // The code point takes bits 0 to 20, the size bits 21 to 36, and the style starts at bit 37.
    // 'A' (65) at size 16 gives 65 + 16 * 2097152 = 33554497 before the style is added.
    return static_cast<std::uint64_t>(character) | (static_cast<std::uint64_t>(size & 0xFFFF) << 21) |
           (static_cast<std::uint64_t>(style) << 37);
}

bool Font::HasCharacter(char32_t character) const {
    return IsValid() && FT_Get_Char_Index(_face->face, static_cast<FT_ULong>(character)) != 0;
}

bool Font::GetCharacterInfo(char32_t character, CharacterInfo& info, int size, FontStyle style) const {
    auto it = _glyphs.find(Key(character, size > 0 ? size : _fontSize, style));
    if (it == _glyphs.end()) return false;
    info = it->second.info;
    return true;
}

void Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
    if (!IsValid()) return;
    if (size <= 0) size = _fontSize;
    bool rebuilt = false, restarted = false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t character = Utf8::NextCodepoint(text, i);
        if (_glyphs.count(Key(character, size, style))) continue;
        // AddGlyph fails only for lack of room, so each failure grows the atlas and tries again,
        // restarts the request in an emptied atlas, or gives up after one restart.
        while (!AddGlyph(character, size, style)) {
            rebuilt = true;
            if ((_width < g_maxAtlasSize || _height < g_maxAtlasSize) && Grow()) continue;
            if (restarted) {
                Debug::LogError("Font \"" + Name() + "\": the characters of one request do not fit the largest atlas");
                i = text.size();
                break;
            }
            // Full at the largest size: start again with just this request's characters.
            restarted = true;
            // Drops the glyphs of earlier requests as well; going back to the start adds again
            // those this request had already placed or found.
            ResetAtlas(_width, _height);
            i = 0;
            break;
        }
    }
    // UVs are refreshed before the event, so a listener that reads them gets values for the final
    // atlas size.
    if (rebuilt) RefreshUVs();
    if (rebuilt) TextureRebuilt().Invoke(this);
}

bool Font::AddGlyph(char32_t character, int size, FontStyle style) {
    Glyph glyph;
    glyph.info.index = character;
    glyph.info.size = size;
    glyph.info.style = style;
    FT_Face face = _face->face;
    // FT_LOAD_NO_BITMAP asks for the outline rather than an embedded bitmap, because the slant
    // below works on outlines only.
    const bool loaded = _face->SetSize(size) &&
                        FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(character)), FT_LOAD_NO_BITMAP) == 0;
    if (loaded) {
        if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) FT_GlyphSlot_Embolden(face->glyph);
        if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) FT_GlyphSlot_Oblique(face->glyph);
    }
    // A glyph FreeType cannot give is kept empty so it is not asked for again every frame.
    if (loaded && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.info.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.info.minX = slot->bitmap_left;
        glyph.info.maxX = slot->bitmap_left + glyph.width;
        glyph.info.maxY = slot->bitmap_top;
        glyph.info.minY = slot->bitmap_top - glyph.height;
        // A space has no pixels: it keeps its advance but takes no room in the atlas.
        if (glyph.width > 0 && glyph.height > 0) {
            // Returning here leaves _glyphs untouched, so the caller can try the same glyph again
            // after making room.
            if (!Place(glyph.width, glyph.height, glyph.x, glyph.y)) return false;
            // Bitmap rows run top-down; atlas rows bottom-up like every texture.
            std::uint8_t* pixels = _atlas->GetWritableRawTextureData().data();
            for (int row = 0; row < glyph.height; ++row) {
                const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                // For a glyph 3 rows high at y 10, bitmap row 0 lands in atlas row 12 and row 2 in
                // atlas row 10.
                std::uint8_t* target =
                    pixels + static_cast<std::size_t>(glyph.y + glyph.height - 1 - row) * static_cast<std::size_t>(_width) + glyph.x;
                std::copy_n(source, glyph.width, target);
            }
            _atlas->ApplyBlock(glyph.x, glyph.y, glyph.width, glyph.height);
        }
    }
    ComputeUVs(glyph);
    _glyphs[Key(character, size, style)] = glyph;
    return true;
}

// Shelves are strips across the atlas, stacked upwards and filled from left to right. The
// lowest-height shelf that still has room is preferred, and false means that no spot is left.
bool Font::Place(int width, int height, int& x, int& y) {
    const int w = width + kPadding, h = height + kPadding;
    Shelf* best = nullptr;
    for (Shelf& shelf : _shelves)
        if (shelf.height >= h && shelf.used + w <= _width && (!best || shelf.height < best->height)) best = &shelf;
    // A shelf much taller than the glyph wastes its row; open a new one while there is room.
    const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
    // With h = 20 a shelf up to 30 high is accepted; beyond that a new shelf is opened if it fits,
    // otherwise the tall one is still used.
    if ((!best || best->height > h + h / 2) && top + h <= _height && w <= _width) {
        _shelves.push_back({top, h, 0});
        best = &_shelves.back();
    }
    if (!best) return false;
    x = best->used;
    y = best->y;
    best->used += w;
    return true;
}

bool Font::Grow() {
    // The smaller side doubles, width first on a tie: 256x256, 512x256, 512x512.
    const int width = _width <= _height ? _width * 2 : _width;
    const int height = _width <= _height ? _height : _height * 2;
    // The old glyphs are held aside only while the atlas grows.
    const auto current = _atlas->GetRawTextureData();
    const std::vector<std::uint8_t> old(current.begin(), current.end());
    if (!_atlas->Reinitialize(width, height, TextureFormat::Alpha8, false)) return false;
    std::uint8_t* pixels = _atlas->GetWritableRawTextureData().data();
    // Texels keep their x and y, so shelves and glyph positions stay valid and only the UVs
    // change.
    for (int row = 0; row < _height; ++row)
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(row) * _width, _width, pixels + static_cast<std::ptrdiff_t>(row) * width);
    _width = width;
    _height = height;
    _atlas->Apply();
    return true;
}

void Font::ResetAtlas(int width, int height) {
    // Raised when glyphs are dropped; Grow keeps them and leaves it alone.
    ++_glyphRevision;
    _glyphs.clear();
    _shelves.clear();
    _width = width;
    _height = height;
    _atlas->Reinitialize(width, height, TextureFormat::Alpha8, false);
    _atlas->Apply();
}

void Font::ComputeUVs(Glyph& glyph) const {
    const float w = static_cast<float>(_width), h = static_cast<float>(_height);
    // A glyph at x 128 has x0 = 0.5 in an atlas 256 wide, and 0.25 once it has grown to 512.
    const float x0 = glyph.x / w, x1 = (glyph.x + glyph.width) / w;
    const float y0 = glyph.y / h, y1 = (glyph.y + glyph.height) / h;
    glyph.info.uvBottomLeft = Vector2(x0, y0);
    glyph.info.uvBottomRight = Vector2(x1, y0);
    glyph.info.uvTopLeft = Vector2(x0, y1);
    glyph.info.uvTopRight = Vector2(x1, y1);
}

void Font::RefreshUVs() {
    for (auto& entry : _glyphs) ComputeUVs(entry.second);
}

} // namespace Engine
