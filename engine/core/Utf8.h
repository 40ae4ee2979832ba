// UTF-8 text as code points: decoding one code point at a time (malformed input reads as
// U+FFFD, one per bad byte) and appending code points back as UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes the code point starting at text[i] and moves i past it. A byte that does not
// start a well-formed sequence (stray continuation, truncated or overlong sequence,
// surrogate, value above U+10FFFF) reads as U+FFFD and i moves by one byte.
// Assumes i < text.size().
char32_t NextCodepoint(std::string_view text, std::size_t& i);

// The whole text as code points.
std::u32string Decode(std::string_view text);
// Decodes into `out`, reusing its storage.
void Decode(std::string_view text, std::u32string& out);

// Appends the code point as UTF-8; values that are no scalar value append U+FFFD.
void Append(std::string& out, char32_t codepoint);
std::string Encode(std::u32string_view text);

// Number of code points the text decodes to.
std::size_t Length(std::string_view text);

} // namespace Engine::Utf8
