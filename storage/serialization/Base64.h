// Standard Base64 (RFC 4648, with padding, no line breaks), as the string forms of the
// BSON serializer and the key-value storages carry bytes in text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Cairn::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
// Whitespace is skipped; anything else outside the alphabet, a bad length or misplaced
// padding throws SerializationException.
std::vector<std::uint8_t> Decode(std::string_view text);

} // namespace Cairn::Base64
