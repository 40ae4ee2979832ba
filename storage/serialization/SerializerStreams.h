// Byte helpers the serializers share: the whole rest of an input stream, and writing bytes
// to an output stream with failures raised.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <vector>

namespace Cairn::SerializerStreams {

// Everything left in the stream; throws IOException when the stream fails.
std::vector<std::uint8_t> ReadToEnd(std::istream& stream);
// Writes and flushes; throws IOException when the stream fails.
void Write(std::ostream& stream, std::span<const std::uint8_t> bytes);

} // namespace Cairn::SerializerStreams
