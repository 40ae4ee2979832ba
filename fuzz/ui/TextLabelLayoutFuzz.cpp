// Fuzz target for label text layout: arbitrary bytes as UTF-8 text (invalid sequences,
// astral code points, control characters, long inputs) under extreme widths, heights,
// spacings and effects, wrapped and built into a glyph mesh. Nothing may crash, no vertex
// may be NaN and every triangle index must lie below the vertex count. The glyphs come from
// a synthetic font whose metrics vary with the code point (negative advances included), so
// no font file or scene is needed. tools/fuzz builds it as fuzz_TextLabelLayout, with its
// seeds in fuzz/ui/corpus/TextLabelLayout/.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/core/Utf8.h"
#include "ui/TextLabelLayout.h"

namespace {

// Glyph metrics derived from the code point; a few code points have no glyph at all.
class SyntheticFont final : public TextGlyphSource {
public:
    SyntheticFont(int lineHeight, int ascent, int ownSize) : _lineHeight(lineHeight), _ascent(ascent), _ownSize(ownSize) {}
    bool Glyph(char32_t c, Engine::CharacterInfo& info) const override {
        if (c % 97 == 13) return false;
        info = Engine::CharacterInfo{};
        info.index = c;
        info.advance = static_cast<int>(c % 41) - 6;
        info.minX = -static_cast<int>(c % 3);
        info.maxX = static_cast<int>(c % 29);
        info.minY = -static_cast<int>(c % 7);
        info.maxY = static_cast<int>(c % 31);
        const float u = static_cast<float>(c % 256) / 256.0f;
        info.uvBottomLeft = {u, 0}, info.uvBottomRight = {u + 0.1f, 0}, info.uvTopLeft = {u, 1}, info.uvTopRight = {u + 0.1f, 1};
        return true;
    }
    int LineHeight() const override { return _lineHeight; }
    int Ascent() const override { return _ascent; }
    int OwnSize() const override { return _ownSize; }

private:
    int _lineHeight, _ascent, _ownSize;
};

// Reads fixed-size values off the front of the input; zeros once it runs out.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    template <class T>
    T Take() {
        T value{};
        const std::size_t n = size < sizeof(T) ? size : sizeof(T);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
    // A float in [-limit, limit]: finite, as every value a label is given.
    float Bounded(float limit) { return (static_cast<float>(Take<std::uint16_t>()) / 32767.5f - 1.0f) * limit; }
};

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    TextLayoutSettings s;
    s.fontSize = static_cast<int>(in.Take<std::uint8_t>()) - 8;
    s.spacingX = in.Take<std::int32_t>();
    s.spacingY = in.Take<std::int32_t>();
    s.maxWidth = in.Take<std::int32_t>();
    s.maxHeight = in.Take<std::int32_t>();
    const auto flags = in.Take<std::uint8_t>();
    s.breakDigits = flags & 1;
    s.breakOnWidth = flags & 2;
    s.horizontal = static_cast<TextLabelTypes::HorizontalAlignment>((flags >> 2) % 3);
    s.vertical = static_cast<TextLabelTypes::VerticalAlignment>((flags >> 4) % 3);
    s.effect = static_cast<TextLabelTypes::TextEffect>((flags >> 6) & 3);
    s.outlineSize = in.Bounded(1e4f);
    s.shadowOffset = Engine::Vector2(in.Bounded(1e4f), in.Bounded(1e4f));
    const SyntheticFont font(static_cast<int>(in.Take<std::int16_t>()), static_cast<int>(in.Take<std::int16_t>()),
                             static_cast<int>(in.Take<std::int16_t>()));
    // Small maxima now and then, so that wrapping and the line limit are reached.
    if (flags & 0x20) s.maxWidth = s.maxWidth & 0xFF;
    if (flags & 0x08) s.maxHeight = s.maxHeight & 0x3FF;

    const std::u32string text = Engine::Utf8::Decode(std::string_view(reinterpret_cast<const char*>(in.data), in.size));
    const auto info = TextLabelLayout::Wrap(text, font, s);
    if (info) {
        Check(info->LineCount() >= 1);
    }
    TextMeshData mesh;
    Check(TextLabelLayout::BuildMesh(info ? &*info : nullptr, font, s, mesh));
    const std::size_t vertices = mesh.positions.size();
    Check(mesh.normals.size() == vertices && mesh.uvs.size() == vertices && mesh.colors.size() == vertices);
    Check(mesh.triangles.size() == vertices / 4 * 6);
    for (const Engine::Vector3& p : mesh.positions) Check(!std::isnan(p.x) && !std::isnan(p.y) && !std::isnan(p.z));
    for (const Engine::Vector3& n : mesh.normals) Check(!std::isnan(n.x) && !std::isnan(n.y) && !std::isnan(n.z));
    for (int index : mesh.triangles) Check(index >= 0 && static_cast<std::size_t>(index) < vertices);
    return 0;
}
