// Fuzz target for the photo puzzle file reader: arbitrary bytes as a ".poly" file (negative
// or huge vertex counts, lengths that disagree with the count, NaN and infinite floats,
// indices out of range). Reading may not crash, and what it accepts must be a whole puzzle
// that writes back to the same bytes. tools/fuzz builds it as fuzz_PhotoArtwork, with its
// seeds in fuzz/artworks/corpus/PhotoArtwork/.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "artworks/photo/PhotoArtwork.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

void PutInt(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string why;
    const std::optional<PhotoMeshData> mesh = PhotoArtwork::Decode(bytes, &why);
    if (!mesh) {
        Check(!why.empty());
        return 0;
    }
    const std::size_t n = mesh->Vertices.size();
    Check(size == PhotoArtwork::HEADER_SIZE + PhotoArtwork::VERTEX_SIZE * n);
    Check(mesh->Triangles.size() == n && mesh->Normals.size() == n && mesh->Colors.size() == n);

    std::vector<std::uint8_t> written;
    PutInt(written, static_cast<std::int32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const Engine::Vector3& v = mesh->Vertices[i];
        const Engine::Vector3& normal = mesh->Normals[i];
        const Engine::Color& c = mesh->Colors[i];
        Check(mesh->Triangles[i] >= 0 && static_cast<std::size_t>(mesh->Triangles[i]) < n);
        Check(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(normal.x) && std::isfinite(c.r));
        Check(c.a == 1.0f);
        // The polygon number in x truncates to an int without overflow.
        Check(std::fabs(normal.x) <= static_cast<float>(n));
        PhotoArtwork::Write(written, v);
        PutInt(written, mesh->Triangles[i]);
        PhotoArtwork::Write(written, normal);
        PhotoArtwork::Write(written, c);
    }
    Check(written.size() == size && std::equal(written.begin(), written.end(), data));
    return 0;
}
