// Fuzz target for the binary mesh file reader: arbitrary bytes as a ".mesh" file (lying
// counts, cut and padded files, huge headers, NaN floats, indices out of range). Reading may
// not crash or allocate beyond the file; a file that reads must have equally long vertex
// arrays, every index below the vertex count, and write back to the very same bytes.
// tools/fuzz builds it as fuzz_MeshAsset, with its seeds in fuzz/engine/corpus/MeshAsset/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/resources/MeshAssetFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto mesh = Engine::MeshAssetData::Parse(bytes);
    if (!mesh) return 0;
    const std::size_t vertices = mesh->positions.size();
    if (mesh->normals.size() != vertices || mesh->colors.size() != vertices || mesh->uvs.size() != vertices) std::abort();
    if (mesh->indices.size() % 3 != 0) std::abort();
    for (std::uint32_t index : mesh->indices)
        if (index >= vertices) std::abort();
    if (mesh->Serialize() != std::vector<std::uint8_t>(bytes.begin(), bytes.end())) std::abort();
    return 0;
}
