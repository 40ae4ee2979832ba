/*
 * Stores puzzle meshes as numbered binary files and turns them back into meshes. Save picks a free
 * number, encodes the mesh, writes the file and only then advances the player's photo index;
 * LoadAll uses that index as its upper limit, decodes each file and builds a mesh from it. Encode
 * and Decode share one fixed record layout, so a change to one needs the same change in the other.
 * Names are checked by IsPhotoName before they are deleted or parsed for a number.
 */
#include "artworks/photo/PhotoArtwork.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Mesh.h"
#include "storage/savedata/Player.h"
#include "storage/storages/IOHelper.h"

namespace {

// Must agree with the folder and ending in PATH: LoadAll compares paths built from these constants
// with those from FilePath, and a mismatch would make it pass over every file.
constexpr const char* kFolder = "Photos";
constexpr const char* kExtension = ".poly";
// Must agree with the text before the number in NAME.
constexpr const char* kNamePrefix = "Photo_";

// Shifting sends the lowest byte first whatever the host's byte order: 0x01020304 is written as 04
// 03 02 01.
void PutUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutFloat(std::vector<std::uint8_t>& out, float value) { PutUint32(out, std::bit_cast<std::uint32_t>(value)); }

// Does not check the length; callers make sure that four bytes follow `offset`. Each byte is
// widened to unsigned before its shift, so a high top byte cannot run into an int's sign bit.
std::uint32_t GetUint32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

float GetFloat(std::span<const std::uint8_t> bytes, std::size_t offset) { return std::bit_cast<float>(GetUint32(bytes, offset)); }

bool Finite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Lets Decode leave with its reason in a single return; `why` may be null.
std::optional<PhotoMeshData> Refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

// The number of a file name "Photo_<digits>.poly", or none.
std::optional<std::int64_t> NumberOfFile(const std::string& fileName) {
    const std::string suffix = kExtension;
    // A file named just ".poly" has no name part and is rejected by the size test.
    if (fileName.size() <= suffix.size() || fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string name = fileName.substr(0, fileName.size() - suffix.size());
    if (!PhotoArtwork::IsPhotoName(name)) return std::nullopt;
    std::int64_t number = 0;
    const char* first = name.data() + std::char_traits<char>::length(kNamePrefix);
    const auto parsed = std::from_chars(first, name.data() + name.size(), number);
    // Digits alone are not enough: a number too long for 64 bits makes from_chars report an error,
    // and the file counts as having no number.
    if (parsed.ec != std::errc() || parsed.ptr != name.data() + name.size()) return std::nullopt;
    return number;
}

} // namespace

const std::string& PhotoArtwork::FULL_PATH() {
    // Filling PATH with the text of NAME leaves the "{0}" of NAME in the result, which FilePath
    // fills in a second step: 7 becomes "Photos/Photo_7.poly".
    static const std::string path = Engine::Format(PATH, NAME);
    return path;
}

std::string PhotoArtwork::FilePath(std::int64_t number) { return Engine::Format(FULL_PATH(), number); }

bool PhotoArtwork::IsPhotoName(const std::string& name) {
    const std::string prefix = kNamePrefix;
    // The bare prefix is refused here, because all_of below would answer true for an empty run of
    // digits.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    // With digits only after the prefix, a name cannot carry a path separator or dots into the
    // paths that Delete builds from it.
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- fields ----

void PhotoArtwork::Write(std::vector<std::uint8_t>& out, const Engine::Vector3& value) {
    PutFloat(out, value.x);
    PutFloat(out, value.y);
    PutFloat(out, value.z);
}

void PhotoArtwork::Write(std::vector<std::uint8_t>& out, const Engine::Color& value) {
    PutFloat(out, value.r);
    PutFloat(out, value.g);
    PutFloat(out, value.b);
}

Engine::Vector3 PhotoArtwork::ReadVector3(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // The steps of 4 follow the order in which Write puts x, y and z.
    return Engine::Vector3(GetFloat(bytes, offset), GetFloat(bytes, offset + 4), GetFloat(bytes, offset + 8));
}

Engine::Color PhotoArtwork::ReadColor(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return Engine::Color(GetFloat(bytes, offset), GetFloat(bytes, offset + 4), GetFloat(bytes, offset + 8), 1.0f);
}

// ---- the format ----

std::vector<std::uint8_t> PhotoArtwork::Encode(const Engine::Mesh& mesh) {
    const std::vector<Engine::Vector3>& vertices = mesh.Vertices();
    const std::vector<int>& triangles = mesh.Triangles();
    const std::vector<Engine::Vector3>& normals = mesh.Normals();
    const std::vector<Engine::Color> colors = mesh.Colors();
    const std::size_t count = vertices.size();
    std::vector<std::uint8_t> out;
    out.reserve(HEADER_SIZE + VERTEX_SIZE * count);
    PutUint32(out, static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        Write(out, vertices[i]);
        // The order of these writes fixes the offsets within a record that Decode uses: position
        // 0, index 12, normal 16, colour 28. Indices beyond the vertex count have no place in the
        // file, which is why Save compares the two sizes before it calls this.
        PutUint32(out, static_cast<std::uint32_t>(i < triangles.size() ? triangles[i] : 0));
        Write(out, i < normals.size() ? normals[i] : Engine::Vector3());
        Write(out, i < colors.size() ? colors[i] : Engine::Color::White());
    }
    return out;
}

std::optional<PhotoMeshData> PhotoArtwork::Decode(std::span<const std::uint8_t> bytes, std::string* why) {
    if (bytes.size() < HEADER_SIZE) return Refuse(why, Engine::Format("{0} bytes, too short for a vertex count", bytes.size()));
    // Read as signed, so a stored value of 2^31 or more shows up as negative and is refused by the
    // next check.
    const auto count = static_cast<std::int32_t>(GetUint32(bytes, 0));
    if (count < 0) return Refuse(why, Engine::Format("negative vertex count {0}", count));
    // Computed in 64 bits, since the largest count times 40 far exceeds 32 bits. Three vertices
    // need 4 + 40 * 3 = 124 bytes. The exact match comes before the reserves, so a damaged count
    // cannot ask for memory the file does not back, and the reads in the loop stay in bounds.
    const std::uint64_t expected = HEADER_SIZE + VERTEX_SIZE * static_cast<std::uint64_t>(count);
    if (expected != bytes.size())
        return Refuse(why, Engine::Format("{0} vertices need {1} bytes, the file has {2}", count, expected, bytes.size()));

    PhotoMeshData data;
    const auto n = static_cast<std::size_t>(count);
    data.Vertices.reserve(n);
    data.Triangles.reserve(n);
    data.Normals.reserve(n);
    data.Colors.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = HEADER_SIZE + VERTEX_SIZE * i;
        const Engine::Vector3 position = ReadVector3(bytes, at);
        const auto index = static_cast<std::int32_t>(GetUint32(bytes, at + 12));
        const Engine::Vector3 normal = ReadVector3(bytes, at + 16);
        const Engine::Color color = ReadColor(bytes, at + 28);
        // With 3 vertices the valid indices are 0 to 2. One bad record refuses the whole file; the
        // entries gathered so far are dropped with `data`.
        if (index < 0 || index >= count) return Refuse(why, Engine::Format("index {0} of vertex {1} lies outside 0..{2}", index, i, count - 1));
        // The polygon number in x is truncated to an integer wherever it is read.
        if (!Finite(position) || !Finite(normal) || std::fabs(normal.x) > static_cast<float>(count) || !std::isfinite(color.r) ||
            !std::isfinite(color.g) || !std::isfinite(color.b))
            return Refuse(why, Engine::Format("vertex {0} holds a value that is not a finite number or a polygon number beyond the vertices", i));
        data.Vertices.push_back(position);
        data.Triangles.push_back(index);
        data.Normals.push_back(normal);
        data.Colors.push_back(color);
    }
    return data;
}

// Expects data that has passed Decode, as it checks nothing itself. Positions go in first because
// the indices refer to them, and the bounds are worked out once everything is set.
Engine::Mesh* PhotoArtwork::MakeMesh(const PhotoMeshData& data, const std::string& name) {
    Engine::Mesh* mesh = Engine::Mesh::Create(name);
    mesh->SetVertices(std::span<const Engine::Vector3>(data.Vertices));
    mesh->SetTriangles(std::span<const int>(data.Triangles), false);
    mesh->SetNormals(std::span<const Engine::Vector3>(data.Normals));
    mesh->SetColors(std::span<const Engine::Color>(data.Colors));
    // One value-initialised pair per vertex, so the UV stream is as long as the others.
    mesh->SetUv(std::vector<Engine::Vector2>(data.Vertices.size()));
    mesh->RecalculateBounds();
    return mesh;
}

// ---- files ----

std::optional<std::string> PhotoArtwork::Save(const Engine::Mesh& mesh) {
    // Each record has room for exactly one index, so a mesh that shares vertices between triangles
    // would lose indices in Encode.
    if (mesh.Triangles().size() != static_cast<std::size_t>(mesh.VertexCount())) {
        Engine::Debug::LogError(Engine::Format("PhotoArtwork: refused to save a mesh of {0} vertices and {1} triangle indices; a photo puzzle "
                                               "file holds one index per vertex",
                                               mesh.VertexCount(), mesh.Triangles().size()));
        return std::nullopt;
    }
    Player& player = Player::Instance();
    // A negative stored index starts at 0. Counting in 64 bits keeps the increment and the later
    // number + 1 from overflowing. With index 3 and files 3 and 4 present, the search stops at 5.
    std::int64_t number = std::max<std::int32_t>(player.PhotoIdx, 0);
    while (number < std::numeric_limits<std::int32_t>::max() && IOHelper::FileExists(FilePath(number))) ++number;
    // The largest int32 is itself not used as a number, because the index stored afterwards is one
    // higher and must still fit.
    if (number >= std::numeric_limits<std::int32_t>::max()) {
        Engine::Debug::LogError("PhotoArtwork: no free photo puzzle number is left");
        return std::nullopt;
    }

    const std::string name = Engine::Format(NAME, number);
    const std::optional<std::string> path = IOHelper::GetAbsolutePath(FilePath(number));
    if (!path) return std::nullopt;
    const std::string folder = std::filesystem::path(*path).parent_path().string();
    const std::vector<std::uint8_t> bytes = Encode(mesh);
    // The folder has to exist before the file can be written; if creating it fails, the write is
    // not tried.
    if (!Engine::Files::CreateDirectory(folder) || !Engine::Files::WriteAtomically(*path, std::span<const std::uint8_t>(bytes))) {
        Engine::Debug::LogError(Engine::Format("PhotoArtwork: could not write '{0}': {1}", *path, Engine::Files::LastError()));
        return std::nullopt;
    }
    // Every failure above returns before this line, so the index stays put and the next Save
    // begins its search at the same number.
    player.PhotoIdx = static_cast<std::int32_t>(number + 1);
    return name;
}

std::vector<Engine::Mesh*> PhotoArtwork::LoadAll() {
    std::vector<Engine::Mesh*> meshes;
    const std::optional<std::string> folder = IOHelper::GetAbsolutePath(kFolder);
    // A missing folder means no saved puzzles, not an error.
    if (!folder || !Engine::Files::DirectoryExists(*folder)) return meshes;
    const std::int64_t last = Player::Instance().PhotoIdx;
    // The files that are there, by number: the same as trying every number up to the
    // photo index, without a file-system call per number.
    std::vector<std::pair<std::int64_t, std::string>> files;
    if (const auto listed = Engine::Files::ListFiles(*folder, kExtension)) {
        for (const std::string& file : *listed) {
            const std::string fileName = std::filesystem::path(file).filename().string();
            const std::optional<std::int64_t> number = NumberOfFile(fileName);
            // "Photo_07.poly" is not the file of number 7.
            if (number && *number <= last && FilePath(*number) == std::string(kFolder) + "/" + fileName) files.emplace_back(*number, file);
        }
    }
    // Pairs compare by number first, so 2 comes before 10; sorting by file name would put
    // "Photo_10" ahead of "Photo_2".
    std::sort(files.begin(), files.end());
    for (const auto& [number, file] : files) {
        const std::optional<std::vector<std::uint8_t>> bytes = Engine::Files::ReadAllBytes(file);
        std::string why;
        std::optional<PhotoMeshData> data;
        if (!bytes) why = Engine::Files::LastError();
        else data = Decode(std::span<const std::uint8_t>(*bytes), &why);
        // `why` holds either the read error or the reason from Decode, and the loop goes on with
        // the next file.
        if (!data) {
            Engine::Debug::LogWarning(Engine::Format("PhotoArtwork: skipped the photo puzzle file '{0}': {1}", file, why));
            continue;
        }
        // The mesh gets the file's name without folder and ending, the form that Delete takes.
        meshes.push_back(MakeMesh(*data, Engine::Format(NAME, number)));
    }
    return meshes;
}

bool PhotoArtwork::Delete(const std::string& name) {
    if (!IsPhotoName(name)) {
        Engine::Debug::LogError("PhotoArtwork: refused to delete '" + name + "', which is not a photo puzzle name");
        return false;
    }
    // The answer true means that the name was accepted; the outcome of the two removals is not
    // reported. The photo index stays as it is, so a deleted number below it is not given out
    // again.
    IOHelper::DeleteFile(std::string(kFolder) + "/" + name + kExtension);
    IOHelper::DeleteFile(name + ".sav");
    return true;
}
