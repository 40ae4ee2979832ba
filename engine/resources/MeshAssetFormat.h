// The game's binary mesh file (".mesh"): a fixed little-endian header, then the vertex
// arrays, the triangle indices and the mesh's name. Standard library only, so build tools
// can write the same files the engine reads.
//
//   offset  size        field
//   0       4           magic "VMSH"
//   4       4           version (1)
//   8       4           vertex count V
//   12      4           index count I (a multiple of 3)
//   16      4           name length N (bytes of UTF-8)
//   20      12·V        positions, float x y z
//           12·V        normals, float x y z
//           4·V         colours, bytes r g b a
//           8·V         uvs, float u v
//           4·I         triangle indices, uint32, each below V
//           N           name
//
// The file ends right after the name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// The arrays of one mesh file; plain values, no engine objects.
struct MeshAssetData {
    static constexpr std::array<char, 4> MAGIC = {'V', 'M', 'S', 'H'};
    static constexpr std::uint32_t VERSION = 1;
    static constexpr std::size_t HEADER_SIZE = 20;
    // Limits that keep a hostile header from asking for huge allocations.
    static constexpr std::uint32_t MAX_VERTICES = 1u << 20;
    static constexpr std::uint32_t MAX_INDICES = 3u << 20;
    static constexpr std::uint32_t MAX_NAME = 1024;

    std::string name;
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<std::uint8_t, 4>> colors;
    std::vector<std::array<float, 2>> uvs;
    std::vector<std::uint32_t> indices;

    // Reads a whole file. Every count is checked against the limits and the file's length
    // before anything is allocated; the file must end right after the name, every index
    // must lie below the vertex count and every float must be finite. None on any fault,
    // with the reason in `error` when given.
    static std::optional<MeshAssetData> Parse(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // The file of these arrays. The arrays must be equally long (one entry per vertex).
    std::vector<std::uint8_t> Serialize() const;
};

} // namespace Engine
