/*
 * Moves bytes between standard streams and memory, raising an IOException when the stream goes bad
 * on reading or fails on writing.
 */
#include "storage/serialization/SerializerStreams.h"

#include <iterator>

#include "storage/storages/StorageExceptions.h"

namespace Cairn::SerializerStreams {

std::vector<std::uint8_t> ReadToEnd(std::istream& stream) {
    std::vector<std::uint8_t> bytes;
    char buffer[16 * 1024];
    while (stream) {
        stream.read(buffer, sizeof(buffer));
        // A short last read sets the fail bit yet still delivers bytes: 20,000 bytes come as
        // 16,384 and then 3,616. Hence only the bad bit counts as an error below.
        const std::streamsize got = stream.gcount();
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (stream.bad()) throw IOException("Failed to read from the stream.");
    return bytes;
}

void Write(std::ostream& stream, std::span<const std::uint8_t> bytes) {
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    stream.flush();
    if (!stream) throw IOException("Failed to write to the stream.");
}

} // namespace Cairn::SerializerStreams
