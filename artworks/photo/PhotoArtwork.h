// Photo puzzle files: the meshes made by the photo import, kept as "Photos/Photo_{n}.poly"
// under the internal storage folder so that a photo puzzle outlives the running game.
// Binary, little-endian: an int32 vertex count N, then per vertex its position (3 float32),
// entry i of the triangle index list (int32), its normal (3 float32, the polygon number in
// x) and its colour (3 float32, no alpha): 4 + 40 * N bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Mesh;
}

// The content of one photo puzzle file, checked: N entries in every array, every index
// below N.
struct PhotoMeshData {
    std::vector<Engine::Vector3> Vertices;
    std::vector<int> Triangles;
    std::vector<Engine::Vector3> Normals;
    std::vector<Engine::Color> Colors;
};

// Static; main thread only (it reads and writes the player file).
class PhotoArtwork {
public:
    PhotoArtwork() = delete;

    static constexpr const char* PATH = "Photos/{0}.poly";
    static constexpr const char* NAME = "Photo_{0}";
    // PATH filled with NAME: "Photos/Photo_{0}.poly".
    static const std::string& FULL_PATH();
    // Bytes of the count and of one vertex.
    static constexpr std::size_t HEADER_SIZE = 4;
    static constexpr std::size_t VERTEX_SIZE = 40;

    // Writes `mesh` as the next photo puzzle and answers its name ("Photo_" and its
    // number), or none (logged) when nothing was written: a mesh whose index list is not one
    // entry per vertex (the file cannot hold it), or a file that could not be written. The
    // number is the player's photo index, moved past files that already exist; the index
    // becomes number + 1 only once the file is complete. The file is written whole to a
    // temporary file and renamed into place, so no half-written puzzle is ever found.
    static std::optional<std::string> Save(const Engine::Mesh& mesh);

    // One mesh per readable file numbered 0 up to and including the player's photo index,
    // in order of their numbers, each named after its file with alpha 1 on every colour and
    // every UV at (0, 0). A file that cannot be read, or whose content is not a whole
    // puzzle, is left out with a warning and the rest still load.
    static std::vector<Engine::Mesh*> LoadAll();

    // Removes the puzzle file of `name` and the artwork state file of that name. Only names
    // "Photo_" followed by digits are accepted; any other is refused with an error (false).
    static bool Delete(const std::string& name);

    // Whether `name` is "Photo_" followed by one or more ASCII digits.
    static bool IsPhotoName(const std::string& name);

    // The file's bytes for a mesh's streams (no checks beyond what the layout needs:
    // missing normals read as zero, missing colours as white).
    static std::vector<std::uint8_t> Encode(const Engine::Mesh& mesh);
    // Reads a file's bytes; none, with the reason in `why` when given, for a length other
    // than 4 + 40 * N with N not negative, an index outside 0..N-1, or a value that is not a
    // finite number.
    static std::optional<PhotoMeshData> Decode(std::span<const std::uint8_t> bytes, std::string* why = nullptr);
    // A new mesh of decoded data named `name`: vertices, indices, normals, colours, zero
    // UVs, bounds recalculated.
    static Engine::Mesh* MakeMesh(const PhotoMeshData& data, const std::string& name);

    // Field writers and readers of the format (little-endian float32).
    static void Write(std::vector<std::uint8_t>& out, const Engine::Vector3& value);
    // Red, green and blue; alpha is not stored.
    static void Write(std::vector<std::uint8_t>& out, const Engine::Color& value);
    // Three float32 at `offset`; the caller has checked the length.
    static Engine::Vector3 ReadVector3(std::span<const std::uint8_t> bytes, std::size_t offset);
    // Three float32 at `offset` as a colour with alpha 1.
    static Engine::Color ReadColor(std::span<const std::uint8_t> bytes, std::size_t offset);

private:
    // "Photos/Photo_<number>.poly".
    static std::string FilePath(std::int64_t number);
};
