// Fuzz target for the photo path: arbitrary bytes as a player's picture file (tiny, one
// pixel wide or high, truncated, claiming huge sizes, damaged data) go through decoding, the
// square crop, the resize to the working side and the whole generator, as the import page's
// job runs them. Nothing may crash, a decoded picture stays within the pixel cap, and a
// generated mesh keeps the puzzle layout inside the centred point space. tools/fuzz builds
// it as fuzz_PhotoGenerate, with its seeds in fuzz/artworks/corpus/PhotoGenerate/.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "artworks/photo/PhotoDecoder.h"
#include "artworks/photo/PuzzleGenerator.h"
#include "artworks/textures/Texture2DExtensions.h"
#include "engine/core/Log.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    // The first byte picks the level of detail; the rest is the file.
    const float lod = static_cast<float>(data[0]) / 255.0f;
    std::string problem;
    std::optional<PhotoImport::PictureData> picture = PhotoImport::PhotoDecoder::Decode(std::span(data + 1, size - 1), problem);
    if (!picture) {
        Check(!problem.empty());
        return 0;
    }
    Check(picture->Width > 0 && picture->Height > 0);
    Check(static_cast<std::uint64_t>(picture->Width) * static_cast<std::uint64_t>(picture->Height) <=
          PhotoImport::PhotoDecoder::MAX_PIXELS);
    Check(picture->Colors.size() == static_cast<std::size_t>(picture->Width) * static_cast<std::size_t>(picture->Height));

    // The other sampling rules on the same picture, to a small size.
    for (auto mode : {Texture2DExtensions::ImageFilterMode::Bilinear, Texture2DExtensions::ImageFilterMode::Average}) {
        const auto small = Texture2DExtensions::ResizeTexture(picture->Colors, picture->Width, picture->Height, mode,
                                                              1 + data[0] % 7, 1 + data[0] % 5);
        Check(!small || small->size() == static_cast<std::size_t>((1 + data[0] % 7) * (1 + data[0] % 5)));
    }

    picture->LOD = lod;
    PhotoImport::PuzzleMeshData mesh;
    if (!PhotoImport::PuzzleGenerator::GenerateMeshAsync(*picture, mesh)) return 0;
    Check(picture->Width == 404 && picture->Height == 404);
    const std::size_t count = mesh.Vertices.size();
    Check(count % 3 == 0 && mesh.Triangles.size() == count && mesh.Colors.size() == count && mesh.Normals.size() == count &&
          mesh.UVs.size() == count);
    for (std::size_t v = 0; v < count; ++v) {
        const auto& p = mesh.Vertices[v];
        Check(std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= 199.5f && std::fabs(p.y) <= 199.5f && p.z == 0.0f);
        Check(mesh.Triangles[v] == static_cast<int>(v));
        Check(mesh.Normals[v].x == static_cast<float>(v / 3 + 1));
        Check(mesh.Colors[v].a == 255);
    }
    return 0;
}
