/*
 * Turns bytes into padded Base64 text and back, carrying three bytes or four characters at a time
 * through one 24-bit number. Decode first strips whitespace, then checks length, padding and
 * alphabet while it rebuilds the bytes.
 */
#include "storage/serialization/Base64.h"

#include "storage/storages/StorageExceptions.h"

namespace Cairn::Base64 {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of ALPHABET: 'a' gives 26 and '0' gives 52. '=' gives -1 like any foreign character, so
// Decode must test for padding first.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

[[noreturn]] void Invalid() {
    throw SerializationException(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
        "characters, or an illegal character among the padding characters.");
}

} // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes of "Man", 77, 97 and 110, split into 19, 22, 5 and 46, which is "TWFu".
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += ALPHABET[(n >> 18) & 63];
        text += ALPHABET[(n >> 12) & 63];
        text += ALPHABET[(n >> 6) & 63];
        text += ALPHABET[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte fills two characters, the second with four zero bits at its end: "M" becomes
    // "TQ==".
    if (rest == 1) {
        const std::uint32_t n = bytes[i] << 16;
        text += ALPHABET[(n >> 18) & 63];
        text += ALPHABET[(n >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        // Two bytes fill three characters: "Ma" becomes "TWE=".
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text += ALPHABET[(n >> 18) & 63];
        text += ALPHABET[(n >> 12) & 63];
        text += ALPHABET[(n >> 6) & 63];
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        clean += c;
    }
    // Empty text passes and gives no bytes.
    if (clean.size() % 4 != 0) Invalid();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int values[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = clean[i + j];
            if (c == '=') {
                // Padding only closes the last quartet, in its last one or two places.
                if (!last || j < 2) Invalid();
                ++padding;
                values[j] = 0;
            } else {
                // Refuses a character behind padding, as in "TQ=A".
                if (padding > 0) Invalid();
                values[j] = ValueOf(c);
                if (values[j] < 0) Invalid();
            }
        }
        // For "TQ==" this is 19 << 18 | 16 << 12 = 0x4D0000; with two paddings only the top byte,
        // 77, is kept.
        const std::uint32_t n = (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
        bytes.push_back(static_cast<std::uint8_t>(n >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(n >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(n));
    }
    return bytes;
}

} // namespace Cairn::Base64
