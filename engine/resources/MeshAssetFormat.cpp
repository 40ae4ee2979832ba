/*
 * Converts between the bytes of a mesh file and the arrays of MeshAssetData. Parse checks the
 * header and the total length first, then moves one pointer through the sections in file order,
 * testing values as it copies them. Serialize appends the same sections in the same order, so a
 * change to the layout has to be made in both. Integers are built with shifts and floats travel as
 * their bit patterns, so the host's byte order does not matter.
 */
#include "engine/resources/MeshAssetFormat.h"

#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Little-endian reads from a span whose length was checked by the caller.
std::uint32_t U32(const std::uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit. Bytes 2C 01 00 00 give 44 + 256 = 300.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}

float F32(const std::uint8_t* p) {
    const std::uint32_t bits = U32(p);
    float value;
    // Copying the bits avoids reading a float through a pointer of another type, and `p` needs no
    // alignment.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutF32(std::vector<std::uint8_t>& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(out, bits);
}

// Lets Parse store the reason and return an empty result in one statement; `error` may be null.
std::nullopt_t Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return std::nullopt;
}

} // namespace

std::optional<MeshAssetData> MeshAssetData::Parse(std::span<const std::uint8_t> bytes, std::string* error) {
    // Has to come first: the magic and the four counts are read from bytes 0 to 19 without further
    // checks.
    if (bytes.size() < HEADER_SIZE) return Fail(error, "shorter than the header");
    if (std::memcmp(bytes.data(), MAGIC.data(), MAGIC.size()) != 0) return Fail(error, "not a mesh file");
    const std::uint32_t version = U32(bytes.data() + 4);
    if (version != VERSION) return Fail(error, "unknown version " + std::to_string(version));
    const std::uint32_t vertexCount = U32(bytes.data() + 8);
    const std::uint32_t indexCount = U32(bytes.data() + 12);
    const std::uint32_t nameLength = U32(bytes.data() + 16);
    if (vertexCount > MAX_VERTICES) return Fail(error, "too many vertices");
    if (indexCount > MAX_INDICES) return Fail(error, "too many indices");
    if (indexCount % 3 != 0) return Fail(error, "index count is not a multiple of 3");
    if (nameLength > MAX_NAME) return Fail(error, "name too long");
    // The limits keep every product far below 2^64.
    const std::uint64_t expected = HEADER_SIZE + std::uint64_t{vertexCount} * (12 + 12 + 4 + 8) +
                                   std::uint64_t{indexCount} * 4 + nameLength;
    // Three vertices, three indices and a four-byte name need 20 + 108 + 12 + 4 = 144 bytes. This
    // exact match is what lets the loops below advance `p` without testing for the end.
    if (bytes.size() != expected)
        return Fail(error, "length " + std::to_string(bytes.size()) + " does not match the counts (" + std::to_string(expected) + ")");

    MeshAssetData data;
    const std::uint8_t* p = bytes.data() + HEADER_SIZE;
    // Captures `p` by reference, so the second call goes on where the first stopped: positions,
    // then normals.
    auto readVectors3 = [&](std::vector<std::array<float, 3>>& out) -> bool {
        out.resize(vertexCount);
        for (auto& v : out) {
            for (float& c : v) {
                c = F32(p);
                p += 4;
                if (!std::isfinite(c)) return false;
            }
        }
        return true;
    };
    if (!readVectors3(data.positions)) return Fail(error, "a position is not finite");
    if (!readVectors3(data.normals)) return Fail(error, "a normal is not finite");
    data.colors.resize(vertexCount);
    for (auto& c : data.colors) {
        std::memcpy(c.data(), p, 4);
        p += 4;
    }
    data.uvs.resize(vertexCount);
    for (auto& uv : data.uvs) {
        for (float& c : uv) {
            c = F32(p);
            p += 4;
            if (!std::isfinite(c)) return Fail(error, "a uv is not finite");
        }
    }
    data.indices.resize(indexCount);
    for (std::uint32_t& index : data.indices) {
        index = U32(p);
        p += 4;
        // With no vertices every index fails here, so such a file can only have an empty index
        // list.
        if (index >= vertexCount) return Fail(error, "an index is not below the vertex count");
    }
    data.name.assign(reinterpret_cast<const char*>(p), nameLength);
    if (data.name.find('\0') != std::string::npos) return Fail(error, "the name holds a NUL byte");
    return data;
}

std::vector<std::uint8_t> MeshAssetData::Serialize() const {
    std::vector<std::uint8_t> out;
    // 36 is the size of one vertex: 12 + 12 + 4 + 8 bytes.
    out.reserve(HEADER_SIZE + positions.size() * 36 + indices.size() * 4 + name.size());
    // Byte by byte: a range insert of the char array trips GCC 12's -Wstringop-overflow at -O3.
    for (char c : MAGIC) out.push_back(static_cast<std::uint8_t>(c));
    PutU32(out, VERSION);
    // The header's vertex count comes from `positions` alone, which is why the other vertex arrays
    // must have the same length.
    PutU32(out, static_cast<std::uint32_t>(positions.size()));
    PutU32(out, static_cast<std::uint32_t>(indices.size()));
    PutU32(out, static_cast<std::uint32_t>(name.size()));
    for (const auto& v : positions)
        for (float c : v) PutF32(out, c);
    for (const auto& v : normals)
        for (float c : v) PutF32(out, c);
    for (const auto& c : colors) out.insert(out.end(), c.begin(), c.end());
    for (const auto& uv : uvs)
        for (float c : uv) PutF32(out, c);
    for (std::uint32_t index : indices) PutU32(out, index);
    out.insert(out.end(), name.begin(), name.end());
    return out;
}

} // namespace Engine
