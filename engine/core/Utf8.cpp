/*
 * Converts between UTF-8 bytes and code points. NextCodepoint does the decoding, and Decode and
 * Length loop over it; it moves the index by at least one byte per call, so those loops end on
 * malformed input too. Append does the encoding for Encode.
 */
#include "engine/core/Utf8.h"

namespace Engine::Utf8 {

char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra;
    char32_t value, minimum;
    // C0 and C1 could start only overlong forms, so two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return REPLACEMENT;
    }
    // The last byte needed is text[i + extra]. For a text of just E2 82, 0 + 2 >= 2 gives U+FFFD,
    // and 82 is then read alone as a second one.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Catches what the lead byte lets through: E0 80 80 decodes to 0, below the 0x800 minimum, and
    // ED A0 80 to the surrogate 0xD800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return REPLACEMENT;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return value;
}

void Decode(std::string_view text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) out.push_back(NextCodepoint(text, i));
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    Decode(text, out);
    return out;
}

void Append(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so a bad value comes out as the three bytes EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) NextCodepoint(text, i);
    return count;
}

} // namespace Engine::Utf8
